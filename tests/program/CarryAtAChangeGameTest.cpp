// A carry that goes on when the player changes ends in the old player's game, as a cancel ends
// it there, played with real X input on small games of the test's own: a widget that a
// drag-and-drop rule carries in a plain scene goes back to its place with its bad-drop text
// and the scene's "CANCEL_DRAG" run for the old player, and the next press drops nothing in
// the new player's game; a minigame's own carry runs its "CANCEL_DRAG" for the old player and
// the minigame comes again for the new one, who inherits nothing of the move; a bad drop whose
// text changes the player runs its scene's cancel handler in the old game, never in the new; a
// drop text that changes the player leaves the widget dropped, no bad drop, while one that
// calls ve.CancelDrag() sends it back as a bad drop, the drop still counting; a minigame's last
// piece, whose drop text completes the minigame, stays dropped as the minigame is left; a lid
// without a drag-drop quest that its drop text sends back and makes clickable again is picked
// up again; the end of a carry that the walk out of a completed minigame runs asks in vain for
// another game, while the quest's end script may ask for one, and the walk goes with the visit.

#include "SmallGameSupport.h"
#include "support/RowName.h"

#include <X11/keysym.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace VE;
using namespace VE::Test;

namespace {

// The first scene "misc/2logo": the room (a plain scene) or the minigame.
const std::string kScene = "5c000000-0000-0000-0000-000000000001";
// The room's drag-drop quest, which the lid dropped on the target completes.
const std::string kOpenLid = "0e000000-0000-0000-0000-000000000001";
// The owner of the tutorial box's text.
const std::string kTip = "0d000000-0000-0000-0000-000000000001";
// The hall, whose link leads into "misc/2logo", and the way back out of a completed minigame.
const std::string kHall = "5c000000-0000-0000-0000-000000000002";

bool Blue(const TPixel& p) { return p.blue > 200 && p.red < 60 && p.green < 60; }
// The carried widget, the room's lid or the minigame's piece, where it lies: (100, 100) to
// (180, 180).
const TPlace kAtHome{140, 140, Blue, "the blue carried widget in its place"};
// The room's drop target, (600, 200) to (720, 320); in the minigame, where its script puts
// the piece down as a move.
constexpr int kTargetX = 660, kTargetY = 260;
// Where the carried widget is taken, away from the rest.
constexpr int kAwayX = 450, kAwayY = 450;

class CarryGame : public SmallGameTest {
protected:
    // The room, a plain scene (or a scene of the kind given): the blue lid, which a
    // drag-and-drop rule carries onto the target; its drop keeps a flag in the saved game and
    // completes the quest "open_lid". The pick-up runs `taken`, the bad drop `badDrop` and the
    // drop `dropped` after saying so (method bodies). Each handler says in whose game it runs,
    // and each move of the pointer where the lid is.
    void StageRoom(const std::string& taken, const std::string& badDrop, const std::string& dropped = "",
                   const std::string& kind = "none") const {
        StageScene(kind, "lid", "cli=\"true\" ");
        Stage("data/locations/misc/2logo/info_dragdrop.xml",
              "<Scene><DragDrop draguid=\"" + Uid(1) + "\" dropuid=\"" + Uid(2) +
                  "\" s_drag=\"self.Taken()\" s_drop=\"self.Dropped()\" s_baddrop=\"self.BadDrop()\"/></Scene>");
        Stage("data/locations/mill/quests/open_lid.xml", "<Quest uid=\"" + kOpenLid + "\" id=\"open_lid\" scene=\"" +
                                                              kScene + "\" obj=\"dragdrop\" objparam=\"" + Uid(1) +
                                                              "\"><StartAfter/><FinishAfter/></Quest>");
        WriteScript("MISC_2LOGO", "import scenery\n" +
                                      Module("MISC_2LOGO", kSaysWhenItTakesInput + SaysWhereAfterMoves("lid", "") +
                                                           "    def LMOUSE_DOWN(self, position):\n"
                                                           "        print('press in the game of ' + ve.GetConfigPlayer())\n"
                                                           "    def Taken(self):\n"
                                                           "        print('lid taken')\n" + taken +
                                                           "    def Dropped(self):\n"
                                                           "        ve.GetScene(self.layer).SetFlag('lid_on_target', True)\n"
                                                           "        print('dropped in the game of ' + ve.GetConfigPlayer())\n" +
                                                           dropped +
                                                           "    def BadDrop(self):\n"
                                                           "        print('bad drop in the game of ' + ve.GetConfigPlayer())\n" +
                                                           badDrop + kCancelSays + kChangesToBob));
    }
    // The minigame: its script carries the blue piece itself. A press on the piece declares
    // the carry, the piece follows the pointer, and the next press judges it: on the target it
    // writes the move into the saved game, elsewhere the piece goes back. Each visit says whose
    // it is, each press whose visit it is and whether the carry stands, and each move of the
    // pointer where the piece is. The pick-up runs `taken` and the cancel handler `cancelled`
    // after their own lines (method bodies).
    void StageMinigame(const std::string& taken = "", const std::string& cancelled = "") const {
        StageScene("mg", "piece", "");
        WriteScript("MISC_2LOGO",
                    "import scenery\n"
                    "import ve\n"
                    "class MISC_2LOGO:\n"
                    "    def __init__(self, layer):\n"
                    "        self.layer = layer\n"
                    "        self.owner = ve.GetConfigPlayer()\n" +
                        SaysWhenItTakesInput("'takes input of ' + self.owner") +
                        "    def Piece(self):\n"
                        "        return scenery.QueryWidget(self.layer, 'piece')\n"
                        "    def LMOUSE_DOWN(self, position):\n"
                        "        carrying = ve.GetExternalDragActive()\n"
                        "        print('press in the visit of %s, carry: %s' % (self.owner, carrying))\n"
                        "        if carrying:\n"
                        "            ve.SetExternalDragActive(False)\n"
                        "            if 600 <= position.x < 720 and 200 <= position.y < 320:\n"
                        "                scene = ve.GetScene(self.layer)\n"
                        "                scene.SetString('move', 'piece onto the target by ' + self.owner)\n"
                        "                scene.SetFlag('piece_placed', True)\n"
                        "                print('move written')\n"
                        "            else:\n"
                        "                self.Piece().SetPositionXY(100, 100)\n"
                        "            return True\n"
                        "        if 100 <= position.x < 180 and 100 <= position.y < 180:\n"
                        "            ve.SetExternalDragActive(True)\n"
                        "            print('piece taken')\n" +
                        taken +
                        "            return True\n"
                        "        return False\n" +
                        SaysWhereAfterMoves("piece", "        if ve.GetExternalDragActive():\n"
                                                     "            self.Piece().SetPositionXY(position.x - 40, position.y - 40)\n") +
                        kCancelSays + "        self.Piece().SetPositionXY(100, 100)\n" + cancelled + kChangesToBob);
    }
    // The rest of the game, started as Tester's: the HUD, which says at each change of player
    // whether a carry still counts, and the tutorial box, which says when it takes input. The
    // module named makes Bob the player at the key B.
    ::testing::AssertionResult StartGame(const std::string& changesByKey = "") {
        const auto keys = [&](const std::string& module) { return module == changesByKey ? kChangesPlayerByKey : ""; };
        WriteScript("UI_INV", Module("UI_INV", "    def CHANGE_PLAYER(self):\n"
                                               "        print('carry at the change: %s' % ve.IsDragDropActive())\n" +
                                                   keys("UI_INV")));
        Stage("data/locations/ui/inv/scene.xml", "<Scene uid=\"5c000000-0000-0000-0000-0000000000a1\" scenetype=\"interface\"/>");
        Stage("data/locations/ui/tutorial_msg_box/scene.xml",
              "<Scene uid=\"5c000000-0000-0000-0000-0000000000a3\" scenetype=\"tutorial\" _title=\"Tutorial box\"/>");
        WriteScript("UI_TUTORIAL_MSG_BOX",
                    Module("UI_TUTORIAL_MSG_BOX", SaysWhenItTakesInput("'tutorial box takes input'") +
                                                      keys("UI_TUTORIAL_MSG_BOX")));
        Stage("data/locations/misc/strings/strings.xml",
              "<Strings><String uid=\"" + kTip + "\" type=\"TUTORIAL\" en=\"Carry the lid\" uitype=\"none\"/></Strings>");
        Stage("data/locations/ui/cursor/scene.xml", "<Scene uid=\"5c000000-0000-0000-0000-0000000000a2\" scenetype=\"cursor\"/>");
        for (const char* scene : {"ui/inv", "ui/tutorial_msg_box", "ui/cursor"})
            Stage(std::string("data/locations/") + scene + "/widgets.xml", "<Scene/>");
        Stage("data/locations/misc/navigation.xml", "<StorylineGraph><Edges>" + m_links + "</Edges></StorylineGraph>");
        WritePack();
        WriteScript("__init__", "");
        WriteScript("pystartup", "from ve import *\n");
        WriteScript("UI_CURSOR", Module("UI_CURSOR", ""));
        // A window of the picture's own size (window points are game points); Tester plays.
        home.Write("VisualEngine/lnfw3/lnfw3.ini",
                   "<Config conf_version=\"9\" fullscreen=\"false\" widescreen=\"false\" customcursor=\"false\" "
                   "last_player=\"Tester\" />\n");
        if (!CSavedGame("Tester", EDifficulty::NORMAL).Save(home.File("VisualEngine/lnfw3/Tester.save")))
            return ::testing::AssertionFailure() << "Tester's game was not saved";
        Start();
        if (!FindWindow()) return ::testing::AssertionFailure() << "the program's window never showed";
        return ::testing::AssertionSuccess();
    }

    // "misc/2logo" is a minigame played from the hall, the start of its link: its "mg" quest
    // "play", completed, leads back there, and its end script says in whose game it runs, then
    // runs `end` (statements after a ";").
    void StageTheWayOutOfTheMinigame(const std::string& end = "") {
        Stage("data/locations/misc/hall/scene.xml", "<Scene uid=\"" + kHall + "\" scenetype=\"none\"/>");
        Stage("data/locations/misc/hall/widgets.xml", "<Scene/>");
        WriteScript("MISC_HALL", Module("MISC_HALL", ""));
        Stage("data/locations/mill/quests/play.xml", "<Quest uid=\"0e000000-0000-0000-0000-000000000002\" id=\"play\" "
                                                     "scene=\"" + kScene + "\" obj=\"mg\" objparam=\"" + kScene +
                                                         "\" s_end=\"print('play ends in the game of ' + "
                                                         "GetConfigPlayer())" + end +
                                                         "\"><StartAfter/><FinishAfter/></Quest>");
        m_links = "<Edge startuid=\"" + kHall + "\" enduid=\"" + kScene + "\"/>";
    }

    // The room has faded in with the window active, and its quest waits for the drop.
    ::testing::AssertionResult RoomReady() const {
        if (!WaitFor([&] { return Logged({false, "takes input"}) && WindowActive(); }, kClickTime))
            return ::testing::AssertionFailure() << "the room never took input";
        if (!WaitFor([&] { return QuestLogged("Quest start: open_lid"); }, kClickTime))
            return ::testing::AssertionFailure() << "the quest open_lid never started";
        return ::testing::AssertionSuccess();
    }
    // The pointer moved away; the carried widget shows there.
    ::testing::AssertionResult Follows() const {
        MovePointer(kAwayX, kAwayY);
        if (WaitFor([&] { return AnyPixelIn(kAwayX - 10, kAwayY - 10, 20, 20, Blue); }, kClickTime))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the carried widget does not follow the pointer";
    }
    // Back in its place: the scene, told of a move of the pointer, finds it there, and there
    // it shows.
    ::testing::AssertionResult BackHome() const {
        if (const ::testing::AssertionResult told = FoundAt("100, 100"); !told) return told;
        return WaitUntilShown(kAtHome);
    }
    // The pointer moved away, the scene finds the carried widget at the place ("x, y").
    ::testing::AssertionResult FoundAt(const std::string& place) const {
        const size_t mark = AppLog().size();
        MovePointer(kAwayX, kAwayY);
        std::string where;
        const auto told = [&] {
            const std::vector<LogEntry> log = AppLog();
            const auto line = std::find_if(log.begin() + std::ptrdiff_t(std::min(mark, log.size())), log.end(),
                                           [](const LogEntry& entry) { return entry.text.rfind("carried widget at ", 0) == 0; });
            if (line != log.end()) where = line->text;
            return line != log.end();
        };
        if (!WaitFor(told, kClickTime)) return ::testing::AssertionFailure() << "the scene never heard the pointer move";
        if (where != "carried widget at " + place)
            return ::testing::AssertionFailure() << "the pointer moved away, and the " << where;
        return ::testing::AssertionSuccess();
    }
    // A press on the target, once the scene has heard it in that player's game (or visit).
    ::testing::AssertionResult PressOnTheTarget(const std::string& heard) const {
        MovePointer(kTargetX, kTargetY);
        Click(kTargetX, kTargetY);
        if (WaitFor([&] { return Logged({false, heard}); }, kClickTime)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the press on the target never logged " << heard;
    }
    // From the room's start: the lid picked up, carried, and pressed onto the target, where
    // its drop text runs in Tester's game.
    ::testing::AssertionResult DropTheLidOnTheTarget() {
        if (const ::testing::AssertionResult started = StartGame(); !started) return started;
        if (const ::testing::AssertionResult ready = RoomReady(); !ready) return ready;
        if (const ::testing::AssertionResult taken = ClickUntilLogged(kAtHome.x, kAtHome.y, {false, "lid taken"});
            !taken)
            return taken;
        if (const ::testing::AssertionResult follows = Follows(); !follows) return follows;
        return PressOnTheTarget("dropped in the game of Tester");
    }
    // Whether the player's save file holds the lid's drop: its flag and the quest completed.
    void ExpectTheDropIn(const std::string& player, bool counted) const {
        const std::unique_ptr<CSavedGame> game = SavedGameOf(player);
        ASSERT_TRUE(game) << player;
        EXPECT_EQ(game->GetFlag(m_scene, "lid_on_target"), counted) << player;
        EXPECT_EQ(game->questState.IsQuestCompleted(StringToGuid<GUID_QUEST>(kOpenLid)), counted) << player;
    }
    // Once Bob plays: the carried widget is back, the next press on the target is heard as
    // `heard`, and the program ends cleanly; no carry counted at the change, and no cancel
    // handler ran in Bob's game.
    void ExpectBackAndQuit(const std::string& heard) {
        EXPECT_TRUE(BackHome());
        EXPECT_TRUE(PressOnTheTarget(heard));
        QuitGame();
        EXPECT_EQ(Lines("carry at the change: False"), 1u);
        EXPECT_EQ(Lines("cancel in the game of Bob"), 0u);
    }
    // The same in the room, where the lid's bad drop and the room's "CANCEL_DRAG" ran once
    // each, in Tester's game.
    void ExpectTheLidBackAndTheBadDropTestersAlone() {
        ExpectBackAndQuit("press in the game of Bob");
        EXPECT_EQ(Lines("bad drop in the game of Tester"), 1u);
        EXPECT_EQ(Lines("bad drop in the game of Bob"), 0u);
        EXPECT_EQ(Lines("cancel in the game of Tester"), 1u);
    }

    const GuidT<GUID_SCENE> m_scene = StringToGuid<GUID_SCENE>(kScene);
    // The edges of the location's navigation.
    std::string m_links;

private:
    // A scene's "MOUSE_MOVE": `moves` (a method body), then where the widget is.
    static std::string SaysWhereAfterMoves(const std::string& widget, const std::string& moves) {
        return "    def MOUSE_MOVE(self, position):\n" + moves +
               "        at = scenery.QueryWidget(self.layer, '" + widget + "').GetPosition()\n"
               "        print('carried widget at %d, %d' % (at.x, at.y))\n";
    }
    // "misc/2logo" of the kind: the blue widget carried (of the id, with the given attributes)
    // and the room's target.
    void StageScene(const std::string& kind, const std::string& id, const std::string& carried) const {
        const std::string scene = "data/locations/misc/2logo/";
        Stage(scene + "scene.xml", "<Scene uid=\"" + kScene + "\" scenetype=\"" + kind + "\"/>");
        Stage(scene + "widgets.xml",
              "<Scene>" + Widget(1, id, 100, 100, 80, 80,
                                 carried + "rgba=\"255;255;255;255\" img=\"" + kBluePicture + "\"") +
                  Widget(2, "target", 600, 200, 120, 120, "cli=\"true\"") + "</Scene>");
        Stage(scene + "tex/textures.xml",
              "<Scene><Texture uid=\"" + kBluePicture + "\" file=\"blue\" rawsz=\"80;80\" format=\"dxt1\"/></Scene>");
        StagePicture(scene + "tex/blue.png", irr::video::SColor(255, 0, 0, 255), 80, 80);
    }

    inline static const std::string kCancelSays = "    def CANCEL_DRAG(self, position):\n"
                                                  "        print('cancel in the game of ' + ve.GetConfigPlayer())\n";
    inline static const std::string kChangesToBob = "    def ChangeToBob(self):\n"
                                                    "        if ve.GetConfigPlayer() == 'Tester':\n"
                                                    "            ve.ChangePlayer('Bob', ve.DIFFICULTY.NORMAL)\n"
                                                    "            print('player Bob')\n";
};

// Where the change of player comes from while Tester carries the lid.
struct TChangeRow {
    const char* name;
    std::string taken;  // what the rule's pick-up text does besides saying so
    const char* changesByKey;  // the module whose key B changes the player; none: the pick-up does
    const char* keyFrom;  // logged once that key can change the player
};

class CarryAtAChangeOfPlayer : public CarryGame, public ::testing::WithParamInterface<TChangeRow> {};

// How the lid's bad drop comes.
struct TBadDropRow {
    const char* name;
    bool right;  // a right press cancels the carry, else a left press off the target drops it
};

class BadDropThatChangesThePlayer : public CarryGame, public ::testing::WithParamInterface<TBadDropRow> {};

}  // namespace

// The drop counts for the player who carries the lid: the quest completes and Tester's game
// keeps the flag of the drop.
TEST_F(CarryGame, TheLidDroppedOnTheTargetCountsForItsPlayer) {
    StageRoom("", "");
    ASSERT_TRUE(DropTheLidOnTheTarget());
    EXPECT_TRUE(WaitFor([&] { return QuestLogged("Quest completed: open_lid"); }, kClickTime));
    QuitGame();
    ExpectTheDropIn("Tester", true);
}

// The lid's drop text calls ve.CancelDrag(): once the text is over the lid goes back to its
// place as after a bad drop, its bad-drop text and the room's "CANCEL_DRAG" running once each,
// and the drop still counts: the quest completes and Tester's game keeps the drop's flag.
TEST_F(CarryGame, ACancelFromTheDropTextSendsTheLidBackAndTheDropStillCounts) {
    StageRoom("", "", "        ve.CancelDrag()\n");
    ASSERT_TRUE(DropTheLidOnTheTarget());
    EXPECT_TRUE(WaitFor([&] { return QuestLogged("Quest completed: open_lid"); }, kClickTime));
    EXPECT_TRUE(BackHome());
    QuitGame();
    EXPECT_EQ(Lines("bad drop in the game of Tester"), 1u);
    EXPECT_EQ(Lines("cancel in the game of Tester"), 1u);
    ExpectTheDropIn("Tester", true);
}

// A wrong target the player may try again, as the author's reference shows it: the lid's quest
// is no drag-drop quest, and its drop text cancels the carry and makes the lid clickable again.
// Back in its place, the lid is picked up again.
TEST_F(CarryGame, AWrongTargetWhoseDropTextCancelsCanBeTriedAgain) {
    StageRoom("", "", "        ve.CancelDrag()\n        scenery.QueryWidget(self.layer, 'lid').SetClickable(True)\n");
    Stage("data/locations/mill/quests/open_lid.xml",
          "<Quest uid=\"" + kOpenLid + "\" id=\"open_lid\" scene=\"" + kScene +
              "\" obj=\"script\" objparam=\"lid_set\"><StartAfter/><FinishAfter/></Quest>");
    ASSERT_TRUE(DropTheLidOnTheTarget());
    EXPECT_TRUE(BackHome());
    EXPECT_TRUE(ClickUntilLogged(kAtHome.x, kAtHome.y, {false, "lid taken"}));
    EXPECT_TRUE(Follows());
    QuitGame();
    EXPECT_EQ(Lines("bad drop in the game of Tester"), 1u);
    EXPECT_FALSE(QuestLogged("Quest completed: open_lid"));
}

// The lid is a minigame's last piece: its drop text completes the minigame, whose quest leads
// back into the hall. That walk out ends every carry, the engine's own cancel, which leaves the
// drop being made as it is: the lid goes nowhere, neither its bad-drop text nor the minigame's
// "CANCEL_DRAG" runs, and the drop counts.
TEST_F(CarryGame, ADropTextThatCompletesTheMinigameLeavesTheLastPieceDropped) {
    StageRoom("", "", "        ve.EventSceneCompleted('" + kScene + "')\n", "mg");
    StageTheWayOutOfTheMinigame();
    ASSERT_TRUE(DropTheLidOnTheTarget());
    EXPECT_TRUE(LoggedSoon("Change scene misc/2logo -> misc/hall"));
    EXPECT_TRUE(QuestLogged("Quest completed: play"));
    QuitGame();
    EXPECT_EQ(Lines("bad drop in the game of Tester"), 0u);
    EXPECT_EQ(Lines("cancel in the game of Tester"), 0u);
    ExpectTheDropIn("Tester", true);
}

// The lid's drop text makes Bob the player: the change ends no carry there, the drop being
// made is no bad drop (neither the bad-drop text nor the room's "CANCEL_DRAG" runs, in either
// game), the lid stays on the target, and the drop counts in neither game.
TEST_F(CarryGame, ADropTextThatChangesThePlayerLeavesTheLidDropped) {
    StageRoom("", "", "        self.ChangeToBob()\n");
    ASSERT_TRUE(DropTheLidOnTheTarget());
    ASSERT_TRUE(LoggedSoon("player Bob"));
    // The room stays for Bob, the lid where the drop put it, in the target's place.
    EXPECT_TRUE(FoundAt("600, 200"));
    QuitGame();
    EXPECT_EQ(Lines("carry at the change: False"), 1u);
    for (const char* player : {"Tester", "Bob"}) {
        EXPECT_EQ(Lines(std::string("bad drop in the game of ") + player), 0u);
        EXPECT_EQ(Lines(std::string("cancel in the game of ") + player), 0u);
    }
    EXPECT_FALSE(QuestLogged("Quest completed: open_lid"));
    ExpectTheDropIn("Bob", false);
}

// The lid carried in the room when Bob becomes the player: the carry ends in Tester's game,
// the lid back in its place, and the next press on the target, in Bob's game, is no drop.
TEST_P(CarryAtAChangeOfPlayer, EndsInTheOldGameAndTheNextPressDropsNothing) {
    const TChangeRow& row = GetParam();
    StageRoom(row.taken, "");
    ASSERT_TRUE(StartGame(row.changesByKey ? row.changesByKey : ""));
    ASSERT_TRUE(RoomReady());
    ASSERT_TRUE(ClickUntilLogged(kAtHome.x, kAtHome.y, {false, "lid taken"}));
    if (row.changesByKey) {
        ASSERT_TRUE(LoggedSoon(row.keyFrom));
        ASSERT_TRUE(Follows());
        ASSERT_TRUE(PressKeyUntilLogged(XK_b, {false, "player Bob"}));
    } else {
        ASSERT_TRUE(LoggedSoon("player Bob"));
    }
    ExpectTheLidBackAndTheBadDropTestersAlone();
    EXPECT_EQ(Lines("dropped in the game of Bob"), 0u);
    EXPECT_FALSE(QuestLogged("Quest completed: open_lid"));
    const std::unique_ptr<CSavedGame> bob = SavedGameOf("Bob");
    ASSERT_TRUE(bob);
    EXPECT_FALSE(bob->GetFlag(m_scene, "lid_on_target"));
    EXPECT_FALSE(bob->questState.IsQuestCompleted(StringToGuid<GUID_QUEST>(kOpenLid)));
}

INSTANTIATE_TEST_SUITE_P(
    From, CarryAtAChangeOfPlayer,
    ::testing::Values(TChangeRow{"HudKey", "", "UI_INV", "lid taken"},
                      TChangeRow{"PickUpText", "        self.ChangeToBob()\n", nullptr, nullptr},
                      // The box that the pick-up opens takes the key.
                      TChangeRow{"TutorialBoxKey", "        ve.ShowTutMsgByGuid('" + kTip + "')\n",
                                 "UI_TUTORIAL_MSG_BOX", "tutorial box takes input"}),
    RowName());

// The piece in hand in the minigame when a key of the HUD makes Bob the player: the
// minigame's "CANCEL_DRAG" runs in Tester's game, the minigame comes again for Bob without
// the carry, and Bob's next press on the target writes no move of Tester's into Bob's game.
TEST_F(CarryGame, AMinigamesOwnCarryEndsInTheOldGameAndTheMinigameComesAgainForTheNewPlayer) {
    StageMinigame();
    ASSERT_TRUE(StartGame("UI_INV"));
    ASSERT_TRUE(WaitFor([&] { return Logged({false, "takes input of Tester"}) && WindowActive(); }, kClickTime));
    ASSERT_TRUE(ClickUntilLogged(kAtHome.x, kAtHome.y, {false, "piece taken"}));
    ASSERT_TRUE(Follows());
    ASSERT_TRUE(PressKeyUntilLogged(XK_b, {false, "player Bob"}));
    ASSERT_TRUE(WaitFor([&] { return Logged({false, "takes input of Bob"}) && WindowActive(); }, kClickTime))
        << "the minigame never came again for Bob";
    ExpectBackAndQuit("press in the visit of Bob, carry: False");
    EXPECT_EQ(Lines("cancel in the game of Tester"), 1u);
    EXPECT_EQ(Lines("move written"), 0u);
    for (const char* player : {"Tester", "Bob"}) {
        const std::unique_ptr<CSavedGame> game = SavedGameOf(player);
        ASSERT_TRUE(game) << player;
        EXPECT_EQ(game->GetString(m_scene, "move"), "") << player;
        EXPECT_FALSE(game->GetFlag(m_scene, "piece_placed")) << player;
    }
}

// The lid's bad drop, whose text makes Bob the player: the bad drop runs once, the scene's
// "CANCEL_DRAG" once, in Tester's game, as the change ends the carry, never in Bob's; the lid
// is back, and the program ends cleanly.
TEST_P(BadDropThatChangesThePlayer, RunsItsCancelHandlerInTheOldGameOnly) {
    StageRoom("", "        self.ChangeToBob()\n");
    ASSERT_TRUE(StartGame());
    ASSERT_TRUE(RoomReady());
    ASSERT_TRUE(ClickUntilLogged(kAtHome.x, kAtHome.y, {false, "lid taken"}));
    ASSERT_TRUE(Follows());
    if (GetParam().right)
        RightClick(kAwayX, kAwayY);
    else
        Click(kAwayX, kAwayY);
    ASSERT_TRUE(LoggedSoon("player Bob"));
    ExpectTheLidBackAndTheBadDropTestersAlone();
}

INSTANTIATE_TEST_SUITE_P(Rows, BadDropThatChangesThePlayer,
                         ::testing::Values(TBadDropRow{"LeftPressOffTheTarget", false}, TBadDropRow{"RightPress", true}),
                         RowName());

namespace {

// The minigame completes while a carry goes on: a delayed call of its pick-up reports it
// completed. Its "mg" quest "play" then leads back to the hall, and that walk first ends the
// carry, whose script asks for another game: the minigame's CANCEL_DRAG for the piece it carries
// itself, or the bad-drop text of the blue lid that a drag-and-drop rule carries; Bob is made
// the player, or the checkpoint "chapter2.save" loaded. The walk is Tester's: the call is
// refused with an error entry that says so, the hall comes in Tester's game, the quest's end
// script runs there, and Tester's file holds the quest completed and the hall as its last
// scene; no change of player ran, Bob has no file and the configuration names Tester.
struct TWalkOutRow {
    const char* name;
    bool lid;  // the lid a rule carries, else the minigame's own piece
    bool checkpoint;  // the checkpoint loaded, else Bob made the player
};

class ReplacementAsTheWalkOutEndsTheCarry : public CarryGame, public ::testing::WithParamInterface<TWalkOutRow> {};

}  // namespace

TEST_P(ReplacementAsTheWalkOutEndsTheCarry, IsRefusedAndTheWalkGoesOnInTheOldGame) {
    const TWalkOutRow& row = GetParam();
    const std::string completes =
        "        ve.GetScene(self.layer).CallLater(300, lambda: ve.EventSceneCompleted('" + kScene + "'))\n";
    const std::string call = row.checkpoint ? "        print('checkpoint answered %s' % ve.LoadCheckpoint('chapter2.save'))\n"
                                            : "        self.ChangeToBob()\n";
    if (row.lid)
        StageRoom(completes, call, "", "mg");
    else
        StageMinigame("    " + completes, call);
    StageTheWayOutOfTheMinigame();
    ASSERT_TRUE(StartGame());
    ASSERT_TRUE(CSavedGame("chapter2", EDifficulty::NORMAL).Save(home.File("VisualEngine/lnfw3/chapter2.save")));
    ASSERT_TRUE(WaitFor([&] { return Logged({false, "takes input"}) || Logged({false, "takes input of Tester"}); },
                        kClickTime));
    ASSERT_TRUE(ClickUntilLogged(kAtHome.x, kAtHome.y, {false, row.lid ? "lid taken" : "piece taken"}));
    const std::string refused = row.checkpoint ? "LoadCheckpoint(\"chapter2.save\")" : "ChangePlayer(\"Bob\")";
    EXPECT_TRUE(LoggedErrorSoon(refused + " refused: called while the carries end for the walk out of the completed "
                                          "scene misc/2logo: the walk belongs to the current game"));
    EXPECT_TRUE(LoggedSoon("Change scene misc/2logo -> misc/hall"));
    EXPECT_TRUE(LoggedSoon("play ends in the game of Tester"));
    QuitGame();
    EXPECT_EQ(Lines(row.lid ? "bad drop in the game of Tester" : "cancel in the game of Tester"), 1u);
    EXPECT_EQ(Lines("checkpoint answered False"), row.checkpoint ? 1u : 0u);
    EXPECT_EQ(Lines("play ends in the game of Bob"), 0u);
    EXPECT_EQ(Lines("carry at the change: False") + Lines("carry at the change: True"), 0u);
    EXPECT_FALSE(HasSaveFile("Bob"));
    EXPECT_EQ(ConfigPlayer(), "Tester");
    const std::unique_ptr<CSavedGame> tester = SavedGameOf("Tester");
    ASSERT_TRUE(tester);
    EXPECT_TRUE(tester->questState.IsQuestCompleted(StringToGuid<GUID_QUEST>("0e000000-0000-0000-0000-000000000002")));
    EXPECT_EQ(tester->GetLastScene(), "misc/hall");
}

INSTANTIATE_TEST_SUITE_P(Carries, ReplacementAsTheWalkOutEndsTheCarry,
                         ::testing::Values(TWalkOutRow{"MinigamesOwnCarryToAnotherPlayer", false, false},
                                           TWalkOutRow{"MinigamesOwnCarryToACheckpoint", false, true},
                                           TWalkOutRow{"CarriedWidgetsBadDropToAnotherPlayer", true, false}),
                         RowName());

// The same walk out of the completed minigame, the piece in hand, but the "mg" quest's end
// script makes Bob the player: it runs once the walk has been asked for, so the change is made
// and the walk goes with Tester's visit. The hall never comes; the minigame comes again, for
// Bob. Tester's file holds the quest completed, Bob's does not.
TEST_F(CarryGame, AChangeFromTheEndScriptOfTheWalkOutIsMadeAndTheWalkGoesWithTheVisit) {
    StageMinigame("            ve.GetScene(self.layer).CallLater(300, lambda: ve.EventSceneCompleted('" + kScene +
                  "'))\n");
    StageTheWayOutOfTheMinigame("; ChangePlayer('Bob', DIFFICULTY.NORMAL)");
    ASSERT_TRUE(StartGame());
    ASSERT_TRUE(WaitFor([&] { return Logged({false, "takes input of Tester"}) && WindowActive(); }, kClickTime));
    ASSERT_TRUE(ClickUntilLogged(kAtHome.x, kAtHome.y, {false, "piece taken"}));
    EXPECT_TRUE(LoggedSoon("play ends in the game of Tester"));
    EXPECT_TRUE(LoggedSoon("Change scene misc/hall dropped"));
    EXPECT_TRUE(WaitFor([&] { return Logged({false, "takes input of Bob"}) && WindowActive(); }, kClickTime))
        << "the minigame never came again for Bob";
    QuitGame();
    EXPECT_EQ(Lines("cancel in the game of Tester"), 1u);
    EXPECT_EQ(Lines("carry at the change: False"), 1u);
    EXPECT_EQ(Lines("Change scene misc/2logo -> misc/hall"), 0u);
    const GuidT<GUID_QUEST> play = StringToGuid<GUID_QUEST>("0e000000-0000-0000-0000-000000000002");
    const std::unique_ptr<CSavedGame> tester = SavedGameOf("Tester");
    const std::unique_ptr<CSavedGame> bob = SavedGameOf("Bob");
    ASSERT_TRUE(tester);
    ASSERT_TRUE(bob);
    EXPECT_TRUE(tester->questState.IsQuestCompleted(play));
    EXPECT_FALSE(bob->questState.IsQuestCompleted(play));
}
