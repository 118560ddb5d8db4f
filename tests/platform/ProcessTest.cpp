#include "platform/Process.h"
#include "support/TempDir.h"
#include "support/WaitFor.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace VE;

TEST(Process, RunProcessReportsTheExitCode) {
    std::string reason;
    EXPECT_TRUE(Platform::RunProcess({"/bin/true"}, reason));
    EXPECT_FALSE(Platform::RunProcess({"/bin/false"}, reason));
    EXPECT_EQ(reason, "/bin/false exited with code 1");
}

TEST(Process, ProgramsAreNeverLookedUpOnThePathNorRunThroughAShell) {
    std::string reason;
    EXPECT_FALSE(Platform::StartDetachedProcess({"true"}, reason));
    EXPECT_EQ(reason, "the program is not named by an absolute path");
    EXPECT_FALSE(Platform::RunProcess({"/no/such/program"}, reason));
    EXPECT_EQ(reason, "/no/such/program: No such file or directory");
    // Arguments reach the program as they are, blanks and shell characters included.
    VE::Test::TempDir dir;
    const std::string name = dir.File("a b;$(c)");
    ASSERT_TRUE(Platform::StartDetachedProcess({"/usr/bin/touch", name}, reason)) << reason;
    EXPECT_TRUE(VE::Test::WaitFor([&] { return std::filesystem::exists(name); }));
}

TEST(Process, ExecutablePathIsThisProgram) {
    EXPECT_EQ(std::filesystem::path(Platform::GetExecutablePath()).filename(), "platform_tests");
}
