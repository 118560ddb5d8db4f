/*
 * Runs the platform layer's desktop calls against a real X server and judges them from outside.
 * The fixture holds its own X connection for each test, which supplies the expected values, while
 * the xdotool program acts as a second client that searches for windows or moves the pointer.
 * Requests made on the fixture's connection are synced before the other client looks, and focus
 * changes are waited for.
 */
#include "platform/Desktop.h"
#include "platform/Process.h"
#include "support/Display.h"
#include "support/WaitFor.h"
#include "support/XWindow.h"

#include <X11/Xlib.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

using namespace VE;
using Test::WaitFor;
using Test::XWindow;

namespace {

class DesktopTest : public ::testing::Test {
protected:
    void SetUp() override {
        VE_REQUIRE_DISPLAY();
        display = VE::Test::OpenDisplay();
        ASSERT_NE(display, nullptr);
    }
    void TearDown() override {
        // TearDown runs even after a fatal failure in SetUp, when the display may still be null.
        if (display) XCloseDisplay(display);
    }

    // What xdotool prints for the arguments (its standard output, trimmed).
    static std::string Xdotool(const std::string& arguments) {
        // The command goes through the shell, so arguments with spaces need their own quotes. If
        // popen fails, the result is an empty string.
        std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(("xdotool " + arguments).c_str(), "r"), pclose);
        std::string out;
        char buffer[256];
        while (pipe && fgets(buffer, sizeof(buffer), pipe.get())) out += buffer;
        while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
        return out;
    }
    std::pair<int, int> Pointer() const {
        Window root = 0, child = 0;
        int x = 0, y = 0, wx = 0, wy = 0;
        unsigned mask = 0;
        // The answer comes from the server in root window coordinates, so it includes moves made
        // by other clients.
        XQueryPointer(display, DefaultRootWindow(display), &root, &child, &x, &y, &wx, &wy, &mask);
        return {x, y};
    }

    Display* display = nullptr;
};

}  // namespace

TEST_F(DesktopTest, SettingsAreTheRootWindowsSize) {
    const Platform::TDisplaySettings settings = Platform::ReadDisplaySettings();
    ASSERT_TRUE(settings.readable);
    EXPECT_EQ(settings.desktopWidth, DisplayWidth(display, DefaultScreen(display)));
    EXPECT_EQ(settings.desktopHeight, DisplayHeight(display, DefaultScreen(display)));
    EXPECT_FALSE(settings.portrait);
}

TEST_F(DesktopTest, NoDisplayGivesUnreadableSettings) {
    const std::string previous = std::getenv("DISPLAY");
    setenv("DISPLAY", ":9999", 1);
    const Platform::TDisplaySettings settings = Platform::ReadDisplaySettings();
    // Restored before the checks, because the environment belongs to the whole process and later
    // tests open the display from it.
    setenv("DISPLAY", previous.c_str(), 1);
    EXPECT_FALSE(settings.readable);
    EXPECT_EQ(settings.desktopWidth, 0);
}

TEST_F(DesktopTest, TitleIsWhatTheDesktopFindsTheWindowBy) {
    XWindow window(display);
    Platform::SetWindowTitle(window.Native(), "Réveil des songes 7f3a");
    XSync(display, False);
    // The search prints one id per line, so equality also demands that no other window matches.
    EXPECT_EQ(Xdotool("search --name 'Réveil des songes 7f3a'"), std::to_string(window.Id()));
    const uint32_t icon[4] = {0xFF0000FF, 0xFF00FF00, 0xFFFF0000, 0x80FFFFFF};
    Platform::SetWindowClassAndIcon(window.Native(), "lnfw3-7f3a", 2, 2, icon);
    XSync(display, False);
    EXPECT_EQ(Xdotool("search --class lnfw3-7f3a"), std::to_string(window.Id()));
}

TEST_F(DesktopTest, FocusedWindowIsInFrontAndTheOtherIsNot) {
    XWindow game(display, 0, 0), other(display, 300, 0);
    Platform::FocusWindow(game.Native());
    EXPECT_TRUE(WaitFor([&] { return Platform::IsWindowForeground(game.Native()); }));
    Platform::FocusWindow(other.Native());
    EXPECT_TRUE(WaitFor([&] { return !Platform::IsWindowForeground(game.Native()); }));
    EXPECT_TRUE(Platform::IsWindowForeground(other.Native()));
}

TEST_F(DesktopTest, LockedCursorStaysWhereItWasUntilUnlocked) {
    XWindow game(display);
    XWarpPointer(display, None, game.Id(), 0, 0, 0, 0, 50, 60);
    XSync(display, False);
    // The warp was relative to the window, so the root position is read back instead of assumed to
    // be (50, 60).
    const std::pair<int, int> locked = Pointer();
    ASSERT_TRUE(Platform::LockCursor(game.Native()));
    Xdotool("mousemove 400 300");
    EXPECT_EQ(Pointer(), locked);
    Platform::UnlockCursor(game.Native());
    Platform::UnlockCursor(game.Native());  // a second unlock does nothing
    // The same move that the lock held back now reaches (400, 300).
    Xdotool("mousemove 400 300");
    EXPECT_EQ(Pointer(), std::make_pair(400, 300));
}
