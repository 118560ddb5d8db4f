#pragma once
// Events as the window's device hands them to its receiver.

#include <irrlicht.h>

#include <cstdint>
#include <cstring>

namespace VE::Test {

// A key event with the code as the device stores it, also one outside the enumeration.
inline irr::SEvent KeyEvent(int32_t key, wchar_t character, bool pressed) {
    irr::SEvent event{};
    event.EventType = irr::EET_KEY_INPUT_EVENT;
    std::memcpy(&event.KeyInput.Key, &key, sizeof key);
    event.KeyInput.Char = character;
    event.KeyInput.PressedDown = pressed;
    return event;
}

}  // namespace VE::Test
