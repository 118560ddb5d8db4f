#pragma once
// Processes that a test's own programs start and leave behind, such as the game's new instance
// after the display-mode switch: with this process as the subreaper they become its children
// when their parent ends, and the test can wait for them and end them.

#include "support/WaitFor.h"

#include <sys/prctl.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace VE::Test {

// From now on the orphans of this process's descendants become its children.
inline bool AdoptOrphans() { return prctl(PR_SET_CHILD_SUBREAPER, 1) == 0; }

// This process's children, from the process table ("pid (name) state ppid ...").
inline std::vector<pid_t> ChildrenOfThisProcess() {
    std::vector<pid_t> children;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string pid = entry.path().filename().string();
        if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
        std::string line;
        std::getline(std::ifstream(entry.path() / "stat"), line);
        const size_t name = line.rfind(')');
        if (name == std::string::npos) continue;
        std::istringstream rest(line.substr(name + 1));
        char state = 0;
        long parent = 0;
        if (rest >> state >> parent && parent == getpid()) children.push_back(pid_t(std::stol(pid)));
    }
    return children;
}

// The children left, but the one spared, ended at once.
inline void EndChildrenBut(pid_t spared) {
    for (const pid_t child : ChildrenOfThisProcess()) {
        if (child == spared) continue;
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
}

// The adopted process's wait status once it has ended within the limit.
inline std::optional<int> WaitForAdoptedExit(pid_t pid, std::chrono::milliseconds limit) {
    int status = 0;
    if (!WaitFor([&] { return waitpid(pid, &status, WNOHANG) == pid; }, limit)) return std::nullopt;
    return status;
}

}  // namespace VE::Test
