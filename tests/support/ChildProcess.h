#pragma once
// A program started by a test in a folder of its choice, with some environment variables
// changed and its output in files; killed and reaped when the test ends.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace VE::Test {

class ChildProcess {
public:
    // Standard output and error go to outputFile (appended) when one is given.
    ChildProcess(const std::string& program, const std::vector<std::string>& arguments, const std::string& folder,
                 const std::map<std::string, std::string>& environment, const std::string& outputFile = "") {
        std::vector<std::string> variables;
        for (char** variable = environ; *variable; ++variable) {
            const std::string text = *variable;
            if (!environment.count(text.substr(0, text.find('=')))) variables.push_back(text);
        }
        for (const auto& [name, value] : environment) variables.push_back(name + "=" + value);
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (std::string& variable : variables) envp.push_back(variable.data());
        envp.push_back(nullptr);

        m_pid = fork();
        if (m_pid == 0) {
            // The stop signals' default actions, whatever the test runner ignores (a job started
            // in the background ignores SIGINT).
            for (const int stop : {SIGHUP, SIGINT, SIGTERM}) signal(stop, SIG_DFL);
            if (!outputFile.empty()) {
                const int out = open(outputFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
                dup2(out, STDOUT_FILENO);
                dup2(out, STDERR_FILENO);
            }
            if (chdir(folder.c_str()) != 0) _exit(127);
            execve(program.c_str(), argv.data(), envp.data());
            _exit(127);
        }
    }
    ~ChildProcess() {
        if (m_pid > 0 && !m_status) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t Pid() const { return m_pid; }
    void Signal(int signal) const { kill(m_pid, signal); }

    // The wait status once the program has ended within the limit; none while it runs.
    std::optional<int> WaitForExit(std::chrono::milliseconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!m_status) {
            int status = 0;
            if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_status = status;
                break;
            }
            if (std::chrono::steady_clock::now() >= end) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return m_status;
    }

private:
    pid_t m_pid = -1;
    std::optional<int> m_status;
};

}  // namespace VE::Test
