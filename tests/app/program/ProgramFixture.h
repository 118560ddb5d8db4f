#pragma once
// The real program as a process on the test game: its own user-data, runtime and temporary
// folders below a temporary home, its log read entry by entry, waits with time limits.

#include "../GameFixture.h"
#include "support/ChildProcess.h"
#include "support/Display.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/OwnDisplay.h"
#include "support/WaitFor.h"
#include "support/XWindow.h"

#include <X11/Xlib.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace VE::Test {

using namespace std::chrono_literals;

constexpr const char* kTitle = "Hidden Object Adventure";

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        VE_REQUIRE_DISPLAY();
        MakeGameFolder(Game());
        for (const char* folder : {"run", "tmp"}) std::filesystem::create_directories(home.File(folder));
        home.Write("share/VisualEngine/lnfw3/lnfw3.ini",
                   "<Config conf_version=\"9\" fullscreen=\"false\" widescreen=\"false\" customcursor=\"false\" "
                   "last_player=\"Tester\" />\n");
    }

    std::string Game() const { return home.File("game"); }
    std::unique_ptr<ChildProcess> Start(const std::vector<std::string>& arguments, const std::string& folder,
                                        std::map<std::string, std::string> environment = {}) {
        return StartCommand(VE_PROGRAM, arguments, folder, std::move(environment), "output.txt");
    }
    // A program (the game, or one that starts it) with the game's environment, its standard
    // output and error appended to the home folder's file.
    std::unique_ptr<ChildProcess> StartCommand(const std::string& program, const std::vector<std::string>& arguments,
                                               const std::string& folder,
                                               std::map<std::string, std::string> environment,
                                               const std::string& output) {
        environment.emplace("XDG_DATA_HOME", home.File("share"));
        environment.emplace("XDG_RUNTIME_DIR", home.File("run"));
        environment.emplace("TMPDIR", home.File("tmp"));
        environment.emplace("ALSOFT_DRIVERS", "null");
        environment.emplace("LP_NUM_THREADS", "0");
        // The program unloads Mesa's driver when its display closes; what the driver keeps
        // then has no module name a leak suppression could match. The in-process tests check
        // the leaks of our own code.
        const char* sanitizer = std::getenv("ASAN_OPTIONS");
        environment.emplace("ASAN_OPTIONS", std::string(sanitizer ? sanitizer : "") + ":detect_leaks=0");
        return std::make_unique<ChildProcess>(program, arguments, folder, environment, home.File(output));
    }
    // The end of what the program wrote to standard output and error.
    std::string OutputTail() const {
        const std::string output = ReadFileBytes(home.File("output.txt"));
        return output.size() > 4000 ? output.substr(output.size() - 4000) : output;
    }
    static int ExitCode(const std::optional<int>& status) {
        return status && WIFEXITED(*status) ? WEXITSTATUS(*status) : -1;
    }

    std::string AppLogPath() const { return home.File("share/VisualEngine/lnfw3/AppLog.html"); }
    std::vector<LogEntry> Log() const { return ReadLogEntries(AppLogPath()); }
    size_t CountLogged(const std::string& text) const {
        const std::vector<LogEntry> log = Log();
        return size_t(std::count_if(log.begin(), log.end(), [&](const LogEntry& entry) { return entry.text == text; }));
    }
    bool WaitForLogged(const std::string& text, size_t times = 1) const {
        return WaitFor([&] { return CountLogged(text) >= times; }, 30s);
    }
    std::vector<LogEntry> Errors() const {
        std::vector<LogEntry> errors;
        for (const LogEntry& entry : Log())
            if (entry.error) errors.push_back(entry);
        return errors;
    }

    TempDir home;
};

// The test's own connection to the display, with its windows.
class ProgramOnDisplayTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        display = OpenDisplay();
        ASSERT_NE(display, nullptr);
    }
    void TearDown() override {
        if (display) XCloseDisplay(display);
        m_ownDisplay.End();
    }

    // From here on a display of the test's own with the screen's size, for its connection, its
    // programs and xdotool: for a test the desktop it runs on must not decide. False after a
    // skip (a failure in CI) when no virtual display will start.
    bool UseDisplayOfItsOwn(int width, int height) { return m_ownDisplay.Use(width, height, display); }

    // The program's window, found by its title.
    Window GameWindow() const {
        Window found = 0;
        WaitFor([&] {
            std::unique_ptr<FILE, int (*)(FILE*)> pipe(
                popen((std::string("xdotool search --name '^") + kTitle + "$' 2>/dev/null").c_str(), "r"), pclose);
            unsigned long id = 0;
            if (pipe && fscanf(pipe.get(), "%lu", &id) == 1) found = id;
            return found != 0;
        }, 30s);
        return found;
    }
    // The process of the test's own display; 0 without one.
    pid_t DisplayServer() const { return m_ownDisplay.Server(); }
    Display* display = nullptr;

private:
    COwnDisplay m_ownDisplay;
};

}  // namespace VE::Test
