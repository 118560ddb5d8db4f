#pragma once
// The device's event receiver for the whole run: turns the window's mouse, key and interface
// events into application input events in game coordinates and hands them to the
// application; reacts to the window's activation and deactivation (the two user events of
// engine_ext/MainWindow.h). Events arrive on the main thread inside the device's run step.

#include <IEventReceiver.h>

#include <cstdint>

namespace VE {

struct AppInputEvent {
    enum EType : int32_t {
        LEFT_DOWN = 0,
        LEFT_UP = 1,
        RIGHT_DOWN = 2,
        RIGHT_UP = 3,
        MOVE = 4,
        KEY = 5,
        GUI = 6,
    };

    int32_t type = 0;
    float x = 0;  // game coordinates, for mouse events
    float y = 0;
    int32_t key = 0;         // the engine's key code, for key events; 0 for a key without one
    uint32_t character = 0;  // the character the key produced, 0 for none
};

namespace Internal {

class CInputReceiver : public irr::IEventReceiver {
public:
    // The device's log level that lets its word on a key without a code of its own through to
    // the receiver: the word is an information line.
    static constexpr irr::ELOG_LEVEL kDeviceLogLevel = irr::ELL_INFORMATION;

    // False for the window's events: the engine goes on with its own handling of each. True
    // for the device's log texts, which stay off the console.
    bool OnEvent(const irr::SEvent& event) override;

    // No word of the device on the next key: no X server's number is negative.
    static constexpr int32_t kNoKeyWithoutCode = -1;

private:
    // The X server's number with which the device said it hands the next key over;
    // kNoKeyWithoutCode when it said nothing of the kind. A plain value: with an optional the
    // optimised comparison reads the unset value of an empty one, which valgrind reports.
    int32_t m_keyWithoutCode = kNoKeyWithoutCode;
};

}  // namespace Internal
}  // namespace VE
