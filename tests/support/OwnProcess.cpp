#include "support/OwnProcess.h"

#include "support/ChildProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace VE::Test {

namespace {

// Names the one case the program was started to run in a process of its own.
constexpr const char* kCaseVariable = "VE_TEST_OWN_PROCESS";
constexpr std::chrono::minutes kCaseLimit{10};

std::string CaseName(const ::testing::TestInfo& info) {
    return std::string(info.test_suite_name()) + "." + info.name();
}

// The reason a skipped case gave: the lines between gtest's "Skipped" line and its verdict.
std::string SkipReason(const std::string& output, const std::string& verdict) {
    const size_t end = output.find(verdict);
    const size_t skipped = output.rfind(": Skipped\n", end);
    if (skipped == std::string::npos) return "";
    const size_t begin = skipped + std::string(": Skipped\n").size();
    return output.substr(begin, end - begin);
}

void RunInOwnProcess(const std::string& name) {
    const TempDir dir;
    const std::string output = dir.File("output.txt");
    // One shard and one round: the case runs exactly once, whatever the variables this program
    // was given.
    ChildProcess child(std::filesystem::read_symlink("/proc/self/exe").string(),
                       {"--gtest_filter=" + name, "--gtest_repeat=1", "--gtest_color=no"},
                       std::filesystem::current_path().string(),
                       {{kCaseVariable, name}, {"GTEST_TOTAL_SHARDS", "1"}, {"GTEST_SHARD_INDEX", "0"}}, output);
    const std::optional<int> status = child.WaitForExit(kCaseLimit);
    const std::string text = ReadFileBytes(output);
    if (!status) {
        ADD_FAILURE() << "in a process of its own, not done within " << kCaseLimit.count() << " minutes:\n" << text;
        return;
    }
    const bool exited = WIFEXITED(*status) && WEXITSTATUS(*status) == 0;
    if (exited && text.find("[       OK ] " + name + " (") != std::string::npos) return;
    const std::string skipped = "[  SKIPPED ] " + name + " (";
    if (exited && text.find(skipped) != std::string::npos) GTEST_SKIP() << SkipReason(text, skipped);
    ADD_FAILURE() << "in a process of its own (wait status " << *status << "):\n" << text;
}

}  // namespace

bool RunsInThisProcess() {
    // The answer for one run of one case, asked again by the case after its fixture.
    static const ::testing::TestInfo* answered = nullptr;
    static int64_t answeredRun = -1;
    static bool here = true;
    const ::testing::TestInfo& info = *::testing::UnitTest::GetInstance()->current_test_info();
    const int64_t run = int64_t(info.result()->start_timestamp());
    if (&info == answered && run == answeredRun) return here;
    answered = &info;
    answeredRun = run;
    const std::string name = CaseName(info);
    const char* own = std::getenv(kCaseVariable);
    here = (own && name == own) || ::testing::UnitTest::GetInstance()->test_to_run_count() == 1;
    if (!here) RunInOwnProcess(name);
    return here;
}

}  // namespace VE::Test
