/*
 * Checks a lock that a process takes on a file and keeps until it ends, with the three answers
 * Taken, HeldElsewhere and Failed. Competing holders are a second descriptor in the same process
 * or a detached flock program. CountFileLocks gives the view from outside: with false it counts
 * locks that are held, with true those still waited for. Tests that must keep the lock out of the
 * test process take it in a child.
 */
#include "platform/FileLock.h"
#include "platform/Process.h"
#include "support/FileLocks.h"
#include "support/TempDir.h"
#include "support/WaitFor.h"

#include <gtest/gtest.h>

#include <sys/file.h>
#include <unistd.h>

#include <filesystem>

using namespace VE;
using Platform::EProcessLock;
using VE::Test::CountFileLocks;

namespace {

class ProcessLockTest : public ::testing::Test {
protected:
    std::string Path() const { return dir.File("game.lock"); }
    // Another holder of the lock, as another process's descriptor would be.
    int HoldElsewhere() const {
        // A flock lock belongs to the open file description, not to the process. A separate open
        // therefore conflicts with the lock under test even inside one process.
        const int descriptor = open(Path().c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        EXPECT_EQ(flock(descriptor, LOCK_EX), 0);
        return descriptor;
    }

    VE::Test::TempDir dir;
};

}  // namespace

// Held from the call until the process ends, and by nothing after.
TEST_F(ProcessLockTest, TakenLockIsHeldUntilTheProcessEnds) {
    // LockForProcess hands back no handle, so the child proves the lock by failing to take it
    // through a second descriptor. Exit code 2 means it was not taken, 3 that it did not keep
    // others out.
    EXPECT_EXIT(
        {
            std::string reason;
            if (Platform::LockForProcess(Path(), false, reason) != EProcessLock::Taken) _exit(2);
            const int other = open(Path().c_str(), O_RDWR);
            _exit(flock(other, LOCK_EX | LOCK_NB) == -1 && errno == EWOULDBLOCK ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(CountFileLocks(Path(), false), 0);
}

TEST_F(ProcessLockTest, LockHeldElsewhereIsReportedAtOnceWithoutWaiting) {
    const int holder = HoldElsewhere();
    std::string reason;
    EXPECT_EQ(Platform::LockForProcess(Path(), false, reason), EProcessLock::HeldElsewhere);
    // The one lock is the holder's own, and no request is left queued behind it.
    EXPECT_EQ(CountFileLocks(Path(), false), 1);
    EXPECT_EQ(CountFileLocks(Path(), true), 0);
    close(holder);
}

TEST_F(ProcessLockTest, WaitingTakesTheLockOnceItsHolderHasEnded) {
    std::string reason;
    ASSERT_TRUE(Platform::StartDetachedProcess({"/usr/bin/flock", "-x", Path(), "/usr/bin/sleep", "0.3"}, reason));
    // Without this wait the test process could reach the lock first, and nothing would have been
    // waited for.
    ASSERT_TRUE(VE::Test::WaitFor([&] { return CountFileLocks(Path(), false) == 1; }));
    EXPECT_EQ(Platform::LockForProcess(Path(), true, reason), EProcessLock::Taken) << reason;
    // Counting for this process id shows that the lock changed hands and is not still the flock
    // program's.
    EXPECT_EQ(CountFileLocks(Path(), false, getpid()), 1);
}

// Never through a link, never in a folder that is not there.
TEST_F(ProcessLockTest, FileThatCannotBeOpenedFailsWithItsReason) {
    std::string reason;
    EXPECT_EQ(Platform::LockForProcess(dir.File("gone/game.lock"), false, reason), EProcessLock::Failed);
    EXPECT_EQ(reason, dir.File("gone/game.lock") + ": No such file or directory");
    // The link's target does not exist. An open that followed the link and created the file would
    // leave elsewhere.lock behind, which the last check rules out.
    std::filesystem::create_symlink(dir.File("elsewhere.lock"), Path());
    EXPECT_EQ(Platform::LockForProcess(Path(), false, reason), EProcessLock::Failed);
    EXPECT_EQ(reason, Path() + ": Too many levels of symbolic links");
    EXPECT_FALSE(std::filesystem::exists(dir.File("elsewhere.lock")));
}
