#pragma once
// The test's connection to the display; a plain X11 window of the test's own, mapped and
// viewable, for tests of desktop services; the close request a window manager sends to a
// program's window.

#include "platform/Desktop.h"
#include "support/WaitFor.h"

#include <X11/Xlib.h>

#include <chrono>

namespace VE::Test {

// A new connection to the display of DISPLAY, or null. Xvfb refuses connections for a moment
// after its last client has left (it resets then): tries for five seconds.
inline Display* OpenDisplay() {
    Display* display = nullptr;
    WaitFor([&] { return (display = XOpenDisplay(nullptr)) != nullptr; }, std::chrono::seconds(5));
    return display;
}

// What a window manager sends when the user closes the window.
inline void SendCloseRequest(Display* display, Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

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
