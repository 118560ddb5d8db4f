#include "platform/Desktop.h"
#include "platform/WindowWatch.h"
#include "support/Display.h"
#include "support/WaitFor.h"
#include "support/XWindow.h"

#include <X11/Xlib.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace VE;
using Test::WaitFor;

namespace {

std::vector<std::string> g_reportedXErrors;

// A window on one connection (as the game's device holds its window) and another client that
// may destroy it; the program's X error handler reports into the list.
class WindowWatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        VE_REQUIRE_DISPLAY();
        owner = VE::Test::OpenDisplay();
        other = VE::Test::OpenDisplay();
        ASSERT_NE(owner, nullptr);
        ASSERT_NE(other, nullptr);
        window = XCreateSimpleWindow(owner, DefaultRootWindow(owner), 0, 0, 100, 100, 0, 0, 0);
        XSync(owner, False);
        g_reportedXErrors.clear();
        m_previousHandler = XSetErrorHandler(nullptr);
        Platform::InstallXErrorHandler([](const std::string& error) { g_reportedXErrors.push_back(error); });
    }
    void TearDown() override {
        if (owner) XCloseDisplay(owner);
        if (other) XCloseDisplay(other);
        XSetErrorHandler(m_previousHandler);
    }

    void DestroyFromOutside() const {
        XDestroyWindow(other, window);
        XSync(other, False);
    }
    // The id of a window the server no longer knows, never the watched one.
    Window MissingWindow() const {
        const Window gone = XCreateSimpleWindow(other, DefaultRootWindow(other), 0, 0, 10, 10, 0, 0, 0);
        XDestroyWindow(other, gone);
        XSync(other, False);
        return gone;
    }
    // A request of the connection that names the window, and its answer.
    static void Map(Display* connection, Window target) {
        XMapWindow(connection, target);
        XSync(connection, False);
    }

    Display* owner = nullptr;
    Display* other = nullptr;
    Window window = 0;

private:
    XErrorHandler m_previousHandler = nullptr;
};

}  // namespace

TEST_F(WindowWatchTest, TellsTheWindowsDestructionByAnotherClient) {
    Platform::CWindowWatch watch;
    watch.Watch({owner, window});
    EXPECT_FALSE(watch.IsGone());
    DestroyFromOutside();
    EXPECT_TRUE(WaitFor([&] { return watch.IsGone(); }));
    EXPECT_TRUE(g_reportedXErrors.empty());
}

// What the window's connection still asks after the loss fails, the window's cursor, its GL
// drawable and the window itself: none of it is reported, and the first failure tells the loss.
TEST_F(WindowWatchTest, ReportsNoErrorOfTheWindowsConnectionOnceTheWindowIsGone) {
    Platform::CWindowWatch watch;
    watch.Watch({owner, window});
    DestroyFromOutside();
    Map(owner, MissingWindow());
    Map(owner, window);
    XDestroyWindow(owner, window);
    XSync(owner, False);
    EXPECT_TRUE(g_reportedXErrors.empty());
    EXPECT_TRUE(watch.IsGone());
}

// While the window is there, and on other connections at any time, errors are reported as ever.
TEST_F(WindowWatchTest, ReportsOtherErrorsAsBefore) {
    Platform::CWindowWatch watch;
    watch.Watch({owner, window});
    Map(owner, MissingWindow());
    EXPECT_EQ(g_reportedXErrors.size(), 1u);
    EXPECT_FALSE(watch.IsGone());
    DestroyFromOutside();
    Map(other, MissingWindow());
    EXPECT_EQ(g_reportedXErrors.size(), 2u);
}

// A watch that has ended leaves the window's errors to the handler.
TEST_F(WindowWatchTest, EndsWithTheWatch) {
    {
        Platform::CWindowWatch watch;
        watch.Watch({owner, window});
    }
    DestroyFromOutside();
    Map(owner, window);
    EXPECT_EQ(g_reportedXErrors.size(), 1u);
}
