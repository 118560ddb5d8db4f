#include "platform/WindowWatch.h"

#include <X11/Xlib.h>

namespace VE::Platform {

namespace {

// What the current watch looks after: the window (its connection and id), the watch's own
// connection, and whether the window is known to be gone.
struct TWatchedWindow {
    const CWindowWatch* owner = nullptr;
    Display* display = nullptr;
    Window window = 0;
    Display* watcher = nullptr;
    bool gone = false;
};
TWatchedWindow g_watched;

// The events the watch's connection has received so far: the window's DestroyNotify among them
// is its loss.
void ReadWatchEvents() {
    while (!g_watched.gone && g_watched.watcher && XPending(g_watched.watcher) > 0) {
        XEvent event;
        XNextEvent(g_watched.watcher, &event);
        if (event.type == DestroyNotify && event.xdestroywindow.window == g_watched.window) g_watched.gone = true;
    }
}

}  // namespace

CWindowWatch::~CWindowWatch() { End(); }

void CWindowWatch::Watch(const TNativeWindow& window) {
    End();
    if (!window.IsValid()) return;
    Display* display = static_cast<Display*>(window.display);
    Display* watcher = XOpenDisplay(XDisplayString(display));
    m_connection = watcher;
    g_watched = {this, display, Window(window.window), watcher, false};
    if (!watcher) return;
    // A window gone already fails here, and the error handler notes it.
    XSelectInput(watcher, window.window, StructureNotifyMask);
    XSync(watcher, False);
}

bool CWindowWatch::IsGone() {
    if (g_watched.owner != this) return false;
    ReadWatchEvents();
    return g_watched.gone;
}

void CWindowWatch::End() {
    if (g_watched.owner == this) g_watched = {};
    if (m_connection) XCloseDisplay(static_cast<Display*>(m_connection));
    m_connection = nullptr;
}

bool IsWindowLossError(void* display, unsigned long resource, int errorCode) {
    if (!display || (display != g_watched.display && display != g_watched.watcher)) return false;
    if (resource == g_watched.window && (errorCode == BadWindow || errorCode == BadDrawable)) g_watched.gone = true;
    // Another error of the window's connection (a GL context's, say) may be the loss's before
    // the watch has read the DestroyNotify. A round trip on the watch's connection settles it:
    // the server sent the event before it failed the request.
    if (!g_watched.gone && display == g_watched.display && g_watched.watcher) {
        XSync(g_watched.watcher, False);
        ReadWatchEvents();
    }
    return g_watched.gone;
}

}  // namespace VE::Platform
