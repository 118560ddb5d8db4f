#include "platform/Console.h"
#include "platform/Paths.h"
#include "support/RowName.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <sstream>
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

struct ColorRow {
    const char* name;
    uint16_t attribute;
    const char* escape;
};

inline void PrintTo(const ColorRow& row, std::ostream* out) { *out << row.name; }

class ConsoleColor : public ::testing::TestWithParam<ColorRow> {};

// Console attributes order their colour bits blue, green, red; terminals red, green, blue.
TEST_P(ConsoleColor, BecomesTheTerminalsEscapeSequence) {
    std::ostringstream out;
    Platform::SetConsoleColor(out, GetParam().attribute);
    EXPECT_EQ(out.str(), GetParam().escape);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ConsoleColor,
    ::testing::Values(ColorRow{"Black", 0x00, "\x1b[0;30;40m"}, ColorRow{"Blue", 0x01, "\x1b[0;34;40m"},
                      ColorRow{"ScriptOutputYellow", 0x06, "\x1b[0;33;40m"},
                      ColorRow{"BrightRed", 0x0C, "\x1b[0;91;40m"},
                      ColorRow{"WhiteOnBrightBlue", 0x97, "\x1b[0;37;104m"},
                      ColorRow{"HighBitsIgnored", 0xFF0A, "\x1b[0;92;40m"}),
    VE::Test::RowName());
