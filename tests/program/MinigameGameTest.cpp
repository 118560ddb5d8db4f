// The sample's minigame played with real clicks: the broken mosaic on the shed's wall leads to
// the workbench below it, where three fallen tiles lie. The scene's script carries a tile
// itself (press to lift, press to set down) and declares the carry to the engine, so that a
// right press puts the tile back and the carry ends; a tile set down off its socket goes back
// too. The three in place complete the minigame: its quest completes, the game leads back
// into the shed, whose mosaic shows whole and no longer leads anywhere. A change of player
// puts a lifted tile back and shows the new player's mosaic.

// Before the X11 headers of the program tests' support, whose macros (Always, None) clash
// with the game's names.
#include "game/progress/SaveFormat.h"
#include "game/progress/SavedGame.h"

#include "SampleGameSupport.h"
#include "TestGameFiles.h"

#include <gmock/gmock.h>

#include <map>
#include <string>

using namespace VE;
using namespace VE::Test;

namespace {

// The workbench's wood, where the shed has its plank wall.
const TPlace kWorkbench{850, 520,
                        [](const TPixel& p) {
                            return p.red > 100 && p.red < 160 && p.green > 60 && p.green < 110 && p.blue < 75 &&
                                   p.red > p.green + 25;
                        },
                        "the minigame's workbench"};
// The tiles' colours: the moon's gold, the roof's red, the hill's green.
bool Gold(const TPixel& p) { return p.red > 200 && p.green > 160 && p.blue < 120; }
bool Red(const TPixel& p) { return p.red > 150 && p.green < 80 && p.blue < 80; }
bool Green(const TPixel& p) { return p.green > 100 && p.green > p.red + 40 && p.green > p.blue + 30; }

// A point and the point of a tile's colour up and left of it, out of the game's pointer picture
// when the pointer holds the tile at its middle.
struct TSpot {
    int x, y;
    int ColourX() const { return x - 25; }
    int ColourY() const { return y - 25; }
};
// A tile: where it lies on the bench, its socket in the mosaic and its colour.
struct TTile {
    TSpot home, socket;
    bool (*looks)(const TPixel&);
    const char* name;
};
const TTile kMoon{{742, 595}, {612, 142}, Gold, "the moon"};
const TTile kRoof{{282, 590}, {512, 242}, Red, "the roof"};
const TTile kHill{{512, 580}, {412, 342}, Green, "the hill"};
// On the shed's wall, the mosaic (its way into the minigame) and the middle of its moon.
constexpr TSpot kShedMosaic{525, 245};
constexpr TSpot kShedMosaicMoon{570, 200};
// The minigame's plank wall beside the mosaic, where a tile is carried to and lifted away from.
constexpr TSpot kWall{200, 300};
const std::string kMendMosaic = "7f35cb6b-4014-43b9-a5ff-7d3fa455f8c5";

const LogEntry kLift{false, "SOUND_EVENT: 'tile_lift'"};
const LogEntry kSet{false, "SOUND_EVENT: 'tile_set'"};
const LogEntry kBack{false, "SOUND_EVENT: 'tile_back'"};
// What the scene's script says of the carry after each release (the methods below).
const LogEntry kCarrying{false, "carrying: True"};
const LogEntry kNotCarrying{false, "carrying: False"};
const std::string kSaysWhetherItCarries = "    def LMOUSE_UP(self, position):\n"
                                          "        print('carrying: %s' % ve.GetExternalDragActive())\n"
                                          "    def RMOUSE_UP(self, position):\n"
                                          "        print('carrying: %s' % ve.GetExternalDragActive())\n";

class MinigameGame : public SampleGameTest {
protected:
    // The sample as built, its minigame saying whether it carries; the HUD given the methods.
    void StartTheSample(const std::string& player = "", const std::string& hudMethods = "") {
        UseWindowedConfiguration(player);
        std::map<std::string, std::string> methods{{"GROUNDS_MOSAIC", kSaysWhetherItCarries}};
        if (!hudMethods.empty()) methods["UI_INV"] = hudMethods;
        StageSampleWithMethods(methods);
        Start();
    }
    bool MosaicWhole() const {
        return ShowsAt(kMoon.socket, Gold) && ShowsAt(kRoof.socket, Red) && ShowsAt(kHill.socket, Green);
    }
    bool ShowsAt(const TSpot& spot, bool (*looks)(const TPixel&)) const {
        return looks(PixelAt(spot.ColourX(), spot.ColourY()));
    }
    // Until the tile shows at the one spot and not at the other.
    ::testing::AssertionResult WaitUntilTileAt(const TTile& tile, const TSpot& at, const TSpot& notAt,
                                               const std::string& what) const {
        if (WaitFor([&] { return ShowsAt(at, tile.looks) && !ShowsAt(notAt, tile.looks); }, std::chrono::seconds(30)))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << tile.name << " never " << what;
    }
    // The release after the press has told the script's answer.
    ::testing::AssertionResult WaitUntilSaid(const LogEntry& entry, size_t before) const {
        if (WaitFor([&] { return Count(entry) > before; }, kClickTime)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the script never said " << entry.text;
    }
    // A tile lifted from the bench, in hand once the release says so.
    ::testing::AssertionResult Lift(const TTile& tile) const {
        const size_t before = Count(kCarrying);
        if (::testing::AssertionResult lifted = ClickUntilLogged(tile.home.x, tile.home.y, kLift); !lifted)
            return lifted;
        return WaitUntilSaid(kCarrying, before);
    }
    // Lifted, carried to the point (shown there, gone from the bench) and pressed there until
    // the script answers with the sound.
    ::testing::AssertionResult CarryAndPress(const TTile& tile, const TSpot& to, const LogEntry& heard) const {
        if (::testing::AssertionResult lifted = Lift(tile); !lifted) return lifted;
        MovePointer(to.x, to.y);
        if (::testing::AssertionResult carried = WaitUntilTileAt(tile, to, tile.home, "followed the pointer"); !carried)
            return carried;
        return ClickUntilLogged(to.x, to.y, heard);
    }
    ::testing::AssertionResult EnterTheMosaic() const {
        if (::testing::AssertionResult shed = EnterTheShed(); !shed) return shed;
        return WalkThrough(kShedMosaic.x, kShedMosaic.y, kShedWall, kWorkbench);
    }
    // Back in the shed, whose mosaic shows whole.
    ::testing::AssertionResult MendedAndBackInTheShed() const {
        if (!WaitFor([&] { return QuestLogged("Quest completed: mend_mosaic"); }, kClickTime))
            return ::testing::AssertionFailure() << "the minigame's quest never completed";
        if (!QuestLogged("Scene/Minigame completed: Scene=754b"))
            return ::testing::AssertionFailure() << "the minigame was never reported completed";
        if (::testing::AssertionResult back = WaitUntilShown(kShedWall); !back) return back;
        if (!Logged({false, "Change scene grounds/mosaic -> grounds/shed"}))
            return ::testing::AssertionFailure() << "the minigame did not lead back into the shed";
        if (WaitFor([&] { return AnyPixelIn(kShedMosaicMoon.x - 10, kShedMosaicMoon.y - 10, 20, 20, Gold); },
                    std::chrono::seconds(30)))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the shed's mosaic still lacks its moon";
    }
    // Completed, the minigame is open no more: a press on the mosaic is a misclick. Then the
    // game ends as usual.
    void ExpectTheMosaicClosedAndACleanEnd() {
        EXPECT_TRUE(WaitUntilFadedIn());
        EXPECT_TRUE(ClickUntilLogged(kShedMosaic.x, kShedMosaic.y, kMisclick));
        CloseWindow();
        EXPECT_EQ(WaitForExit(), std::optional<int>(0));
        for (const LogEntry& entry : AppLog()) EXPECT_EQ(entry.text.find("Script error in"), std::string::npos) << entry;
        // "Play" made the sample's player, who had no saved game yet; nothing else went wrong.
        EXPECT_THAT(LoggedErrors(), ::testing::ElementsAre(LogEntry{
                                        true, "ERR Can't open saved game: " + home.File("VisualEngine/lnfw3/Player.save")}));
    }
};

}  // namespace

TEST_F(MinigameGame, TilesCarriedIntoTheMosaicMendItAndLeadBackIntoTheShed) {
    StartTheSample();
    ASSERT_TRUE(FindWindow());
    ASSERT_TRUE(EnterTheMosaic());

    // Lifted and carried over the wall, the moon goes back to the bench at a right press, and
    // the carry is over: the pointer moves on to the shed's sign without it.
    ASSERT_TRUE(Lift(kMoon));
    MovePointer(kWall.x, kWall.y);
    EXPECT_TRUE(WaitUntilTileAt(kMoon, kWall, kMoon.home, "followed the pointer"));
    const size_t backs = Count(kBack);
    size_t stopped = Count(kNotCarrying);
    RightClick(kWall.x, kWall.y);
    EXPECT_TRUE(WaitUntilTileAt(kMoon, kMoon.home, kWall, "went back at the right press"));
    EXPECT_TRUE(WaitUntilSaid(kNotCarrying, stopped));
    EXPECT_EQ(Count(kBack), backs + 1);
    ASSERT_TRUE(Hover(75, 642, "The broken mosaic.shed_sign"));
    EXPECT_TRUE(ShowsAt(kMoon.home, Gold)) << "the moon left the bench with the pointer";

    // Set down in another tile's socket, it goes back too, and the carry is over.
    stopped = Count(kNotCarrying);
    EXPECT_TRUE(CarryAndPress(kMoon, kHill.socket, kBack));
    EXPECT_TRUE(WaitUntilTileAt(kMoon, kMoon.home, kHill.socket, "went back from the hill's socket"));
    EXPECT_TRUE(WaitUntilSaid(kNotCarrying, stopped));

    // Each in its own socket stays there.
    for (const TTile* tile : {&kMoon, &kRoof, &kHill}) {
        ASSERT_TRUE(CarryAndPress(*tile, tile->socket, kSet)) << tile->name;
        MovePointer(tile->home.x, tile->home.y);
        EXPECT_TRUE(WaitUntilTileAt(*tile, tile->socket, tile->home, "stayed in its socket"));
    }
    EXPECT_TRUE(MendedAndBackInTheShed());
    ExpectTheMosaicClosedAndACleanEnd();
}

// The HUD's "Skip" while a tile is in hand: the tiles go into place and the minigame is done as
// if played.
TEST_F(MinigameGame, SkipMendsTheMosaicWithATileInHand) {
    StartTheSample();
    ASSERT_TRUE(FindWindow());
    ASSERT_TRUE(EnterTheMosaic());
    ASSERT_TRUE(Lift(kRoof));
    EXPECT_TRUE(ClickUntil(955, 136, [&] { return QuestLogged("Scene/Minigame completed"); }, "\"Skip\" did nothing"));
    EXPECT_TRUE(MendedAndBackInTheShed());
    ExpectTheMosaicClosedAndACleanEnd();
}

// Tester has mended the mosaic, Bob has not: Bob lifts a tile and a key of the HUD makes Tester
// the player. The tile goes back in Bob's game, and the minigame shows again for Tester, whole.
// Each player's saved game keeps their own.
TEST_F(MinigameGame, AChangeOfPlayerPutsTheTileBackAndShowsTheNewPlayersMosaic) {
    StartTheSample("Tester", kChangesPlayerByKey);
    ASSERT_TRUE(FindWindow());
    ASSERT_TRUE(EnterTheMosaic());
    ASSERT_TRUE(ClickUntil(955, 136, [&] { return QuestLogged("Scene/Minigame completed"); }, "\"Skip\" did nothing"));
    ASSERT_TRUE(MendedAndBackInTheShed());

    // Bob sees the shed anew once he comes in from the garden.
    ASSERT_TRUE(WaitUntilFadedIn());
    ASSERT_TRUE(PressKeyUntilLogged(XK_b, {false, "player Bob"}));
    ASSERT_TRUE(WalkThrough(75, 642, kShedWall, kFountain));  // the shed's "Garden"
    ASSERT_TRUE(WalkThrough(425, 642, kFountain, kShedWall));  // the garden's "Shed"
    ASSERT_TRUE(WalkThrough(kShedMosaic.x, kShedMosaic.y, kShedWall, kWorkbench));
    ASSERT_TRUE(Lift(kMoon));
    MovePointer(kWall.x, kWall.y);
    ASSERT_TRUE(WaitUntilTileAt(kMoon, kWall, kMoon.home, "followed the pointer"));
    EXPECT_FALSE(MosaicWhole()) << "Bob's mosaic shows tiles he never set";

    const size_t backs = Count(kBack);
    ASSERT_TRUE(PressKeyUntilLogged(XK_t, {false, "player Tester"}));
    EXPECT_EQ(Count(kBack), backs + 1) << "the tile in hand did not go back";
    EXPECT_TRUE(WaitFor([&] { return MosaicWhole(); }, std::chrono::seconds(30))) << "Tester's mosaic never showed whole";

    CloseWindow();
    EXPECT_EQ(WaitForExit(), std::optional<int>(0));
    for (const LogEntry& entry : AppLog()) EXPECT_EQ(entry.text.find("Script error in"), std::string::npos) << entry;
    const GuidT<GUID_QUEST> mend = StringToGuid<GUID_QUEST>(kMendMosaic);
    const std::pair<std::string, bool> kSaves[] = {{"Tester", true}, {"Bob", false}};
    for (const auto& [player, mended] : kSaves) {
        const Internal::TSaveFileRead save =
            Internal::DecodeSaveFile(ReadFileBytes(home.File("VisualEngine/lnfw3/" + player + ".save")));
        ASSERT_TRUE(save.game) << player;
        EXPECT_EQ(save.game->questState.IsQuestCompleted(mend), mended) << player;
    }
}
