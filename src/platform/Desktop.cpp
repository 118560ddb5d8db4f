/*
 * Talks to the X server about the display and the program's window: settings, focus, title, class,
 * icon, screen saver and pointer lock. ReadDisplaySettings opens and closes a connection of its
 * own, while the window functions use the one in TNativeWindow. Xlib buffers requests and their
 * errors arrive later, so FocusWindow and LockCursor hold a CXErrorTrap, and errors outside a trap
 * reach ReportXError once InstallXErrorHandler has run. LockCursor and UnlockCursor share one
 * global record of the lock.
 */
#include "platform/Desktop.h"

#include "platform/Clock.h"
#include "platform/WindowWatch.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xrandr.h>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace VE::Platform {

namespace {

// An X server now and then refuses a connection made within a few milliseconds of another
// client's disconnect (seen with Xvfb): a few tries before the display counts as missing.
constexpr int kConnectAttempts = 5;
// Waited between tries only, so a missing display costs at most 4 waits, 80 ms.
constexpr uint32_t kConnectRetryMs = 20;

Display* DisplayOf(const TNativeWindow& window) { return static_cast<Display*>(window.display); }

// Collects the errors of the requests made while it lives instead of letting Xlib's default
// handler end the process. Waits for the server's answers when it ends (a round trip).
class CXErrorTrap {
public:
    explicit CXErrorTrap(Display* display) : m_display(display) {
        // Errors of earlier requests are delivered to the previous handler first, so that they do
        // not count against this trap.
        XSync(m_display, False);
        s_failed = false;
        m_previous = XSetErrorHandler(&Record);
    }
    ~CXErrorTrap() {
        // Must come before the old handler returns: errors of requests still under way would
        // otherwise reach it.
        XSync(m_display, False);
        XSetErrorHandler(m_previous);
    }
    CXErrorTrap(const CXErrorTrap&) = delete;
    CXErrorTrap& operator=(const CXErrorTrap&) = delete;

    bool Failed() {
        // Without this round trip an error could still be on its way and the answer would come too
        // early.
        XSync(m_display, False);
        return s_failed;
    }

private:
    static int Record(Display*, XErrorEvent*) {
        s_failed = true;
        return 0;
    }
    // Static because Xlib passes the handler no pointer of the caller's.
    static inline bool s_failed = false;
    Display* m_display;
    int (*m_previous)(Display*, XErrorEvent*) = nullptr;
};

// The property's one window value; 0 when the property is missing or of another kind.
Window ReadWindowProperty(Display* display, Window owner, Atom property) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    Window value = 0;
    if (XGetWindowProperty(display, owner, property, 0, 1, False, XA_WINDOW, &type, &format, &count, &remaining,
                           &data) == Success &&
        type == XA_WINDOW && format == 32 && count == 1)
        value = *reinterpret_cast<Window*>(data);
    if (data) XFree(data);
    return value;
}

void (*g_reportXError)(const std::string&) = nullptr;

int ReportXError(Display* display, XErrorEvent* event) {
    // Errors that IsWindowLossError recognises are dropped without a report.
    if (IsWindowLossError(display, event->resourceid, event->error_code)) return 0;
    char text[256] = "";
    XGetErrorText(display, event->error_code, text, sizeof(text));
    if (g_reportXError)
        g_reportXError("X error " + std::string(text) + " (request " + std::to_string(event->request_code) + "." +
                       std::to_string(event->minor_code) + ")");
    // Xlib ignores the value; returning at all is what keeps the process running.
    return 0;
}

// The pointer lock: the 1 x 1 window the grab confines the pointer to.
struct TCursorLock {
    Display* display = nullptr;
    Window box = 0;
};
TCursorLock g_cursorLock;

}  // namespace

void InstallXErrorHandler(void (*report)(const std::string& error)) {
    // Set before the handler goes in, so the first error already finds it. With a null report,
    // errors are swallowed silently.
    g_reportXError = report;
    XSetErrorHandler(&ReportXError);
}

// Takes the first line that begins with the key and ignores later ones. strtod skips the blanks
// after the colon, so "Xft.dpi: 95.6" gives 96; text without a number gives 0, which callers treat
// as no setting.
int32_t ParseXftDpi(const std::string& resources) {
    static const std::string kKey = "Xft.dpi:";
    for (size_t start = 0; start < resources.size();) {
        size_t end = resources.find('\n', start);
        if (end == std::string::npos) end = resources.size();
        const std::string line = resources.substr(start, end - start);
        if (line.compare(0, kKey.size(), kKey) == 0) {
            // Rounded before the range check: 99999.8 would otherwise round out of it.
            const double rounded = std::floor(std::strtod(line.c_str() + kKey.size(), nullptr) + 0.5);
            return rounded >= 1 && rounded < 100000 ? int32_t(rounded) : 0;
        }
        start = end + 1;
    }
    return 0;
}

TDisplaySettings ReadDisplaySettings() {
    TDisplaySettings settings;
    Display* display = nullptr;
    for (int attempt = 0; attempt < kConnectAttempts && !display; ++attempt) {
        if (attempt > 0) SleepMs(kConnectRetryMs);
        display = XOpenDisplay(nullptr);
    }
    if (!display) return settings;
    const int screen = DefaultScreen(display);
    settings.readable = true;
    settings.desktopWidth = DisplayWidth(display, screen);
    settings.desktopHeight = DisplayHeight(display, screen);
    int event = 0, error = 0;
    if (XRRQueryExtension(display, &event, &error)) {
        Rotation current = 0;
        XRRRotations(display, screen, &current);
        settings.portrait = (current & (RR_Rotate_90 | RR_Rotate_270)) != 0;
    }
    // The string belongs to the connection, so it is parsed before the display is closed.
    if (const char* resources = XResourceManagerString(display))
        if (const int32_t dpi = ParseXftDpi(resources)) settings.textDpi = dpi;
    XCloseDisplay(display);
    return settings;
}

bool IsWindowForeground(const TNativeWindow& window) {
    if (!window.IsValid()) return false;
    Display* display = DisplayOf(window);
    // A window manager names its active window; without one the focus decides. The name is
    // looked up once per connection: one round trip to the server per question, not two.
    static Display* s_display = nullptr;
    static Atom s_active = None;
    if (s_display != display) {
        s_display = display;
        // True means the atom is only looked up, not created: None tells that no client has made
        // it known.
        s_active = XInternAtom(display, "_NET_ACTIVE_WINDOW", True);
    }
    const Atom active = s_active;
    if (active != None) {
        const Window activeWindow = ReadWindowProperty(display, DefaultRootWindow(display), active);
        // A property that is missing or 0 leaves the decision to the input focus below.
        if (activeWindow != 0) return activeWindow == window.window;
    }
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    return focus == window.window;
}

void FocusWindow(const TNativeWindow& window) {
    if (!window.IsValid()) return;
    Display* display = DisplayOf(window);
    // The window can vanish or be unmapped between the check and the requests, and setting the
    // focus on a window that is not viewable is an X error.
    CXErrorTrap trap(display);
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, window.window, &attributes)) return;
    if (attributes.map_state != IsViewable) {
        XMapRaised(display, window.window);  // focus follows at a later call, once viewable
        return;
    }
    XRaiseWindow(display, window.window);
    XSetInputFocus(display, window.window, RevertToParent, CurrentTime);
    const Atom active = XInternAtom(display, "_NET_ACTIVE_WINDOW", True);
    if (active == None) return;
    // Window managers may overrule a direct focus change, so the active window is also requested
    // through a message to the root window, where they listen for it.
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = window.window;
    request.xclient.message_type = active;
    request.xclient.format = 32;
    request.xclient.data.l[0] = 1;  // from an application
    request.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &request);
}

void SetWindowTitle(const TNativeWindow& window, const std::string& utf8Title) {
    if (!window.IsValid()) return;
    Display* display = DisplayOf(window);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    const auto* bytes = reinterpret_cast<const unsigned char*>(utf8Title.c_str());
    const int length = int(utf8Title.size());
    for (const char* name : {"_NET_WM_NAME", "_NET_WM_ICON_NAME"})
        XChangeProperty(display, window.window, XInternAtom(display, name, False), utf8, 8, PropModeReplace, bytes,
                        length);
    // The older properties in the encoding their type names (Latin-1 text or compound text).
    char* list[] = {const_cast<char*>(utf8Title.c_str())};
    XTextProperty text{};
    // Negative results are errors; a positive one counts characters that could not be converted,
    // and the text is still usable.
    if (Xutf8TextListToTextProperty(display, list, 1, XStdICCTextStyle, &text) >= Success) {
        XSetWMName(display, window.window, &text);
        XSetWMIconName(display, window.window, &text);
        XFree(text.value);
    }
    // No reply is awaited, so without the flush the changes could sit in Xlib's buffer.
    XFlush(display);
}

void SetWindowClassAndIcon(const TNativeWindow& window, const std::string& className, int32_t iconWidth,
                           int32_t iconHeight, const uint32_t* iconPixels) {
    if (!window.IsValid()) return;
    Display* display = DisplayOf(window);
    // XClassHint wants writable strings, hence the copy. The same name serves as instance and
    // class.
    std::string name = className;
    XClassHint hint{name.data(), name.data()};
    XSetClassHint(display, window.window, &hint);
    if (iconPixels && iconWidth > 0 && iconHeight > 0) {
        // Format 32 properties travel as longs on the client side.
        std::vector<unsigned long> icon{(unsigned long)iconWidth, (unsigned long)iconHeight};
        // Width and height come first, then the pixels row by row, each widened to a long: a 16 x
        // 16 icon makes 258 elements.
        icon.insert(icon.end(), iconPixels, iconPixels + size_t(iconWidth) * size_t(iconHeight));
        XChangeProperty(display, window.window, XInternAtom(display, "_NET_WM_ICON", False), XA_CARDINAL, 32,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(icon.data()), int(icon.size()));
    }
    XFlush(display);
}

void KeepDisplayAwake(const TNativeWindow& window) {
    if (!window.IsValid()) return;
    // Only restarts the idle timer, so it has to be called again and again while the display
    // should stay on.
    XResetScreenSaver(DisplayOf(window));
    XFlush(DisplayOf(window));
}

bool LockCursor(const TNativeWindow& window) {
    if (!window.IsValid()) return false;
    Display* display = DisplayOf(window);
    // A lock already held on this connection is released first, or its window would be lost when
    // the record is overwritten.
    UnlockCursor(window);
    const Window root = DefaultRootWindow(display);
    Window rootReturn = 0, child = 0;
    int rootX = 0, rootY = 0, windowX = 0, windowY = 0;
    unsigned int buttons = 0;
    // False when the pointer is on another screen, where there is no position to pin it to.
    if (!XQueryPointer(display, root, &rootReturn, &child, &rootX, &rootY, &windowX, &windowY, &buttons)) return false;

    CXErrorTrap trap(display);
    XSetWindowAttributes attributes{};
    // Keeps the window manager from managing the tiny window.
    attributes.override_redirect = True;
    const Window box =
        XCreateWindow(display, root, rootX, rootY, 1, 1, 0, 0, InputOnly, CopyFromParent, CWOverrideRedirect, &attributes);
    XMapWindow(display, box);
    // The grab fails unless the confining window is viewable, so it is mapped before the grab is
    // asked for.
    XSync(display, False);
    const int grab = XGrabPointer(display, window.window, True, ButtonPressMask | ButtonReleaseMask | PointerMotionMask,
                                  GrabModeAsync, GrabModeAsync, box, None, CurrentTime);
    // The grab's own status does not tell whether creating or mapping the box failed; the trap
    // does.
    if (grab != GrabSuccess || trap.Failed()) {
        XDestroyWindow(display, box);
        return false;
    }
    g_cursorLock = {display, box};
    return true;
}

void UnlockCursor(const TNativeWindow& window) {
    // Does nothing without a lock or when the lock belongs to another connection, so repeated
    // calls do no harm.
    if (!g_cursorLock.display || g_cursorLock.display != window.display) return;
    XUngrabPointer(g_cursorLock.display, CurrentTime);
    XDestroyWindow(g_cursorLock.display, g_cursorLock.box);
    XFlush(g_cursorLock.display);
    g_cursorLock = {};
}

}  // namespace VE::Platform
