/*
 * Passes an exclusive file lock from an old instance to the new one it starts. All steps share one
 * descriptor: StartRestartProcess opens and locks it, then keeps it open once the new program
 * runs, while WaitForRestartHandOver blocks on the same file and closes it again. Paths that fail
 * close the descriptor too, so one left open between calls means that this process holds the lock.
 */
#include "platform/RestartLock.h"

#include "platform/FileLock.h"
#include "platform/Paths.h"
#include "platform/Process.h"

#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace VE::Platform {

namespace {

// This process's descriptor of the lock file; -1 when it has none. Close-on-exec (FileLock.h),
// so that the started instance never inherits the lock it has to wait for.
int g_lockFd = -1;

bool OpenLock(std::string& reason) {
    if (g_lockFd < 0) g_lockFd = OpenLockFile(GetRestartLockPath(), reason);
    return g_lockFd >= 0;
}

bool Lock(int operation, std::string& reason) { return LockFile(g_lockFd, operation, reason); }

void CloseLock() {
    if (g_lockFd < 0) return;
    flock(g_lockFd, LOCK_UN);
    close(g_lockFd);
    g_lockFd = -1;
}

}  // namespace

std::string GetRestartLockPath() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string folder = runtime && *runtime ? std::string(runtime) : GetTempFolder();
    return folder + "/" + kRestartMutexName;
}

bool IsRestartRequested(const std::string& commandLine) { return commandLine.find("--restart") != std::string::npos; }

bool WaitForRestartHandOver(std::string& reason) {
    const bool waited = OpenLock(reason) && Lock(LOCK_EX, reason);
    CloseLock();
    return waited;
}

bool ReleaseRestartMutex() {
    // An open descriptor is proof enough of the lock, as no function here returns with one that is
    // not locked.
    const bool held = g_lockFd >= 0;
    CloseLock();
    return held;
}

bool StartRestartProcess(const std::vector<std::string>& argv, std::string& reason) {
    if (!OpenLock(reason)) return false;
    if (flock(g_lockFd, LOCK_EX | LOCK_NB) == -1) {
        reason = errno == EWOULDBLOCK ? "another instance holds the restart lock" : std::strerror(errno);
        std::string ignored;
        // Blocks until the other holder lets go. Its error text goes to a separate string so that
        // the reason set above survives.
        Lock(LOCK_EX, ignored);
        CloseLock();
        return false;
    }
    // The lock is taken before the start, so the new instance cannot find it free and run ahead.
    if (StartDetachedProcess(argv, reason)) return true;
    CloseLock();
    return false;
}

}  // namespace VE::Platform
