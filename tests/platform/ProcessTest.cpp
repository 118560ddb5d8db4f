/*
 * Checks how programs are started and found. RunProcess waits for the program and judges its exit
 * code, while StartDetachedProcess returns once it has started, so its effect has to be polled
 * for. Both put the cause of a failure into the reason string. Looking a name up on PATH is a
 * separate step, FindProgramOnPath.
 */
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
    // A lookup on PATH would find "true" on practically any system, so the refusal shows that none
    // takes place.
    EXPECT_FALSE(Platform::StartDetachedProcess({"true"}, reason));
    EXPECT_EQ(reason, "the program is not named by an absolute path");
    EXPECT_FALSE(Platform::RunProcess({"/no/such/program"}, reason));
    EXPECT_EQ(reason, "/no/such/program: No such file or directory");
    // Arguments reach the program as they are, blanks and shell characters included.
    VE::Test::TempDir dir;
    // A shell would split this name at the blank and the semicolon and run $(c) as a command. One
    // file with exactly this name shows that no shell was involved.
    const std::string name = dir.File("a b;$(c)");
    ASSERT_TRUE(Platform::StartDetachedProcess({"/usr/bin/touch", name}, reason)) << reason;
    EXPECT_TRUE(VE::Test::WaitFor([&] { return std::filesystem::exists(name); }));
}

TEST(Process, ExecutablePathIsThisProgram) {
    EXPECT_EQ(std::filesystem::path(Platform::GetExecutablePath()).filename(), "platform_tests");
}

// Only the absolute folders of PATH count: a relative entry (the current folder among them)
// is passed over, and so is a file that is not executable.
TEST(Process, ProgramOnThePathIsFoundInItsAbsoluteFoldersOnly) {
    VE::Test::TempDir dir;
    const auto program = [&](const std::string& path, std::filesystem::perms perms) {
        dir.Write(path, "#!/bin/sh\n");
        std::filesystem::permissions(dir.File(path), perms);
    };
    const auto executable = std::filesystem::perms::owner_all;
    program("relative/tool", executable);
    // The file has the right name but no execute permission, so the search has to go on to the
    // next folder.
    program("plain/tool", std::filesystem::perms::owner_read);
    program("first/tool", executable);
    program("second/tool", executable);
    // Copied into a string because setenv may invalidate the pointer getenv returned.
    const std::string saved = std::getenv("PATH") ? std::getenv("PATH") : "";
    // Makes the relative entries below lead to real files, so that passing them over is a choice
    // and not a failed lookup.
    std::filesystem::current_path(dir.Path());
    // The first three entries are "relative", an empty one, which stands for the current folder,
    // and ".". Of the two executable tools that remain, the earlier folder wins.
    setenv("PATH", ("relative::.:" + dir.File("plain") + ":" + dir.File("first") + ":" + dir.File("second")).c_str(), 1);
    EXPECT_EQ(Platform::FindProgramOnPath("tool"), dir.File("first/tool"));
    // This path exists below the current folder, yet a name with a slash is not accepted.
    EXPECT_EQ(Platform::FindProgramOnPath("first/tool"), "");
    EXPECT_EQ(Platform::FindProgramOnPath("missing"), "");
    setenv("PATH", saved.c_str(), 1);
}
