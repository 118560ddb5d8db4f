// The game program driven with real X pointer events (XTest): a click runs the widget's
// handler, a widget dragged onto its target runs the drop rule, a click on the way back of a
// navigation link changes the scene.

#include "ProgramTestSupport.h"
#include "support/RowName.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

using namespace VE;
using namespace VE::Test;
using namespace std::chrono_literals;

namespace {

const char* const kLogo = "5c000000-0000-0000-0000-000000000001";
const char* const kHall = "5c000000-0000-0000-0000-000000000002";

std::string Widget(int n, const char* id, const char* xy, const char* size, const std::string& extra) {
    return "<Widget uid=\"00000000-0000-0000-0000-00000000000" + std::to_string(n) + "\" id=\"" + id + "\" xy=\"" + xy +
           "\" size=\"" + size + "\" " + extra + "/>";
}

class ProgramGameInput : public ProgramTest {
protected:
    // The first scene: a button, a box that may be dragged onto a target, and the way back to
    // the hall, which a link of the storyline leads from.
    void SetUp() override {
        ProgramTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        const std::string scenes = "data/locations/";
        Stage(scenes + "misc/2logo/scene.xml", std::string("<Scene uid=\"") + kLogo + "\" scenetype=\"none\"/>");
        Stage(scenes + "misc/2logo/widgets.xml",
              "<Scene>" + Widget(1, "button", "100;100", "80;80", "cli=\"true\" s_click=\"print('button clicked') or True\"") +
                  Widget(2, "box", "300;100", "60;60", "cli=\"true\"") +
                  Widget(3, "target", "600;100", "100;100", "cli=\"true\"") +
                  Widget(4, "back", "100;400", "80;80", "") + "</Scene>");
        Stage(scenes + "misc/2logo/info_dragdrop.xml",
              "<Scene><DragDrop draguid=\"00000000-0000-0000-0000-000000000002\" "
              "dropuid=\"00000000-0000-0000-0000-000000000003\" s_drop=\"print('box dropped')\" "
              "s_baddrop=\"print('box bad drop')\"/></Scene>");
        Stage(scenes + "misc/navigation.xml",
              std::string("<StorylineGraph><Edges><Edge startuid=\"") + kHall + "\" enduid=\"" + kLogo +
                  "\" endw=\"00000000-0000-0000-0000-000000000004\" autoresize=\"false\"/></Edges></StorylineGraph>");
        Stage(scenes + "misc/hall/scene.xml", std::string("<Scene uid=\"") + kHall + "\" scenetype=\"none\"/>");
        Stage(scenes + "ui/inv/scene.xml", "<Scene uid=\"5c000000-0000-0000-0000-0000000000a1\" scenetype=\"interface\"/>");
        Stage(scenes + "ui/cursor/scene.xml", "<Scene uid=\"5c000000-0000-0000-0000-0000000000a2\" scenetype=\"cursor\"/>");
        WritePack();
        // A window of the picture's own size: window points are game points.
        home.Write("VisualEngine/lnfw3/lnfw3.ini",
                   "<Config conf_version=\"9\" fullscreen=\"false\" widescreen=\"false\" customcursor=\"false\" />\n");
        WriteScript("__init__", "");
        WriteScript("pystartup", "from ve import *\n");
        WriteLogoScript("");
        for (const char* module : {"UI_INV", "UI_CURSOR", "MISC_HALL"})
            WriteScript(module, std::string("class ") + module + ":\n    def __init__(self, layer):\n        pass\n");
    }
    // The first scene's module with the given methods. Its scene says when its fade-in is
    // over: input waits for it, and nothing on the screen shows it.
    void WriteLogoScript(const std::string& methods) const {
        WriteScript("MISC_2LOGO", "import ve\n"
                                  "class MISC_2LOGO:\n"
                                  "    def __init__(self, layer):\n"
                                  "        self.layer = layer\n"
                                  "    def SCENE_SETUP(self):\n"
                                  "        self.Wait()\n"
                                  "    def Wait(self):\n"
                                  "        if ve.IsInCrossfadeState():\n"
                                  "            ve.GetScene(self.layer).CallLater(50, self.Wait)\n"
                                  "        else:\n"
                                  "            print('takes input')\n" +
                                      methods);
    }
    // The first scene has faded in and the window has the focus.
    bool TakesInput() const {
        return WaitFor([&] { return Logged({false, "takes input"}) && WindowActive(); }, 60s);
    }
    bool LoggedSoon(const std::string& text, std::chrono::milliseconds limit = 60s) const {
        return WaitFor([&] { return Logged({false, text}); }, limit);
    }
    // The first scene prints what its KEY_DOWN gets, "key <code> <character>"; started under
    // the locale, it takes input.
    void StartTellingKeys(const std::string& locale) {
        WriteLogoScript("    def KEY_DOWN(self, key, character):\n        print('key %d %d' % (key, character))\n");
        StartIn(base.Path(), {{"LANG", locale}, {"LC_ALL", locale}});
        ASSERT_TRUE(FindWindow());
        ASSERT_TRUE(TakesInput());
    }
};

struct TKeyRow {
    const char* name;
    const char* locale;
    const char* layout;  // the keyboard's, on a display of the test's own; none: the display's
    const char* typed;   // by xdotool; or
    KeySym key;          // pressed
    uint32_t character;
    std::vector<const char*> said;  // what KEY_DOWN may get
};

class KeyDown : public ProgramGameInput, public ::testing::WithParamInterface<TKeyRow> {};

}  // namespace

TEST_F(ProgramGameInput, ClickRunsTheHandlerDragRunsTheDropRuleLinkChangesTheScene) {
    Start();
    ASSERT_TRUE(FindWindow());
    ASSERT_EQ(WindowSize(), std::make_pair(1024, 768));
    ASSERT_TRUE(TakesInput());

    Click(140, 140);
    EXPECT_TRUE(LoggedSoon("button clicked"));

    Click(330, 130);  // picks the box up
    MovePointer(500, 140);
    Click(650, 150);  // over the target
    EXPECT_TRUE(LoggedSoon("box dropped"));
    EXPECT_FALSE(Logged({false, "box bad drop"}));

    Click(140, 440);
    EXPECT_TRUE(LoggedSoon("Change scene misc/2logo -> misc/hall"));

    CloseWindow();
    EXPECT_EQ(WaitForExit(), std::optional<int>(0));
}

// The mouse coming onto a widget and leaving it reaches the widget's texts; quitting from a
// script unloads every scene shown but the HUD, each running its "SCENE_UNLOAD".
TEST_F(ProgramGameInput, HoverReachesTheWidgetAndQuittingUnloadsEveryScene) {
    Stage("data/locations/misc/2logo/widgets.xml",
          "<Scene>" +
              Widget(1, "quit", "100;100", "80;80",
                     "cli=\"true\" rgba=\"255;255;255;255\" s_click=\"return self.Quit()\" "
                     "s_enter=\"print('enter quit')\" s_leave=\"print('leave quit')\"") +
              "</Scene>");
    WritePack();
    const std::string unload = "    def SCENE_UNLOAD(self):\n        print('unload ' + type(self).__name__)\n";
    WriteLogoScript("    def Quit(self):\n        ve.ExitGame()\n        return True\n" + unload);
    for (const char* module : {"UI_INV", "UI_CURSOR"})
        WriteScript(module, std::string("class ") + module + ":\n    def __init__(self, layer):\n        pass\n" + unload);
    Start();
    ASSERT_TRUE(FindWindow());
    ASSERT_TRUE(TakesInput());

    MovePointer(140, 140);
    EXPECT_TRUE(LoggedSoon("enter quit"));
    MovePointer(400, 400);
    EXPECT_TRUE(LoggedSoon("leave quit"));
    Click(140, 140);
    EXPECT_EQ(WaitForExit(60s), std::optional<int>(0));
    EXPECT_TRUE(Logged({false, "unload MISC_2LOGO"}));
    EXPECT_TRUE(Logged({false, "unload UI_CURSOR"}));
    EXPECT_FALSE(Logged({false, "unload UI_INV"}));  // the HUD is never destroyed
}

// What a script's KEY_DOWN gets for real keys: a character the layout lacks, which xdotool
// types through a spare keycode, has no key code (not Backspace's); its character is its code
// point under a UTF-8 locale, nothing the C locale cannot hold.
// One press of a key is one call: a key pressed on its own (not typed by xdotool, which may
// hold another key with it) is the only one KEY_DOWN hears of.
TEST_P(KeyDown, GetsTheKeysCodeAndTheCharacterTyped) {
    const TKeyRow& row = GetParam();
    if (row.layout) {
        if (!UseDisplayOfItsOwn(1280, 1024)) return;
        const std::string setxkbmap = Platform::FindProgramOnPath("setxkbmap");
        ASSERT_FALSE(setxkbmap.empty()) << "no setxkbmap on the PATH (x11-xkb-utils)";
        std::string reason;
        ASSERT_TRUE(Platform::RunProcess({setxkbmap, row.layout}, reason)) << reason;
    }
    StartTellingKeys(row.locale);
    if (HasFatalFailure()) return;
    if (row.typed)
        ASSERT_TRUE(TypeText(row.typed));
    else
        PressKey(row.key);
    EXPECT_TRUE(WaitFor([&] { return std::any_of(row.said.begin(), row.said.end(), [&](const char* said) {
                                   return Logged({false, said});
                               }); },
                        30s))
        << "KEY_DOWN never got " << row.said.front();
    if (row.typed) EXPECT_FALSE(Logged({false, "key 8 " + std::to_string(row.character)})) << "as Backspace";
    CloseWindow();
    EXPECT_EQ(WaitForExit(), std::optional<int>(0));
    if (row.typed) return;
    const std::vector<LogEntry> log = AppLog();
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const LogEntry& entry) { return entry.text.rfind("key ", 0) == 0; }),
              1);
}

// "ü" has a key of its own in the device's table, the German layout's (186): it comes with
// that code when the game reads the key before xdotool takes its spare keycode back. "€",
// which no layout of the table has, comes without a code: with its character when the game
// reads the key in time, else as (0, 0). A key
// the table lacks, such as a dead key, has no code, whatever number the X server gives it (the
// German dead acute's key is the US layout's "=", 21 there; the French "è" key, which types
// "è" without Shift, is the 7 key, 16, Shift's code). A Latin-1 character comes as its code
// point under the C locale too.
INSTANTIATE_TEST_SUITE_P(
    Rows, KeyDown,
    ::testing::Values(TKeyRow{"ULmlautTyped", "C.UTF-8", nullptr, "\u00fc", 0, 252, {"key 186 252"}},
                      TKeyRow{"EuroTyped", "C.UTF-8", nullptr, "\u20ac", 0, 8364, {"key 0 8364", "key 0 0"}},
                      TKeyRow{"EuroUnderTheCLocale", "C", nullptr, "\u20ac", 0, 0, {"key 0 0"}},
                      TKeyRow{"Backspace", "C.UTF-8", nullptr, nullptr, XK_BackSpace, 8, {"key 8 8"}},
                      TKeyRow{"KeypadFiveAsHome", "C.UTF-8", nullptr, nullptr, XK_KP_5, 0, {"key 36 0"}},
                      TKeyRow{"LetterTyped", "C.UTF-8", nullptr, "m", 0, 109, {"key 77 109"}},
                      TKeyRow{"RightShift", "C.UTF-8", nullptr, nullptr, XK_Shift_R, 0, {"key 161 0"}},
                      TKeyRow{"RightControl", "C.UTF-8", nullptr, nullptr, XK_Control_R, 0, {"key 163 0"}},
                      TKeyRow{"RightAlt", "C.UTF-8", nullptr, nullptr, XK_Alt_R, 0, {"key 165 0"}},
                      TKeyRow{"GermanDeadAcute", "C.UTF-8", "de", nullptr, XK_dead_acute, 180, {"key 0 180"}},
                      TKeyRow{"GermanDeadCircumflex", "C", "de", nullptr, XK_dead_circumflex, 94, {"key 0 94"}},
                      TKeyRow{"GermanULmlautUnderTheCLocale", "C", "de", nullptr, XK_udiaeresis, 252, {"key 186 252"}},
                      TKeyRow{"FrenchEGrave", "C.UTF-8", "fr", nullptr, XK_egrave, 232, {"key 0 232"}}),
    VE::Test::RowName());
