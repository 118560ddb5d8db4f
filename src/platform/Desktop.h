#pragma once
// The desktop and the game window through X11 (and XRandR). The window is the one the 3D
// engine's device made; its connection and id come from the device. Requests that the server
// could refuse (a window not viewable yet, a grab that fails) are checked, never fatal.

#include "platform/NativeWindow.h"

#include <cstdint>
#include <string>

namespace VE::Platform {

// What the start-up checks read from the desktop. Without a display, readable is false and
// the sizes are 0.
struct TDisplaySettings {
    bool readable = false;
    int32_t desktopWidth = 0;
    int32_t desktopHeight = 0;
    // The screen is rotated by 90 or 270 degrees.
    bool portrait = false;
    // The desktop's text size in dots per inch ("Xft.dpi"); 96 when the desktop sets none.
    int32_t textDpi = 96;
};

// Xlib ends the process on any protocol error by default. This handler reports each error
// (the code and the failed request) to the function instead, and the program goes on: the
// request simply had no effect (a driver asking for a feature the server lacks, say). Errors
// that belong to a watched window's loss are not reported (CWindowWatch).
void InstallXErrorHandler(void (*report)(const std::string& error));

// Opens its own connection to $DISPLAY for the answer, with a few tries. Does I/O.
TDisplaySettings ReadDisplaySettings();

// The "Xft.dpi" value of an X resource database text; 0 when it has none or it is not a
// positive number.
int32_t ParseXftDpi(const std::string& resources);

// Whether the window has the input focus, or is the window manager's active window.
bool IsWindowForeground(const TNativeWindow& window);
// Maps and raises the window and gives it the input focus when it is viewable.
void FocusWindow(const TNativeWindow& window);
void SetWindowTitle(const TNativeWindow& window, const std::string& utf8Title);
// The window's class hint and its icon (ARGB pixels, rows top to bottom).
void SetWindowClassAndIcon(const TNativeWindow& window, const std::string& className, int32_t iconWidth,
                           int32_t iconHeight, const uint32_t* iconPixels);
// Resets the screen saver's idle timer once (display and system count as in use).
void KeepDisplayAwake(const TNativeWindow& window);

// Holds the pointer where it is: a pointer grab confined to a 1 x 1 window at its position.
// False when the grab was refused. UnlockCursor without a lock does nothing.
bool LockCursor(const TNativeWindow& window);
void UnlockCursor(const TNativeWindow& window);

}  // namespace VE::Platform
