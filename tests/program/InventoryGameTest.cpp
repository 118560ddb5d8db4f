// The sample's garden shed played with real clicks: the oil can clicked on its shelf goes into
// the HUD's inventory bar (flying there), its title shows over it while the pointer rests on
// it, and carried from the bar onto the lantern (press to pick up, press to drop) it completes
// the lantern's quest and leaves the bar. The bar and its items hide with the rest of the HUD.
// A carry ends when the player changes.

// Before the X11 headers of the program tests' support, whose macros (Always, None) clash
// with the game's names.
#include "game/progress/SaveFormat.h"
#include "game/progress/SavedGame.h"

#include "SampleGameSupport.h"
#include "TestGameFiles.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

using namespace VE;
using namespace VE::Test;

namespace {

// The oil can and the lantern's quest, which takes it.
const std::string kOilCan = "609d2c51-2c2e-439c-a709-2e71b3444057";
const std::string kFillLantern = "a1b1d8bf-6470-4b1d-ac38-c94780c1c981";

bool CanRed(const TPixel& p) { return p.red > 150 && p.green < 110 && p.blue < 90; }
// The red of the oil can in the bar's first cell.
const TPlace kCanInTheBar{173, 748, CanRed, "the oil can in the bar's first cell"};
// The brown box of the group item "Seed packets" in the bar's second cell.
const TPlace kSeedBoxInTheBar{264, 745,
                              [](const TPixel& p) {
                                  return std::abs(p.red - 108) < 20 && std::abs(p.green - 71) < 20 && std::abs(p.blue - 37) < 20;
                              },
                              "the seed box in the bar's second cell"};
// The glass of the lantern once it burns.
const TPlace kLanternLit{740, 300, [](const TPixel& p) { return p.red > 200 && p.green > 160; },
                         "the glow of the lit lantern"};
bool LightText(const TPixel& p) { return p.red > 200 && p.green > 180 && p.blue > 130; }

class InventoryGame : public SampleGameTest {
protected:
    void SetUp() override {
        SampleGameTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        UseWindowedConfiguration();
    }
    // The pointer on the can in the bar, once it has landed there, until its title shows over it.
    bool RestOnTheCan() const {
        return Hover(kCanInTheBar.x, kCanInTheBar.y, "HUD.oil_can ItemWidget") &&
               WaitFor([&] { return AnyPixelIn(130, 640, 110, 32, LightText); }, std::chrono::seconds(30));
    }
};

}  // namespace

TEST_F(InventoryGame, AwardedItemFliesIntoTheBarAndIsCarriedOntoItsTarget) {
    StartIn(kSampleFolder);
    ASSERT_TRUE(FindWindow());
    ASSERT_TRUE(EnterTheShed());
    // Over the lantern, which wants the oil can, the pointer is two gears around its spot.
    EXPECT_TRUE(PointerGoldAt(745, 305, -5, -9, "gears over the lantern"));

    EXPECT_TRUE(ClickCompletes(295, 385, "take_oil_can"));
    ASSERT_TRUE(WaitUntilShown(kCanInTheBar));

    // Resting on the item shows its title above it.
    EXPECT_TRUE(RestOnTheCan()) << "no title over the item";
    EXPECT_TRUE(Logged({false, "HUD.oil_can ItemWidget.OnMouseEnter"}));

    // Picked up where the pointer rests, it follows the pointer to the lantern and is dropped.
    ASSERT_TRUE(ClickUntilLogged(kCanInTheBar.x, kCanInTheBar.y, {false, "Begin Drag: Item oil_can ItemWidget"}));
    MovePointer(750, 260);
    EXPECT_TRUE(WaitFor([&] { return AnyPixelIn(730, 240, 60, 60, CanRed); }, std::chrono::seconds(30)))
        << "the can does not follow the pointer";
    EXPECT_TRUE(ClickCompletes(760, 270, "fill_lantern"));
    EXPECT_TRUE(WaitUntilShown(kLanternLit));
    EXPECT_TRUE(WaitUntilShown(kCanInTheBar, false));

    CloseWindow();
    EXPECT_EQ(WaitForExit(), std::optional<int>(0));
    // The new player's first load finds no saved game yet; nothing else is an error.
    std::vector<LogEntry> errors = LoggedErrors();
    errors.erase(std::remove_if(errors.begin(), errors.end(),
                                [](const LogEntry& entry) { return entry.text.find("Can't open saved game") != std::string::npos; }),
                 errors.end());
    EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
}

// Two items in the bar, the oil can and the seed packets: the bar shows them in the scenes to
// walk through and hides them with the rest of the HUD on the strategy guide, which has its own
// buttons there, and on the title screen.
TEST_F(InventoryGame, ItemsInTheBarHideWithTheHudOnTheGuideAndTheTitle) {
    StartIn(kSampleFolder);
    ASSERT_TRUE(FindWindow());
    ASSERT_TRUE(EnterTheShed());
    ASSERT_TRUE(ClickCompletes(295, 385, "take_oil_can"));
    ASSERT_TRUE(WalkThrough(949, 642, kShedWall, kGreenhouseGlass));  // the shed's "Glass"
    ASSERT_TRUE(ClickCompletes(240, 432, "find_seed_packet_1"));
    ASSERT_TRUE(WaitUntilShown(kCanInTheBar));
    ASSERT_TRUE(WaitUntilShown(kSeedBoxInTheBar));

    ASSERT_TRUE(WalkThrough(955, 36, kGreenhouseGlass, kParchment));  // the HUD's "Guide"
    EXPECT_FALSE(Shows(kCanInTheBar));
    EXPECT_FALSE(Shows(kSeedBoxInTheBar));
    ASSERT_TRUE(WalkThrough(945, 735, kParchment, kGreenhouseGlass));  // the guide's "Game"
    EXPECT_TRUE(WaitUntilShown(kCanInTheBar));
    EXPECT_TRUE(WaitUntilShown(kSeedBoxInTheBar));

    ASSERT_TRUE(WalkThrough(68, 740, kGreenhouseGlass, kManorWindow));  // the HUD's "Menu"
    EXPECT_FALSE(Shows(kCanInTheBar));
    EXPECT_FALSE(Shows(kSeedBoxInTheBar));
    EXPECT_EQ(ClickToQuit(), std::optional<int>(0));
}

// The oil can carried from the bar when a key of the HUD makes Bob the player: the carry ends
// with Tester's visit. Nothing follows the pointer over Bob's empty bar and, once a press has
// gone by, a press finds no drag going on. Back to Tester, the can lies in its cell, unused,
// as Tester's save keeps it.
TEST_F(InventoryGame, ACarryEndsWhenThePlayerChanges) {
    UseWindowedConfiguration("Tester");
    const std::string pressSaysWhetherADragIsActive = "    def LMOUSE_DOWN(self, position):\n"
                                                      "        print('drag active: %s' % ve.IsDragDropActive())\n"
                                                      "        return False\n";
    StageSampleWithMethods({{"UI_INV", kChangesPlayerByKey + pressSaysWhetherADragIsActive}});
    Start();
    ASSERT_TRUE(FindWindow());
    ASSERT_TRUE(EnterTheShed());
    ASSERT_TRUE(ClickCompletes(295, 385, "take_oil_can"));
    ASSERT_TRUE(RestOnTheCan());
    ASSERT_TRUE(ClickUntilLogged(kCanInTheBar.x, kCanInTheBar.y, {false, "Begin Drag: Item oil_can ItemWidget"}));
    MovePointer(750, 260);
    ASSERT_TRUE(WaitFor([&] { return AnyPixelIn(730, 240, 60, 60, CanRed); }, std::chrono::seconds(30)));

    ASSERT_TRUE(PressKeyUntilLogged(XK_b, {false, "player Bob"}));
    MovePointer(kShedWall.x, kShedWall.y);
    EXPECT_TRUE(WaitFor([&] { return !AnyPixelIn(kShedWall.x - 30, kShedWall.y - 30, 60, 60, CanRed); },
                        std::chrono::seconds(30)))
        << "the can still follows the pointer";
    EXPECT_TRUE(WaitUntilShown(kCanInTheBar, false));
    // What a press on the wall finds: the first one after the change, the flags of the last.
    const auto pressSays = [&] {
        const LogEntry idle{false, "drag active: False"}, busy{false, "drag active: True"};
        const size_t idleBefore = Count(idle), busyBefore = Count(busy);
        Click(kShedWall.x, kShedWall.y);
        WaitFor([&] { return Count(idle) + Count(busy) > idleBefore + busyBefore; }, kClickTime);
        return Count(idle) > idleBefore ? "no drag" : Count(busy) > busyBefore ? "a drag" : "nothing";
    };
    pressSays();
    EXPECT_STREQ(pressSays(), "no drag") << "the carry outlived the change";

    ASSERT_TRUE(PressKeyUntilLogged(XK_t, {false, "player Tester"}));
    EXPECT_TRUE(WaitUntilShown(kCanInTheBar));
    CloseWindow();
    EXPECT_EQ(WaitForExit(), std::optional<int>(0));
    const Internal::TSaveFileRead tester =
        Internal::DecodeSaveFile(ReadFileBytes(home.File("VisualEngine/lnfw3/Tester.save")));
    ASSERT_TRUE(tester.game);
    EXPECT_TRUE(tester.game->inventory.Contains(StringToGuid<GUID_INVENTORY_ITEM>(kOilCan)));
    EXPECT_TRUE(tester.game->questState.usedItems.empty());
    EXPECT_FALSE(tester.game->questState.IsQuestCompleted(StringToGuid<GUID_QUEST>(kFillLantern)));
}
