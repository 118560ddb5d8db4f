#include "resources/InputReceiver.h"

#include "interfaces/IApplication.h"
#include "core/LogWriter.h"
#include "engine_ext/MainWindow.h"

#include <irrlicht.h>

#include <charconv>
#include <cstring>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>

namespace VE::Internal {

namespace {

// The application event of a mouse kind; none for the middle button, the wheel and the
// multiple clicks.
std::optional<int32_t> MouseEventType(irr::EMOUSE_INPUT_EVENT kind) {
    switch (kind) {
        case irr::EMIE_LMOUSE_PRESSED_DOWN: return AppInputEvent::LEFT_DOWN;
        case irr::EMIE_RMOUSE_PRESSED_DOWN: return AppInputEvent::RIGHT_DOWN;
        case irr::EMIE_LMOUSE_LEFT_UP: return AppInputEvent::LEFT_UP;
        case irr::EMIE_RMOUSE_LEFT_UP: return AppInputEvent::RIGHT_UP;
        case irr::EMIE_MOUSE_MOVED: return AppInputEvent::MOVE;
        default: return std::nullopt;
    }
}

// The character of a key press. The X11 device hands over the bytes the key typed read as one
// wchar_t (the first four, least significant first): Latin-1 gives the character itself, but
// under a UTF-8 locale "ä" comes as the bytes C3 A4, 42179. A whole UTF-8 sequence of two to
// four bytes is therefore decoded to its code point; every other value stands as it came.
uint32_t KeyCharacter(wchar_t typed) {
    const uint32_t packed = uint32_t(typed);
    uint8_t bytes[4];
    for (int i = 0; i < 4; ++i) bytes[i] = uint8_t(packed >> (8 * i));
    int length = 0;
    uint32_t code = 0;
    if (bytes[0] >= 0xC2 && bytes[0] <= 0xDF) length = 2, code = bytes[0] & 0x1Fu;
    else if (bytes[0] >= 0xE0 && bytes[0] <= 0xEF) length = 3, code = bytes[0] & 0x0Fu;
    else if (bytes[0] >= 0xF0 && bytes[0] <= 0xF4) length = 4, code = bytes[0] & 0x07u;
    else return packed;
    for (int i = 1; i < length; ++i) {
        if ((bytes[i] & 0xC0u) != 0x80u) return packed;
        code = (code << 6) | (bytes[i] & 0x3Fu);
    }
    for (int i = length; i < 4; ++i)
        if (bytes[i] != 0) return packed;
    // Overlong forms and surrogates are no character a key types.
    const uint32_t smallest = length == 2 ? 0x80u : length == 3 ? 0x800u : 0x10000u;
    if (code < smallest || (code >= 0xD800u && code <= 0xDFFFu) || code > 0x10FFFFu) return packed;
    return code;
}

// Irrlicht's X11 device hands a key its table lacks (a dead key, a key of a layout's own such
// as the French "è", a spare keycode through which xdotool types a character the layout lacks)
// over with the X server's number for the key, which another key's code may equal: the German
// dead circumflex would come as the 1 key, the French "è" as Shift. It says so at the
// information level right before the key event, in a line with these words and the number:
// "Could not find EKEY_CODE, using orig. X11 keycode instead: 16" in 1.8, "EKEY_CODE not found,
// using orig. X11 keycode" in a later wording. The number; kNoKeyWithoutCode for any other
// line.
int32_t KeyWithoutCode(const irr::SEvent::SLogEvent& log) {
    constexpr int32_t kNone = CInputReceiver::kNoKeyWithoutCode;
    constexpr std::string_view kWords = "using orig. X11 keycode";
    if (!log.Text) return kNone;
    const std::string_view text = log.Text;
    const size_t words = text.find(kWords);
    if (words == std::string_view::npos) return kNone;
    const size_t digits = text.find_first_of("0123456789", words + kWords.size());
    if (digits == std::string_view::npos) return kNone;
    int32_t number = 0;
    if (std::from_chars(text.data() + digits, text.data() + text.size(), number).ec != std::errc()) return kNone;
    return number;
}

// The key's code; 0 for a key without one: beyond the codes, or the key the device said it
// hands over with the X server's number. The field is read as the integer it holds, never as
// the enumeration, whose range a device may leave.
int32_t KeyCode(const irr::SEvent::SKeyInput& input, int32_t withoutCode) {
    static_assert(sizeof input.Key == sizeof(int32_t));
    int32_t key = 0;
    std::memcpy(&key, &input.Key, sizeof key);
    if (key == withoutCode || key < 0 || key >= int32_t(irr::KEY_KEY_CODES_COUNT)) return 0;
    return key;
}

void OnWindowEvent(IApplication& application, int32_t value) {
    if (value == int32_t(EWindowUserEvent::Activated)) {
        FocusMainWindow();
        GetAppLog() << "Window activated";
        if (irr::video::IVideoDriver* driver = application.GetVideoDriver()) {
            const irr::core::dimension2di size = application.GetWindowSize();
            driver->OnResize(irr::core::dimension2du(irr::u32(size.Width), irr::u32(size.Height)));
        }
    } else if (value == int32_t(EWindowUserEvent::Deactivated)) {
        application.SetWindowActive(false);
        GetAppLog() << "Window deactivated";
    }
}

}  // namespace

bool CInputReceiver::OnEvent(const irr::SEvent& event) {
    if (event.EventType == irr::EET_LOG_TEXT_EVENT) {
        m_keyWithoutCode = KeyWithoutCode(event.LogEvent);
        return true;
    }
    IApplication* application = GetApplication();
    if (!application) return false;
    AppInputEvent input;
    switch (event.EventType) {
        case irr::EET_MOUSE_INPUT_EVENT: {
            const std::optional<int32_t> type = MouseEventType(event.MouseInput.Event);
            if (!type) break;
            input.type = *type;
            application->ScreenToGame(float(event.MouseInput.X), float(event.MouseInput.Y), input.x, input.y);
            application->HandleInput(input);
            break;
        }
        case irr::EET_KEY_INPUT_EVENT: {
            // The device's word is about the next key event, a release's too.
            const int32_t withoutCode = std::exchange(m_keyWithoutCode, kNoKeyWithoutCode);
            if (!event.KeyInput.PressedDown) break;
            input.type = AppInputEvent::KEY;
            input.character = KeyCharacter(event.KeyInput.Char);
            input.key = KeyCode(event.KeyInput, withoutCode);
            application->HandleInput(input);
            break;
        }
        case irr::EET_GUI_EVENT:
            input.type = AppInputEvent::GUI;
            application->HandleInput(input);
            break;
        case irr::EET_USER_EVENT:
            OnWindowEvent(*application, event.UserEvent.UserData1);
            break;
        default:
            break;
    }
    return false;
}

}  // namespace VE::Internal
