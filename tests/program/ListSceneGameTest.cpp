// A small list scene of the test's own, played with real X input: a widget carried onto its
// target completes its drag-drop quest, whose award leads out of the scene, and stays a good
// drop; close-ups close once each and top down, and the scene below takes clicks again; a skip
// (pressed twice) reports the scene completed once and strikes what it found off the list; the
// completion is reported once a visit, and a room that continues another scene on a widget they
// share completes by hand; two players who take turns over the loaded room each keep their own
// finds, and a box waiting on one of them goes with that player's visit.

#include "SmallGameSupport.h"
#include "support/RowName.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

using namespace VE;
using namespace VE::Test;

namespace {

// The list scene (the first scene, "misc/2logo"), the hall its links come from, and two
// close-ups: the cabinet, opened from the room, and the drawer, opened from the cabinet.
const std::string kRoom = "5c000000-0000-0000-0000-000000000001";
const std::string kHall = "5c000000-0000-0000-0000-000000000002";
const std::string kCabinet = "5c000000-0000-0000-0000-000000000003";
const std::string kDrawer = "5c000000-0000-0000-0000-000000000004";
const std::string kRedPicture = "7e000000-0000-0000-0000-000000000001";
// The room's completion in the quest log (the cabinet's would read the same: it is never
// reported here).
const std::string kRoomCompleted = "Scene/Minigame completed: Scene=5c00";

// The list's strike lines (150 x 6, red) under its entries at x 100, 300 and 500: a place that
// shows the n-th entry struck.
TPlace StrikeLine(int n) {
    return {175 + 200 * (n - 1), 714, [](const TPixel& p) { return p.red > 200 && p.green < 60 && p.blue < 60; },
            "a struck list entry"};
}

class ListSceneGame : public SmallGameTest {
protected:
    void SetUp() override {
        SmallGameTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        StageRoom();
        StageCloseUps();
        StageHud();
        Stage("data/locations/misc/hall/scene.xml", "<Scene uid=\"" + kHall + "\" scenetype=\"none\"/>");
        for (const char* scene : {"misc/hall", "ui/cursor"})
            Stage(std::string("data/locations/") + scene + "/widgets.xml", "<Scene/>");
        Stage("data/locations/misc/navigation.xml", "<StorylineGraph><Edges><Edge startuid=\"" + kHall + "\" enduid=\"" +
                                                        kRoom + "\"/></Edges></StorylineGraph>");
        Stage("data/locations/ui/cursor/scene.xml", "<Scene uid=\"5c000000-0000-0000-0000-0000000000a2\" scenetype=\"cursor\"/>");
        WritePack();
        WriteScript("__init__", "");
        WriteScript("pystartup", "from ve import *\n");
        for (const char* module : {"UI_CURSOR", "MISC_HALL"}) WriteScript(module, Module(module, ""));
        // A window of the picture's own size (window points are game points) for a player of
        // a NORMAL game, whose wrong presses are not punished.
        home.Write("VisualEngine/lnfw3/lnfw3.ini",
                   "<Config conf_version=\"9\" fullscreen=\"false\" widescreen=\"false\" customcursor=\"false\" "
                   "last_player=\"Tester\" />\n");
        ASSERT_TRUE(CSavedGame("Tester", EDifficulty::NORMAL).Save(home.File("VisualEngine/lnfw3/Tester.save")));
    }

    // The room, a list scene: an apple, a pear and a plum to find; a key that a drag-drop rule
    // carries onto a lock, which completes a quest whose award leads back to the hall; the
    // cabinet, which opens close up, and a bell. Its script says when its fade-in is over
    // (input waits for it) and what its skip and the drags do.
    void StageRoom() const {
        const std::string room = "data/locations/misc/2logo/";
        Stage(room + "scene.xml", "<Scene uid=\"" + kRoom + "\" scenetype=\"ho\" skip=\"true\"/>");
        Stage(room + "widgets.xml",
              "<Scene>" + Widget(11, "apple", 100, 100, 80, 80) + Widget(12, "pear", 250, 100, 80, 80) +
                  Widget(13, "plum", 400, 100, 80, 80) + Widget(21, "key", 100, 300, 60, 60, "cli=\"true\"") +
                  Widget(22, "lock", 600, 280, 120, 120, "cli=\"true\"") +
                  Widget(31, "cabinet", 100, 520, 80, 80, Clickable("OpenCabinet")) +
                  Widget(32, "bell", 300, 520, 80, 80, Clickable("Ring")) + "</Scene>");
        std::string objects;
        for (const auto& [n, name] : std::vector<std::pair<int, std::string>>{{11, "apple"}, {12, "pear"}, {13, "plum"}})
            objects += "<Object uid=\"0b000000-0000-0000-0000-0000000000" + std::to_string(n) + "\" w_uid=\"" + Uid(n) +
                       "\" _name=\"" + name + "\" accessible=\"True\"/>";
        Stage(room + "hiddens.xml", "<Scene>" + objects + "</Scene>");
        Stage(room + "info_dragdrop.xml", "<Scene><DragDrop draguid=\"" + Uid(21) + "\" dropuid=\"" + Uid(22) +
                                              "\" s_drag=\"print('key taken')\" s_drop=\"print('key dropped')\" "
                                              "s_baddrop=\"print('key bad drop')\"/></Scene>");
        Stage("data/locations/misc/items.xml", "<Items><Item uid=\"17e00000-0000-0000-0000-000000000001\" "
                                               "Id=\"brass_key\" type=\"norm\"/></Items>");
        Stage("data/locations/mill/quests/open_lock.xml",
              "<Quest uid=\"0e000000-0000-0000-0000-000000000001\" id=\"open_lock\" scene=\"" + kRoom +
                  "\" obj=\"dragdrop\" objparam=\"" + Uid(21) +
                  "\" award=\"17e00000-0000-0000-0000-000000000001\"><StartAfter/><FinishAfter/></Quest>");
        WriteScript("MISC_2LOGO", Module("MISC_2LOGO", kSaysWhenItTakesInput +
                                                       "    def CANCEL_DRAG(self, position):\n"
                                                       "        print('drag cancelled')\n"
                                                       // Past the completion a skip reports.
                                                       "    def BUTTON_SKIP(self):\n"
                                                       "        print('skipped')\n"
                                                       "        ve.GetScene(self.layer).CallLater(2000, self.Settled)\n"
                                                       "    def Settled(self):\n"
                                                       "        print('skip settled')\n"
                                                       "    def OpenCabinet(self):\n"
                                                       "        ve.ChangeScene(ve.SCENELAYER.POCKET, 'MISC/CABINET')\n"
                                                       "        return True\n"
                                                       "    def Ring(self):\n"
                                                       "        print('bell rang')\n"
                                                       "        return True\n"));
    }
    // The cabinet: its drawer opens close up above it, its "done" reports it completed and
    // closes it. The drawer: "shut" asks the close-up of POCKET to close, "twice" reports the
    // drawer completed twice, so that the quest state asks twice for it to close. Each says
    // when it closes and when it is gone.
    void StageCloseUps() const {
        Stage("data/locations/misc/cabinet/scene.xml", "<Scene uid=\"" + kCabinet + "\" scenetype=\"pocket\"/>");
        Stage("data/locations/misc/cabinet/widgets.xml",
              "<Scene>" + Widget(41, "done", 0, 0, 100, 100, OpaqueClickable("Done")) +
                  Widget(42, "drawer", 100, 0, 200, 200, OpaqueClickable("OpenDrawer")) + "</Scene>");
        Stage("data/locations/misc/drawer/scene.xml", "<Scene uid=\"" + kDrawer + "\" scenetype=\"pocket\"/>");
        Stage("data/locations/misc/drawer/widgets.xml",
              "<Scene>" + Widget(51, "shut", 0, 0, 150, 150, OpaqueClickable("Shut")) +
                  Widget(52, "twice", 150, 0, 150, 150, OpaqueClickable("Twice")) + "</Scene>");
        const auto closing = [](const std::string& name) {
            return "    def CLOSE_POCKET(self):\n        print('close " + name + "')\n"
                   "    def SCENE_UNLOAD(self):\n        print('unload " + name + "')\n";
        };
        WriteScript("MISC_CABINET", Module("MISC_CABINET", "    def OpenDrawer(self):\n"
                                                           "        ve.ChangeScene(ve.SCENELAYER.SUBPOCKET, 'MISC/DRAWER')\n"
                                                           "        return True\n"
                                                           "    def Done(self):\n"
                                                           "        ve.EventSceneCompleted('" + kCabinet + "')\n"
                                                           "        ve.ClosePocketLater()\n"
                                                           "        return True\n" +
                                                               closing("cabinet")));
        WriteScript("MISC_DRAWER", Module("MISC_DRAWER", "    def Shut(self):\n"
                                                         "        ve.ClosePocketLater()\n"
                                                         "        return True\n"
                                                         "    def Twice(self):\n"
                                                         "        ve.EventSceneCompleted('" + kDrawer + "')\n"
                                                         "        ve.EventSceneCompleted('" + kDrawer + "')\n"
                                                         "        return True\n" +
                                                             closing("drawer")));
    }
    // The HUD: the list's three entries with their strike lines, undrawn until struck, and the
    // skip button.
    void StageHud() const {
        std::string widgets;
        for (int n = 1; n <= 3; ++n) {
            widgets += Widget(60 + n, "hidden_" + std::to_string(n), 100 + 200 * (n - 1), 700, 150, 30, "subclass=\"text\"");
            widgets += Widget(70 + n, "marker_" + std::to_string(n), 100 + 200 * (n - 1), 712, 150, 6,
                              "rgba=\"255;255;255;255\" img=\"" + kRedPicture + "\"");
        }
        widgets += Widget(80, "btn_skip", 850, 690, 120, 60, Clickable("OnSkip"));
        Stage("data/locations/ui/inv/scene.xml", "<Scene uid=\"5c000000-0000-0000-0000-0000000000a1\" scenetype=\"interface\"/>");
        Stage("data/locations/ui/inv/widgets.xml", "<Scene>" + widgets + "</Scene>");
        Stage("data/locations/ui/inv/tex/textures.xml",
              "<Scene><Texture uid=\"" + kRedPicture + "\" file=\"red\" rawsz=\"150;6\" format=\"dxt1\"/></Scene>");
        StagePicture("data/locations/ui/inv/tex/red.png", irr::video::SColor(255, 255, 0, 0), 150, 6);
        WriteScript("UI_INV", Module("UI_INV", "    def SCENE_SETUP(self):\n"
                                               "        import scenery\n"
                                               "        for n in range(1, 4):\n"
                                               "            scenery.QueryWidget(self.layer, 'marker_%d' % n).SetScaleX(0.0)\n"
                                               "    def OnSkip(self):\n"
                                               "        ve.GetScene(self.layer).PlayerClickSkip()\n"
                                               "        return True\n" +
                                                   kChangesPlayerByKey));
    }

    // The room has faded in and the window has the focus.
    bool TakesInput() const {
        return WaitFor([&] { return Logged({false, "takes input"}) && WindowActive(); }, kClickTime);
    }
    // The cabinet opened from the room, and the drawer from the cabinet. Close-ups are centred
    // on the screen: the cabinet's content (300 x 200) lies at (362, 284), the drawer's
    // (300 x 150) at (362, 309). Each grows out of the click that opened it, so that a click
    // meanwhile finds what lies beyond its point as seen from there: nothing but its target.
    ::testing::AssertionResult OpenBothCloseUps() const {
        if (const ::testing::AssertionResult cabinet = ClickUntilLogged(140, 560, {false, "Change scene misc/cabinet"});
            !cabinet)
            return cabinet;
        return ClickUntilLogged(600, 450, {false, "Change scene misc/drawer"});
    }
    size_t RoomCompletions() const {
        const std::vector<LogEntry> quests = QuestLog();
        return size_t(std::count(quests.begin(), quests.end(), LogEntry{false, kRoomCompleted}));
    }
    // The uids of the room's objects found in the player's save file.
    std::vector<std::string> FoundIn(const std::string& player) const {
        const Internal::TSaveFileRead read =
            Internal::DecodeSaveFile(ReadFileBytes(home.File("VisualEngine/lnfw3/" + player + ".save")));
        std::vector<std::string> found;
        if (!read.game) return {"no save file"};
        for (const CHiddenObjectIngame& state : read.game->hiddenObjectStates[StringToGuid<GUID_SCENE>(kRoom)])
            if (state.found) found.push_back(GuidToString(state.uid));
        return found;
    }
    // The apple, the pear and the plum found by hand.
    ::testing::AssertionResult FindAllThree() const {
        for (const int x : {140, 290, 440})
            if (const ::testing::AssertionResult found = Find(x, 140); !found) return found;
        return ::testing::AssertionSuccess();
    }

    static constexpr int kSkipX = 910, kSkipY = 720;
    static constexpr int kShutX = 437, kShutY = 384, kTwiceX = 587, kTwiceY = 384, kDoneX = 412, kDoneY = 334;
    static constexpr int kBellX = 340, kBellY = 560;
};

}  // namespace

// The award of the quest leaves the room through its link and cancels every drag on the way:
// the drop has ended its own drag by then, so no bad drop follows the good one.
TEST_F(ListSceneGame, AGoodDropWhoseQuestLeadsOutOfTheSceneStaysGood) {
    Start();
    ASSERT_TRUE(FindWindow());
    ASSERT_TRUE(TakesInput());
    ASSERT_TRUE(WaitFor([&] { return QuestLogged("Quest start: open_lock"); }, kClickTime));

    ASSERT_TRUE(ClickUntilLogged(130, 330, {false, "key taken"}));
    MovePointer(640, 330);
    EXPECT_TRUE(ClickUntilLogged(660, 340, {false, "key dropped"}));
    EXPECT_TRUE(LoggedSoon("Change scene misc/2logo -> misc/hall"));
    EXPECT_TRUE(QuestLogged("Quest completed: open_lock"));
    EXPECT_FALSE(Logged({false, "key bad drop"}));
    EXPECT_FALSE(Logged({false, "drag cancelled"}));
    QuitGame();
}

// "ClosePocketLater" from the drawer asks the cabinet below it to close: the drawer closes
// first, each runs its "CLOSE_POCKET" once, both go, and the room takes clicks again.
TEST_F(ListSceneGame, CloseUpsUnderOneAnotherCloseTopDown) {
    Start();
    ASSERT_TRUE(FindWindow());
    ASSERT_TRUE(TakesInput());
    ASSERT_TRUE(OpenBothCloseUps());

    EXPECT_TRUE(ClickUntilLogged(kShutX, kShutY, {false, "close drawer"}));
    EXPECT_TRUE(LoggedSoon("unload drawer"));
    EXPECT_TRUE(LoggedSoon("unload cabinet"));
    EXPECT_EQ(Lines("close drawer"), 1u);
    EXPECT_EQ(Lines("close cabinet"), 1u);
    EXPECT_LT(Place("close drawer"), Place("close cabinet"));
    EXPECT_TRUE(ClickUntilLogged(kBellX, kBellY, {false, "bell rang"}));
    QuitGame();
}

// Two requests for the drawer in one frame close it once and leave the cabinet open; the
// cabinet's script reporting it completed and closing it gets one close, not two.
TEST_F(ListSceneGame, EachCloseUpClosesOnceAndOnlyItself) {
    Start();
    ASSERT_TRUE(FindWindow());
    ASSERT_TRUE(TakesInput());
    ASSERT_TRUE(OpenBothCloseUps());

    EXPECT_TRUE(ClickUntilLogged(kTwiceX, kTwiceY, {false, "unload drawer"}));
    EXPECT_EQ(Lines("close drawer"), 1u);
    EXPECT_FALSE(Logged({false, "unload cabinet"}));

    EXPECT_TRUE(ClickUntilLogged(kDoneX, kDoneY, {false, "unload cabinet"}));
    EXPECT_EQ(Lines("close cabinet"), 1u);
    EXPECT_TRUE(ClickUntilLogged(kBellX, kBellY, {false, "bell rang"}));
    QuitGame();
}

// The apple found by hand, then the skip pressed twice: the pear and the plum are found, every
// entry is struck, and the quest log hears of the completion once.
TEST_F(ListSceneGame, ASkipReportsTheSceneCompletedOnceAndStrikesWhatItFound) {
    Start();
    ASSERT_TRUE(FindWindow());
    ASSERT_TRUE(TakesInput());

    EXPECT_TRUE(Find(140, 140));
    EXPECT_TRUE(WaitUntilShown(StrikeLine(1)));
    EXPECT_TRUE(ClickUntilLogged(910, 720, {false, "skipped"}));
    EXPECT_TRUE(ClickUntilLogged(910, 720, {false, "skipped"}));
    EXPECT_TRUE(WaitFor([&] { return Lines("skip settled") == 2; }, kClickTime));
    EXPECT_EQ(RoomCompletions(), 1u);
    EXPECT_TRUE(WaitUntilShown(StrikeLine(2)));
    EXPECT_TRUE(WaitUntilShown(StrikeLine(3)));
    QuitGame();
}

// The room completed by hand and the skip pressed at once: the quest log hears of the
// completion once, and a close-up closing over the completed room adds nothing; loaded again,
// the room reports it once more.
TEST_F(ListSceneGame, ReportsItsCompletionOnceAVisit) {
    Start();
    ASSERT_TRUE(FindWindow());
    ASSERT_TRUE(TakesInput());
    ASSERT_TRUE(FindAllThree());
    EXPECT_TRUE(ClickUntilLogged(kSkipX, kSkipY, {false, "skipped"}));
    EXPECT_TRUE(LoggedSoon("skip settled"));
    EXPECT_EQ(RoomCompletions(), 1u);
    // The drawer's "shut" closes both close-ups.
    ASSERT_TRUE(OpenBothCloseUps());
    EXPECT_TRUE(ClickUntilLogged(kShutX, kShutY, {false, "close drawer"}));
    EXPECT_TRUE(LoggedSoon("unload cabinet"));
    EXPECT_TRUE(ClickUntilLogged(kBellX, kBellY, {false, "bell rang"}));
    EXPECT_EQ(RoomCompletions(), 1u);
    QuitGame();

    Start();
    ASSERT_TRUE(FindWindow());
    ASSERT_TRUE(TakesInput());
    EXPECT_EQ(RoomCompletions(), 1u);
    QuitGame();
}

// The room continues the cellar, whose apple was not found there and lies on the room's apple
// widget: the room offers it again beside its own. One click on the apple finds both, and the
// room completes by hand.
class ListSceneAfterCellar : public ListSceneGame {
protected:
    void SetUp() override {
        ListSceneGame::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        const std::string cellar = "5c000000-0000-0000-0000-000000000009";
        const std::string cellarApple = "0b000000-0000-0000-0000-000000000091";
        Stage("data/locations/misc/cellar/scene.xml", "<Scene uid=\"" + cellar + "\" scenetype=\"ho\"/>");
        Stage("data/locations/misc/cellar/hiddens.xml", "<Scene><Object uid=\"" + cellarApple + "\" w_uid=\"" + Uid(11) +
                                                           "\" _name=\"apple\" accessible=\"True\"/></Scene>");
        Stage("data/locations/misc/2logo/scene.xml", "<Scene uid=\"" + kRoom +
                                                        "\" scenetype=\"ho\" skip=\"true\" prev_ho_scene_uid=\"" + cellar + "\"/>");
        WritePack();
        CSavedGame game("Tester", EDifficulty::NORMAL);
        game.hiddenObjectStates[StringToGuid<GUID_SCENE>(cellar)] = {{StringToGuid<GUID_HIDDENOBJECT>(cellarApple), false, true}};
        ASSERT_TRUE(game.Save(home.File("VisualEngine/lnfw3/Tester.save")));
    }
};

TEST_F(ListSceneAfterCellar, OneClickFindsBothScenesObjectAndTheRoomCompletes) {
    Start();
    ASSERT_TRUE(FindWindow());
    ASSERT_TRUE(TakesInput());
    ASSERT_TRUE(FindAllThree());
    EXPECT_TRUE(WaitFor([&] { return RoomCompletions() == 1; }, kClickTime));
    QuitGame();
}

// Two players take turns over the loaded room, the player changed by a key of the HUD: each
// finds one object, and each list shows, plays and keeps only that player's finds, then and at
// the next start. A close-up open at the change goes with the old player's visit.
TEST_F(ListSceneGame, PlayersChangedOverTheRoomKeepTheirOwnFinds) {
    const std::string apple = "0b000000-0000-0000-0000-000000000011", pear = "0b000000-0000-0000-0000-000000000012";
    Start();
    ASSERT_TRUE(FindWindow());
    ASSERT_TRUE(TakesInput());
    ASSERT_TRUE(Find(140, 140));
    EXPECT_TRUE(WaitUntilShown(StrikeLine(1)));
    ASSERT_TRUE(ChangePlayerByKey(XK_b, "Bob"));
    EXPECT_TRUE(WaitUntilShown(StrikeLine(1), false));
    ASSERT_TRUE(Find(290, 140));
    EXPECT_TRUE(WaitUntilShown(StrikeLine(2)));
    // The cabinet open over the room goes with Bob's visit, before the game is Tester's.
    ASSERT_TRUE(ClickUntilLogged(140, 560, {false, "Change scene misc/cabinet"}));
    ASSERT_TRUE(ChangePlayerByKey(XK_t, "Tester"));
    EXPECT_LT(Place("unload cabinet"), Place("player Tester"));
    EXPECT_EQ(Lines("close cabinet"), 0u);
    EXPECT_TRUE(WaitUntilShown(StrikeLine(1)));
    EXPECT_TRUE(WaitUntilShown(StrikeLine(2), false));
    EXPECT_TRUE(ClickUntilLogged(kBellX, kBellY, {false, "bell rang"}));
    QuitGame();
    EXPECT_THAT(FoundIn("Tester"), ::testing::ElementsAre(apple));
    EXPECT_THAT(FoundIn("Bob"), ::testing::ElementsAre(pear));
    EXPECT_EQ(RoomCompletions(), 0u);

    // The next start is the last player's.
    Start();
    ASSERT_TRUE(FindWindow());
    ASSERT_TRUE(TakesInput());
    EXPECT_TRUE(WaitUntilShown(StrikeLine(1)));
    ASSERT_TRUE(ChangePlayerByKey(XK_b, "Bob"));
    EXPECT_TRUE(WaitUntilShown(StrikeLine(2)));
    EXPECT_TRUE(WaitUntilShown(StrikeLine(1), false));
    QuitGame();
}

// The player changed from the room's own code: its "Change" makes Bob the player while Tester
// plays. Whatever calls it, the old visit stops at that call: nothing of it runs afterwards
// (each visit says whose it was), nothing of it lands in Bob's game, the HUD hears of each real
// load once, and the program ends cleanly (the sanitizer build ends it at a use of freed
// memory).
class ListSceneChangedFromWithin : public ListSceneGame {
protected:
    // The room's script with the methods given beside "Change"; `setup` is added to its
    // SCENE_SETUP, which then waits for the fade-in to say whose visit takes input.
    void StageRoomScript(const std::string& setup, const std::string& methods) const {
        WriteScript("MISC_2LOGO", "import ve\n"
                                  "class MISC_2LOGO:\n"
                                  "    def __init__(self, layer):\n"
                                  "        self.layer = layer\n"
                                  "        self.owner = ve.GetConfigPlayer()\n"
                                  "    def Change(self):\n"
                                  "        if ve.GetConfigPlayer() == 'Tester':\n"
                                  "            ve.ChangePlayer('Bob', ve.DIFFICULTY.NORMAL)\n"
                                  "            print('changed to Bob')\n"
                                  "    def SCENE_SETUP(self):\n" +
                                      setup +
                                      "        self.Wait()\n"
                                      "    def Wait(self):\n"
                                      "        if ve.IsInCrossfadeState():\n"
                                      "            ve.GetScene(self.layer).CallLater(50, self.Wait)\n"
                                      "        else:\n"
                                      "            print('takes input of ' + self.owner)\n"
                                      "    def AFTER_SCENE_SETUP(self):\n"
                                      "        print('after setup of ' + self.owner)\n" +
                                      methods);
        WriteScript("UI_INV", Module("UI_INV", "    def GAME_SCENE_LOAD(self):\n"
                                               "        print('the HUD sees the room of ' + ve.GetConfigPlayer())\n"));
    }
    // Bob's own visit of the room takes input.
    ::testing::AssertionResult BobsVisitTakesInput() const {
        if (WaitFor([&] { return Logged({false, "takes input of Bob"}) && WindowActive(); }, kClickTime))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the room never came back for Bob";
    }
    // Tester's visit ended at the change, and Bob's is whole: no load step of Tester's came
    // after it (a list scene sets its objects up after AFTER_SCENE_SETUP), and the HUD heard
    // of Bob's load alone.
    void ExpectTestersVisitEndedAtTheChange() const {
        ASSERT_TRUE(Logged({false, "changed to Bob"}));
        EXPECT_FALSE(LoggedSince(Place("changed to Bob"),
                                 [](const std::string& text) { return text == "after setup of Tester"; }));
        EXPECT_EQ(Lines("after setup of Bob"), 1u);
        EXPECT_EQ(Lines("the HUD sees the room of Bob"), 1u);
    }
    // Quit (exit code 0); then Bob's save holds nothing of Tester's visit.
    void QuitAndExpectNothingOfTesterInBob() {
        QuitGame();
        EXPECT_THAT(FoundIn("Bob"), ::testing::IsEmpty());
        const Internal::TSaveFileRead bob =
            Internal::DecodeSaveFile(ReadFileBytes(home.File("VisualEngine/lnfw3/Bob.save")));
        ASSERT_TRUE(bob.game);
        EXPECT_THAT(bob.game->questState.completedQuests, ::testing::IsEmpty());
        EXPECT_THAT(bob.game->questState.usedItems, ::testing::IsEmpty());
        EXPECT_EQ(RoomCompletions(), 0u);
    }
};

// From SCENE_SETUP: the load of Tester's visit stops there.
TEST_F(ListSceneChangedFromWithin, SceneSetup) {
    StageRoomScript("        self.Change()\n", "");
    Start();
    ASSERT_TRUE(FindWindow());
    ASSERT_TRUE(BobsVisitTakesInput());
    ExpectTestersVisitEndedAtTheChange();
    EXPECT_EQ(Lines("the HUD sees the room of Tester"), 0u);
    QuitAndExpectNothingOfTesterInBob();
}

// From the first of two delayed calls due at the same moment: the second was Tester's visit's
// and never runs.
TEST_F(ListSceneChangedFromWithin, DelayedCall) {
    StageRoomScript("        ve.GetScene(self.layer).CallLater(300, self.Change)\n"
                    "        ve.GetScene(self.layer).CallLater(300, self.Second)\n",
                    "    def Second(self):\n"
                    "        print('second call of ' + self.owner)\n"
                    "        ve.EventSceneCompleted('" + kRoom + "')\n");
    Start();
    ASSERT_TRUE(FindWindow());
    ASSERT_TRUE(BobsVisitTakesInput());
    EXPECT_TRUE(LoggedSoon("second call of Bob"));
    EXPECT_EQ(Lines("second call of Tester"), 0u);
    EXPECT_EQ(Lines("after setup of Tester"), 1u);
    QuitGame();
    // Bob's own visit completed the room.
    EXPECT_EQ(RoomCompletions(), 1u);
}

// From the after-activation script of an open click object, which the load runs for each:
// the loop over Tester's objects stops at the first.
TEST_F(ListSceneChangedFromWithin, ObjectAfterActivation) {
    std::string shells;
    for (const int n : {14, 15})
        shells += "<Object uid=\"0b000000-0000-0000-0000-0000000000" + std::to_string(n) + "\" w_uid=\"" + Uid(n) +
                  "\" lockwidget=\"" + Uid(n + 10) + "\" _name=\"shell" + std::to_string(n) +
                  "\" type=\"click\" accessible=\"True\" s_after=\"self.Activated()\"/>";
    Stage("data/locations/misc/2logo/hiddens.xml", "<Scene>" + shells + "</Scene>");
    Stage("data/locations/misc/2logo/widgets.xml",
          "<Scene>" + Widget(14, "shell14", 100, 100, 80, 80) + Widget(15, "shell15", 250, 100, 80, 80) +
              Widget(24, "box14", 100, 300, 80, 80) + Widget(25, "box15", 250, 300, 80, 80) + "</Scene>");
    WritePack();
    StageRoomScript("", "    def Activated(self):\n"
                        "        print('activated in the visit of ' + self.owner)\n"
                        "        self.Change()\n");
    Start();
    ASSERT_TRUE(FindWindow());
    ASSERT_TRUE(BobsVisitTakesInput());
    EXPECT_EQ(Lines("activated in the visit of Tester"), 1u);
    EXPECT_EQ(Lines("activated in the visit of Bob"), 2u);
    // The objects' states come after the rest of the load: the HUD heard of both visits.
    EXPECT_EQ(Lines("the HUD sees the room of Tester"), 1u);
    EXPECT_EQ(Lines("the HUD sees the room of Bob"), 1u);
    QuitAndExpectNothingOfTesterInBob();
}

// From a widget's click: the click goes no further, not into Bob's quests either.
TEST_F(ListSceneChangedFromWithin, WidgetClick) {
    StageRoomScript("", "    def Ring(self):\n"
                        "        print('bell rang in the visit of ' + self.owner)\n"
                        "        self.Change()\n"
                        "        return True\n");
    Start();
    ASSERT_TRUE(FindWindow());
    ASSERT_TRUE(WaitFor([&] { return Logged({false, "takes input of Tester"}) && WindowActive(); }, kClickTime));
    ASSERT_TRUE(ClickUntilLogged(kBellX, kBellY, {false, "bell rang in the visit of Tester"}));
    ASSERT_TRUE(BobsVisitTakesInput());
    EXPECT_FALSE(QuestLogged("Object clicked"));
    EXPECT_EQ(Lines("after setup of Bob"), 1u);
    QuitAndExpectNothingOfTesterInBob();
}

// From a quest's start script, run by the room's load: no change of game may cut a start off,
// so the change is refused, and the start, the pass over Tester's quests and the load go on in
// Tester's game.
TEST_F(ListSceneChangedFromWithin, QuestStartScriptIsRefused) {
    const auto quest = [&](int n, const std::string& start) {
        Stage("data/locations/mill/quests/q" + std::to_string(n) + ".xml",
              "<Quest uid=\"0e000000-0000-0000-0000-00000000000" + std::to_string(n) + "\" id=\"q" +
                  std::to_string(n) + "\" scene=\"" + kRoom + "\" obj=\"none\" s_start=\"" + start +
                  "\"><StartAfter/><FinishAfter/></Quest>");
    };
    quest(2, "GetScene(SCENELAYER.SCENE).GetScriptObject().Change()");
    quest(3, "print('q3 started for ' + GetConfigPlayer())");
    WritePack();
    StageRoomScript("", "");
    Start();
    ASSERT_TRUE(FindWindow());
    ASSERT_TRUE(WaitFor([&] { return Logged({false, "takes input of Tester"}) && WindowActive(); }, kClickTime));
    EXPECT_EQ(Count({true, "ChangePlayer(\"Bob\") refused: called from the start of the quest q2 -- Quest=0e00"}), 1u);
    EXPECT_EQ(Lines("q3 started for Tester"), 1u);
    EXPECT_EQ(Lines("after setup of Tester"), 1u);
    EXPECT_EQ(Lines("q3 started for Bob") + Lines("after setup of Bob"), 0u);
    QuitGame();
    EXPECT_EQ(ReadFileBytes(home.File("VisualEngine/lnfw3/lnfw3.ini")).find("last_player=\"Bob\""), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(home.File("VisualEngine/lnfw3/Bob.save")));
}

// From a drag-drop rule's drop script: the drop answers none of Tester's quests in Bob's game
// (its award would lead Bob out of the room).
TEST_F(ListSceneChangedFromWithin, DropRule) {
    Stage("data/locations/misc/2logo/info_dragdrop.xml",
          "<Scene><DragDrop draguid=\"" + Uid(21) + "\" dropuid=\"" + Uid(22) +
              "\" s_drag=\"print('key taken')\" s_drop=\"self.Change()\"/></Scene>");
    WritePack();
    StageRoomScript("", "");
    Start();
    ASSERT_TRUE(FindWindow());
    ASSERT_TRUE(WaitFor([&] { return Logged({false, "takes input of Tester"}) && WindowActive(); }, kClickTime));
    ASSERT_TRUE(WaitFor([&] { return QuestLogged("Quest start: open_lock"); }, kClickTime));
    ASSERT_TRUE(ClickUntilLogged(130, 330, {false, "key taken"}));
    MovePointer(640, 330);
    ASSERT_TRUE(ClickUntilLogged(660, 340, {false, "changed to Bob"}));
    ASSERT_TRUE(BobsVisitTakesInput());
    EXPECT_FALSE(QuestLogged("Quest completed: open_lock"));
    EXPECT_FALSE(Logged({false, "Change scene misc/2logo -> misc/hall"}));
    QuitAndExpectNothingOfTesterInBob();
}

// A box of Tester's waiting for an answer over the room when a key the box takes makes Bob the
// player: a yes/no quest's question, or a message box that a quest's start script asks for its
// quest. The box goes with Tester's visit, its quest answered in neither game: Bob's game never
// sees it and Tester's keeps it active, its box put off. Back to Tester, the room's load asks
// the box again: the question alone, the script's box by the quest's start run again; its
// answer completes the quest in Tester's game.
const std::string kBoxQuest = "0e000000-0000-0000-0000-0000000000a1";

struct WaitingBoxRow {
    const char* name;
    const char* quest;  // its id
    std::string objective;  // the quest's attributes beside its uid, id and scene
    std::string text;  // its string record
    int answerX, answerY;
    const char* answer;  // the answer's widget, "<box title>.<id>"
    size_t starts;  // the quest's starts in the quest log once the box came again
};

class ListSceneBoxAtAChange : public ListSceneGame, public ::testing::WithParamInterface<WaitingBoxRow> {
protected:
    void SetUp() override {
        ListSceneGame::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        const WaitingBoxRow& row = GetParam();
        // Only Tester has opened the lock, after which the quest starts.
        Stage("data/locations/mill/quests/" + std::string(row.quest) + ".xml",
              "<Quest uid=\"" + kBoxQuest + "\" id=\"" + row.quest + "\" scene=\"" + kRoom + "\" " + row.objective +
                  "><StartAfter><Data>" + kOpenLock + "</Data></StartAfter><FinishAfter/></Quest>");
        Stage("data/locations/mill/strings/strings.xml", "<Strings>" + row.text + "</Strings>");
        StageYesNoBox();
        StageBox(2, "msgbox", "msg", "Message box",
                 Widget(91, "msg_box", 312, 224, 400, 300) + Widget(92, "middle", 312, 224, 400, 200, kBluePanel) +
                     Widget(93, "bottom", 312, 424, 400, 80) + Widget(94, "image", 312, 224, 0, 0) +
                     Widget(95, "text_place", 312, 264, 400, 100, "subclass=\"text\"") +
                     Widget(96, "ok", 462, 434, 100, 40, OpaqueClickable("Close")));
        WritePack();
        CSavedGame tester("Tester", EDifficulty::NORMAL);
        tester.questState.completedQuests.insert(StringToGuid<GUID_QUEST>(kOpenLock));
        ASSERT_TRUE(tester.Save(home.File("VisualEngine/lnfw3/Tester.save")));
    }
    inline static const std::string kOpenLock = "0e000000-0000-0000-0000-000000000001";
};

TEST_P(ListSceneBoxAtAChange, GoesWithTheOldVisitAndComesAgainForItsPlayer) {
    const WaitingBoxRow& row = GetParam();
    const std::string completed = std::string("Quest completed: ") + row.quest;
    Start();
    ASSERT_TRUE(FindWindow());
    ASSERT_TRUE(WaitUntilShown(kPanel));
    ASSERT_TRUE(WaitFor([&] { return Logged({false, "box takes input for Tester"}) && WindowActive(); }, kClickTime));
    ASSERT_TRUE(PressKeyUntilLogged(XK_b, {false, "player Bob"}));
    // Once Bob's room has faded in, the box is gone.
    const size_t change = Place("player Bob");
    const auto takesInput = [](const std::string& text) { return text == "takes input"; };
    ASSERT_TRUE(WaitFor([&] { return LoggedSince(change, takesInput) && WindowActive(); }, kClickTime));
    EXPECT_TRUE(WaitUntilShown(kPanel, false)) << "the box stayed over Bob's room";
    EXPECT_TRUE(QuestLogged(std::string("Quest box put off: ") + row.quest));
    EXPECT_FALSE(QuestLogged(completed));

    ASSERT_TRUE(PressKeyUntilLogged(XK_t, {false, "player Tester"}));
    ASSERT_TRUE(WaitUntilShown(kPanel));
    ASSERT_TRUE(WaitFor([&] { return Lines("box takes input for Tester") == 2; }, kClickTime));
    EXPECT_EQ(Lines("box takes input for Bob"), 0u);
    ASSERT_TRUE(Hover(row.answerX, row.answerY, row.answer));
    ASSERT_TRUE(ClickUntil(row.answerX, row.answerY, [&] { return QuestLogged(completed); },
                           "the answer never completed the quest"));
    EXPECT_TRUE(WaitUntilShown(kPanel, false));
    EXPECT_EQ(QuestStarts(row.quest), row.starts);
    QuitGame();
    // Bob's game asked for the quest too: it waits there for the lock.
    EXPECT_EQ(QuestIn("Bob", kBoxQuest), "pending");
    EXPECT_EQ(QuestIn("Tester", kBoxQuest), "completed");
}

// The same player chosen again while the box waits: the room and its box come back for
// Tester at once, and the answer completes the quest, which Tester's file keeps.
TEST_P(ListSceneBoxAtAChange, ComesAgainWhenTheSamePlayerIsChosenAgain) {
    const WaitingBoxRow& row = GetParam();
    Start();
    ASSERT_TRUE(FindWindow());
    ASSERT_TRUE(WaitUntilShown(kPanel));
    ASSERT_TRUE(WaitFor([&] { return Logged({false, "box takes input for Tester"}) && WindowActive(); }, kClickTime));
    ASSERT_TRUE(PressKeyUntilLogged(XK_t, {false, "player Tester"}));
    ASSERT_TRUE(WaitFor([&] { return Lines("box takes input for Tester") == 2 && WindowActive(); }, kClickTime))
        << "the box never came again";
    ASSERT_TRUE(Hover(row.answerX, row.answerY, row.answer));
    ASSERT_TRUE(ClickUntil(row.answerX, row.answerY,
                           [&] { return QuestLogged(std::string("Quest completed: ") + row.quest); },
                           "the answer never completed the quest"));
    EXPECT_EQ(QuestStarts(row.quest), row.starts);
    QuitGame();
    EXPECT_EQ(QuestIn("Tester", kBoxQuest), "completed");
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, ListSceneBoxAtAChange,
    ::testing::Values(
        WaitingBoxRow{"YesNoQuest", "ring", "obj=\"yesno\"",
                      "<String uid=\"" + kBoxQuest + "\" type=\"ONSTART\" en=\"Ring the bell?\" uitype=\"yesno\"/>",
                      412, 444, "Yes/no box.yes", 1},
        // The script's box holds the quest that the script names for it.
        WaitingBoxRow{"MessageBoxOfAQuest", "read_note",
                      "obj=\"script\" objparam=\"never\" s_start=\"SetMessageBoxQuestGuid('" + kBoxQuest +
                          "'); MessageByUid('', '" + kBoxQuest + "', 'NOTE')\"",
                      "<String uid=\"" + kBoxQuest + "\" type=\"NOTE\" en=\"A note for you\" uitype=\"ok\"/>", 512,
                      454, "Message box.ok", 2}),
    RowName());
