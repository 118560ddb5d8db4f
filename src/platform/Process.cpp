/*
 * Starts other programs and finds program files. Both ways of starting go through Spawn, which
 * checks the path and builds the argument array. RunProcess then waits for its child and turns the
 * exit status into an answer, while StartDetachedProcess records the pid in a shared list that is
 * cleared of ended children at each later start.
 */
#include "platform/Process.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace VE::Platform {

namespace {

// Children started without waiting; reaped once they have ended.
std::vector<pid_t> g_detached;

void ReapEndedChildren() {
    g_detached.erase(std::remove_if(g_detached.begin(), g_detached.end(),
                                    [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; }),
                     g_detached.end());
}

bool Spawn(const std::vector<std::string>& argv, pid_t& pid, std::string& reason) {
    if (argv.empty() || argv[0].empty() || argv[0][0] != '/') {
        reason = "the program is not named by an absolute path";
        return false;
    }
    std::vector<char*> pointers;
    // The pointers borrow the strings of argv, which must stay unchanged until posix_spawn
    // returns.
    for (const std::string& argument : argv) pointers.push_back(const_cast<char*>(argument.c_str()));
    pointers.push_back(nullptr);
    // posix_spawn returns the error number itself instead of setting errno.
    const int error = posix_spawn(&pid, argv[0].c_str(), nullptr, nullptr, pointers.data(), environ);
    if (error == 0) return true;
    reason = argv[0] + ": " + std::strerror(error);
    return false;
}

}  // namespace

std::string FindProgramOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    if (!path || name.empty() || name.find('/') != std::string::npos) return {};
    const std::string folders = path;
    // For "/usr/bin::bin:/bin" this tries "/usr/bin", passes over the empty entry and "bin", then
    // tries "/bin". The last entry sets start to the size plus 1, which ends the loop.
    for (size_t start = 0; start <= folders.size();) {
        size_t end = folders.find(':', start);
        if (end == std::string::npos) end = folders.size();
        const std::string folder = folders.substr(start, end - start);
        start = end + 1;
        if (folder.empty() || folder[0] != '/') continue;
        const std::string candidate = folder + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

std::string GetExecutablePath() {
    char path[PATH_MAX];
    // readlink writes no terminating null, so the string is built from the returned length.
    const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    return length > 0 ? std::string(path, size_t(length)) : std::string();
}

bool StartDetachedProcess(const std::vector<std::string>& argv, std::string& reason) {
    ReapEndedChildren();
    pid_t pid = 0;
    if (!Spawn(argv, pid, reason)) return false;
    g_detached.push_back(pid);
    return true;
}

bool RunProcess(const std::vector<std::string>& argv, std::string& reason) {
    pid_t pid = 0;
    if (!Spawn(argv, pid, reason)) return false;
    int status = 0;
    // A signal can interrupt the wait while the child still runs; only other errors end it.
    while (waitpid(pid, &status, 0) == -1) {
        if (errno != EINTR) {
            reason = argv[0] + ": " + std::strerror(errno);
            return false;
        }
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
    reason = argv[0] + (WIFEXITED(status) ? " exited with code " + std::to_string(WEXITSTATUS(status))
                                          : " ended by signal " + std::to_string(WTERMSIG(status)));
    return false;
}

}  // namespace VE::Platform
