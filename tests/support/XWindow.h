#pragma once
// A plain X11 window of the test's own, mapped and viewable, for tests of desktop services.

#include "platform/Desktop.h"
#include "support/WaitFor.h"

#include <X11/Xlib.h>

namespace VE::Test {

class XWindow {
public:
    explicit XWindow(Display* display, int x = 0, int y = 0, unsigned width = 200, unsigned height = 200)
        : m_display(display) {
        m_window = XCreateSimpleWindow(display, DefaultRootWindow(display), x, y, width, height, 0, 0, 0);
        XMapRaised(display, m_window);
        XSync(display, False);
        WaitFor([this] {
            XWindowAttributes attributes{};
            XGetWindowAttributes(m_display, m_window, &attributes);
            return attributes.map_state == IsViewable;
        });
    }
    ~XWindow() {
        XDestroyWindow(m_display, m_window);
        XSync(m_display, False);
    }
    XWindow(const XWindow&) = delete;
    XWindow& operator=(const XWindow&) = delete;

    Window Id() const { return m_window; }
    Platform::TNativeWindow Native() const { return {m_display, m_window}; }

private:
    Display* m_display;
    Window m_window = 0;
};

}  // namespace VE::Test
