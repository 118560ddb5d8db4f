/*
 * Hand-built Irrlicht events go into CInputReceiver::OnEvent, and the tests look at what comes out
 * on the application side. The small builder functions fill one SEvent each, and the fixture's
 * inputHandler stores every AppInputEvent it is given in `received`. Mouse, key and GUI events are
 * checked by type, position, key code and character, while window activation is checked through
 * the application's flag and the captured log. Order matters for keys: a log text sent just before
 * a key event can take that key's code away. The receiver therefore carries state from one event
 * to the next, and each test starts with a new one.
 */
#include "resources/InputReceiver.h"
#include "engine_ext/MainWindow.h"
#include "support/DeviceEvents.h"
#include "support/FakeApplication.h"
#include "support/LogCapture.h"
#include "support/RowName.h"

#include <gtest/gtest.h>
#include <irrlicht.h>

#include <optional>
#include <ostream>
#include <vector>

using namespace VE;
using VE::Test::KeyEvent;

namespace {

// The braces zero the whole event before the mouse member of its union is filled, so buttons and
// wheel movement read as zero. EventType tells the receiver which union member to read.
irr::SEvent Mouse(irr::EMOUSE_INPUT_EVENT kind, int x, int y) {
    irr::SEvent event{};
    event.EventType = irr::EET_MOUSE_INPUT_EVENT;
    event.MouseInput.Event = kind;
    event.MouseInput.X = x;
    event.MouseInput.Y = y;
    return event;
}

// The event carries the bare pointer, so the text must outlive the OnEvent call. String literals
// do, and a null pointer passes through unchanged for the test that needs one.
irr::SEvent LogText(const char* text) {
    irr::SEvent event{};
    event.EventType = irr::EET_LOG_TEXT_EVENT;
    event.LogEvent.Text = text;
    event.LogEvent.Level = irr::ELL_INFORMATION;
    return event;
}

// What Irrlicht 1.8's X11 device logs right before it hands a key over with the X server's
// number for it, and the same in a later wording.
constexpr const char* kNoCode = "Could not find EKEY_CODE, using orig. X11 keycode instead: 21";
// 8 is also the code of the backspace key, so without the number in this text the key would be
// taken for backspace.
constexpr const char* kSpareKeycode = "Could not find EKEY_CODE, using orig. X11 keycode instead: 8";
// 16 is also KEY_SHIFT, which makes this the text for a character key that would otherwise look
// like a shift.
constexpr const char* kShiftsNumber = "Could not find EKEY_CODE, using orig. X11 keycode instead: 16";
// 49 is also KEY_KEY_1, the code of the digit key 1.
constexpr const char* kZeroCode = "EKEY_CODE is 0, using orig. X11 keycode instead: 49";
// Names the same 16 but leaves out "instead", so a match on the exact older sentence would miss
// it.
constexpr const char* kLaterWording = "EKEY_CODE not found, using orig. X11 keycode: 16";

// UserData2 is 77 in each of these events, so a difference in outcome between two of them comes
// from UserData1.
irr::SEvent User(int32_t first) {
    irr::SEvent event{};
    event.EventType = irr::EET_USER_EVENT;
    event.UserEvent.UserData1 = first;
    event.UserEvent.UserData2 = 77;
    return event;
}

// One event and the application event type it must turn into. The type is optional because 0 is a
// type of its own, that of LeftDown, and cannot stand for "nothing".
struct EventRow {
    const char* name;
    irr::SEvent event;
    std::optional<int32_t> type;  // none: the application gets nothing
};

// The rows print their names: the test printer would read their padding and the unset value of
// an empty optional, which valgrind reports (tests/CMakeLists.txt runs these rows under it).
void PrintTo(const EventRow& row, std::ostream* out) { *out << row.name; }

// The handler holds `this` and writes to `received`, so it may run only while the fixture lives.
// GoogleTest builds a new fixture for each test and each row, so a log text remembered by one
// receiver cannot reach the next row.
class InputReceiverTest : public ::testing::Test {
protected:
    InputReceiverTest() {
        // A scale other than 1 makes a missing conversion visible: window x 300 must arrive as
        // 150.
        application.gameScale = 0.5f;
        application.inputHandler = [this](AppInputEvent& event) { received.push_back(event); };
    }

    // Declared first so that it is capturing before the application and the receiver are
    // constructed, and still is when they are destroyed.
    VE::Test::LogCapture logs;
    VE::Test::FakeApplication application;
    Internal::CInputReceiver receiver;
    std::vector<AppInputEvent> received;
};

// WithParamInterface adds the parameter alone. TestWithParam would bring in a second
// ::testing::Test base beside the one from InputReceiverTest.
class InputReceiverEvents : public InputReceiverTest, public ::testing::WithParamInterface<EventRow> {};

}  // namespace

TEST_P(InputReceiverEvents, BecomeApplicationEventsOrNothing) {
    // False leaves the event unconsumed, so Irrlicht goes on to offer it to its own GUI and scene,
    // even when the application was told of it.
    EXPECT_FALSE(receiver.OnEvent(GetParam().event));
    if (!GetParam().type) {
        EXPECT_TRUE(received.empty());
        return;
    }
    // An assertion that stops the test, because received[0] does not exist when nothing arrived.
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].type, *GetParam().type);
}

// The mouse rows map to types 0 to 4, a key press to 5 and a GUI event to 6. Irrlicht sends double
// and triple clicks in addition to the button press itself, so forwarding them too would report
// one click twice.
INSTANTIATE_TEST_SUITE_P(
    Rows, InputReceiverEvents,
    ::testing::Values(EventRow{"LeftDown", Mouse(irr::EMIE_LMOUSE_PRESSED_DOWN, 0, 0), 0},
                      EventRow{"LeftUp", Mouse(irr::EMIE_LMOUSE_LEFT_UP, 0, 0), 1},
                      EventRow{"RightDown", Mouse(irr::EMIE_RMOUSE_PRESSED_DOWN, 0, 0), 2},
                      EventRow{"RightUp", Mouse(irr::EMIE_RMOUSE_LEFT_UP, 0, 0), 3},
                      EventRow{"Move", Mouse(irr::EMIE_MOUSE_MOVED, 0, 0), 4},
                      EventRow{"MiddleDown", Mouse(irr::EMIE_MMOUSE_PRESSED_DOWN, 0, 0), std::nullopt},
                      EventRow{"Wheel", Mouse(irr::EMIE_MOUSE_WHEEL, 0, 0), std::nullopt},
                      EventRow{"DoubleClick", Mouse(irr::EMIE_LMOUSE_DOUBLE_CLICK, 0, 0), std::nullopt},
                      EventRow{"TripleClick", Mouse(irr::EMIE_LMOUSE_TRIPLE_CLICK, 0, 0), std::nullopt},
                      EventRow{"KeyPressed", KeyEvent(irr::KEY_KEY_A, L'a', true), 5},
                      EventRow{"KeyReleased", KeyEvent(irr::KEY_KEY_A, L'a', false), std::nullopt},
                      EventRow{"Gui", [] {
                                   // Built by a lambda called on the spot, since the row needs an
                                   // event with nothing but its type set.
                                   irr::SEvent event{};
                                   event.EventType = irr::EET_GUI_EVENT;
                                   return event;
                               }(), 6},
                      EventRow{"OtherUserEvent", User(2), std::nullopt}),
    VE::Test::RowName());

// The device's log stays off the console, its word on a key included.
TEST_F(InputReceiverTest, LogTextsAreTakenAndGiveNothing) {
    // True tells Irrlicht's logger that the text is dealt with, and it then skips its own
    // printing.
    EXPECT_TRUE(receiver.OnEvent(LogText("Irrlicht Engine version 1.8.5")));
    EXPECT_TRUE(receiver.OnEvent(LogText(kNoCode)));
    // A null text has to be handled before anything searches it for a key number.
    EXPECT_TRUE(receiver.OnEvent(LogText(nullptr)));
    EXPECT_TRUE(received.empty());
    // Of the three texts only the first holds "Irrlicht", so this shows that its content was not
    // copied into the program's log.
    EXPECT_EQ(logs.Text().find("Irrlicht"), std::string::npos);
}

TEST_F(InputReceiverTest, MousePositionIsConvertedToGameCoordinates) {
    // With the scale 0.5, 300 becomes 150 and 101 becomes 50.5. The odd y shows that the half is
    // kept and not rounded to a whole pixel.
    receiver.OnEvent(Mouse(irr::EMIE_LMOUSE_PRESSED_DOWN, 300, 101));
    ASSERT_EQ(received.size(), 1u);
    EXPECT_FLOAT_EQ(received[0].x, 150.0f);
    EXPECT_FLOAT_EQ(received[0].y, 50.5f);
}

TEST_F(InputReceiverTest, KeyPressCarriesKeyAndCharacterEveryRepeat) {
    // Two presses without a release between them are what a held key gives. Each must arrive.
    // U+017E also lies above one byte, and its low byte 0x7E is no UTF-8 lead byte, so the value
    // must pass through undecoded.
    receiver.OnEvent(KeyEvent(irr::KEY_KEY_Z, L'\u017e', true));
    receiver.OnEvent(KeyEvent(irr::KEY_KEY_Z, L'\u017e', true));
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[1].key, int32_t(irr::KEY_KEY_Z));
    EXPECT_EQ(received[1].character, 0x17Eu);
}

// `typed` may hold a character's UTF-8 bytes packed into one number, the first byte lowest. 0xA4C3
// is the bytes C3 A4, which decode as (0x03 << 6) | 0x24 = 0xE4.
struct CharacterRow {
    const char* name;
    uint32_t typed;  // what the window's device hands over
    uint32_t character;
};

void PrintTo(const CharacterRow& row, std::ostream* out) { *out << row.name; }

class KeyCharacter : public InputReceiverTest, public ::testing::WithParamInterface<CharacterRow> {};

TEST_P(KeyCharacter, IsTheCharacterTyped) {
    // Where wchar_t is a signed 32-bit type, 0x80989FF0 turns negative here, so the receiver has
    // to work on the bits and not on the sign.
    receiver.OnEvent(KeyEvent(irr::KEY_KEY_A, wchar_t(GetParam().typed), true));
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].character, GetParam().character);
}

// Values that are not well-formed UTF-8 stay as they are. 0xE4 alone is a lead byte with nothing
// after it, in 0x41C3 the byte after C3 is no continuation byte, and 0xAFC0 would be "/" written
// in two bytes where one is enough.
INSTANTIATE_TEST_SUITE_P(
    Rows, KeyCharacter,
    ::testing::Values(CharacterRow{"Ascii", 'a', 'a'}, CharacterRow{"Latin1Byte", 0xE4, 0xE4},
                      CharacterRow{"TwoUtf8Bytes", 0xA4C3, 0xE4}, CharacterRow{"ThreeUtf8Bytes", 0xAC82E2, 0x20AC},
                      CharacterRow{"FourUtf8Bytes", 0x80989FF0u, 0x1F600},
                      CharacterRow{"LeadWithoutContinuation", 0x41C3, 0x41C3},
                      CharacterRow{"OverlongSlash", 0xAFC0, 0xAFC0}, CharacterRow{"Nothing", 0, 0}),
    VE::Test::RowName());

// `said` is sent before the key when it is not null, and a `code` of 0 means that the key has
// none. The character plays no part in the expected code.
struct KeyCodeRow {
    const char* name;
    const char* said;  // what the device logged before the key; none
    int32_t key;       // what the device hands over
    uint32_t typed;
    int32_t code;
};

void PrintTo(const KeyCodeRow& row, std::ostream* out) { *out << row.name; }

class KeyCode : public InputReceiverTest, public ::testing::WithParamInterface<KeyCodeRow> {};

// A key the device's table lacks comes as the X server's number for it, which may be any
// key's code; the device says so first, with the number. Such keys have no code; a word that
// names another number, or none, leaves the key its code.
TEST_P(KeyCode, IsTheKeysOwnOrNone) {
    // The text has to come first, because the receiver can apply it only to a key event that
    // follows.
    if (GetParam().said) receiver.OnEvent(LogText(GetParam().said));
    receiver.OnEvent(KeyEvent(GetParam().key, wchar_t(GetParam().typed), true));
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].key, GetParam().code);
}

// The number decides. Key 21 after a text naming 21 gets 0, while key 49 after the same text stays
// 49. A code too large for the key table, such as 0x20AC, becomes 0 without any text before it.
INSTANTIATE_TEST_SUITE_P(
    Rows, KeyCode,
    ::testing::Values(KeyCodeRow{"Backspace", nullptr, irr::KEY_BACK, 8, 8},
                      KeyCodeRow{"SpareKeycodeTypingULmlaut", kSpareKeycode, 8, 0xBCC3, 0},
                      KeyCodeRow{"SpareKeycodeTypingNothing", kSpareKeycode, 8, 0, 0},
                      KeyCodeRow{"GermanDeadAcute", kNoCode, 21, 0xB4, 0},
                      KeyCodeRow{"GermanDeadCircumflexIsNoOne", kZeroCode, irr::KEY_KEY_1, '^', 0},
                      KeyCodeRow{"FrenchEGraveIsNoShift", kShiftsNumber, irr::KEY_SHIFT, 0xA8C3, 0},
                      KeyCodeRow{"LaterWording", kLaterWording, irr::KEY_SHIFT, 0xA8C3, 0},
                      KeyCodeRow{"WordOnAnotherNumber", kNoCode, irr::KEY_KEY_1, '1', 49},
                      KeyCodeRow{"WordWithoutNumber", "Could not find EKEY_CODE, using orig. X11 keycode instead",
                                 irr::KEY_KEY_1, '1', 49},
                      KeyCodeRow{"OtherLogTextBefore", "Resizing window", irr::KEY_KEY_1, '1', 49},
                      KeyCodeRow{"BeyondTheCodes", nullptr, 0x20AC, 0xAC82E2, 0},
                      KeyCodeRow{"Tab", nullptr, irr::KEY_TAB, 9, 9}, KeyCodeRow{"Delete", nullptr, irr::KEY_DELETE, 127, 46},
                      KeyCodeRow{"RightShift", nullptr, irr::KEY_RSHIFT, 0, 161},
                      KeyCodeRow{"GermanULmlautKey", nullptr, irr::KEY_OEM_1, 0xBCC3, 186},
                      KeyCodeRow{"Letter", nullptr, irr::KEY_KEY_U, 'u', 85}),
    VE::Test::RowName());

// The device's word is about the one key event after it, a release too.
TEST_F(InputReceiverTest, TheWordOnAKeyWithoutCodeHoldsForOneKeyEvent) {
    receiver.OnEvent(LogText(kNoCode));
    // The release reaches the receiver but gives no application event, so received[0] below is the
    // press of the digit key.
    receiver.OnEvent(KeyEvent(21, 0xB4, false));
    receiver.OnEvent(KeyEvent(irr::KEY_KEY_1, '1', true));
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].key, 49);
}

TEST_F(InputReceiverTest, ActivationEventsAreLoggedAndDeactivationClearsTheActiveFlag) {
    receiver.OnEvent(User(int32_t(EWindowUserEvent::Activated)));
    EXPECT_TRUE(application.windowActive);
    receiver.OnEvent(User(int32_t(EWindowUserEvent::Deactivated)));
    EXPECT_FALSE(application.windowActive);
    // A number outside the two window events must be passed over quietly: no application event and
    // no failure.
    receiver.OnEvent(User(5));
    const std::string log = logs.Text();
    const size_t activated = log.find("Window activated");
    ASSERT_NE(activated, std::string::npos);
    // Searching from the activation's position also checks the order, as a deactivation logged
    // earlier would not be found.
    EXPECT_NE(log.find("Window deactivated", activated), std::string::npos);
    EXPECT_TRUE(received.empty());
}
