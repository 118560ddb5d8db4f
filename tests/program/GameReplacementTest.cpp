// The game replaced while a list scene is played, with real X input: a change of player (to
// the same player too, or away and back in one script) and a checkpoint end the old visit in
// the old game and save it before the new game is read, so that the player's file holds what
// the visit did to its very end; nothing of the ended scene runs afterwards (a delayed call
// due in the same frame, the release of the press that loaded a checkpoint); a quest's box put
// off at a change comes back, as it was, with its quest's scene.

#include "SmallGameSupport.h"
#include "support/RowName.h"

#include <gmock/gmock.h>

#include <string>

using namespace VE;
using namespace VE::Test;

namespace {

// The room, a list scene: the ring to find, in a box that its key opens (a hidden object of
// type "drag"), and a key that a drag-and-drop rule carries onto a lock. Its quests: "lit_lamp",
// a script quest completed by the objective "lit", and "ring", a yes/no quest that starts after
// it.
class GameReplacement : public RoomsGameTest {
protected:
    void SetUp() override {
        RoomsGameTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        const std::string room = "data/locations/misc/2logo/";
        Stage(room + "scene.xml", "<Scene uid=\"" + kRoom + "\" scenetype=\"ho\"/>");
        Stage(room + "widgets.xml", "<Scene>" + Widget(21, "key", 100, 300, 60, 60, "cli=\"true\"") +
                                        Widget(22, "lock", 600, 280, 120, 120, "cli=\"true\"") +
                                        Widget(23, "box key", 100, 520, 60, 60) +
                                        Widget(24, "box", 600, 500, 120, 120) + Widget(25, "ring", 400, 100, 80, 80) +
                                        "</Scene>");
        Stage(room + "hiddens.xml",
              "<Scene><Object uid=\"0b000000-0000-0000-0000-000000000025\" w_uid=\"" + Uid(25) +
                  "\" _name=\"ring\" type=\"drag\" keywidget=\"" + Uid(23) + "\" lockwidget=\"" + Uid(24) +
                  "\" s_drag=\"print('box key taken')\" s_drop=\"self.Dropped()\"/></Scene>");
        Stage(room + "info_dragdrop.xml",
              "<Scene><DragDrop draguid=\"" + Uid(21) + "\" dropuid=\"" + Uid(22) +
                  "\" s_drag=\"print('key taken')\" s_baddrop=\"self.PutBack()\"/></Scene>");
        Stage("data/locations/mill/quests/lit_lamp.xml",
              "<Quest uid=\"" + kLitLamp + "\" id=\"lit_lamp\" scene=\"" + kRoom +
                  "\" obj=\"script\" objparam=\"lit\"><StartAfter/><FinishAfter/></Quest>");
        StageRing("s_start=\"print('ring started')\"", "<Data>" + kLitLamp + "</Data>");
        WritePack();
    }
    // The room's script with the methods given; `setup` is added to its SCENE_SETUP. It knows
    // whose visit it is.
    void StageRoomScript(const std::string& methods, const std::string& setup = "") const {
        WriteScript("MISC_2LOGO", "import ve\n"
                                  "class MISC_2LOGO:\n"
                                  "    def __init__(self, layer):\n"
                                  "        self.layer = layer\n"
                                  "        self.owner = ve.GetConfigPlayer()\n" +
                                      SaysWhenItTakesInput("'takes input'", setup) + methods);
    }
    // The checkpoint, written beforehand as a player's game saved where the room's first visit
    // left it (its quest "lit_lamp" active, "ring" waiting for it), with its last scene ("":
    // none).
    void WriteCheckpoint(const std::string& lastScene) const {
        CSavedGame checkpoint("chapter2", EDifficulty::NORMAL);
        checkpoint.questState.activeQuests.insert(StringToGuid<GUID_QUEST>(kLitLamp));
        checkpoint.questState.pendingQuests.insert(StringToGuid<GUID_QUEST>(kRing));
        checkpoint.SetLastScene(lastScene);
        ASSERT_TRUE(checkpoint.Save(home.File("VisualEngine/lnfw3/chapter2.save")));
    }
    // The room has faded in, the window active.
    bool TakesInput() const { return LoggedSinceSoon(0, "takes input"); }

    inline static const std::string kLitLamp = "0e000000-0000-0000-0000-0000000000b2";
    static constexpr int kKeyX = 130, kKeyY = 330;
    static constexpr int kBoxKeyX = 130, kBoxKeyY = 550, kBoxX = 660, kBoxY = 560;
};

// The room counts its unloads in a value of its own, and a carry of the key is under way when
// a HUD key replaces the game, twice: the same player chosen again, or Bob and then Tester in
// one script. Each time the room's visit ends in Tester's game (the key put back, the unload
// counted) before Tester's file is read again, so Tester's file counts every unload, the last
// at the end of the game, and the key put back; Bob's file holds nothing of the room.
struct ComingBackRow {
    const char* name;
    KeySym key;
};

class GameReplacedByTheSamePlayer : public GameReplacement, public ::testing::WithParamInterface<ComingBackRow> {};

TEST_P(GameReplacedByTheSamePlayer, KeepsWhatTheVisitDidToItsEnd) {
    StageRoomScript("    def SCENE_UNLOAD(self):\n"
                    "        scene = ve.GetScene(self.layer)\n"
                    "        scene.SetString('unloads', str(int(scene.GetString('unloads') or '0') + 1))\n"
                    "        print('room unloaded')\n"
                    "    def PutBack(self):\n"
                    "        ve.GetScene(self.layer).SetString('key', 'put back')\n");
    Start();
    ASSERT_TRUE(FindWindow());
    ASSERT_TRUE(TakesInput());
    ASSERT_TRUE(ClickUntilLogged(kKeyX, kKeyY, {false, "key taken"}));
    ASSERT_TRUE(ChangePlayerByKey(GetParam().key, "Tester"));
    ASSERT_TRUE(ChangePlayerByKey(GetParam().key, "Tester"));
    QuitGame();
    EXPECT_EQ(ValueIn("Tester", "unloads"), std::to_string(Lines("room unloaded")));
    EXPECT_EQ(Lines("room unloaded"), 3u);
    EXPECT_EQ(ValueIn("Tester", "key"), "put back");
    for (const char* key : {"unloads", "key"}) EXPECT_THAT(ValueIn("Bob", key), ::testing::AnyOf("", "no save file"));
}

INSTANTIATE_TEST_SUITE_P(Ways, GameReplacedByTheSamePlayer,
                         ::testing::Values(ComingBackRow{"TheSamePlayerChosenAgain", XK_t},
                                           ComingBackRow{"AnotherPlayerAndBackInOneScript", XK_a}),
                         RowName());

// Two delayed calls of the room due at the same moment: the first replaces the game, the
// second would reach the objective of "lit_lamp", whose completion starts "ring". The second
// belonged to the ended visit and never runs: neither quest moves, in the quest log or in any
// player's file.
struct FirstCallRow {
    const char* name;
    const char* call;  // the first call's statement
};

class DelayedCallsDueTogether : public GameReplacement, public ::testing::WithParamInterface<FirstCallRow> {};

TEST_P(DelayedCallsDueTogether, TheSecondNeverRunsOnceTheFirstReplacedTheGame) {
    WriteCheckpoint("misc/hall");
    StageRoomScript("    def First(self):\n"
                    "        print('first call of ' + self.owner)\n"
                    "        " + std::string(GetParam().call) + "\n"
                    "    def Second(self):\n"
                    "        print('second call of ' + self.owner)\n"
                    "        ve.EventScriptObjectiveReached('lit')\n",
                    // Tester's visit only: Bob's, after the change, calls nothing.
                    "        if self.owner == 'Tester':\n"
                    "            ve.GetScene(self.layer).CallLater(300, self.First)\n"
                    "            ve.GetScene(self.layer).CallLater(300, self.Second)\n");
    Start();
    ASSERT_TRUE(FindWindow());
    // The new game's scene takes input: the checkpoint's hall, or the room for Bob.
    ASSERT_TRUE(LoggedSoon("first call of Tester"));
    ASSERT_TRUE(LoggedSinceSoon(Place("first call of Tester"), "takes input"));
    EXPECT_EQ(Lines("second call of Tester"), 0u);
    EXPECT_FALSE(QuestLogged("Quest completed: lit_lamp"));
    EXPECT_EQ(QuestStarts("ring"), 0u);
    QuitGame();
    for (const char* player : {"Tester", "Bob"}) {
        if (const std::unique_ptr<CSavedGame> game = SavedGameOf(player))
            EXPECT_THAT(game->questState.reachedObjectives, ::testing::IsEmpty()) << player;
        EXPECT_THAT(QuestIn(player, kLitLamp), ::testing::AnyOf("active", "no save file")) << player;
        EXPECT_THAT(QuestIn(player, kRing), ::testing::AnyOf("pending", "no save file")) << player;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Replacements, DelayedCallsDueTogether,
    ::testing::Values(FirstCallRow{"ACheckpoint", "ve.LoadCheckpoint('chapter2.save')"},
                      FirstCallRow{"AChangeOfPlayer", "ve.ChangePlayer('Bob', ve.DIFFICULTY.NORMAL)"}),
    RowName());

// The box's key carried onto the box loads the checkpoint from the hidden object's drop script,
// in the press. The checkpoint names no last scene, so that no fade blocks the release of that
// press: the HUD hears it, but the room has ended by then, though it heard the release of the
// press that took the key.
TEST_F(GameReplacement, ACheckpointLoadedByADropEndsTheRoomBeforeTheRelease) {
    WriteCheckpoint("");
    StageRoomScript("    def LMOUSE_UP(self, position):\n"
                    "        print('room heard a release')\n"
                    "    def Dropped(self):\n"
                    "        print('box opened')\n"
                    "        ve.LoadCheckpoint('chapter2.save')\n");
    Start();
    ASSERT_TRUE(FindWindow());
    ASSERT_TRUE(TakesInput());
    ASSERT_TRUE(ClickUntilLogged(kBoxKeyX, kBoxKeyY, {false, "box key taken"}));
    ASSERT_TRUE(LoggedSoon("room heard a release"));
    MovePointer(kBoxX - 20, kBoxY);
    ASSERT_TRUE(ClickUntilLogged(kBoxX, kBoxY, {false, "box opened"}));
    ASSERT_TRUE(LoggedSinceSoon(Place("box opened"), "hud heard a release"));
    EXPECT_FALSE(LoggedSince(Place("box opened"),
                             [](const std::string& line) { return line == "room heard a release"; }));
    QuitGame();
}

// "ring" starts from the waiting list over the hall, once "lit_lamp" completes there, and asks
// its question; Bob made the player puts its box off. Tester is made the player again, in the
// same run (over the hall, and then the room is asked for) or after a new start (in Bob's room,
// which loads again for Tester). In the room the question comes again, with nothing of the
// start run again, and "Yes" completes the quest in Tester's game only.
struct BackToTesterRow {
    const char* name;
    bool newStart;
};

class QuestBoxPutOff : public GameReplacement, public ::testing::WithParamInterface<BackToTesterRow> {};

TEST_P(QuestBoxPutOff, ComesBackAsItWasWithItsScene) {
    StageRoomScript("");
    Start();
    ASSERT_TRUE(FindWindow());
    ASSERT_TRUE(TakesInput());
    ASSERT_TRUE(WaitFor([&] { return QuestLogged("Quest start: lit_lamp"); }, kClickTime));
    ASSERT_TRUE(GoByKey(XK_h, "misc/hall"));
    ASSERT_TRUE(PressKeyUntilLogged(XK_l, {false, "lit"}));
    ASSERT_TRUE(LoggedSoon("box takes input for Tester"));
    ASSERT_TRUE(WaitUntilShown(kPanel));
    ASSERT_TRUE(PressKeyUntilLogged(XK_b, {false, "player Bob"}));
    EXPECT_TRUE(WaitUntilShown(kPanel, false)) << "the box stayed over Bob's hall";
    EXPECT_TRUE(QuestLogged("Quest box put off: ring"));

    // The starts of "ring" that a new start's log no longer holds.
    size_t earlierStarts = 0, mark = AppLog().size();
    if (GetParam().newStart) {
        earlierStarts = Lines("ring started");
        QuitGame();
        Start();
        ASSERT_TRUE(FindWindow());
        ASSERT_TRUE(TakesInput());
        mark = 0;
        ASSERT_TRUE(PressKeyUntilLogged(XK_t, {false, "player Tester"}));
    } else {
        ASSERT_TRUE(PressKeyUntilLogged(XK_t, {false, "player Tester"}));
        ASSERT_TRUE(GoByKey(XK_r, "misc/2logo"));
    }
    ASSERT_TRUE(LoggedSinceSoon(mark, "box takes input for Tester")) << "the box never came again in the room";
    EXPECT_TRUE(QuestLogged("Quest box asked again: ring"));
    EXPECT_EQ(Lines("box takes input for Bob"), 0u);
    ASSERT_TRUE(Answer(kYesX, "Yes/no box.yes"));
    EXPECT_TRUE(WaitFor([&] { return QuestLogged("Quest completed: ring"); }, kClickTime));
    EXPECT_EQ(earlierStarts + Lines("ring started"), 1u);
    QuitGame();
    EXPECT_EQ(QuestIn("Tester", kRing), "completed");
    // Bob's game never answered it (after a new start, Bob's room asked for it to wait).
    EXPECT_THAT(QuestIn("Bob", kRing), ::testing::AnyOf("none", "pending"));
}

INSTANTIATE_TEST_SUITE_P(Ways, QuestBoxPutOff,
                         ::testing::Values(BackToTesterRow{"InTheSameRun", false},
                                           BackToTesterRow{"AfterANewStart", true}),
                         RowName());

}  // namespace
