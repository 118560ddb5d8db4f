/*
 * Makes a process die by a fatal signal or an uncaught exception and checks that a report is left
 * behind and that the process still ends by the signal. The crashes run inside EXPECT_EXIT, so
 * TMPDIR and the signal handling change only in a child process; the parent matches the child's
 * stderr, then reads the report from the folder both can see. TMPDIR is set before the handler is
 * built, so the folder is in place whenever the handler looks for it.
 */
#include "mdump/CrashDumpHandler.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>

using namespace VE;

// A frame the backtrace must name: the program is linked with its symbols exported.
[[gnu::noinline]] void CrashInsideTheGame(int signal) {
    raise(signal);
    _exit(0);  // not reached
}

namespace {

// An exception that leaves a function which may not throw ends in std::terminate, as one
// that leaves main does.
void Throw() { throw std::runtime_error("nothing catches this"); }
// Volatile makes the compiler load the pointer at run time, so it cannot see that the noexcept
// caller below is certain to throw.
void (*volatile g_throw)() = &Throw;
void ThrowPastEverything() noexcept { g_throw(); }

void CrashWithHandler(const std::string& tempFolder, const char* name, int signal) {
    setenv("TMPDIR", tempFolder.c_str(), 1);
    CCrashDumpHandler handler(name);
    CrashInsideTheGame(signal);
}

class CrashDumpTest : public ::testing::Test {
protected:
    std::string Report(const char* name = "LNFW3.dmp") const { return VE::Test::ReadFileBytes(temp.File(name)); }
    VE::Test::TempDir temp;
};

}  // namespace

TEST_F(CrashDumpTest, FatalSignalWritesTheReportAndEndsByTheSignal) {
    EXPECT_EXIT(CrashWithHandler(temp.Path(), "LNFW3", SIGSEGV), ::testing::KilledBySignal(SIGSEGV),
                "Saved dump file to '" + temp.File("LNFW3.dmp") + "'");
    const std::string report = Report();
    // With a start position of 0, rfind can match only at the beginning, so this is a "starts
    // with" test.
    EXPECT_EQ(report.rfind("LNFW3 crash report\nSignal 11 (SIGSEGV)\nBacktrace:\n", 0), 0u) << report;
    EXPECT_NE(report.find("CrashInsideTheGame"), std::string::npos) << report;
    struct stat info {};
    ASSERT_EQ(stat(temp.File("LNFW3.dmp").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(CrashDumpTest, UncaughtExceptionEndsInAReport) {
    EXPECT_EXIT(
        {
            setenv("TMPDIR", temp.Path().c_str(), 1);
            CCrashDumpHandler handler("LNFW3");
            ThrowPastEverything();
        },
        ::testing::KilledBySignal(SIGABRT), "Saved dump file");
    EXPECT_NE(Report().find("Signal 6 (SIGABRT)"), std::string::npos);
}

TEST_F(CrashDumpTest, EarlierReportOfTheSameUserIsReplaced) {
    temp.Write("LNFW3.dmp", "old report");
    chmod(temp.File("LNFW3.dmp").c_str(), 0644);
    EXPECT_EXIT(CrashWithHandler(temp.Path(), "LNFW3", SIGFPE), ::testing::KilledBySignal(SIGFPE), "Saved dump file");
    EXPECT_EQ(Report().find("old report"), std::string::npos);
    EXPECT_NE(Report().find("Signal 8 (SIGFPE)"), std::string::npos);
}

// A link planted at the report's name is neither followed nor removed.
TEST_F(CrashDumpTest, LinkAtTheReportsNameIsNotFollowed) {
    const std::string victim = temp.Write("victim", "precious");
    ASSERT_EQ(symlink(victim.c_str(), temp.File("LNFW3.dmp").c_str()), 0);
    // 17 is EEXIST on Linux: the name is already taken by the link. The expected text is a regular
    // expression, hence the escaped brackets.
    EXPECT_EXIT(CrashWithHandler(temp.Path(), "LNFW3", SIGBUS), ::testing::KilledBySignal(SIGBUS),
                "Failed to create dump file '" + temp.File("LNFW3.dmp") + "' \\(error 17\\)");
    EXPECT_EQ(VE::Test::ReadFileBytes(victim), "precious");
}

TEST_F(CrashDumpTest, HandlerWithoutNameUsesApplication) {
    EXPECT_EXIT(CrashWithHandler(temp.Path(), nullptr, SIGILL), ::testing::KilledBySignal(SIGILL),
                "Application.dmp");
    EXPECT_EQ(Report("Application.dmp").rfind("Application crash report\n", 0), 0u);
}
