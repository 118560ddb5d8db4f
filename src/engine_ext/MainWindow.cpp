/*
 * Each window operation fetches the native handle afresh from the video driver and hands it to the
 * platform layer, so no handle is cached here. The activation class works apart from that: it
 * compares the device's focus with the state it last saw and posts a user event only on a change.
 */
#include "engine_ext/MainWindow.h"

#include "interfaces/Services.h"

#include <irrlicht.h>

namespace VE {

Platform::TNativeWindow GetMainWindowHandle() {
    irr::video::IVideoDriver* driver = GetVideoDriver();
    if (!driver) return {};
    const irr::video::SExposedVideoData& data = driver->getExposedVideoData();
    return {data.OpenGLLinux.X11Display, data.OpenGLLinux.X11Window};
}

void FocusMainWindow() { Platform::FocusWindow(GetMainWindowHandle()); }

bool IsMainWindowForeground() { return Platform::IsWindowForeground(GetMainWindowHandle()); }

void SetMainWindowTitle(const std::string& title) { Platform::SetWindowTitle(GetMainWindowHandle(), title); }

void SetupMainWindowStyle(const std::string& className, int32_t iconWidth, int32_t iconHeight,
                          const uint32_t* iconPixels) {
    Platform::SetWindowClassAndIcon(GetMainWindowHandle(), className, iconWidth, iconHeight, iconPixels);
}

void KeepDisplayAwake() { Platform::KeepDisplayAwake(GetMainWindowHandle()); }

bool LockCursor() { return Platform::LockCursor(GetMainWindowHandle()); }

void UnlockCursor() { Platform::UnlockCursor(GetMainWindowHandle()); }

void CWindowActivationEvents::AfterRun(irr::IrrlichtDevice& device) {
    const bool focused = device.isWindowFocused();
    // m_focused starts false, so a window that already has the focus at the first call posts
    // Activated, while one without it posts nothing until it gains it.
    if (focused == m_focused) return;
    // Stored before posting, so a receiver that runs the device again from its handler does not
    // get the same change twice.
    m_focused = focused;
    irr::SEvent event{};
    event.EventType = irr::EET_USER_EVENT;
    event.UserEvent.UserData1 = int32_t(focused ? EWindowUserEvent::Activated : EWindowUserEvent::Deactivated);
    event.UserEvent.UserData2 = 0;
    device.postEventFromUser(event);
}

}  // namespace VE
