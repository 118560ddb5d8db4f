#pragma once
// The hand-over between two instances of the program during a display-mode switch. The old
// instance holds an exclusive lock (flock) on a file named after the restart mutex while it
// starts the new one with "--restart"; the new one waits for the lock, which the old one
// gives up only by ending. The process keeps at most one descriptor of the lock file.

#include <string>
#include <vector>

namespace VE::Platform {

inline constexpr const char* kRestartMutexName = "VE_RESTART_10609208ece146c9a9eb0defc17f9672";

// $XDG_RUNTIME_DIR (else the temporary folder) joined with the mutex name.
std::string GetRestartLockPath();

// Whether the complete command line, program path included, contains "--restart"
// (case-sensitive, also inside a longer word).
bool IsRestartRequested(const std::string& commandLine);

// Blocks until no other process holds the lock, then lets it go and closes it. False, with
// the reason, when the lock file cannot be opened or locked (then nothing was waited for).
bool WaitForRestartHandOver(std::string& reason);

// At the end of the run: unlocks and closes this process's descriptor; true when it held the
// lock. Nothing when it has none.
bool ReleaseRestartMutex();

// Takes the lock and starts the program (argv) while holding it; true once it started, and
// the lock stays held until this process ends. When another process holds the lock: waits
// for it, lets it go and answers false. When the program cannot be started the lock is let
// go again. The reason says what failed.
bool StartRestartProcess(const std::vector<std::string>& argv, std::string& reason);

}  // namespace VE::Platform
