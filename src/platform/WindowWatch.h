#pragma once
// The loss of a window: another client may destroy it (as `xdotool windowclose` does), and from
// then on every request that names it fails. The 3D engine's device reads its window's events
// and drops the DestroyNotify, so the watch selects the window's structure events on an X
// connection of its own. An error that names the window as missing tells the loss too, at
// once (InstallXErrorHandler's handler asks IsWindowLossError).

#include "platform/NativeWindow.h"

namespace VE::Platform {

// Watches one window; a newer watch takes over from an older one.
class CWindowWatch {
public:
    CWindowWatch() = default;
    ~CWindowWatch();
    CWindowWatch(const CWindowWatch&) = delete;
    CWindowWatch& operator=(const CWindowWatch&) = delete;

    // From here on the window's loss is noted. Opens a connection to the window's display (one
    // round trip); when the server refuses it, only the errors tell. An invalid window: none.
    void Watch(const TNativeWindow& window);
    // Whether the watched window is gone. Per pass: reads the events the server has already
    // sent, waits for none.
    bool IsGone();

private:
    void End();

    void* m_connection = nullptr;
};

// For the X error handler: whether the error (the connection it came on, the resource and the
// error code) belongs to the watched window's loss, noted then. An error that names the window
// as missing (BadWindow, BadDrawable) is its loss. Any other error of the window's connection
// is too once the window has been destroyed (asked of the server: a round trip), as that
// connection then only winds down: the device's GL context and drawable, its cursor and its
// window go with it.
bool IsWindowLossError(void* display, unsigned long resource, int errorCode);

}  // namespace VE::Platform
