// The sample's modal boxes and its own cursor, played with real X input: the game's cursor
// picture turns into the hand over the hall's bell rope; pulling the rope asks "Ring the bell
// for the butler?" in the yes/no box, whose "Yes" completes the question's quest, and the
// quest's finish text shows in a message box that its "OK" closes. The key lifted for the
// first time shows the tutorial hint, whose text the box's own script puts in. The hint's
// closing completes only the quest named for it.

#include "SampleGameSupport.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <string>

using namespace VE;
using namespace VE::Test;

namespace {

constexpr int kRopeX = 552, kRopeY = 100;  // on the bell rope
constexpr int kWallX = 700, kWallY = 300;  // on the bare wall
constexpr int kYesX = 402, kYesY = 478;
constexpr int kNoX = 622, kNoY = 478;
// The hall, owner of the hint's text, and its quest of the way out into the garden.
const std::string kHall = "cc1399fb-6554-4d4e-b7c4-21614b2568e2";
const std::string kVisitGarden = "efd66541-2c7e-4c46-8e15-ce1f2521be49";
constexpr int kOkX = 512, kOkY = 454;
// Where the hand picture's palm lies (18, 24) from the pointer and the arrow shows nothing.
constexpr int kPalmX = 18, kPalmY = 24;
bool IsCursorGold(const TPixel& p) {
    return std::abs(p.red - 242) < 14 && std::abs(p.green - 198) < 14 && std::abs(p.blue - 90) < 14;
}
// The yes/no box's dark board over the hall's window, above its question. The message box
// that follows the answer covers the same place: the answer shows in the quest log.
const TPlace kYesNoBoard{740, 260, [](const TPixel& p) { return p.red < 75 && p.green < 45 && p.blue < 25; },
                         "the yes/no box's board"};
// The gold rim along the message box's top (its frame stands 50 above the centre).
const TPlace kMessageRim{500, 175,
                         [](const TPixel& p) {
                             return std::abs(p.red - 217) < 20 && std::abs(p.green - 164) < 20 &&
                                    std::abs(p.blue - 65) < 25;
                         },
                         "the message box's gold rim"};

// The tutorial hint's light text on its dark board at the top of the screen, inside the board's
// rim.
struct TBox {
    int x, y, width, height;
};
constexpr TBox kHintText{330, 46, 364, 74};
bool LooksLikeHintInk(const TPixel& p) { return p.red > 225 && p.green > 205 && p.blue > 145 && p.blue < 205; }
const LogEntry kHintRequested{false, "Change scene ui/tutorial_msg_box requested"};
const LogEntry kKeyLifted{false, "SOUND_EVENT: 'key'"};
const LogEntry kKeyMissed{false, "SOUND_EVENT: 'miss'"};

class DialogBoxGame : public SampleGameTest {
protected:
    void SetUp() override {
        SampleGameTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        UseWindowedConfiguration();
    }
    bool HintTextShown() const {
        return AnyPixelIn(kHintText.x, kHintText.y, kHintText.width, kHintText.height, &LooksLikeHintInk);
    }
    bool PalmShownAt(int x, int y) const { return IsCursorGold(PixelAt(x + kPalmX, y + kPalmY)); }
    // Moves the pointer there until the frame shows the palm there (or stops showing it).
    ::testing::AssertionResult HoverShowsPalm(int x, int y, bool palm) const {
        const bool shown = WaitFor(
            [&] {
                MovePointer(x, y);
                return PalmShownAt(x, y) == palm;
            },
            std::chrono::seconds(10));
        if (shown) return ::testing::AssertionSuccess();
        const TPixel p = PixelAt(x + kPalmX, y + kPalmY);
        return ::testing::AssertionFailure() << "at (" << x << ", " << y << ") the palm "
                                             << (palm ? "never showed" : "stayed") << "; the pixel is " << p.red
                                             << ", " << p.green << ", " << p.blue;
    }
};

}  // namespace

TEST_F(DialogBoxGame, TheHandOverTheRopeAndAYesThatCompletesTheQuest) {
    StartIn(kSampleFolder);
    ASSERT_TRUE(FindWindow());
    ASSERT_TRUE(EnterTheHall());

    EXPECT_TRUE(HoverShowsPalm(kWallX, kWallY, false)) << "the arrow over the wall";
    EXPECT_TRUE(HoverShowsPalm(kRopeX, kRopeY, true)) << "the hand over the rope";
    EXPECT_TRUE(HoverShowsPalm(kWallX, kWallY, false)) << "the arrow again";

    ASSERT_TRUE(WaitFor([&] { return QuestLogged("Quest start: pull_rope"); }, std::chrono::seconds(10)));
    ASSERT_TRUE(ClickUntil(kRopeX, kRopeY, [&] { return Shows(kYesNoBoard); }, "the rope never asked"));
    EXPECT_FALSE(QuestLogged("Quest completed: ring_bell"));

    // A box's buttons take clicks once drawn in full.
    ASSERT_TRUE(Hover(kYesX, kYesY, "Yes/no box.yes"));
    ASSERT_TRUE(ClickUntil(kYesX, kYesY, [&] { return QuestLogged("Quest completed: ring_bell"); },
                           "\"Yes\" never completed the quest"));
    // The finish text follows in a message box; its "OK" closes it and the hall takes clicks again.
    ASSERT_TRUE(WaitUntilShown(kMessageRim));
    ASSERT_TRUE(Hover(kOkX, kOkY, "Message box.ok"));
    EXPECT_TRUE(ClickUntil(kOkX, kOkY, [&] { return !Shows(kMessageRim); }, "\"OK\" never closed the message box"));
    EXPECT_FALSE(Shows(kYesNoBoard));

    // While a box is shown only its own widgets hear the pointer.
    EXPECT_TRUE(Hover(920, 330, "The great hall.door"));
    EXPECT_TRUE(ClickFadesThroughBlack(920, 330, kCurtain));  // the door to the garden
    EXPECT_THAT(LoggedErrors(), ::testing::ElementsAre(LogEntry{true, "ERR Can't open saved game: " +
                                                                          home.File("VisualEngine/lnfw3/Player.save")}));
}

TEST_F(DialogBoxGame, TheKeyLiftedFirstShowsTheTutorialHintWithItsText) {
    StartIn(kSampleFolder);
    ASSERT_TRUE(FindWindow());
    ASSERT_TRUE(EnterTheHall());
    ASSERT_FALSE(HintTextShown()) << "the hall itself looks like the hint's text there";

    ASSERT_TRUE(ClickUntilLogged(785, 660, kKeyLifted));
    EXPECT_TRUE(WaitFor([&] { return HintTextShown(); }, std::chrono::seconds(30))) << "the hint showed no text";
    // A press closes the hint and goes on to the hall: the key, dropped on the bare wall, goes back.
    MovePointer(700, 300);
    Click(700, 300);
    EXPECT_TRUE(WaitFor([&] { return !HintTextShown(); }, std::chrono::seconds(30))) << "the hint stayed";
    EXPECT_TRUE(WaitFor([&] { return Count(kKeyMissed) == 1; }, kClickTime)) << "the key stayed in hand";

    // Once is enough for a player: lifted and put back again, the key asks for no hint.
    ASSERT_TRUE(ClickUntil(785, 660, [&] { return Count(kKeyLifted) == 2; }, "the key was not lifted again"));
    MovePointer(700, 300);
    Click(700, 300);
    ASSERT_TRUE(WaitFor([&] { return Count(kKeyMissed) == 2; }, kClickTime)) << "the key stayed in hand";
    EXPECT_EQ(Count(kHintRequested), 1u);
    EXPECT_THAT(LoggedErrors(), ::testing::ElementsAre(LogEntry{true, "ERR Can't open saved game: " +
                                                                          home.File("VisualEngine/lnfw3/Player.save")}));
}

// The hint shown by keys of the HUD: Q names the garden's quest for it first, U not. The quest
// named completes when a press closes the hint. The press that closes the next hint pulls the
// bell rope, whose question comes in the same frame: that box's quest is not the hint's, and
// "No" leaves it open.
TEST_F(DialogBoxGame, TheTutorialHintCompletesOnlyTheQuestNamedForIt) {
    StageSampleWithMethods({{"UI_INV", "    def KEY_DOWN(self, key, character):\n"
                                       "        if key == 81:\n"
                                       "            ve.SetMessageBoxQuestGuid('" + kVisitGarden + "')\n"
                                       "        if key in (81, 85):\n"
                                       "            ve.UI_SetTutorialParams({'owner': '" + kHall + "'})\n"
                                       "            ve.ShowTutMsgByGuid('" + kHall + "')\n"}});
    Start();
    ASSERT_TRUE(FindWindow());
    ASSERT_TRUE(EnterTheHall());
    const auto hint = [&](bool shown) {
        return WaitFor([&] { return HintTextShown() == shown; }, std::chrono::seconds(30));
    };

    PressKey(XK_q);
    ASSERT_TRUE(hint(true)) << "Q showed no hint";
    EXPECT_FALSE(QuestLogged("Quest completed: visit_garden"));
    MovePointer(kWallX, kWallY);
    Click(kWallX, kWallY);
    EXPECT_TRUE(hint(false)) << "the hint stayed";
    EXPECT_TRUE(WaitFor([&] { return QuestLogged("Quest completed: visit_garden"); }, kClickTime));

    ASSERT_TRUE(WaitFor([&] { return QuestLogged("Quest start: pull_rope"); }, std::chrono::seconds(10)));
    PressKey(XK_u);
    ASSERT_TRUE(hint(true)) << "U showed no hint";
    ASSERT_TRUE(ClickUntil(kRopeX, kRopeY, [&] { return Shows(kYesNoBoard); }, "the rope never asked"));
    EXPECT_TRUE(hint(false)) << "the hint stayed";
    EXPECT_FALSE(QuestLogged("Quest completed: ring_bell"));
    ASSERT_TRUE(Hover(kNoX, kNoY, "Yes/no box.no"));
    ASSERT_TRUE(ClickUntil(kNoX, kNoY, [&] { return !Shows(kYesNoBoard); }, "\"No\" never closed the box"));
    EXPECT_FALSE(QuestLogged("Quest completed: ring_bell"));
    CloseWindow();
    EXPECT_EQ(WaitForExit(), std::optional<int>(0));
}
