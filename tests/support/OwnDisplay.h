#pragma once
// A test's switch to an X display of its own with the screen size it needs (a virtual one):
// DISPLAY names it for the test's connection, its programs and xdotool until the switch ends,
// when DISPLAY names the display it had before. For a test that the desktop it runs on must
// not decide, such as whether the game opens in a window.

#include "support/VirtualDisplay.h"
#include "support/XWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace VE::Test {

class COwnDisplay {
public:
    COwnDisplay() = default;
    ~COwnDisplay() { End(); }
    COwnDisplay(const COwnDisplay&) = delete;
    COwnDisplay& operator=(const COwnDisplay&) = delete;

    // From here on the display of the size. False after a skip (a failure in CI) when no
    // virtual display will start.
    bool Use(int width, int height) {
        m_display.emplace(width, height);
        if (m_display->Name().empty()) {
            [&] {
                if (std::getenv("CI")) FAIL() << "CI is set but Xvfb would not start a display";
                GTEST_SKIP() << "needs a display of " << width << " x " << height << " of its own: Xvfb would not start";
            }();
            return false;
        }
        if (!m_previous) {
            const char* previous = std::getenv("DISPLAY");
            m_previous = previous ? previous : "";
        }
        setenv("DISPLAY", m_display->Name().c_str(), 1);
        return true;
    }
    // Use, and the test's connection moved onto the new display.
    bool Use(int width, int height, Display*& connection) {
        if (!Use(width, height)) return false;
        if (connection) XCloseDisplay(connection);
        connection = OpenDisplay();
        EXPECT_NE(connection, nullptr);
        return connection != nullptr;
    }
    // Back to the display before; the own display ends.
    void End() {
        if (m_previous) setenv("DISPLAY", m_previous->c_str(), 1);
        m_previous.reset();
        m_display.reset();
    }
    // The virtual display's server; 0 without one.
    pid_t Server() const { return m_display ? m_display->Pid() : 0; }

private:
    std::optional<CVirtualDisplay> m_display;
    std::optional<std::string> m_previous;
};

}  // namespace VE::Test
