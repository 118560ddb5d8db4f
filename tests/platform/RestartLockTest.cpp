/*
 * Checks how a running instance hands over to its successor through a lock file. The old process
 * takes the lock, starts the new one and keeps the lock until it ends; the new one waits for it
 * before going on. A flock program that touches a marker file plays the new instance, so the
 * marker shows when the wait was over. If the hand-over fails, no lock may remain.
 */
#include "platform/Process.h"
#include "platform/RestartLock.h"
#include "support/FileLocks.h"
#include "support/TempDir.h"
#include "support/WaitFor.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

using namespace VE;
using VE::Test::CountFileLocks;
using VE::Test::WaitFor;

namespace {

class RestartLockTest : public ::testing::Test {
protected:
    // The lock path is derived from this variable, so it must be set before LockPath is used. Each
    // test gets a lock file of its own, apart from any real instance's.
    void SetUp() override { setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1); }
    // Lets go of a lock the test process may still hold; without one the call just returns false.
    void TearDown() override { Platform::ReleaseRestartMutex(); }

    std::string LockPath() const { return Platform::GetRestartLockPath(); }
    // The stand-in for the new instance: waits for the lock, then leaves a marker.
    std::vector<std::string> WaitingChild() const {
        // touch runs once flock has the lock. After 30 seconds flock gives up without running it,
        // so a stuck test leaves no process waiting for good.
        return {"/usr/bin/flock", "-x", "-w", "30", LockPath(), "/usr/bin/touch", runtime.File("started")};
    }
    bool ChildStarted() const { return std::filesystem::exists(runtime.File("started")); }

    VE::Test::TempDir runtime;
};

}  // namespace

TEST(RestartSwitch, FoundAnywhereInTheCommandLineCaseSensitively) {
    EXPECT_TRUE(Platform::IsRestartRequested("/opt/game/lnfw3 --restart"));
    // The switch is searched for as plain text in the whole command line, so a folder name
    // containing it matches as well.
    EXPECT_TRUE(Platform::IsRestartRequested("/opt/game--restart-builds/lnfw3"));
    EXPECT_FALSE(Platform::IsRestartRequested("/opt/game/lnfw3 --Restart"));
}

TEST_F(RestartLockTest, LockFileIsNamedAfterTheMutexInTheRuntimeFolder) {
    EXPECT_EQ(LockPath(), runtime.File("VE_RESTART_10609208ece146c9a9eb0defc17f9672"));
}

// The new instance waits while the old one lives and starts once it has ended: it must not
// inherit the lock, or it would wait for itself.
TEST_F(RestartLockTest, NewInstanceWaitsUntilTheHandingOverProcessHasEnded) {
    // The child exits with 0 when one request is queued for the lock and the marker is absent, so
    // the successor is running but still held back.
    EXPECT_EXIT(
        {
            std::string reason;
            if (!Platform::StartRestartProcess(WaitingChild(), reason)) _exit(2);
            const bool waiting = WaitFor([&] { return CountFileLocks(LockPath(), true) == 1; });
            _exit(waiting && !ChildStarted() ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "");
    // The child's end has released the lock. The successor outlives it and needs a moment to leave
    // its marker, hence the polling.
    EXPECT_TRUE(WaitFor([&] { return ChildStarted(); }));
}

TEST_F(RestartLockTest, LockHeldElsewhereIsWaitedForAndTheSwitchGivenUp) {
    std::string reason;
    // Another process holds the lock for a moment.
    ASSERT_TRUE(Platform::StartDetachedProcess({"/usr/bin/flock", "-x", LockPath(), "/usr/bin/sleep", "0.3"}, reason));
    // Ensures the other process has the lock before the restart is tried; otherwise the restart
    // would succeed.
    ASSERT_TRUE(WaitFor([&] { return CountFileLocks(LockPath(), false) == 1; }));
    EXPECT_FALSE(Platform::StartRestartProcess(WaitingChild(), reason));
    EXPECT_EQ(reason, "another instance holds the restart lock");
    // The other holder has finished by the time the call returns, and the lock was not kept for
    // this process either.
    EXPECT_EQ(CountFileLocks(LockPath(), false), 0);
    EXPECT_FALSE(ChildStarted());
}

TEST_F(RestartLockTest, ProgramThatCannotStartLetsTheLockGo) {
    std::string reason;
    EXPECT_FALSE(Platform::StartRestartProcess({"/no/such/lnfw3", "--restart"}, reason));
    EXPECT_EQ(reason, "/no/such/lnfw3: No such file or directory");
    EXPECT_EQ(CountFileLocks(LockPath(), false), 0);
    // False means there was nothing left to release.
    EXPECT_FALSE(Platform::ReleaseRestartMutex());
}

TEST_F(RestartLockTest, WaitingWithoutAnyHolderReturnsAtOnceAndKeepsNothing) {
    std::string reason;
    EXPECT_TRUE(Platform::WaitForRestartHandOver(reason)) << reason;
    EXPECT_EQ(CountFileLocks(LockPath(), false), 0);
    EXPECT_FALSE(Platform::ReleaseRestartMutex());
}
