#pragma once
// A window of the X11 display, as the 3D engine's device exposes it.

namespace VE::Platform {

// The device's X11 connection (Display*) and window.
struct TNativeWindow {
    void* display = nullptr;
    unsigned long window = 0;

    bool IsValid() const { return display != nullptr && window != 0; }
};

}  // namespace VE::Platform
