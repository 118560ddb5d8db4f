#pragma once
// The game program as a process on the X display: a base folder with a pack made from a
// staged "data" folder and the "scripts" package beside it, the user-data folder in a
// temporary folder, the program's window found by its title and read pixel by pixel, real
// pointer and key events (XTest) that reach the game's window and no other, text typed by
// xdotool into the window once it has the focus, and a close through
// the window manager's delete message or the window's destruction.

#include "TestGameFiles.h"
#include "packtool/PackWriter.h"
#include "platform/Process.h"
#include "support/ChildProcess.h"
#include "support/Display.h"
#include "support/LogCapture.h"
#include "support/OwnDisplay.h"
#include "support/TempDir.h"
#include "support/WaitFor.h"
#include "support/XWindow.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <gtest/gtest.h>
#include <irrlicht.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace VE::Test {

inline constexpr const char* kProgramTitle = "Hidden Object Adventure";

// A colour at one point of the window.
struct TPixel {
    int red = 0;
    int green = 0;
    int blue = 0;
};

// Whether the pixel shows the colour of a one-colour picture drawn unscaled.
inline bool NearColour(const TPixel& p, const TPixel& colour) {
    return std::abs(p.red - colour.red) < 12 && std::abs(p.green - colour.green) < 12 &&
           std::abs(p.blue - colour.blue) < 12;
}

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        VE_REQUIRE_DISPLAY();
        m_display = OpenDisplay();
        ASSERT_NE(m_display, nullptr);
        // Windows of tests running beside this one come and go between listing the windows
        // and asking for their names: a window gone meanwhile is no error (Xlib's default
        // handler would end the test program).
        static const XErrorHandler standard = XSetErrorHandler(nullptr);
        XSetErrorHandler([](Display* display, XErrorEvent* error) {
            return error->error_code == BadWindow ? 0 : (standard ? standard(display, error) : 0);
        });
    }
    void TearDown() override {
        // What the program said, for the reader of a failure.
        if (HasFailure()) {
            std::cout << "--- program output\n" << ReadFileBytes(home.File("output.txt")) << "--- application log\n";
            for (const LogEntry& entry : AppLog()) std::cout << entry << "\n";
        }
        m_program.reset();
        if (m_display) XCloseDisplay(m_display);
        m_ownDisplay.End();
    }

    // From here on a display of the test's own with the screen's size, for the test's
    // connection and its programs. False after a skip (a failure in CI) when none will start.
    bool UseDisplayOfItsOwn(int width, int height) { return m_ownDisplay.Use(width, height, m_display); }
    pid_t DisplayServer() const { return m_ownDisplay.Server(); }

    // A file of the staged data folder ("data/..."), packed by WritePack.
    void Stage(const std::string& path, const std::string& bytes) const { stage.Write(path, bytes); }
    void WriteScript(const std::string& module, const std::string& text) const {
        base.Write("scripts/" + module + ".py", text);
    }
    // A one-colour PNG, made through Irrlicht's null driver.
    void StagePicture(const std::string& path, irr::video::SColor colour, uint32_t width, uint32_t height) const {
        irr::IrrlichtDevice* device = irr::createDevice(irr::video::EDT_NULL);
        irr::video::IVideoDriver* driver = device->getVideoDriver();
        irr::video::IImage* image = driver->createImage(irr::video::ECF_A8R8G8B8, {width, height});
        image->fill(colour);
        const std::string file = stage.File(path);
        stage.Write(path, "");
        driver->writeImageToFile(image, file.c_str());
        image->drop();
        device->drop();
    }
    // "data/resources.bin" of the base folder from every staged file.
    void WritePack() const {
        PackTool::CPackWriter writer;
        PackTool::AddFolderTree(writer, stage.File("data"), "", PackTool::EStorage::Smallest);
        base.Write("data/resources.bin", "");
        writer.WriteFile(base.File("data/resources.bin"));
    }

    // The rest of a game of one room, the scene "misc/2logo" staged by the test: an empty HUD
    // and cursor scene, the scripts package, the pack, and a window of the picture's own size
    // (window points are game points) without the game's pointer.
    void FinishOneRoomGame() const {
        Stage("data/locations/ui/inv/scene.xml",
              "<Scene uid=\"5e000000-0000-0000-0000-0000000000a1\" scenetype=\"interface\"/>");
        Stage("data/locations/ui/cursor/scene.xml",
              "<Scene uid=\"5e000000-0000-0000-0000-0000000000a2\" scenetype=\"cursor\"/>");
        WriteScript("UI_INV", Module("UI_INV", ""));
        WriteScript("UI_CURSOR", Module("UI_CURSOR", ""));
        WriteScript("__init__", "");
        WriteScript("pystartup", "from ve import *\n");
        WritePack();
        home.Write("VisualEngine/lnfw3/lnfw3.ini",
                   "<Config conf_version=\"9\" fullscreen=\"false\" widescreen=\"false\" customcursor=\"false\" />\n");
    }

    // Starts the program in the base folder, its output into the home folder.
    void Start() { StartIn(base.Path()); }
    // Starts the program in another base folder, with some variables of its environment
    // replaced (sound plays through the null driver unless they say otherwise).
    void StartIn(const std::string& folder, std::map<std::string, std::string> environment = {}) {
        environment.insert({{"XDG_DATA_HOME", home.Path()}, {"XDG_RUNTIME_DIR", home.Path()}, {"ALSOFT_DRIVERS", "null"}});
        // Mesa's driver is unloaded before the leak check and what it keeps at exit has
        // no module name to suppress by; the program's own leaks are the unit tests' job.
        if (const char* asan = std::getenv("ASAN_OPTIONS")) environment["ASAN_OPTIONS"] = std::string(asan) + ":detect_leaks=0";
        m_program = std::make_unique<ChildProcess>(std::string(VE_BINARY_DIR) + "/app/lnfw3", std::vector<std::string>{},
                                                   folder, environment, home.File("output.txt"));
        ASSERT_GT(m_program->Pid(), 0);
    }
    // The program's exit code once it has ended within the limit; none otherwise.
    std::optional<int> WaitForExit(std::chrono::milliseconds limit = std::chrono::seconds(30)) {
        const std::optional<int> status = m_program->WaitForExit(limit);
        if (!status) return std::nullopt;
        return WIFEXITED(*status) ? WEXITSTATUS(*status) : 128 + WTERMSIG(*status);
    }

    // The program's top-level window, once it is viewable (after a restart, the new one).
    bool FindWindow() {
        m_window = 0;
        return WaitFor([this] {
            Window root = 0, parent = 0, *children = nullptr;
            unsigned count = 0;
            if (!XQueryTree(m_display, DefaultRootWindow(m_display), &root, &parent, &children, &count)) return false;
            for (unsigned i = 0; i < count && !m_window; ++i) {
                char* name = nullptr;
                XWindowAttributes attributes{};
                if (XFetchName(m_display, children[i], &name) && name && std::string(name) == kProgramTitle &&
                    XGetWindowAttributes(m_display, children[i], &attributes) && attributes.map_state == IsViewable)
                    m_window = children[i];
                if (name) XFree(name);
            }
            if (children) XFree(children);
            return m_window != 0;
        });
    }
    // Found by FindWindow; 0 before.
    Window GameWindow() const { return m_window; }
    // The window's size in pixels (full screen covers the desktop).
    std::pair<int, int> WindowSize() const {
        XWindowAttributes attributes{};
        XGetWindowAttributes(m_display, m_window, &attributes);
        return {attributes.width, attributes.height};
    }
    // One pixel of the window as the X server shows it now (whatever lies over it).
    TPixel PixelAt(int x, int y) const {
        XImage* image = XGetImage(m_display, m_window, x, y, 1, 1, AllPlanes, ZPixmap);
        if (!image) return {};
        const TPixel pixel = Colour(XGetPixel(image, 0, 0));
        XDestroyImage(image);
        return pixel;
    }
    // The pixel as the game draws it: none while a window of another test lies over the point.
    std::optional<TPixel> VisiblePixelAt(int x, int y) const {
        const auto [rootX, rootY] = RootPoint(x, y);
        XGrabServer(m_display);
        std::optional<TPixel> pixel;
        if (!CoveredAt(rootX, rootY)) pixel = PixelAt(x, y);
        XUngrabServer(m_display);
        XFlush(m_display);
        return pixel;
    }
    // Whether some pixel of the box, as the X server shows it now, has the colour.
    bool AnyPixelIn(int x, int y, int width, int height, bool (*looks)(const TPixel&)) const {
        XImage* image = XGetImage(m_display, m_window, x, y, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
        if (!image) return false;
        bool found = false;
        for (int row = 0; row < height && !found; ++row)
            for (int column = 0; column < width && !found; ++column) found = looks(Colour(XGetPixel(image, column, row)));
        XDestroyImage(image);
        return found;
    }
    // What a window manager sends when the user closes the window.
    void CloseWindow() const { SendCloseRequest(m_display, m_window); }
    // The window destroyed by another client (the test), as `xdotool windowclose` does.
    void DestroyWindow() const {
        XDestroyWindow(m_display, m_window);
        XFlush(m_display);
    }
    // What the system sends at a logout, a shutdown or Ctrl+C.
    void SignalProgram(int signal) const { m_program->Signal(signal); }
    pid_t ProgramPid() const { return m_program ? m_program->Pid() : 0; }

    // Real pointer events through the X server at points of the window: a move there, and a
    // left or a right press and release. Drawing tests beside this one open windows of their own over the
    // game's now and then, which would take the events: they are sent while the server is
    // grabbed and no other window lies over the point (after a long wait, with the game's
    // window raised), so each reaches the game, once.
    void MovePointer(int x, int y) const { SendPointer(x, y, 0); }
    void Click(int x, int y) const { SendPointer(x, y, 1); }
    void RightClick(int x, int y) const { SendPointer(x, y, 3); }
    // A real key press and release (XTest) for the game's window: the focus is given to the
    // window first, while the server is grabbed, so that no other window takes the key.
    void PressKey(KeySym key) const {
        XGrabServer(m_display);
        XSetInputFocus(m_display, m_window, RevertToParent, CurrentTime);
        const KeyCode code = XKeysymToKeycode(m_display, key);
        XTestFakeKeyEvent(m_display, code, True, CurrentTime);
        XTestFakeKeyEvent(m_display, code, False, CurrentTime);
        XUngrabServer(m_display);
        XSync(m_display, False);
    }

    // Text typed by xdotool (XTest) once the game's window has the focus, as a person types it:
    // a character the keyboard's layout lacks comes through a spare keycode that xdotool maps
    // to it for the moment. Not while the server is grabbed: xdotool is another client.
    ::testing::AssertionResult TypeText(const std::string& text) const {
        const std::string xdotool = Platform::FindProgramOnPath("xdotool");
        if (xdotool.empty()) return ::testing::AssertionFailure() << "no xdotool on the PATH";
        XSetInputFocus(m_display, m_window, RevertToParent, CurrentTime);
        XSync(m_display, False);
        std::string reason;
        if (!Platform::RunProcess({xdotool, "type", "--delay", "50", text}, reason))
            return ::testing::AssertionFailure() << "xdotool type " << text << ": " << reason;
        return ::testing::AssertionSuccess();
    }

    std::vector<LogEntry> AppLog() const { return ReadLogEntries(home.File("VisualEngine/lnfw3/AppLog.html")); }
    std::vector<LogEntry> QuestLog() const { return ReadLogEntries(home.File("VisualEngine/lnfw3/QuestLog.html")); }
    bool Logged(const LogEntry& entry) const {
        for (const LogEntry& line : AppLog())
            if (line == entry) return true;
        return false;
    }
    size_t Count(const LogEntry& entry) const {
        const std::vector<LogEntry> log = AppLog();
        return size_t(std::count(log.begin(), log.end(), entry));
    }
    // Whether an entry after the first `mark` ones of the log says what the test asks for.
    bool LoggedSince(size_t mark, const std::function<bool(const std::string&)>& says) const {
        const std::vector<LogEntry> log = AppLog();
        return std::any_of(log.begin() + std::ptrdiff_t(std::min(mark, log.size())), log.end(),
                           [&](const LogEntry& entry) { return says(entry.text); });
    }
    // The game takes input only while its window has the focus.
    bool WindowActive() const {
        const std::vector<LogEntry> log = AppLog();
        const auto last = std::find_if(log.rbegin(), log.rend(), [](const LogEntry& entry) {
            return entry.text == "Window activated" || entry.text == "Window deactivated";
        });
        return last != log.rend() && last->text == "Window activated";
    }

    TempDir base;
    TempDir stage;
    TempDir home;

private:
    static TPixel Colour(unsigned long value) {
        return {int((value >> 16) & 0xFF), int((value >> 8) & 0xFF), int(value & 0xFF)};
    }
    std::pair<int, int> RootPoint(int x, int y) const {
        int rootX = x, rootY = y;
        Window child = 0;
        XTranslateCoordinates(m_display, m_window, DefaultRootWindow(m_display), x, y, &rootX, &rootY, &child);
        return {rootX, rootY};
    }
    // Whether a viewable window stacked above the game's lies over the point of the screen;
    // asked while the server is grabbed, so that no window comes or goes meanwhile. The game's
    // own pointer lock, an input-only box under the pointer, is none of them.
    bool CoveredAt(int rootX, int rootY) const {
        Window root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(m_display, DefaultRootWindow(m_display), &root, &parent, &children, &count)) return false;
        bool above = false, covered = false;  // the children come bottom first
        for (unsigned i = 0; i < count && !covered; ++i) {
            XWindowAttributes attributes{};
            if (!above) {
                above = children[i] == m_window;
            } else if (XGetWindowAttributes(m_display, children[i], &attributes) &&
                       attributes.map_state == IsViewable && attributes.c_class == InputOutput) {
                const int border = 2 * attributes.border_width;
                covered = rootX >= attributes.x && rootX < attributes.x + attributes.width + border &&
                          rootY >= attributes.y && rootY < attributes.y + attributes.height + border;
            }
        }
        if (children) XFree(children);
        return covered;
    }
    // A button (X's number) pressed and released there; 0: only the move.
    void SendPointer(int x, int y, unsigned button) const {
        const std::pair<int, int> point = RootPoint(x, y);
        const int rootX = point.first, rootY = point.second;
        const bool clear = WaitFor(
            [&] {
                XGrabServer(m_display);
                if (!CoveredAt(rootX, rootY)) return true;
                XUngrabServer(m_display);
                XSync(m_display, False);
                return false;
            },
            std::chrono::seconds(30));
        if (!clear) {
            XGrabServer(m_display);
            XRaiseWindow(m_display, m_window);
        }
        // The game hit-tests a press where the pointer last moved, and a move to where the
        // pointer is already reports nothing: then a step beside the point first.
        Window root = 0, child = 0;
        int pointerX = 0, pointerY = 0, windowX = 0, windowY = 0;
        unsigned buttons = 0;
        XQueryPointer(m_display, DefaultRootWindow(m_display), &root, &child, &pointerX, &pointerY, &windowX, &windowY,
                      &buttons);
        if (pointerX == rootX && pointerY == rootY)
            XTestFakeMotionEvent(m_display, -1, rootX > 0 ? rootX - 1 : rootX + 1, rootY, CurrentTime);
        XTestFakeMotionEvent(m_display, -1, rootX, rootY, CurrentTime);
        if (button) {
            XTestFakeButtonEvent(m_display, button, True, CurrentTime);
            XTestFakeButtonEvent(m_display, button, False, CurrentTime);
        }
        XUngrabServer(m_display);
        XSync(m_display, False);
    }

    Display* m_display = nullptr;
    Window m_window = 0;
    std::unique_ptr<ChildProcess> m_program;
    COwnDisplay m_ownDisplay;
};

}  // namespace VE::Test
