// The game is replaced whole, once, between two visits, played with real X input on small
// games of the test's own: a replacement asked while another is under way (by the unload of a
// scene that the one under way ends) or while the program ends is refused with an error entry
// that names it, and leaves no trace in any file; a navigation link's walk that a change of
// player interrupts in its fade-out ends with the old visit, the room fading back in for the
// new game; the rest of the script that made the change runs on in the new game, whichever
// scene it belongs to; the quests of a room that the new player is taken away from in the same
// script never start in the new game, and those of a room that stays start as in any visit,
// also during the fade-out of a walk out of it long after the change; a highlight that a
// quest's start runs asks in vain for another game, and so does the bottom scene's unload at a
// walk, which goes on in the old game, with the close-ups that go with it before it, and the
// unload of a close-up that another close-up asked for replaces, which then opens in the old
// game; a change from the load of a walk's scene leaves the walk's mark in the old game; the
// scene-load scripts that run at a change already see the new player's name.

#include "SmallGameSupport.h"
#include "support/RowName.h"

#include <gmock/gmock.h>

#include <cctype>
#include <csignal>
#include <string>
#include <utility>

using namespace VE;
using namespace VE::Test;

namespace {

const std::string kCloseUp = "5d000000-0000-0000-0000-000000000004";
const std::string kCellar = "5d000000-0000-0000-0000-000000000005";
const std::string kVisitCellar = "0e000000-0000-0000-0000-0000000000c1";
const std::string kChore = "0e000000-0000-0000-0000-0000000000c2";
const std::string kErrand = "0e000000-0000-0000-0000-0000000000c3";
const std::string kAfterErrand = "0e000000-0000-0000-0000-0000000000c4";
const std::string kRedPicture = "7e000000-0000-0000-0000-000000000003";

// The calls asked for while the game is being replaced.
const std::string kToCarl = "ve.ChangePlayer('Carl', ve.DIFFICULTY.NORMAL)";
const std::string kToCheckpoint = "print('checkpoint answered %s' % ve.LoadCheckpoint('chapter2.save'))";

// A scene's unload that runs `first` (lines of its body) and makes the call, the first time a
// scene of the run unloads so.
std::string CallsAtItsFirstUnload(const std::string& call, const std::string& first = "") {
    return "    def SCENE_UNLOAD(self):\n" + first +
           "        import builtins\n"
           "        if not getattr(builtins, 'called_at_unload', False):\n"
           "            builtins.called_at_unload = True\n"
           "            " + call + "\n";
}

// The HUD's key C loads the checkpoint "chapter2.save", whose last scene is the hall and whose
// room value "played" says "checkpoint"; the key K runs the test's own lines.
class GameReplacementRules : public RoomsGameTest {
protected:
    void SetUp() override {
        RoomsGameTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        WriteKeys("");
        CSavedGame checkpoint("chapter2", EDifficulty::NORMAL);
        checkpoint.SetLastScene("misc/hall");
        checkpoint.SetString(StringToGuid<GUID_SCENE>(kRoom), "played", "checkpoint");
        ASSERT_TRUE(checkpoint.Save(home.File("VisualEngine/lnfw3/chapter2.save")));
    }
    // The HUD with the lines of the key K.
    void WriteKeys(const std::string& k) const {
        WriteHud("        if key == 67:\n"
                 "            print('checkpoint loaded: %s' % ve.LoadCheckpoint('chapter2.save'))\n"
                 "        if key == 75:\n"
                 "            pass\n" + k);
    }
    // The room "misc/2logo" of the type with the widgets given (a list scene has one object to
    // find beside them), its script with the methods given and `setup` at the end of its
    // SCENE_SETUP. Each visit keeps whose it is in the room's value "played" and says it set up.
    void StageRoom(const std::string& type, const std::string& methods, const std::string& setup = "",
                   const std::string& widgets = "") const {
        const std::string room = "data/locations/misc/2logo/";
        Stage(room + "scene.xml", "<Scene uid=\"" + kRoom + "\" scenetype=\"" + type + "\"/>");
        Stage(room + "widgets.xml", "<Scene>" + widgets + Widget(25, "ring", 400, 100, 80, 80) + "</Scene>");
        if (type == "ho")
            Stage(room + "hiddens.xml", "<Scene><Object uid=\"0b000000-0000-0000-0000-000000000025\" w_uid=\"" +
                                            Uid(25) + "\" _name=\"ring\" accessible=\"True\"/></Scene>");
        WriteScript("MISC_2LOGO",
                    Module("MISC_2LOGO",
                           SaysWhenItTakesInput("'takes input'",
                                                "        ve.GetScene(self.layer).SetString('played', ve.GetConfigPlayer())\n"
                                                "        print('room set up')\n" + setup) +
                               methods));
    }
    // Once the game has ended: the call (kToCarl or kToCheckpoint), refused, left no trace (the
    // checkpoint answered False, no change of player ran, Carl has no file, the configuration
    // names Tester) and Tester's file holds Tester's visit of the room; Tester's game as it holds
    // it.
    std::unique_ptr<CSavedGame> ExpectTheRefusedCallLeftNoTrace(const std::string& call) const {
        EXPECT_EQ(Lines("checkpoint answered False"), call == kToCheckpoint ? 1u : 0u);
        EXPECT_EQ(Lines("checkpoint answered True"), 0u);
        EXPECT_EQ(Lines("CHANGE_PLAYER for Carl"), 0u);
        EXPECT_FALSE(HasSaveFile("Carl"));
        EXPECT_EQ(ConfigPlayer(), "Tester");
        EXPECT_EQ(ValueIn("Tester", "played"), "Tester");
        std::unique_ptr<CSavedGame> tester = SavedGameOf("Tester");
        EXPECT_TRUE(tester) << "Tester has no file";
        return tester;
    }
    // Started as Tester's, until the room takes input.
    ::testing::AssertionResult StartGame() {
        Start();
        if (!FindWindow()) return ::testing::AssertionFailure() << "no window";
        if (!LoggedSinceSoon(0, "takes input")) return ::testing::AssertionFailure() << "the room never took input";
        return ::testing::AssertionSuccess();
    }
};

// Tester plays the room, a close-up over it or not, when the HUD's key loads the checkpoint or
// makes Bob the player; the unload of the scene that the outer replacement ends asks for
// another (Carl made the player, the checkpoint loaded). That one is refused while the outer
// one completes whole: the checkpoint is played as Tester's game, or Bob plays, and the
// configuration names that player; CHANGE_PLAYER ran for Bob alone, Carl has no file, and
// Tester's file holds what Tester's game was when it was replaced: the room's visit, or the
// checkpoint played.
struct NestedRow {
    const char* name;
    const char* roomType;
    bool closeUp;  // the call is made by the unload of a close-up over the room, not the room's
    KeySym outer;  // C loads the checkpoint, B makes Bob the player
    std::string inner;
    std::string refusal;
};

class NestedReplacement : public GameReplacementRules, public ::testing::WithParamInterface<NestedRow> {};

TEST_P(NestedReplacement, IsRefusedWhileTheOneUnderWayCompletesWhole) {
    const NestedRow& row = GetParam();
    const bool checkpoint = row.outer == XK_c;
    StageRoom(row.roomType, row.closeUp ? "" : CallsAtItsFirstUnload(row.inner),
              row.closeUp ? "        ve.ChangeScene(ve.SCENELAYER.POCKET, 'misc/closeup')\n" : "");
    Stage("data/locations/misc/closeup/scene.xml", "<Scene uid=\"" + kCloseUp + "\" scenetype=\"pocket\"/>");
    Stage("data/locations/misc/closeup/widgets.xml", "<Scene/>");
    WriteScript("MISC_CLOSEUP", Module("MISC_CLOSEUP", "    def SCENE_SETUP(self):\n"
                                                       "        print('close-up set up')\n" +
                                                           CallsAtItsFirstUnload(row.inner)));
    WritePack();
    ASSERT_TRUE(StartGame());
    if (row.closeUp) ASSERT_TRUE(LoggedSoon("close-up set up"));
    const size_t mark = AppLog().size();
    ASSERT_TRUE(PressKeyUntilLogged(row.outer, {false, checkpoint ? "checkpoint loaded: True" : "player Bob"}));
    EXPECT_TRUE(LoggedErrorSoon(row.refusal));
    // The new game's bottom scene has come: the checkpoint's hall, or the room again for Bob
    // (a plain room stays as it is).
    if (checkpoint || !row.closeUp) EXPECT_TRUE(LoggedSinceSoon(mark, "takes input"));
    QuitGame();
    EXPECT_EQ(ConfigPlayer(), checkpoint ? "Tester" : "Bob");
    EXPECT_EQ(Lines("CHANGE_PLAYER for Bob"), checkpoint ? 0u : 1u);
    for (const char* other : {"CHANGE_PLAYER for Carl", "CHANGE_PLAYER for Tester", "checkpoint answered True"})
        EXPECT_EQ(Lines(other), 0u) << other;
    EXPECT_EQ(Lines("checkpoint answered False"), row.inner == kToCheckpoint ? 1u : 0u);
    EXPECT_FALSE(HasSaveFile("Carl"));
    EXPECT_EQ(ValueIn("Tester", "played"), checkpoint ? "checkpoint" : "Tester");
}

const std::string kCarlWhileCheckpoint =
    "ChangePlayer(\"Carl\") refused: called while LoadCheckpoint(\"chapter2.save\") replaces the game";

INSTANTIATE_TEST_SUITE_P(
    Replacements, NestedReplacement,
    ::testing::Values(
        NestedRow{"CheckpointEndingAPlainRoom", "none", false, XK_c, kToCarl, kCarlWhileCheckpoint},
        NestedRow{"CheckpointEndingAListScene", "ho", false, XK_c, kToCarl, kCarlWhileCheckpoint},
        NestedRow{"CheckpointEndingACloseUp", "none", true, XK_c, kToCarl, kCarlWhileCheckpoint},
        NestedRow{"CheckpointEndingAMinigame", "mg", false, XK_c, kToCarl, kCarlWhileCheckpoint},
        NestedRow{"ChangeOfPlayerEndingAListScene", "ho", false, XK_b, kToCarl,
                  "ChangePlayer(\"Carl\") refused: called while ChangePlayer(\"Bob\") replaces the game"},
        NestedRow{"ChangeOfPlayerEndingACloseUpThatLoadsACheckpoint", "none", true, XK_b, kToCheckpoint,
                  "LoadCheckpoint(\"chapter2.save\") refused: called while ChangePlayer(\"Bob\") replaces the game"},
        NestedRow{"ChangeOfPlayerEndingAMinigameThatLoadsACheckpoint", "mg", false, XK_b, kToCheckpoint,
                  "LoadCheckpoint(\"chapter2.save\") refused: called while ChangePlayer(\"Bob\") replaces the game"}),
    RowName());

// The room's unload at the program's end (the window closed, SIGTERM) asks to replace the game:
// refused, so the configuration still names Tester, Tester's file holds the room's visit (not
// the checkpoint), and Carl has no file.
struct EndRow {
    const char* name;
    std::string call;
    std::string refused;
    bool signal;  // SIGTERM ends the program, else the window closed
};

class ReplacementAtTheEnd : public GameReplacementRules, public ::testing::WithParamInterface<EndRow> {};

TEST_P(ReplacementAtTheEnd, IsRefusedAndThePlayersFileKeepsWhatWasPlayed) {
    const EndRow& row = GetParam();
    StageRoom("none", CallsAtItsFirstUnload(row.call));
    WritePack();
    ASSERT_TRUE(StartGame());
    if (row.signal)
        SignalProgram(SIGTERM);
    else
        CloseWindow();
    EXPECT_EQ(WaitForExit(), std::optional<int>(0));
    EXPECT_TRUE(Logged({true, row.refused + " refused: called while the program ends"}));
    EXPECT_EQ(Lines("checkpoint answered True"), 0u);
    EXPECT_EQ(Lines("CHANGE_PLAYER for Carl"), 0u);
    EXPECT_EQ(ConfigPlayer(), "Tester");
    EXPECT_EQ(ValueIn("Tester", "played"), "Tester");
    EXPECT_FALSE(HasSaveFile("Carl"));
}

INSTANTIATE_TEST_SUITE_P(
    Calls, ReplacementAtTheEnd,
    ::testing::Values(EndRow{"ChangeOfPlayerAtTheWindowsClose", kToCarl, "ChangePlayer(\"Carl\")", false},
                      EndRow{"CheckpointAtTheWindowsClose", kToCheckpoint, "LoadCheckpoint(\"chapter2.save\")", false},
                      EndRow{"ChangeOfPlayerAtSigterm", kToCarl, "ChangePlayer(\"Carl\")", true},
                      EndRow{"CheckpointAtSigterm", kToCheckpoint, "LoadCheckpoint(\"chapter2.save\")", true}),
    RowName());

// Tester presses the room's red door, a navigation link into the cellar opened by the visit
// quest "visit_cellar"; the door's click asks for a delayed call that changes the player during
// the fade-out (to Bob, or to Tester again). The walk ends with Tester's visit: the cellar never
// loads, the room (a plain scene, which stays) fades back in without setting up again and hears
// the next key, and no file holds a visit of the cellar: Tester's quest stays active.
struct WalkRow {
    const char* name;
    const char* player;
};

class WalkInterruptedByAChange : public GameReplacementRules, public ::testing::WithParamInterface<WalkRow> {};

TEST_P(WalkInterruptedByAChange, EndsWithTheOldVisitAndTheRoomFadesBackIn) {
    const std::string player = GetParam().player;
    StageRoom("none",
              "    def Door(self):\n"
              "        ve.GetScene(self.layer).CallLater(100, self.Change)\n"
              "        print('door pressed')\n"
              "        return True\n"
              "    def Change(self):\n"
              "        ve.ChangePlayer('" + player + "', ve.DIFFICULTY.NORMAL)\n"
              "        print('player " + player + "')\n"
              "    def KEY_DOWN(self, key, character):\n"
              "        print('room heard a key in the game of ' + ve.GetConfigPlayer())\n",
              "", Widget(1, "door", 400, 300, 120, 120,
                         "rgba=\"255;255;255;255\" img=\"" + kRedPicture + "\" s_click=\"return self.Door()\""));
    Stage("data/locations/misc/2logo/tex/textures.xml",
          "<Scene><Texture uid=\"" + kRedPicture + "\" file=\"red\" rawsz=\"120;120\" format=\"dxt1\"/></Scene>");
    StagePicture("data/locations/misc/2logo/tex/red.png", irr::video::SColor(255, 255, 0, 0), 120, 120);
    Stage("data/locations/misc/navigation.xml", "<StorylineGraph><Edges><Edge startuid=\"" + kRoom + "\" startw=\"" +
                                                    Uid(1) + "\" enduid=\"" + kCellar + "\"/></Edges></StorylineGraph>");
    Stage("data/locations/misc/cellar/scene.xml", "<Scene uid=\"" + kCellar + "\" scenetype=\"none\"/>");
    Stage("data/locations/misc/cellar/widgets.xml", "<Scene/>");
    WriteScript("MISC_CELLAR", Module("MISC_CELLAR", "    def SCENE_SETUP(self):\n"
                                                     "        print('cellar set up')\n"));
    Stage("data/locations/mill/quests/visit_cellar.xml",
          "<Quest uid=\"" + kVisitCellar + "\" id=\"visit_cellar\" scene=\"" + kRoom + "\" obj=\"visit\" objparam=\"" +
              kCellar + "\"><StartAfter/><FinishAfter/></Quest>");
    WritePack();
    ASSERT_TRUE(StartGame());
    ASSERT_TRUE(WaitFor([&] { return QuestLogged("Quest start: visit_cellar"); }, kClickTime));
    ASSERT_TRUE(ClickUntilLogged(460, 360, {false, "door pressed"}));
    ASSERT_TRUE(LoggedSoon("player " + player));
    // Keys wait for the fade: once the room hears one, it shows again.
    const std::string heard = "room heard a key in the game of " + player;
    EXPECT_TRUE(WaitFor(
        [&] {
            PressKey(XK_k);
            return WaitFor([&] { return Lines(heard) > 0; }, std::chrono::seconds(1));
        },
        kClickTime))
        << "the room never heard a key";
    EXPECT_TRUE(WaitUntilShown({460, 360, [](const TPixel& p) { return p.red > 200 && p.green < 60 && p.blue < 60; },
                                "the room's red door"}));
    QuitGame();
    EXPECT_EQ(Lines("Change scene misc/cellar dropped"), 1u);
    EXPECT_EQ(Lines("cellar set up"), 0u);
    EXPECT_EQ(Lines("room set up"), 1u);
    for (const std::string& who : {std::string("Tester"), player}) {
        const std::unique_ptr<CSavedGame> game = SavedGameOf(who);
        ASSERT_TRUE(game) << who;
        EXPECT_FALSE(game->questState.IsSceneVisited(StringToGuid<GUID_SCENE>(kCellar))) << who;
        EXPECT_NE(QuestIn(who, kVisitCellar), "completed") << who;
    }
    EXPECT_EQ(QuestIn("Tester", kVisitCellar), "active");
}

INSTANTIATE_TEST_SUITE_P(Players, WalkInterruptedByAChange,
                         ::testing::Values(WalkRow{"ToAnotherPlayer", "Bob"}, WalkRow{"ToTheSamePlayer", "Tester"}),
                         RowName());

// The script that makes Bob the player goes on after the call, in Bob's game, whichever scene it
// belongs to: the HUD's key K, or a delayed call of a close-up over the room, which the change
// ends. What the rest of it keeps in the room lands in Bob's file, not in Tester's.
struct RestOfTheScriptRow {
    const char* name;
    bool closeUp;  // the call comes from the close-up's delayed call, else from the HUD's key
};

class RestOfTheCallingScript : public GameReplacementRules,
                               public ::testing::WithParamInterface<RestOfTheScriptRow> {};

TEST_P(RestOfTheCallingScript, RunsOnInTheNewGame) {
    const bool closeUp = GetParam().closeUp;
    // The lines of the script, indented as the method or the key's branch needs.
    const auto lines = [](const std::string& indent) {
        return indent + "ve.ChangePlayer('Bob', ve.DIFFICULTY.NORMAL)\n" + indent +
               "ve.GetScene(ve.SCENELAYER.SCENE).SetString('after', 'rest ran')\n" + indent +
               "print('rest ran in the game of ' + ve.GetConfigPlayer())\n";
    };
    StageRoom("none", "", closeUp ? "        ve.ChangeScene(ve.SCENELAYER.POCKET, 'misc/closeup')\n" : "");
    Stage("data/locations/misc/closeup/scene.xml", "<Scene uid=\"" + kCloseUp + "\" scenetype=\"pocket\"/>");
    Stage("data/locations/misc/closeup/widgets.xml", "<Scene/>");
    WriteScript("MISC_CLOSEUP", Module("MISC_CLOSEUP", "    def SCENE_SETUP(self):\n"
                                                       "        ve.GetScene(self.layer).CallLater(200, self.Change)\n"
                                                       "    def SCENE_UNLOAD(self):\n"
                                                       "        print('close-up unloaded')\n"
                                                       "    def Change(self):\n" +
                                                           lines("        ")));
    if (!closeUp) WriteKeys(lines("            "));
    WritePack();
    ASSERT_TRUE(StartGame());
    if (!closeUp) ASSERT_TRUE(PressKeyUntilLogged(XK_k, {false, "CHANGE_PLAYER for Bob"}));
    ASSERT_TRUE(LoggedSoon("rest ran in the game of Bob"));
    if (closeUp) EXPECT_EQ(Lines("close-up unloaded"), 1u);
    QuitGame();
    EXPECT_EQ(ValueIn("Bob", "after"), "rest ran");
    EXPECT_EQ(ValueIn("Tester", "after"), "");
}

INSTANTIATE_TEST_SUITE_P(Callers, RestOfTheCallingScript,
                         ::testing::Values(RestOfTheScriptRow{"HudThatStays", false},
                                           RestOfTheScriptRow{"CloseUpThatTheChangeEnds", true}),
                         RowName());

// Bob plays the room, a plain scene whose quest "chore" Bob has started and Tester never has.
// The key K makes Tester the player and reaches a script objective, which checks the quests at
// once; in the same script before it, the hall is asked for, or not. While the room is going,
// none of its quests starts in Tester's game, in the quest log or in Tester's file; a room that
// stays is Tester's, whose "chore" starts there.
struct RoomAtTheChangeRow {
    const char* name;
    bool left;  // the hall asked for after the change
};

class QuestsOfTheRoomAtAChange : public GameReplacementRules,
                                 public ::testing::WithParamInterface<RoomAtTheChangeRow> {};

TEST_P(QuestsOfTheRoomAtAChange, StartForTheNewPlayerOnlyWhereTheRoomStays) {
    const bool left = GetParam().left;
    StageRoom("none", "");
    Stage("data/locations/mill/quests/chore.xml", "<Quest uid=\"" + kChore + "\" id=\"chore\" scene=\"" + kRoom +
                                                      "\" obj=\"script\" objparam=\"never\"><StartAfter/><FinishAfter/></Quest>");
    WritePack();
    WriteKeys("            ve.ChangePlayer('Tester', ve.DIFFICULTY.NORMAL)\n" +
              std::string(left ? "            ve.ChangeScene(ve.SCENELAYER.SCENE, 'misc/hall')\n" : "") +
              "            ve.EventScriptObjectiveReached('poke')\n"
              "            print('poked')\n");
    home.Write("VisualEngine/lnfw3/lnfw3.ini",
               "<Config conf_version=\"9\" fullscreen=\"false\" widescreen=\"false\" customcursor=\"false\" "
               "last_player=\"Bob\" />\n");
    ASSERT_TRUE(StartGame());
    ASSERT_TRUE(WaitFor([&] { return QuestStarts("chore") == 1; }, kClickTime));
    const size_t mark = AppLog().size();
    ASSERT_TRUE(PressKeyUntilLogged(XK_k, {false, "poked"}));
    if (left) {
        ASSERT_TRUE(LoggedSinceSoon(mark, "takes input")) << "the hall never came";
        EXPECT_EQ(QuestStarts("chore"), 1u);
    } else {
        EXPECT_TRUE(WaitFor([&] { return QuestStarts("chore") == 2; }, kClickTime));
    }
    QuitGame();
    EXPECT_EQ(QuestIn("Tester", kChore), left ? "none" : "active");
    EXPECT_EQ(QuestIn("Bob", kChore), "active");
}

INSTANTIATE_TEST_SUITE_P(Rooms, QuestsOfTheRoomAtAChange,
                         ::testing::Values(RoomAtTheChangeRow{"LeftInTheSameScript", true},
                                           RoomAtTheChangeRow{"Kept", false}),
                         RowName());

// Tester plays the room, a plain scene with the quest "errand", which the script objective
// "walked" completes, and the quest "after", which starts after it. The HUD's key H walks to
// the hall and then reaches "walked": the pass runs during the walk's fade-out, while the room
// is still the current scene, and starts "after" there, in the quest log and in Tester's file.
// So it does in a visit of Tester's own, and so it does long after a change of player from Bob
// to Tester that left the room standing (the key K).
struct WalkAfterAChangeRow {
    const char* name;
    bool changed;  // Bob played first, and the key K made Tester the player
};

class WalkLongAfterAChange : public GameReplacementRules, public ::testing::WithParamInterface<WalkAfterAChangeRow> {};

TEST_P(WalkLongAfterAChange, StartsTheRoomsQuestsAsInAVisitOfItsOwn) {
    const bool changed = GetParam().changed;
    StageRoom("none", "");
    Stage("data/locations/mill/quests/errand.xml", "<Quest uid=\"" + kErrand + "\" id=\"errand\" scene=\"" + kRoom +
                                                       "\" obj=\"script\" objparam=\"walked\"><StartAfter/><FinishAfter/></Quest>");
    Stage("data/locations/mill/quests/after.xml", "<Quest uid=\"" + kAfterErrand + "\" id=\"after\" scene=\"" + kRoom +
                                                      "\" obj=\"none\"><StartAfter><Data>" + kErrand +
                                                      "</Data></StartAfter><FinishAfter/></Quest>");
    WritePack();
    WriteKeys("            ve.ChangePlayer('Tester', ve.DIFFICULTY.NORMAL)\n"
              "        if key == 72:\n"
              "            ve.EventScriptObjectiveReached('walked')\n");
    if (changed)
        home.Write("VisualEngine/lnfw3/lnfw3.ini",
                   "<Config conf_version=\"9\" fullscreen=\"false\" widescreen=\"false\" customcursor=\"false\" "
                   "last_player=\"Bob\" />\n");
    ASSERT_TRUE(StartGame());
    if (changed) ASSERT_TRUE(PressKeyUntilLogged(XK_k, {false, "CHANGE_PLAYER for Tester"}));
    ASSERT_TRUE(WaitFor([&] { return QuestStarts("errand") == (changed ? 2u : 1u); }, kClickTime));
    ASSERT_TRUE(GoByKey(XK_h, "misc/hall"));
    EXPECT_TRUE(QuestLogged("Quest completed: errand"));
    EXPECT_EQ(QuestStarts("after"), 1u);
    QuitGame();
    EXPECT_EQ(QuestIn("Tester", kErrand), "completed");
    EXPECT_EQ(QuestIn("Tester", kAfterErrand), "active");
}

INSTANTIATE_TEST_SUITE_P(Visits, WalkLongAfterAChange,
                         ::testing::Values(WalkAfterAChangeRow{"OfItsOwn", false},
                                           WalkAfterAChangeRow{"AfterAChangeOfPlayer", true}),
                         RowName());

// The room's door is a navigation link into the cellar, opened by the visit quest
// "visit_cellar", which asks for a spark: its start lights the door through the room's
// SET_SYSTEM_PARTICLE, which asks for Bob's game the first time. That handler runs as part of
// the start, so the change is refused with an error entry naming the quest, and the start runs
// on whole in Tester's game: its own script finds Tester playing, the configuration still
// names Tester, Bob has no file and the quest is active in Tester's.
TEST_F(GameReplacementRules, AHighlightThatAQuestsStartRunsChangesNoPlayer) {
    StageRoom("none",
              "    def SET_SYSTEM_PARTICLE(self, widget):\n"
              "        import builtins\n"
              "        if not getattr(builtins, 'lit', False):\n"
              "            builtins.lit = True\n"
              "            ve.ChangePlayer('Bob', ve.DIFFICULTY.NORMAL)\n"
              "            print('door lit')\n",
              "", Widget(1, "door", 400, 300, 120, 120, "cli=\"true\""));
    Stage("data/locations/misc/navigation.xml", "<StorylineGraph><Edges><Edge startuid=\"" + kRoom + "\" startw=\"" +
                                                    Uid(1) + "\" enduid=\"" + kCellar + "\"/></Edges></StorylineGraph>");
    Stage("data/locations/misc/cellar/scene.xml", "<Scene uid=\"" + kCellar + "\" scenetype=\"none\"/>");
    Stage("data/locations/misc/cellar/widgets.xml", "<Scene/>");
    WriteScript("MISC_CELLAR", Module("MISC_CELLAR", ""));
    Stage("data/locations/mill/quests/visit_cellar.xml",
          "<Quest uid=\"" + kVisitCellar + "\" id=\"visit_cellar\" scene=\"" + kRoom + "\" obj=\"visit\" objparam=\"" +
              kCellar + "\" spark_obj_param=\"True\" s_start=\"print('visit_cellar starts for ' + GetConfigPlayer())\">"
              "<StartAfter/><FinishAfter/></Quest>");
    WritePack();
    ASSERT_TRUE(StartGame());
    ASSERT_TRUE(LoggedSoon("door lit"));
    EXPECT_TRUE(LoggedErrorSoon("ChangePlayer(\"Bob\") refused: called from the start of the quest visit_cellar -- "));
    EXPECT_TRUE(LoggedSoon("visit_cellar starts for Tester"));
    QuitGame();
    EXPECT_EQ(Lines("CHANGE_PLAYER for Bob"), 0u);
    EXPECT_EQ(ConfigPlayer(), "Tester");
    EXPECT_FALSE(HasSaveFile("Bob"));
    EXPECT_EQ(QuestIn("Tester", kVisitCellar), "active");
}

// Tester reaches the objective "lit" in the room, then walks to the hall (the HUD's key H); the
// room's unload, a plain room's or a minigame's, asks for another game (the checkpoint, or Carl
// made the player). What comes next on the bottom layer is Tester's: the call is refused with
// an error entry that says so, and the walk goes on in Tester's game. The hall comes and takes
// input; Tester's file holds the objective, the room's visit and the hall as the last scene;
// the configuration names Tester, no CHANGE_PLAYER ran and Carl has no file.
struct UnloadAtAWalkRow {
    const char* name;
    const char* roomType;
    std::string call;
    std::string refused;
};

class ReplacementFromTheUnloadAtAWalk : public GameReplacementRules,
                                        public ::testing::WithParamInterface<UnloadAtAWalkRow> {};

TEST_P(ReplacementFromTheUnloadAtAWalk, IsRefusedAndTheWalkGoesOnInTheOldGame) {
    const UnloadAtAWalkRow& row = GetParam();
    StageRoom(row.roomType, CallsAtItsFirstUnload(row.call));
    WritePack();
    ASSERT_TRUE(StartGame());
    ASSERT_TRUE(PressKeyUntilLogged(XK_l, {false, "lit"}));
    ASSERT_TRUE(GoByKey(XK_h, "misc/hall"));
    EXPECT_TRUE(LoggedErrorSoon(row.refused + " refused: called while the bottom scene misc/2logo unloads: what comes "
                                              "next on the bottom layer belongs to the current game"));
    QuitGame();
    const std::unique_ptr<CSavedGame> tester = ExpectTheRefusedCallLeftNoTrace(row.call);
    ASSERT_TRUE(tester);
    EXPECT_TRUE(tester->questState.IsObjectiveReached("lit"));
    EXPECT_EQ(tester->GetLastScene(), "misc/hall");
}

INSTANTIATE_TEST_SUITE_P(
    Rooms, ReplacementFromTheUnloadAtAWalk,
    ::testing::Values(UnloadAtAWalkRow{"CheckpointFromAPlainRoom", "none", kToCheckpoint, "LoadCheckpoint(\"chapter2.save\")"},
                      UnloadAtAWalkRow{"ChangeOfPlayerFromAPlainRoom", "none", kToCarl, "ChangePlayer(\"Carl\")"},
                      UnloadAtAWalkRow{"CheckpointFromAMinigame", "mg", kToCheckpoint, "LoadCheckpoint(\"chapter2.save\")"},
                      UnloadAtAWalkRow{"ChangeOfPlayerFromAMinigame", "mg", kToCarl, "ChangePlayer(\"Carl\")"}),
    RowName());

// Tester plays the room, a plain room or a minigame, with a close-up over it on POCKET (or a
// second close-up over that one on SUBPOCKET); the HUD's key K asks for another close-up on
// that layer, whose set-up reaches the objective "second". The unload of the close-up that
// makes way for it asks for another game (Carl made the player, the checkpoint loaded): the
// close-up asked for is Tester's, so the call is refused with an error entry that says so, and
// it opens in Tester's game, for Tester, whose file holds its objective and the room's visit;
// the configuration names Tester, no CHANGE_PLAYER ran and Carl has no file.
struct CloseUpReplacedRow {
    const char* name;
    const char* roomType;
    bool subpocket;  // the close-ups replaced and asked for are on SUBPOCKET, over one on POCKET
    std::string call;
    std::string refused;
};

class ReplacementFromACloseUpReplaced : public GameReplacementRules,
                                        public ::testing::WithParamInterface<CloseUpReplacedRow> {};

TEST_P(ReplacementFromACloseUpReplaced, IsRefusedAndTheNextCloseUpOpensInTheOldGame) {
    const CloseUpReplacedRow& row = GetParam();
    StageRoom(row.roomType, "", "        ve.ChangeScene(ve.SCENELAYER.POCKET, 'misc/closeup')\n");
    const auto stageCloseUp = [&](const std::string& name, const std::string& uid, const std::string& methods) {
        Stage("data/locations/misc/" + name + "/scene.xml", "<Scene uid=\"" + uid + "\" scenetype=\"pocket\"/>");
        Stage("data/locations/misc/" + name + "/widgets.xml", "<Scene/>");
        std::string module = "MISC_" + name;
        for (char& c : module) c = char(std::toupper(static_cast<unsigned char>(c)));
        WriteScript(module, Module(module, methods));
    };
    // The close-up replaced: the one on POCKET, or the one it opens on SUBPOCKET.
    const std::string unloadCalls = CallsAtItsFirstUnload(row.call);
    stageCloseUp("closeup", kCloseUp,
                 "    def SCENE_SETUP(self):\n"
                 "        print('close-up set up')\n" +
                     (row.subpocket ? "        ve.ChangeScene(ve.SCENELAYER.SUBPOCKET, 'misc/inner')\n" : unloadCalls));
    if (row.subpocket)
        stageCloseUp("inner", "5d000000-0000-0000-0000-000000000006",
                     "    def SCENE_SETUP(self):\n"
                     "        print('inner close-up set up')\n" +
                         unloadCalls);
    stageCloseUp("second", "5d000000-0000-0000-0000-000000000007",
                 "    def SCENE_SETUP(self):\n"
                 "        ve.EventScriptObjectiveReached('second')\n"
                 "        print('second close-up set up for ' + ve.GetConfigPlayer())\n");
    WriteKeys(std::string("            ve.ChangeScene(ve.SCENELAYER.") + (row.subpocket ? "SUBPOCKET" : "POCKET") +
              ", 'misc/second')\n");
    WritePack();
    ASSERT_TRUE(StartGame());
    ASSERT_TRUE(LoggedSoon(row.subpocket ? "inner close-up set up" : "close-up set up"));
    ASSERT_TRUE(PressKeyUntilLogged(XK_k, {false, "second close-up set up for Tester"}));
    const std::string replaced = row.subpocket ? "misc/inner" : "misc/closeup";
    EXPECT_TRUE(LoggedErrorSoon(row.refused + " refused: called while " + replaced +
                                " unloads for misc/second: what comes next on its layer belongs to the current game"));
    QuitGame();
    const std::unique_ptr<CSavedGame> tester = ExpectTheRefusedCallLeftNoTrace(row.call);
    ASSERT_TRUE(tester);
    EXPECT_TRUE(tester->questState.IsObjectiveReached("second"));
}

INSTANTIATE_TEST_SUITE_P(
    CloseUps, ReplacementFromACloseUpReplaced,
    ::testing::Values(
        CloseUpReplacedRow{"ChangeOfPlayerOverAPlainRoom", "none", false, kToCarl, "ChangePlayer(\"Carl\")"},
        CloseUpReplacedRow{"CheckpointOverAPlainRoom", "none", false, kToCheckpoint, "LoadCheckpoint(\"chapter2.save\")"},
        CloseUpReplacedRow{"ChangeOfPlayerOverAMinigame", "mg", false, kToCarl, "ChangePlayer(\"Carl\")"},
        CloseUpReplacedRow{"CheckpointOnSubpocketOverAMinigame", "mg", true, kToCheckpoint,
                           "LoadCheckpoint(\"chapter2.save\")"}),
    RowName());

// Tester walks from the room to the hall (the HUD's key H), and a script of the hall's load
// makes Bob the player: the hall's SCENE_SETUP, or the HUD's GAME_SCENE_LOAD. The walk is
// Tester's: Tester's file, saved for the last time at the change, holds the hall as its last
// scene, and Bob's file, whose game took over the hall (a plain scene, which stays), holds
// none, as after a change of player a frame later.
struct MarkRow {
    const char* name;
    bool hud;  // the HUD's GAME_SCENE_LOAD makes the call, else the hall's SCENE_SETUP
};

class ChangeFromTheLoadOfAWalksScene : public GameReplacementRules, public ::testing::WithParamInterface<MarkRow> {};

TEST_P(ChangeFromTheLoadOfAWalksScene, LeavesTheWalksMarkInTheOldGame) {
    const bool hud = GetParam().hud;
    const std::string call = "        if ve.GetScene(ve.SCENELAYER.SCENE).GetId() == 'misc/hall' and "
                             "ve.GetConfigPlayer() == 'Tester':\n"
                             "            ve.ChangePlayer('Bob', ve.DIFFICULTY.NORMAL)\n";
    StageRoom("none", "");
    WriteScript("MISC_HALL", Module("MISC_HALL", SaysWhenItTakesInput("'hall takes input for ' + ve.GetConfigPlayer()",
                                                                      hud ? "" : call)));
    if (hud) WriteHud("", "    def GAME_SCENE_LOAD(self):\n" + call);
    WritePack();
    ASSERT_TRUE(StartGame());
    ASSERT_TRUE(PressKeyUntilLogged(XK_h, {false, "CHANGE_PLAYER for Bob"}));
    ASSERT_TRUE(LoggedSoon("hall takes input for Bob"));
    QuitGame();
    const std::unique_ptr<CSavedGame> tester = SavedGameOf("Tester");
    const std::unique_ptr<CSavedGame> bob = SavedGameOf("Bob");
    ASSERT_TRUE(tester);
    ASSERT_TRUE(bob);
    EXPECT_EQ(tester->GetLastScene(), "misc/hall");
    EXPECT_EQ(bob->GetLastScene(), "");
}

INSTANTIATE_TEST_SUITE_P(Loads, ChangeFromTheLoadOfAWalksScene,
                         ::testing::Values(MarkRow{"HallsSceneSetup", false}, MarkRow{"HudsGameSceneLoad", true}),
                         RowName());

// Tester plays the room with a close-up over it and a second close-up over that one; the HUD's
// key H walks to the hall. The close-ups go with the room, top down and before it, as the last
// scenes of Tester's visit: the inner one unloads first, then the outer one, which still finds
// the room on the bottom layer, then the room, and the hall's set-up finds no close-up open.
// The outer close-up's unload asks for Carl's game: the walk is Tester's, so the call is
// refused as the room's own unload would be, and the hall comes in Tester's game.
TEST_F(GameReplacementRules, CloseUpsGoTopDownBeforeTheWalksNextScene) {
    StageRoom("none",
              "    def SCENE_UNLOAD(self):\n"
              "        print('room unloads')\n",
              "        ve.ChangeScene(ve.SCENELAYER.POCKET, 'misc/closeup')\n");
    for (const auto& [name, uid] : {std::pair<std::string, std::string>{"closeup", kCloseUp},
                                    {"inner", "5d000000-0000-0000-0000-000000000006"}}) {
        Stage("data/locations/misc/" + name + "/scene.xml", "<Scene uid=\"" + uid + "\" scenetype=\"pocket\"/>");
        Stage("data/locations/misc/" + name + "/widgets.xml", "<Scene/>");
    }
    WriteScript("MISC_CLOSEUP",
                Module("MISC_CLOSEUP", "    def SCENE_SETUP(self):\n"
                                       "        ve.ChangeScene(ve.SCENELAYER.SUBPOCKET, 'misc/inner')\n" +
                                           CallsAtItsFirstUnload(kToCarl, "        print('close-up unloads over ' + "
                                                                          "ve.GetScene(ve.SCENELAYER.SCENE).GetId())\n")));
    WriteScript("MISC_INNER", Module("MISC_INNER", "    def SCENE_SETUP(self):\n"
                                                   "        print('inner close-up set up')\n"
                                                   "    def SCENE_UNLOAD(self):\n"
                                                   "        print('inner close-up unloads')\n"));
    WriteScript("MISC_HALL", Module("MISC_HALL", SaysWhenItTakesInput(
                                                     "'hall takes input'",
                                                     "        print('hall set up under %s' % "
                                                     "ve.GetScene(ve.SCENELAYER.POCKET))\n")));
    WritePack();
    ASSERT_TRUE(StartGame());
    ASSERT_TRUE(LoggedSoon("inner close-up set up"));
    ASSERT_TRUE(PressKeyUntilLogged(XK_h, {false, "hall takes input"}));
    EXPECT_TRUE(LoggedErrorSoon("ChangePlayer(\"Carl\") refused: called while the bottom scene misc/2logo unloads: "
                                "what comes next on the bottom layer belongs to the current game"));
    QuitGame();
    const size_t inner = Place("inner close-up unloads"), outer = Place("close-up unloads over misc/2logo"),
                 room = Place("room unloads"), hall = Place("hall set up under None");
    EXPECT_LT(inner, outer);
    EXPECT_LT(outer, room);
    EXPECT_LT(room, hall);
    EXPECT_LT(hall, AppLog().size());
    const std::unique_ptr<CSavedGame> tester = ExpectTheRefusedCallLeftNoTrace(kToCarl);
    ASSERT_TRUE(tester);
    EXPECT_EQ(tester->GetLastScene(), "misc/hall");
}

// Tester makes the room's scene-load script "keep" active (the HUD's key K): it keeps the
// checkpoint "keep.chk" by the script reference's recipe and says whose game it kept. Bob
// plays, then Tester again: at that change the script runs in Tester's game, where
// GetConfigPlayer() already names Tester, so the checkpoint is Tester's file, which holds the
// room's visit.
TEST_F(GameReplacementRules, SceneLoadScriptsOfAChangeSeeTheNewPlayersName) {
    StageRoom("none", "");
    Stage("data/locations/misc/2logo/scene_load_scripts.xml",
          "<SceneLoadScripts><SceneLoadScript name=\"keep\" uid=\"5c1a0000-0000-0000-0000-000000000001\" active=\"no\" "
          "script=\"KeepCheckpoint('keep.chk')\"/></SceneLoadScripts>");
    WritePack();
    WriteScript("pystartup", kKeepsCheckpoints);
    WriteKeys("            ve.ActivateSceneLoadScript('misc', 'keep')\n");
    ASSERT_TRUE(StartGame());
    ASSERT_TRUE(PressKeyUntilLogged(XK_k, {false, "checkpoint kept for Tester"}));
    ASSERT_TRUE(PressKeyUntilLogged(XK_b, {false, "CHANGE_PLAYER for Bob"}));
    ASSERT_TRUE(PressKeyUntilLogged(XK_t, {false, "CHANGE_PLAYER for Tester"}));
    EXPECT_EQ(Lines("checkpoint kept for Tester"), 2u);
    EXPECT_EQ(Lines("checkpoint kept for Bob"), 0u);
    QuitGame();
    EXPECT_EQ(ValueInFile("keep.chk", "played"), "Tester");
}

}  // namespace
