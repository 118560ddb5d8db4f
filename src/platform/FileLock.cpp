/*
 * Opens lock files and takes flock locks on them; LockForProcess joins the two steps and sorts a
 * refusal into a lock held elsewhere or a real failure.
 */
#include "platform/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace VE::Platform {

int OpenLockFile(const std::string& path, std::string& reason) {
    const int descriptor = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (descriptor < 0) reason = path + ": " + std::strerror(errno);
    return descriptor;
}

bool LockFile(int descriptor, int operation, std::string& reason) {
    while (flock(descriptor, operation) == -1) {
        if (errno == EINTR) continue;
        reason = std::strerror(errno);
        return false;
    }
    return true;
}

EProcessLock LockForProcess(const std::string& path, bool wait, std::string& reason) {
    const int descriptor = OpenLockFile(path, reason);
    if (descriptor < 0) return EProcessLock::Failed;
    // The lock belongs to the open descriptor, so closing it here would let the lock go; on
    // success its number is simply dropped.
    if (LockFile(descriptor, wait ? LOCK_EX : LOCK_EX | LOCK_NB, reason)) return EProcessLock::Taken;  // never closed
    // Read before close(), which may set errno itself.
    const bool held = errno == EWOULDBLOCK;
    close(descriptor);
    if (!held) reason = path + ": " + reason;
    return held ? EProcessLock::HeldElsewhere : EProcessLock::Failed;
}

}  // namespace VE::Platform
