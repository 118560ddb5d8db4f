// A small game of the test's own, played with real X input: an item is picked up from the HUD's
// bar by a press that comes with the pointer's move onto it, but not while the hand is busy
// with a widget carried over the bar, which the press drops instead (also when a close-up
// opened and closed over a minigame meanwhile); with an item in hand no widget is picked up,
// by a press or by a script, and an item put back as group parts fold leaves the hand empty
// in a minigame; an item carried from the bar
// through a close-up and out again is used on the bottom scene's target under that scene's
// item-drop rule, whether the player lets go over the target or a script finalises the use;
// in a minigame a right press cancels a carry, an item's or one the minigame's script
// declares, though the HUD and the cursor scene lie above it; a carry a close-up's code
// declares (the code its load runs too) goes with the close-up, one of the scene beneath
// stands; a drop text that changes the player uses the item in neither game; the target keeps
// its gears once the item's use has completed its quest, and the quest's end script finds the
// use whole, the item out of the bar, also when it changes the player; a cursor without a
// picture names the widget that asks for it; the minigame's cancel handler, run for an item
// as the walk out of the completed minigame begins, asks in vain for another game; a change of
// player runs the minigame's cancel handler for a carry that a close-up over it declared.

#include "SmallGameSupport.h"
#include "support/RowName.h"

#include <X11/keysym.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace VE;
using namespace VE::Test;

namespace {

const std::string kBottom = "5c000000-0000-0000-0000-000000000001";
const std::string kCloseUp = "5c000000-0000-0000-0000-000000000002";
const std::string kItem = "17e00000-0000-0000-0000-000000000001";
// The bottom scene's use-item quest, waiting for the red item.
const std::string kUseKey = "0e000000-0000-0000-0000-000000000001";
// A group item and its one part, which folds into it once found.
const std::string kSeeds = "17e00000-0000-0000-0000-000000000002";
const std::string kSeed = "17e00000-0000-0000-0000-000000000003";
const std::string kItemPicture = "7e000000-0000-0000-0000-000000000001";
const std::string kPiecePicture = "7e000000-0000-0000-0000-000000000002";
const std::string kRollOverPicture = "7e000000-0000-0000-0000-000000000005";

// The bar's items take their alpha from the bar and its window.
const std::string kOpaque = "rgba=\"255;255;255;255\"";

bool Red(const TPixel& p) { return p.red > 200 && p.green < 60 && p.blue < 60; }
bool Blue(const TPixel& p) { return p.blue > 200 && p.red < 60 && p.green < 60; }
// The pointer's pictures of the game's own cursor: yellow gears, a green arrow.
bool Yellow(const TPixel& p) { return p.red > 200 && p.green > 200 && p.blue < 60; }
bool Green(const TPixel& p) { return p.green > 200 && p.red < 60 && p.blue < 60; }
// The item in the bar's first cell (the bar lies at (100, 670)).
const TPlace kItemInTheBar{136, 706, Red, "the red item in the bar's first cell"};
// The minigame's piece where it lies, (100, 100) to (180, 180).
const TPlace kPieceAtHome{140, 140, Blue, "the blue piece in its place"};
// The target of the item in the bottom scene, (600, 200) to (720, 320).
constexpr int kTargetX = 660, kTargetY = 260;
// Where the carry is taken over the bottom scene, away from its widgets.
constexpr int kAwayX = 500, kAwayY = 450;
const std::string kGearsPicture = "7e000000-0000-0000-0000-000000000003";
const std::string kArrowPicture = "7e000000-0000-0000-0000-000000000004";

class ItemCarryGame : public SmallGameTest {
protected:
    // The bottom scene "misc/2logo" of the given kind; its close-up; the HUD with its bar; the
    // cursor scene; the red item, which the bottom scene puts into the bar and a use-item quest
    // of the bottom scene waits for; the group item "seeds" of one part.
    void StageGame(const std::string& bottomKind) {
        StageBottom(bottomKind);
        StageCloseUp();
        StageHud();
        Stage("data/locations/ui/cursor/scene.xml", "<Scene uid=\"5c000000-0000-0000-0000-0000000000a2\" scenetype=\"cursor\"/>");
        Stage("data/locations/ui/cursor/widgets.xml", "<Scene/>");
        Stage("data/locations/misc/navigation.xml", "<StorylineGraph><Edges/></StorylineGraph>");
        Stage("data/locations/misc/items.xml", "<Items><Item uid=\"" + kItem + "\" Id=\"red_key\" tex=\"" + kItemPicture +
                                                   "\" type=\"norm\"/><Item uid=\"" + kSeeds +
                                                   "\" Id=\"seeds\" type=\"group\"><Item uid=\"" + kSeed +
                                                   "\" Id=\"seed\" type=\"norm\"/></Item></Items>");
        Stage("data/locations/misc/items/tex/textures.xml",
              "<ItemTextures><Texture uid=\"" + kItemPicture + "\" file=\"red\" rawsz=\"70;70\" format=\"dxt1\"/></ItemTextures>");
        StagePicture("data/locations/misc/items/tex/red.png", irr::video::SColor(255, 255, 0, 0), 70, 70);
        Stage("data/locations/mill/quests/use_key.xml", "<Quest uid=\"" + kUseKey + "\" id=\"use_key\" "
                                                        "scene=\"" + kBottom + "\" obj=\"useitem\" objparam=\"" + kItem +
                                                            "\"><StartAfter/><FinishAfter/></Quest>");
        WritePack();
        WriteScript("__init__", "");
        WriteScript("pystartup", "from ve import *\n");
        WriteScript("UI_CURSOR", Module("UI_CURSOR", ""));
        // A window of the picture's own size: window points are game points.
        home.Write("VisualEngine/lnfw3/lnfw3.ini",
                   "<Config conf_version=\"9\" fullscreen=\"false\" widescreen=\"false\" customcursor=\"false\" />\n");
    }
    // The target of the item; a blue piece that a drag-and-drop rule carries (to a slot it is
    // never dropped on), whose carry the scene's script declares; the words given of the piece
    // and the slot beside. Once it takes input, the item is put into the bar; its method
    // DeclareLater declares a carry of the scene's own 100 ms later.
    void StageBottom(const std::string& kind, const std::string& pieceWords = "", const std::string& slotWords = "") {
        const std::string scene = "data/locations/misc/2logo/";
        Stage(scene + "scene.xml", "<Scene uid=\"" + kBottom + "\" scenetype=\"" + kind + "\"/>");
        Stage(scene + "widgets.xml",
              "<Scene>" + Widget(1, "target", 600, 200, 120, 120, "cli=\"true\"") +
                  Widget(2, "piece", 100, 100, 80, 80,
                         "cli=\"true\" rgba=\"255;255;255;255\" img=\"" + kPiecePicture + "\" " + pieceWords) +
                  Widget(3, "slot", 900, 100, 80, 80, "cli=\"true\" " + slotWords) + "</Scene>");
        Stage(scene + "tex/textures.xml",
              "<Scene><Texture uid=\"" + kPiecePicture + "\" file=\"blue\" rawsz=\"80;80\" format=\"dxt1\"/>"
              "<Texture uid=\"" + kRollOverPicture + "\" file=\"green\" rawsz=\"80;80\" format=\"dxt1\"/></Scene>");
        StagePicture(scene + "tex/blue.png", irr::video::SColor(255, 0, 0, 255), 80, 80);
        StagePicture(scene + "tex/green.png", irr::video::SColor(255, 0, 255, 0), 80, 80);
        Stage(scene + "info_itemdrop.xml", "<Scene><ItemDrop draguid=\"" + kItem + "\" dropuid=\"" + Uid(1) +
                                               "\" s_drop=\"print('used on the target')\"/></Scene>");
        Stage(scene + "info_dragdrop.xml", "<Scene><DragDrop draguid=\"" + Uid(2) + "\" dropuid=\"" + Uid(3) +
                                               "\" s_drag=\"self.TakePiece()\" s_baddrop=\"print('piece back')\"/></Scene>");
        WriteScript("MISC_2LOGO", Module("MISC_2LOGO", kSaysWhenItTakesInput +
                                                           "    def AFTER_SCENE_SETUP(self):\n"
                                                           "        ve.AddItem('" + kItem + "')\n"
                                                           "    def TakePiece(self):\n"
                                                           "        print('piece taken')\n"
                                                           "        ve.SetExternalDragActive(True)\n"
                                                           "    def DeclareLater(self):\n"
                                                           "        ve.GetScene(self.layer).CallLater(100, self.Declare)\n"
                                                           "    def Declare(self):\n"
                                                           "        ve.SetExternalDragActive(True)\n"
                                                           "        print('room declared')\n"
                                                           "    def CANCEL_DRAG(self, position):\n"
                                                           "        print('drag cancelled')\n"));
    }
    // The close-up has a rule of its own for the item, on its lid.
    void StageCloseUp() {
        const std::string scene = "data/locations/misc/closeup/";
        Stage(scene + "scene.xml", "<Scene uid=\"" + kCloseUp + "\" scenetype=\"pocket\"/>");
        Stage(scene + "widgets.xml", "<Scene>" + Widget(11, "lid", 0, 0, 200, 200, "cli=\"true\" rgba=\"255;255;255;255\"") +
                                         "</Scene>");
        Stage(scene + "info_itemdrop.xml", "<Scene><ItemDrop draguid=\"" + kItem + "\" dropuid=\"" + Uid(11) +
                                               "\" s_drop=\"print('used in the close-up')\"/></Scene>");
        WriteScript("MISC_CLOSEUP", Module("MISC_CLOSEUP", "    def SCENE_UNLOAD(self):\n"
                                                           "        print('unload closeup')\n"));
    }
    // The bar at (100, 670) and the tooltips. Keys: O opens the close-up, C closes it, X
    // destroys it at once, F finalises the use of the carried item on the bottom scene's
    // target, S has the bottom scene start carrying the piece (StartDragByWidgetId) and says
    // whether it carries it, G finds the part of the group item, L has the bottom scene declare
    // a carry by its delayed call, D says whether a carry counts (IsDragDropActive) and E
    // whether the external-drag flag stands. A right press says so and is not taken.
    void StageHud() {
        Stage("data/locations/ui/inv/scene.xml", "<Scene uid=\"5c000000-0000-0000-0000-0000000000a1\" scenetype=\"interface\"/>");
        Stage("data/locations/ui/inv/widgets.xml",
              "<Scene><Widget uid=\"" + Uid(21) + "\" id=\"bar_window\" xy=\"100;670\" size=\"800;90\" " + kOpaque + ">" +
                  Widget(22, "Inventory", 0, 0, 800, 90, "subclass=\"Inventory\" " + kOpaque) + "</Widget>" +
                  Widget(23, "tooltip", 0, 0, 200, 36, "subclass=\"tooltip\"") +
                  Widget(24, "upper_tooltip", 262, 72, 500, 36, "subclass=\"tooltip\"") + "</Scene>");
        WriteScript("UI_INV", Module("UI_INV", "    def KEY_DOWN(self, key, character):\n"
                                               "        import scenery\n"
                                               "        if key == 79:\n"
                                               "            ve.ChangeSceneByGuid(ve.SCENELAYER.POCKET, '" + kCloseUp + "')\n"
                                               "        elif key == 67:\n"
                                               "            ve.ClosePocketLater()\n"
                                               "        elif key == 70:\n"
                                               "            ve.FinalizeItemUse(scenery.QueryWidget(0, 'target'))\n"
                                               "        elif key == 83:\n"
                                               "            scene = ve.GetScene(0)\n"
                                               "            scene.StartDragByWidgetId('piece')\n"
                                               "            print('piece carried: %s' % scene.IsDragActive())\n"
                                               "        elif key == 71:\n"
                                               "            ve.AddItem('" + kSeed + "')\n"
                                               "        elif key == 88:\n"
                                               "            ve.DestroyScene(ve.SCENELAYER.POCKET)\n"
                                               "        elif key == 76:\n"
                                               "            ve.GetScene(0).GetScriptObject().DeclareLater()\n"
                                               "        elif key == 68:\n"
                                               "            print('carry: %s' % ve.IsDragDropActive())\n"
                                               "        elif key == 69:\n"
                                               "            print('external drag: %s' % ve.GetExternalDragActive())\n"
                                               "    def RMOUSE_DOWN(self, position):\n"
                                               "        print('hud right press')\n"
                                               "        return False\n"));
    }

    // The game's own cursor, with pictures for the gears and the arrow only, for the player
    // Tester (staged, not packed).
    void StageOwnCursor() const {
        const std::string cursor = "data/locations/ui/cursor/";
        Stage(cursor + "widgets.xml",
              "<Scene><Widget uid=\"" + Uid(31) + "\" id=\"cursor\" xy=\"0;0\" size=\"16;16\" " + kOpaque + ">" +
                  Widget(32, "gears", 0, 0, 16, 16, kOpaque + " img=\"" + kGearsPicture + "\"") +
                  Widget(33, "arrow", 0, 0, 16, 16, kOpaque + " img=\"" + kArrowPicture + "\"") + "</Widget></Scene>");
        Stage(cursor + "tex/textures.xml",
              "<Scene><Texture uid=\"" + kGearsPicture + "\" file=\"yellow\" rawsz=\"16;16\" format=\"dxt1\"/>"
              "<Texture uid=\"" + kArrowPicture + "\" file=\"green\" rawsz=\"16;16\" format=\"dxt1\"/></Scene>");
        StagePicture(cursor + "tex/yellow.png", irr::video::SColor(255, 255, 255, 0), 16, 16);
        StagePicture(cursor + "tex/green.png", irr::video::SColor(255, 0, 255, 0), 16, 16);
        home.Write("VisualEngine/lnfw3/lnfw3.ini",
                   "<Config conf_version=\"9\" fullscreen=\"false\" widescreen=\"false\" customcursor=\"true\" "
                   "last_player=\"Tester\" />\n");
    }

    // The bottom scene has faded in, the window has the focus and the item lies in the bar.
    ::testing::AssertionResult Ready() const {
        if (!WaitFor([&] { return Logged({false, "takes input"}) && WindowActive(); }, kClickTime))
            return ::testing::AssertionFailure() << "the bottom scene never took input";
        return WaitUntilShown(kItemInTheBar);
    }
    // The item picked up from the bar and carried over the bottom scene, away from its widgets.
    ::testing::AssertionResult CarryTheItem() const {
        const LogEntry begun{false, "Begin Drag: Item red_key ItemWidget"};
        MovePointer(kItemInTheBar.x, kItemInTheBar.y);
        if (const ::testing::AssertionResult picked = ClickUntilLogged(kItemInTheBar.x, kItemInTheBar.y, begun); !picked)
            return picked;
        return Follows(Red, "the item");
    }
    // The pointer moved away over the bottom scene (to the point given); what it carries shows
    // there.
    ::testing::AssertionResult Follows(bool (*looks)(const TPixel&), const std::string& what, int x = kAwayX,
                                       int y = kAwayY) const {
        MovePointer(x, y);
        if (WaitFor([&] { return AnyPixelIn(x - 10, y - 10, 20, 20, looks); }, kClickTime))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << what << " does not follow the pointer";
    }
};

struct TCloseUpUseRow {
    const char* name;
    bool byScript;  // "FinalizeItemUse" (the HUD's key F), else the player lets go over the target
};

class ItemThroughACloseUp : public ItemCarryGame, public ::testing::WithParamInterface<TCloseUpUseRow> {};

// Who carries the piece over the bar.
struct TBusyHandRow {
    const char* name;
    const char* kind;     // of the bottom scene
    bool minigamesOwn;    // the minigame's script carries it (a declared carry), else its drag-and-drop rule
    const char* dropped;  // logged when a press drops it off its slot
    bool throughCloseUp;  // a close-up opens and closes over the scene while the piece is in hand
};

// How a second carry is asked for while the item from the bar is in hand.
struct TSecondCarryRow {
    const char* name;
    bool byScript;  // the bottom scene's StartDragByWidgetId (the HUD's key S), else a press on the piece
};

class ItemInHand : public ItemCarryGame, public ::testing::WithParamInterface<TSecondCarryRow> {};

class PressOverTheBarWithTheHandBusy : public ItemCarryGame, public ::testing::WithParamInterface<TBusyHandRow> {
protected:
    // The minigame lifts the piece at a press on it, draws it over the HUD, declares the carry
    // and moves the piece with the pointer; the next press sets it back down in its place.
    void StageMinigamesOwnCarry() const {
        WriteScript("MISC_2LOGO", "import scenery\n" +
                                      Module("MISC_2LOGO", kSaysWhenItTakesInput +
                                                               "    def AFTER_SCENE_SETUP(self):\n"
                                                               "        ve.AddItem('" + kItem + "')\n"
                                                               "    def Piece(self):\n"
                                                               "        return scenery.QueryWidget(self.layer, 'piece')\n"
                                                               "    def LMOUSE_DOWN(self, position):\n"
                                                               "        if ve.GetExternalDragActive():\n"
                                                               "            ve.SetExternalDragActive(False)\n"
                                                               "            self.Piece().SetRenderAfterUi(False)\n"
                                                               "            self.Piece().SetPositionXY(100, 100)\n"
                                                               "            print('piece set down')\n"
                                                               "            return True\n"
                                                               "        if 100 <= position.x < 180 and 100 <= position.y < 180:\n"
                                                               "            self.Piece().SetRenderAfterUi(True)\n"
                                                               "            ve.SetExternalDragActive(True)\n"
                                                               "            print('piece taken')\n"
                                                               "            return True\n"
                                                               "        return False\n"
                                                               "    def MOUSE_MOVE(self, position):\n"
                                                               "        if ve.GetExternalDragActive():\n"
                                                               "            self.Piece().SetPositionXY(position.x - 40, position.y - 40)\n"));
    }
};

}  // namespace

// The close-up takes the carry over under its own rule for the item; once it has gone the
// bottom scene's rule is back: the use on the target runs that rule's drop text, completes
// the quest and the item leaves the bar.
TEST_P(ItemThroughACloseUp, IsUsedUnderTheBottomScenesRuleOnceTheCloseUpHasGone) {
    StageGame("none");
    Start();
    ASSERT_TRUE(FindWindow());
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(WaitFor([&] { return QuestLogged("Quest start: use_key"); }, kClickTime));
    ASSERT_TRUE(CarryTheItem());

    PressKey(XK_o);
    ASSERT_TRUE(LoggedSoon("Change scene misc/closeup"));
    PressKey(XK_c);
    ASSERT_TRUE(LoggedSoon("unload closeup"));
    EXPECT_TRUE(Follows(Red, "the item"));

    if (GetParam().byScript)
        PressKey(XK_f);
    else
        Click(kTargetX, kTargetY);
    EXPECT_TRUE(LoggedSoon("used on the target"));
    EXPECT_TRUE(WaitFor([&] { return QuestLogged("Quest completed: use_key"); }, kClickTime));
    EXPECT_FALSE(Logged({false, "used in the close-up"}));
    EXPECT_TRUE(WaitUntilShown(kItemInTheBar, false));
    QuitGame();
}

INSTANTIATE_TEST_SUITE_P(Rows, ItemThroughACloseUp,
                         ::testing::Values(TCloseUpUseRow{"PlayersDrop", false}, TCloseUpUseRow{"ScriptsUse", true}),
                         RowName());

namespace {

class ItemUsedOnItsTarget : public ItemCarryGame, public ::testing::WithParamInterface<TCloseUpUseRow> {
protected:
    // The game's own cursor, for the player Tester (StageOwnCursor), and the end script
    // (StageEndScript) that keeps the checkpoint "used.chk".
    void StageCursorAndCheckpoint() const {
        StageOwnCursor();
        StageEndScript("KeepCheckpoint('used.chk')");
    }
    // The use-item quest's end script, which may keep a checkpoint (kKeepsCheckpoints).
    void StageEndScript(const std::string& text) const {
        Stage("data/locations/mill/quests/use_key.xml",
              "<Quest uid=\"" + kUseKey + "\" id=\"use_key\" scene=\"" + kBottom + "\" obj=\"useitem\" objparam=\"" + kItem +
                  "\" s_end=\"" + text + "\"><StartAfter/><FinishAfter/></Quest>");
        WritePack();
        WriteScript("pystartup", kKeepsCheckpoints);
    }
    // The pointer at the point shows the picture, its top left corner there.
    ::testing::AssertionResult PointerShows(int x, int y, bool (*looks)(const TPixel&), const std::string& what) const {
        if (WaitFor([&] {
                MovePointer(x, y);
                return looks(PixelAt(x + 8, y + 8));
            },
                    kClickTime))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "no " << what << " at (" << x << ", " << y << ")";
    }
    // The game as the file of that name in the user-data folder holds it: the quest completed,
    // the item used and out of the bar.
    void ExpectTheUseWhole(const std::string& file) const {
        SCOPED_TRACE(file);
        const std::unique_ptr<CSavedGame> game = SavedGameIn(file);
        ASSERT_TRUE(game);
        const GuidT<GUID_INVENTORY_ITEM> item = StringToGuid<GUID_INVENTORY_ITEM>(kItem);
        EXPECT_TRUE(game->questState.IsQuestCompleted(StringToGuid<GUID_QUEST>(kUseKey)));
        EXPECT_TRUE(game->questState.IsItemUsed(item));
        EXPECT_FALSE(game->inventory.Contains(item));
    }
};

}  // namespace

// Whether the player lets go of the item over the target or a script finalises its use, the
// target shows the gears for the rest of the visit, though its quest is completed. The use is
// whole before the quest's end script runs: the checkpoint it keeps holds the item used and out
// of the bar, as the player's own save does.
TEST_P(ItemUsedOnItsTarget, KeepsItsGearsAndTheEndScriptFindsTheUseWhole) {
    StageGame("none");
    StageCursorAndCheckpoint();
    Start();
    ASSERT_TRUE(FindWindow());
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(WaitFor([&] { return QuestLogged("Quest start: use_key"); }, kClickTime));
    EXPECT_TRUE(PointerShows(kTargetX, kTargetY, Yellow, "gears over the target"));
    ASSERT_TRUE(CarryTheItem());

    if (GetParam().byScript)
        PressKey(XK_f);
    else
        Click(kTargetX, kTargetY);
    ASSERT_TRUE(WaitFor([&] { return QuestLogged("Quest completed: use_key"); }, kClickTime));
    EXPECT_TRUE(LoggedSoon("checkpoint kept for Tester"));
    EXPECT_TRUE(WaitUntilShown(kItemInTheBar, false));
    // The hand counts as busy until the next press after a script's use.
    Click(kAwayX, kAwayY);
    EXPECT_TRUE(PointerShows(kAwayX, kAwayY, Green, "arrow away from the target"));
    EXPECT_TRUE(PointerShows(kTargetX, kTargetY, Yellow, "gears over the target once its quest is completed"));
    QuitGame();
    ExpectTheUseWhole("used.chk");
    ExpectTheUseWhole("Tester.save");
}

INSTANTIATE_TEST_SUITE_P(Rows, ItemUsedOnItsTarget,
                         ::testing::Values(TCloseUpUseRow{"PlayersDrop", false}, TCloseUpUseRow{"ScriptsUse", true}),
                         RowName());

// Tester carries the red item onto its target with a blue one in the bar; the use-item quest's
// end script keeps a checkpoint and makes Bob the player. The use is whole in Tester's game:
// Tester's last save and the checkpoint hold the quest completed and the item used and out of
// the bar. Bob's bar shows neither of Tester's items, and Bob's file has no use.
TEST_F(ItemUsedOnItsTarget, WholeInTheOldGameWhenTheEndScriptChangesThePlayer) {
    const std::string blue = "17e00000-0000-0000-0000-000000000004";
    const std::string bluePicture = "7e000000-0000-0000-0000-000000000006";
    StageGame("none");
    Stage("data/locations/misc/items.xml", "<Items><Item uid=\"" + kItem + "\" Id=\"red_key\" tex=\"" + kItemPicture +
                                               "\" type=\"norm\"/><Item uid=\"" + blue + "\" Id=\"blue_key\" tex=\"" +
                                               bluePicture + "\" type=\"norm\"/></Items>");
    Stage("data/locations/misc/items/tex/textures.xml",
          "<ItemTextures><Texture uid=\"" + kItemPicture + "\" file=\"red\" rawsz=\"70;70\" format=\"dxt1\"/>"
          "<Texture uid=\"" + bluePicture + "\" file=\"blue\" rawsz=\"70;70\" format=\"dxt1\"/></ItemTextures>");
    StagePicture("data/locations/misc/items/tex/blue.png", irr::video::SColor(255, 0, 0, 255), 70, 70);
    StageEndScript("KeepCheckpoint('used.chk'); ChangePlayer('Bob', DIFFICULTY.NORMAL); print('changed to Bob')");
    WriteScript("MISC_2LOGO", Module("MISC_2LOGO", kSaysWhenItTakesInput +
                                                       "    def AFTER_SCENE_SETUP(self):\n"
                                                       "        if ve.GetConfigPlayer() == 'Tester':\n"
                                                       "            ve.AddItem('" + kItem + "')\n"
                                                       "            ve.AddItem('" + blue + "')\n"));
    home.Write("VisualEngine/lnfw3/lnfw3.ini", "<Config conf_version=\"9\" fullscreen=\"false\" widescreen=\"false\" "
                                               "customcursor=\"false\" last_player=\"Tester\" />\n");
    Start();
    ASSERT_TRUE(FindWindow());
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(WaitFor([&] { return AnyPixelIn(100, 670, 800, 90, Blue); }, kClickTime)) << "no blue item in the bar";
    ASSERT_TRUE(WaitFor([&] { return QuestLogged("Quest start: use_key"); }, kClickTime));
    ASSERT_TRUE(CarryTheItem());
    Click(kTargetX, kTargetY);
    ASSERT_TRUE(LoggedSoon("changed to Bob"));
    EXPECT_TRUE(Logged({false, "checkpoint kept for Tester"}));
    EXPECT_TRUE(WaitFor([&] { return !AnyPixelIn(100, 670, 800, 90, Blue); }, kClickTime)) << "Tester's item in Bob's bar";
    EXPECT_FALSE(Shows(kItemInTheBar)) << "Tester's used item in Bob's bar";
    QuitGame();
    EXPECT_EQ(ConfigPlayer(), "Bob");
    ExpectTheUseWhole("Tester.save");
    ExpectTheUseWhole("used.chk");
    const std::unique_ptr<CSavedGame> bob = SavedGameOf("Bob");
    ASSERT_TRUE(bob);
    EXPECT_TRUE(bob->questState.usedItems.empty());
    EXPECT_TRUE(bob->inventory.slots.empty());
}

// The slot asks for the cursor "hand", for which the game's own cursor has no picture: the
// error entry names the slot and its scene's widgets file, once, however often the pointer
// comes back.
TEST_F(ItemCarryGame, ACursorWithoutAPictureNamesTheWidgetThatAsksForIt) {
    StageGame("none");
    StageBottom("none", "", "cursor=\"hand\" " + kOpaque);
    StageOwnCursor();
    WritePack();
    Start();
    ASSERT_TRUE(FindWindow());
    ASSERT_TRUE(Ready());
    const std::string entry = "No picture for the cursor \"hand\" in the widget \"cursor\" of ui/cursor, asked for by "
                              "Widget 'slot' of data/locations/misc/2logo/widgets.xml: the pointer is hidden where it "
                              "is asked for";
    for (int visit = 0; visit < 2; ++visit) {
        MovePointer(kAwayX, kAwayY);
        ASSERT_TRUE(Hover(940, 140, ".slot"));
    }
    // The cursor scene says it in its own lines of the log.
    const auto said = [&] {
        const std::vector<LogEntry> log = AppLog();
        return std::count_if(log.begin(), log.end(), [&](const LogEntry& line) {
            return line.error && line.text.find(entry) != std::string::npos;
        });
    };
    EXPECT_TRUE(WaitFor([&] { return said() > 0; }, kClickTime));
    EXPECT_EQ(said(), 1);
    QuitGame();
}

// A press that comes with the pointer's move onto the item in one go, with no frame drawn
// between them (as a tap on a touch screen), picks the item up at once: the bar takes the
// press where the pointer is, not where it was when the last frame was drawn (on the piece).
TEST_F(ItemCarryGame, APressThatComesWithThePointersMovePicksTheItemUp) {
    StageGame("none");
    Start();
    ASSERT_TRUE(FindWindow());
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(Hover(kPieceAtHome.x, kPieceAtHome.y, ".piece"));
    const size_t misses = Count(kMisclick);
    Click(kItemInTheBar.x, kItemInTheBar.y);
    EXPECT_TRUE(LoggedSoon("Begin Drag: Item red_key ItemWidget"));
    EXPECT_EQ(Count(kMisclick), misses) << "the press went on to the scene";
    EXPECT_TRUE(Follows(Red, "the item"));
    QuitGame();
}

// The piece in hand and over the bar: a press on the item there is the piece's drop (off its
// slot, the piece goes back to its place) and picks no item up; with the hand empty, the same
// press picks the item up. A close-up that opened and closed over the minigame meanwhile ends
// no carry of the minigame's: the piece still follows the pointer.
TEST_P(PressOverTheBarWithTheHandBusy, DropsWhatTheHandHoldsAndPicksNoItem) {
    const TBusyHandRow& row = GetParam();
    StageGame(row.kind);
    if (row.minigamesOwn) StageMinigamesOwnCarry();
    Start();
    ASSERT_TRUE(FindWindow());
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(ClickUntilLogged(kPieceAtHome.x, kPieceAtHome.y, {false, "piece taken"}));
    ASSERT_TRUE(Follows(Blue, "the piece"));
    if (row.throughCloseUp) {
        PressKey(XK_o);
        ASSERT_TRUE(LoggedSoon("Change scene misc/closeup"));
        PressKey(XK_c);
        ASSERT_TRUE(LoggedSoon("unload closeup"));
        ASSERT_TRUE(Follows(Blue, "the piece", kAwayX - 150, kAwayY - 150));
    }

    const LogEntry picked{false, "Begin Drag: Item red_key ItemWidget"};
    Click(kItemInTheBar.x, kItemInTheBar.y);
    EXPECT_TRUE(LoggedSoon(row.dropped));
    EXPECT_EQ(Count(picked), 0u) << "the item was picked up with the piece in hand";
    EXPECT_TRUE(WaitUntilShown(kPieceAtHome));
    EXPECT_TRUE(ClickUntilLogged(kItemInTheBar.x, kItemInTheBar.y, picked));
    QuitGame();
}

INSTANTIATE_TEST_SUITE_P(Rows, PressOverTheBarWithTheHandBusy,
                         ::testing::Values(TBusyHandRow{"ScenesRule", "none", false, "piece back", false},
                                           TBusyHandRow{"MinigamesOwnCarry", "mg", true, "piece set down", false},
                                           TBusyHandRow{"MinigamesOwnCarryThroughACloseUp", "mg", true,
                                                        "piece set down", true}),
                         RowName());

namespace {

// Whose code declares a carry of its own while the close-up is open.
enum class EDeclarer {
    CloseUpsModuleCode,  // the close-up module's own code, which its load runs
    CloseUpsInit,        // the close-up's __init__
    CloseUpsSetup,
    CloseUpsDelayedCall,
    CloseUpsQuestStart,  // s_start of a quest of the close-up, which starts in the close-up's load
    RoomsDelayedCall,    // the bottom scene's (the HUD's key L)
};

struct TDeclaredCarryRow {
    const char* name;
    const char* bottomKind;
    EDeclarer declarer;
};

class CarryDeclaredUnderACloseUp : public ItemCarryGame, public ::testing::WithParamInterface<TDeclaredCarryRow> {
protected:
    // The close-up's module: the carry declared where the row says, "close-up declared" said then.
    void WriteCloseUp(EDeclarer declarer) const {
        const auto at = [&](EDeclarer place, const std::string& lines) { return declarer == place ? lines : ""; };
        WriteScript("MISC_CLOSEUP", "import ve\n"
                                    "def Declare():\n"
                                    "    ve.SetExternalDragActive(True)\n"
                                    "    print('close-up declared')\n" +
                                        at(EDeclarer::CloseUpsModuleCode, "Declare()\n") +
                                        "class MISC_CLOSEUP:\n"
                                        "    def __init__(self, layer):\n"
                                        "        self.layer = layer\n" +
                                        at(EDeclarer::CloseUpsInit, "        Declare()\n") +
                                        "    def SCENE_SETUP(self):\n" +
                                        at(EDeclarer::CloseUpsSetup, "        Declare()\n") +
                                        at(EDeclarer::CloseUpsDelayedCall,
                                           "        ve.GetScene(self.layer).CallLater(100, Declare)\n") +
                                        "        print('close-up set up')\n"
                                        "    def SCENE_UNLOAD(self):\n"
                                        "        print('unload closeup')\n");
        if (declarer == EDeclarer::CloseUpsQuestStart)
            Stage("data/locations/mill/quests/peek.xml",
                  "<Quest uid=\"0e000000-0000-0000-0000-000000000002\" id=\"peek\" scene=\"" + kCloseUp +
                      "\" obj=\"script\" objparam=\"never\" "
                      "s_start=\"SetExternalDragActive(True); print('close-up declared')\"><StartAfter/><FinishAfter/></Quest>");
    }
    // The pointer moved onto the piece (the game says it entered it): the piece shows its green
    // roll-over picture, or (shown false) stays blue for a second.
    ::testing::AssertionResult PieceRollsOver(bool shown) const {
        MovePointer(kAwayX, kAwayY);
        if (const ::testing::AssertionResult over = Hover(kPieceAtHome.x, kPieceAtHome.y, ".piece"); !over) return over;
        const TPlace green{kPieceAtHome.x, kPieceAtHome.y, Green, "the piece's roll-over picture"};
        if (shown) return WaitUntilShown(green);
        if (WaitFor([&] { return Shows(green); }, std::chrono::seconds(1)))
            return ::testing::AssertionFailure() << "the piece rolled over with a carry declared";
        return ::testing::AssertionSuccess();
    }
};

}  // namespace

// A carry belongs to the scene whose code declared it. The close-up's own, declared by the code
// its load runs (its module's code, its __init__, its setup, the start of its quest) or by its
// delayed call, goes with it when a script destroys it: the hand is empty again,
// IsDragDropActive() answers False and the piece shows its roll-over picture under the pointer;
// over a minigame the external-drag flag is down, a right press runs no CANCEL_DRAG and a press
// on the bar picks the item up. The room's, declared by its delayed call while the close-up
// was open, stands once the close-up has gone.
TEST_P(CarryDeclaredUnderACloseUp, GoesWithTheSceneThatDeclaredIt) {
    const TDeclaredCarryRow& row = GetParam();
    const bool byTheRoom = row.declarer == EDeclarer::RoomsDelayedCall;
    const bool minigame = std::string(row.bottomKind) == "mg";
    StageGame(row.bottomKind);
    StageBottom(row.bottomKind, "rollimg=\"" + kRollOverPicture + "\"");
    WriteCloseUp(row.declarer);
    WritePack();
    Start();
    ASSERT_TRUE(FindWindow());
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(PieceRollsOver(true));

    ASSERT_TRUE(PressKeyUntilLogged(XK_o, {false, "close-up set up"}));
    if (byTheRoom) PressKey(XK_l);
    ASSERT_TRUE(LoggedSoon(byTheRoom ? "room declared" : "close-up declared"));
    ASSERT_TRUE(PressKeyUntilLogged(XK_d, {false, "carry: True"}));
    PressKey(XK_x);
    ASSERT_TRUE(LoggedSoon("unload closeup"));
    const bool stands = byTheRoom;
    EXPECT_TRUE(PressKeyUntilLogged(XK_d, {false, stands ? "carry: True" : "carry: False"}));
    EXPECT_TRUE(PieceRollsOver(!stands));
    if (minigame && !stands) {
        // A right press cancels nothing: the key, heard after the press, finds the flag down.
        RightClick(kAwayX, kAwayY);
        EXPECT_TRUE(LoggedSoon("hud right press"));
        EXPECT_TRUE(PressKeyUntilLogged(XK_e, {false, "external drag: False"}));
        EXPECT_EQ(Lines("drag cancelled"), 0u);
        EXPECT_TRUE(ClickUntilLogged(kItemInTheBar.x, kItemInTheBar.y, {false, "Begin Drag: Item red_key ItemWidget"}));
    }
    QuitGame();
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CarryDeclaredUnderACloseUp,
    ::testing::Values(TDeclaredCarryRow{"CloseUpsModuleCode", "none", EDeclarer::CloseUpsModuleCode},
                      TDeclaredCarryRow{"CloseUpsInit", "none", EDeclarer::CloseUpsInit},
                      TDeclaredCarryRow{"CloseUpsInitOverAMinigame", "mg", EDeclarer::CloseUpsInit},
                      TDeclaredCarryRow{"CloseUpsSetup", "none", EDeclarer::CloseUpsSetup},
                      TDeclaredCarryRow{"CloseUpsDelayedCall", "none", EDeclarer::CloseUpsDelayedCall},
                      TDeclaredCarryRow{"CloseUpsQuestStart", "none", EDeclarer::CloseUpsQuestStart},
                      TDeclaredCarryRow{"RoomsDelayedCall", "none", EDeclarer::RoomsDelayedCall}),
    RowName());

// The item from the bar in hand: neither a press on the piece, which a drag-and-drop rule
// carries, nor the scene's StartDragByWidgetId for it starts a second carry. The next press
// drops the item alone (off its target it flies back to its cell), the piece staying in its
// place without its bad drop; with the hand empty the piece is picked up.
TEST_P(ItemInHand, StartsNoSecondCarry) {
    StageGame("none");
    Start();
    ASSERT_TRUE(FindWindow());
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(CarryTheItem());
    if (GetParam().byScript) {
        ASSERT_TRUE(PressKeyUntilLogged(XK_s, {false, "piece carried: False"}));
        Click(kAwayX, kAwayY);
    } else {
        MovePointer(kPieceAtHome.x, kPieceAtHome.y);
        Click(kPieceAtHome.x, kPieceAtHome.y);
    }
    // Back in its cell, the item has been dropped: the press has been answered.
    EXPECT_TRUE(WaitUntilShown(kItemInTheBar));
    EXPECT_EQ(Lines("piece taken"), 0u);
    EXPECT_EQ(Lines("piece back"), 0u);
    EXPECT_TRUE(Shows(kPieceAtHome));
    EXPECT_TRUE(ClickUntilLogged(kPieceAtHome.x, kPieceAtHome.y, {false, "piece taken"}));
    EXPECT_TRUE(Follows(Blue, "the piece"));
    QuitGame();
}

INSTANTIATE_TEST_SUITE_P(Rows, ItemInHand,
                         ::testing::Values(TSecondCarryRow{"PressOnAWidgetARuleCarries", false},
                                           TSecondCarryRow{"StartDragByWidgetId", true}),
                         RowName());

// In a minigame the item in hand goes back to its cell when a part found meanwhile folds into
// its group item (the bar's widgets move): the carry is over, the item's share of the
// external-drag flag has fallen with it, and a press on the item picks it up again.
TEST_F(ItemCarryGame, AnItemPutBackAsGroupPartsFoldLeavesTheHandEmptyInAMinigame) {
    StageGame("mg");
    Start();
    ASSERT_TRUE(FindWindow());
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(CarryTheItem());
    ASSERT_TRUE(PressKeyUntilLogged(XK_e, {false, "external drag: True"}));
    PressKey(XK_g);
    ASSERT_TRUE(LoggedSoon("Part of group item deleted: seed ItemWidget"));
    EXPECT_TRUE(WaitUntilShown(kItemInTheBar));
    EXPECT_TRUE(PressKeyUntilLogged(XK_e, {false, "external drag: False"}));
    EXPECT_TRUE(ClickUntilLogged(kItemInTheBar.x, kItemInTheBar.y, {false, "Begin Drag: Item red_key ItemWidget"}));
    EXPECT_TRUE(Follows(Red, "the item"));
    QuitGame();
}

// The item, carried over the minigame, goes back to its cell at a right press; the HUD's
// right-press handler hears it on the way down and the minigame's "CANCEL_DRAG" runs once.
TEST_F(ItemCarryGame, RightPressInAMinigamePutsTheCarriedItemBack) {
    StageGame("mg");
    Start();
    ASSERT_TRUE(FindWindow());
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(CarryTheItem());

    RightClick(kAwayX, kAwayY);
    EXPECT_TRUE(WaitUntilShown(kItemInTheBar));
    EXPECT_FALSE(AnyPixelIn(kAwayX - 10, kAwayY - 10, 20, 20, Red)) << "the item is still in hand";
    EXPECT_TRUE(LoggedSoon("hud right press"));
    EXPECT_EQ(Lines("drag cancelled"), 1u);
    QuitGame();
}

// The piece, whose carry the minigame's script declares, goes back to its place at a right
// press: its bad-drop text and the minigame's "CANCEL_DRAG" run.
TEST_F(ItemCarryGame, RightPressInAMinigamePutsTheCarriedPieceBack) {
    StageGame("mg");
    Start();
    ASSERT_TRUE(FindWindow());
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(ClickUntilLogged(kPieceAtHome.x, kPieceAtHome.y, {false, "piece taken"}));
    ASSERT_TRUE(Follows(Blue, "the piece"));

    RightClick(kAwayX, kAwayY);
    EXPECT_TRUE(WaitUntilShown(kPieceAtHome));
    EXPECT_TRUE(LoggedSoon("piece back"));
    EXPECT_TRUE(LoggedSoon("hud right press"));
    EXPECT_EQ(Lines("drag cancelled"), 1u);
    QuitGame();
}

// The bottom scene's drop text makes Bob the player: the carry ended with the old visit, and
// Bob's game neither uses the item nor completes the quest waiting for it; Tester keeps the
// item, unused, and the quest still waits for it.
TEST_F(ItemCarryGame, ADropTextThatChangesThePlayerUsesTheItemInNeitherGame) {
    StageGame("none");
    Stage("data/locations/misc/2logo/info_itemdrop.xml", "<Scene><ItemDrop draguid=\"" + kItem + "\" dropuid=\"" +
                                                             Uid(1) + "\" s_drop=\"self.ChangeToBob()\"/></Scene>");
    WritePack();
    WriteScript("MISC_2LOGO", Module("MISC_2LOGO", kSaysWhenItTakesInput +
                                                       "    def AFTER_SCENE_SETUP(self):\n"
                                                       "        ve.AddItem('" + kItem + "')\n"
                                                       "    def ChangeToBob(self):\n"
                                                       "        ve.ChangePlayer('Bob', ve.DIFFICULTY.NORMAL)\n"
                                                       "        print('changed to Bob')\n"));
    home.Write("VisualEngine/lnfw3/lnfw3.ini", "<Config conf_version=\"9\" fullscreen=\"false\" widescreen=\"false\" "
                                               "customcursor=\"false\" last_player=\"Tester\" />\n");
    Start();
    ASSERT_TRUE(FindWindow());
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(WaitFor([&] { return QuestLogged("Quest start: use_key"); }, kClickTime));
    ASSERT_TRUE(CarryTheItem());
    Click(kTargetX, kTargetY);
    ASSERT_TRUE(LoggedSoon("changed to Bob"));
    // Carried, the item lay over the target, where the press put it; Bob has no such item.
    EXPECT_TRUE(WaitFor([&] { return !AnyPixelIn(kTargetX - 10, kTargetY - 10, 20, 20, Red); }, kClickTime))
        << "the item is still in hand";
    EXPECT_FALSE(Shows(kItemInTheBar)) << "Tester's item in Bob's bar";
    QuitGame();
    EXPECT_FALSE(QuestLogged("Used: "));
    EXPECT_FALSE(QuestLogged("Quest completed: use_key"));
    const std::unique_ptr<CSavedGame> bob = SavedGameOf("Bob");
    ASSERT_TRUE(bob);
    EXPECT_TRUE(bob->questState.usedItems.empty());
    const std::unique_ptr<CSavedGame> tester = SavedGameOf("Tester");
    ASSERT_TRUE(tester);
    EXPECT_TRUE(tester->inventory.Contains(StringToGuid<GUID_INVENTORY_ITEM>(kItem)));
    EXPECT_TRUE(tester->questState.usedItems.empty());
    EXPECT_TRUE(tester->questState.IsQuestInProgress(StringToGuid<GUID_QUEST>(kUseKey)));
}

// The item from the bar is carried over a minigame when the minigame completes (its delayed
// call, asked once it sees the carry): its "mg" quest "play" leads back to the hall, and the
// walk out first puts the item back and runs the minigame's CANCEL_DRAG, which asks for Bob's
// game. The walk is Tester's: the call is refused with an error entry that says so, the hall
// comes in Tester's game with the item back in the bar, and Tester's file holds the quest
// completed and the hall as its last scene; Bob has no file.
TEST_F(ItemCarryGame, AChangeFromTheCancelOfTheWalkOutOfACompletedMinigameIsRefused) {
    const std::string hall = "5c000000-0000-0000-0000-000000000003";
    StageGame("mg");
    Stage("data/locations/misc/hall/scene.xml", "<Scene uid=\"" + hall + "\" scenetype=\"none\"/>");
    Stage("data/locations/misc/hall/widgets.xml", "<Scene/>");
    Stage("data/locations/misc/navigation.xml",
          "<StorylineGraph><Edges><Edge startuid=\"" + hall + "\" enduid=\"" + kBottom + "\"/></Edges></StorylineGraph>");
    Stage("data/locations/mill/quests/play.xml", "<Quest uid=\"0e000000-0000-0000-0000-000000000002\" id=\"play\" scene=\"" +
                                                     kBottom + "\" obj=\"mg\" objparam=\"" + kBottom +
                                                     "\"><StartAfter/><FinishAfter/></Quest>");
    WritePack();
    WriteScript("MISC_HALL", Module("MISC_HALL", SaysWhenItTakesInput("'hall takes input'")));
    WriteScript("MISC_2LOGO", Module("MISC_2LOGO", kSaysWhenItTakesInput +
                                                       "    def AFTER_SCENE_SETUP(self):\n"
                                                       "        ve.AddItem('" + kItem + "')\n"
                                                       "        self.asked = False\n"
                                                       "    def MOUSE_MOVE(self, position):\n"
                                                       "        if ve.IsDragDropActive() and not self.asked:\n"
                                                       "            self.asked = True\n"
                                                       "            ve.GetScene(self.layer).CallLater(300, self.Done)\n"
                                                       "    def Done(self):\n"
                                                       "        ve.EventSceneCompleted('" + kBottom + "')\n"
                                                       "    def CANCEL_DRAG(self, position):\n"
                                                       "        print('drag cancelled')\n"
                                                       "        ve.ChangePlayer('Bob', ve.DIFFICULTY.NORMAL)\n"));
    home.Write("VisualEngine/lnfw3/lnfw3.ini", "<Config conf_version=\"9\" fullscreen=\"false\" widescreen=\"false\" "
                                               "customcursor=\"false\" last_player=\"Tester\" />\n");
    Start();
    ASSERT_TRUE(FindWindow());
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(CarryTheItem());
    EXPECT_TRUE(LoggedErrorSoon("ChangePlayer(\"Bob\") refused: called while the carries end for the walk out of the "
                                "completed scene misc/2logo: the walk belongs to the current game"));
    EXPECT_TRUE(LoggedSoon("hall takes input"));
    EXPECT_TRUE(WaitUntilShown(kItemInTheBar));
    QuitGame();
    EXPECT_EQ(Lines("drag cancelled"), 1u);
    EXPECT_FALSE(HasSaveFile("Bob"));
    const std::unique_ptr<CSavedGame> tester = SavedGameOf("Tester");
    ASSERT_TRUE(tester);
    EXPECT_TRUE(tester->questState.IsQuestCompleted(StringToGuid<GUID_QUEST>("0e000000-0000-0000-0000-000000000002")));
    EXPECT_EQ(tester->GetLastScene(), "misc/hall");
    EXPECT_TRUE(tester->inventory.Contains(StringToGuid<GUID_INVENTORY_ITEM>(kItem)));
}

// A close-up over the minigame declares a carry of its own as it sets up, and the HUD's key B
// makes Bob the player: the change ends every carry in Tester's game as a cancel does, so the
// minigame's CANCEL_DRAG runs for the close-up's carry, once, and the close-up's own does not.
TEST_F(ItemCarryGame, AChangeOfPlayerRunsTheMinigamesCancelForACloseUpsCarry) {
    StageGame("mg");
    WriteScript("MISC_CLOSEUP", Module("MISC_CLOSEUP", "    def SCENE_SETUP(self):\n"
                                                       "        ve.SetExternalDragActive(True)\n"
                                                       "        print('close-up declared')\n"
                                                       "    def CANCEL_DRAG(self, position):\n"
                                                       "        print('close-up cancel')\n"));
    WriteScript("UI_INV", Module("UI_INV", ChangesPlayerByKey("        if key == 79:\n"
                                                              "            ve.ChangeSceneByGuid(ve.SCENELAYER.POCKET, '" +
                                                              kCloseUp + "')\n")));
    home.Write("VisualEngine/lnfw3/lnfw3.ini", "<Config conf_version=\"9\" fullscreen=\"false\" widescreen=\"false\" "
                                               "customcursor=\"false\" last_player=\"Tester\" />\n");
    Start();
    ASSERT_TRUE(FindWindow());
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(PressKeyUntilLogged(XK_o, {false, "close-up declared"}));
    ASSERT_TRUE(PressKeyUntilLogged(XK_b, {false, "player Bob"}));
    QuitGame();
    EXPECT_EQ(Lines("drag cancelled"), 1u);
    EXPECT_EQ(Lines("close-up cancel"), 0u);
}
