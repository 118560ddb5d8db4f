#pragma once
// Exclusive advisory locks (flock) on files, through descriptors opened close-on-exec: a
// program this process starts never holds them.

#include <string>

namespace VE::Platform {

// Opens the lock file read-write, created (0600) when missing, never through a link; -1 with
// the path and the system's reason.
int OpenLockFile(const std::string& path, std::string& reason);

// flock with the operation, again when a signal interrupts it; false with the system's reason
// (a LOCK_NB request that finds the lock held included).
bool LockFile(int descriptor, int operation, std::string& reason);

enum class EProcessLock {
    Taken,          // held from now until the process ends
    HeldElsewhere,  // another process holds it
    Failed          // the file cannot be opened or locked; the reason says why
};

// Takes the exclusive lock on the file for the rest of the process's life; the kernel lets it
// go when the process ends, however it ends. With wait, blocks while another process holds it;
// without, answers HeldElsewhere at once. Once per file and process: a second call finds the
// first one's lock held. Does I/O.
EProcessLock LockForProcess(const std::string& path, bool wait, std::string& reason);

}  // namespace VE::Platform
