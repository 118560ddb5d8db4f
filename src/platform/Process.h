#pragma once
// Starting other programs: always from an argument vector and an absolute program path, never
// through a shell and never by searching PATH.

#include <string>
#include <vector>

namespace VE::Platform {

// The program's own file (/proc/self/exe); empty when it cannot be read.
std::string GetExecutablePath();

// The first executable file of the name in the absolute folders of PATH (relative entries,
// the current folder among them, are passed over); empty when there is none. I/O.
std::string FindProgramOnPath(const std::string& name);

// Starts argv[0] with the arguments and the process's environment and current folder; the
// new process inherits no descriptor opened close-on-exec. Does not wait for it: processes
// started here that have ended are reaped at the next start. False, with the reason, when it
// could not be started (argv[0] missing or not executable included).
bool StartDetachedProcess(const std::vector<std::string>& argv, std::string& reason);

// Starts argv[0] like StartDetachedProcess and waits for it. True when it ran and exited
// with code 0; otherwise false with the reason.
bool RunProcess(const std::vector<std::string>& argv, std::string& reason);

}  // namespace VE::Platform
