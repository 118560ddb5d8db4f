#include "platform/Console.h"
#include "platform/Paths.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>

using namespace VE;

TEST(Paths, UserDataFolderIsMadeBelowXdgDataHome) {
    VE::Test::TempDir dir;
    setenv("XDG_DATA_HOME", (dir.Path() + "/share").c_str(), 1);
    const std::string folder = Platform::GetUserDataFolder("Company", "Game");
    EXPECT_EQ(folder, dir.Path() + "/share/Company/Game");
    struct stat info {};
    ASSERT_EQ(stat(folder.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    // Asking again finds the folder that is there.
    EXPECT_EQ(Platform::GetUserDataFolder("Company", "Game"), folder);
}

TEST(Paths, UserDataFolderFallsBackToHome) {
    VE::Test::TempDir dir;
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", dir.Path().c_str(), 1);
    EXPECT_EQ(Platform::GetUserDataFolder("C", "G"), dir.Path() + "/.local/share/C/G");
}

TEST(Console, SwitchIsFoundAmongTheArguments) {
    EXPECT_TRUE(Platform::HasSwitch({"game", "--restart", "--console"}, "--console"));
    EXPECT_FALSE(Platform::HasSwitch({"game", "--consoles"}, "--console"));
}
