#pragma once
// An X display of a test's own with the screen size the test needs: a virtual one (Xvfb) on
// the first free display number from :200 on, above those the test scripts start; it ends with
// the object.

#include "platform/Process.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"
#include "support/WaitFor.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace VE::Test {

class CVirtualDisplay {
public:
    CVirtualDisplay(int width, int height) {
        const std::string server = Platform::FindProgramOnPath("Xvfb");
        if (server.empty()) return;
        const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
        for (int number = 200; number < 300 && m_name.empty(); ++number) {
            const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
            if (std::filesystem::exists("/tmp/.X" + std::to_string(number) + "-lock") || std::filesystem::exists(socket))
                continue;
            auto process = std::make_unique<ChildProcess>(
                server, std::vector<std::string>{":" + std::to_string(number), "-screen", "0", screen, "-nolisten", "tcp"},
                "/", std::map<std::string, std::string>{}, m_folder.File("server.txt"));
            // Ready once its socket is there; a server that ended (the number was taken) leaves
            // the next number to try.
            WaitFor([&] { return std::filesystem::exists(socket) || process->WaitForExit(std::chrono::milliseconds(0)); },
                    std::chrono::seconds(10));
            if (std::filesystem::exists(socket) && !process->WaitForExit(std::chrono::milliseconds(0))) {
                m_name = ":" + std::to_string(number);
                m_server = std::move(process);
            }
        }
    }

    // Asked to end, so that it removes its lock and socket.
    ~CVirtualDisplay() {
        if (!m_server) return;
        m_server->Signal(SIGTERM);
        m_server->WaitForExit(std::chrono::seconds(10));
    }
    CVirtualDisplay(const CVirtualDisplay&) = delete;
    CVirtualDisplay& operator=(const CVirtualDisplay&) = delete;

    // The display's name for DISPLAY; empty when no server would start.
    const std::string& Name() const { return m_name; }
    // The server's process; 0 when none started.
    pid_t Pid() const { return m_server ? m_server->Pid() : 0; }

private:
    TempDir m_folder;  // the server's output
    std::unique_ptr<ChildProcess> m_server;
    std::string m_name;
};

}  // namespace VE::Test
