#pragma once
// The game window of the 3D engine's device, as this platform has it: the window is reached
// through the application's video driver (its exposed X11 connection and window), and its
// activation reaches the event receiver as the two user events the Win32 device sends.
// Without a video driver every operation does nothing (and the tests answer false).

#include "platform/Desktop.h"

#include <cstdint>
#include <string>

namespace irr {
class IrrlichtDevice;
}

namespace VE {

// The first user value of the events that report the window's activation.
enum class EWindowUserEvent : int32_t { Activated = 0, Deactivated = 1 };

// The application's window; invalid before the device exists.
Platform::TNativeWindow GetMainWindowHandle();
void FocusMainWindow();
// Whether the game window is the window in front (a round trip to the X server).
bool IsMainWindowForeground();
void SetMainWindowTitle(const std::string& title);
// The window's class and the program's icon (ARGB pixels).
void SetupMainWindowStyle(const std::string& className, int32_t iconWidth, int32_t iconHeight,
                          const uint32_t* iconPixels);
void KeepDisplayAwake();
// The pointer held in place (misclick punishment); false when the grab was refused.
bool LockCursor();
void UnlockCursor();

// Turns changes of the device's focus into the user events Activated and Deactivated,
// posted to the device's event receiver. Call after each run step of the device.
class CWindowActivationEvents {
public:
    void AfterRun(irr::IrrlichtDevice& device);

private:
    bool m_focused = false;
};

}  // namespace VE
