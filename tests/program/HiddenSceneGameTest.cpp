// The sample's hidden-object scenes played with real clicks in a CHALLENGE game. The study, a
// list scene: wrong presses are counted and punished, the objects are found and fly to their
// struck list entries, the locked ones open by their drawer and by the key carried to their
// box, the medal is found in the close-up of the cabinet, which then closes, the HUD's hint
// points at an object still to be found and its skip finds the rest, so the scene is
// completed, the way back along its bottom edge leads out into the garden, and its objects stay
// found when the player comes back. The library's pair scene, its shelf's single-widget scene
// and the reading corner's list scene, each continuing the one before. The hall's note opens
// close up in the game's frame and closes by the frame's button.

// Before the X11 headers of the program tests' support, whose macros (Always, None) clash
// with the game's names.
#include "game/progress/SavedGame.h"

#include "SampleGameSupport.h"

#include <gmock/gmock.h>

#include <cstdio>
#include <cstdlib>
#include <optional>

using namespace VE;
using namespace VE::Test;

namespace {

// The candle's flame where the candle stands.
const TPlace kCandleFlame{340, 172, LooksLikeAFlame, "the candle's flame"};
// The strike line across the list's second entry ("Candle"), in the HUD's band at the top.
const TPlace kCandleStruck{270, 17, [](const TPixel& p) { return p.red > 80 && p.green < 35 && p.blue < 35; },
                           "the strike across the candle's list entry"};
// The middle of the study's way back to the garden (the strip of 656 x 93 along the bottom
// edge from 210;674): the rug on the floor, no bar of the HUD over it.
const TPlace kStudyFloorMiddle{538, 720, [](const TPixel& p) { return p.red > 60 && p.red < 110 && p.green < 45 && p.blue < 40; },
                               "the study's rug at the middle of its way back"};
// The gold of the game's plain arrow below its tip, where the study's wall is dark.
bool ArrowGold(const TPixel& p) { return std::abs(p.red - 242) < 14 && std::abs(p.green - 198) < 14 && std::abs(p.blue - 90) < 14; }

class HiddenSceneGame : public SampleGameTest {
protected:
    void SetUp() override {
        SampleGameTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        // A windowed game of the player Tester, who chose CHALLENGE.
        home.Write("VisualEngine/lnfw3/lnfw3.ini",
                   "<?xml version=\"1.0\"?>\n<Config conf_version=\"9\" fullscreen=\"False\" last_player=\"Tester\" />\n");
        ASSERT_TRUE(CSavedGame("Tester", EDifficulty::CHALLENGE).Save(home.File("VisualEngine/lnfw3/Tester.save")));
    }
    // The point of the last "Hint at x;y" of the study's script; none.
    std::optional<std::pair<int, int>> HintPoint() const {
        std::optional<std::pair<int, int>> point;
        for (const LogEntry& entry : AppLog()) {
            const size_t at = entry.text.find("Hint at ");
            int x = 0, y = 0;
            if (at != std::string::npos && std::sscanf(entry.text.c_str() + at, "Hint at %d;%d", &x, &y) == 2)
                point = std::make_pair(x, y);
        }
        return point;
    }
    // The game started, "Play", the hall, the garden, the study.
    void PlayIntoTheStudy() {
        StartIn(kSampleFolder);
        ASSERT_TRUE(FindWindow());
        ASSERT_TRUE(EnterTheHall());
        ASSERT_TRUE(WalkThrough(920, 330, kCurtain, kFountain));    // the hall's door
        ASSERT_TRUE(WalkThrough(305, 642, kFountain, kStudyWall));  // the garden's "Study"
    }
};

}  // namespace

TEST_F(HiddenSceneGame, ObjectsAreFoundFlyToTheListAndStayFound) {
    PlayIntoTheStudy();
    if (HasFatalFailure()) return;

    // Wrong presses on the wall add up to the punishment of a CHALLENGE game, which holds
    // input for a while: the game's pointer is gone meanwhile.
    EXPECT_TRUE(ClickUntilLogged(300, 100, {false, "SOUND_EVENT: 'ho_punish'"}));
    const auto arrow = [&] { return ArrowGold(PixelAt(305, 112)); };
    EXPECT_TRUE(WaitFor([&] { return !arrow(); }, std::chrono::seconds(30))) << "the punished pointer showed";
    EXPECT_TRUE(WaitFor(arrow, std::chrono::seconds(30))) << "the punishment never ended";

    // The candle: found, it flies to its entry, which is struck while it flies.
    ASSERT_TRUE(WaitUntilShown(kCandleFlame));
    EXPECT_TRUE(Find(340, 200));
    EXPECT_TRUE(WaitUntilShown(kCandleStruck));
    EXPECT_TRUE(WaitUntilShown(kCandleFlame, false));

    // The letter lies in the drawer, the ring in the box that the small key opens.
    EXPECT_TRUE(ClickUntilLogged(165, 445, {false, "SOUND_EVENT: 'drawer'"}));
    EXPECT_TRUE(Find(165, 395));
    ASSERT_TRUE(Hover(912, 654, "The study.small_key"));
    Click(912, 654);  // the key taken up
    MovePointer(715, 445);
    Click(715, 445);  // and dropped on the box
    EXPECT_TRUE(WaitFor([&] { return Logged({false, "SOUND_EVENT: 'box_open'"}); }, kClickTime))
        << "the key never opened the box";
    EXPECT_TRUE(Find(715, 370));
    // The medal lies in the cabinet, which opens close up (centred on the screen, growing out
    // of the click: a click on its shadow before would close it) and closes once the medal is
    // found.
    EXPECT_TRUE(ClickUntilLogged(925, 360, {false, "Change scene manor/study_cabinet requested"}));
    EXPECT_TRUE(WaitUntilShown(kStudyWall, false));  // darkened by the close-up's shadow
    EXPECT_TRUE(WaitUntilShown(kMedal));
    ASSERT_TRUE(Hover(kMedal.x, kMedal.y, "The study's display cabinet.medal"));  // grown to its place
    EXPECT_TRUE(Find(kMedal.x, kMedal.y));
    EXPECT_TRUE(WaitUntilShown(kStudyWall));
    // The close-up takes every click until it is gone.
    ASSERT_TRUE(Hover(470, 370, "The study.quill"));
    EXPECT_TRUE(Find(470, 370));

    // The HUD's "Hint" points at the centre of one of the objects left (the book, the coins),
    // its "Skip" finds them all.
    EXPECT_TRUE(ClickUntil(955, 86, [&] { return HintPoint().has_value(); }, "gave a hint"));
    const std::vector<std::pair<int, int>> left{{608, 592}, {174, 624}, {824, 264}};
    EXPECT_THAT(left, ::testing::Contains(HintPoint().value_or(std::make_pair(0, 0))));
    EXPECT_TRUE(ClickUntilLogged(955, 136, {false, "SOUND_EVENT: 'find_clue'"}));
    EXPECT_TRUE(WaitFor([&] { return QuestLogged("Scene/Minigame completed: Scene=641c"); }, std::chrono::seconds(10)));

    // Out into the garden by the middle of the way back along the study's bottom edge, where
    // nothing of the HUD lies, and back: everything is still found.
    EXPECT_TRUE(WaitUntilShown(kStudyFloorMiddle));
    ASSERT_TRUE(WalkThrough(kStudyFloorMiddle.x, kStudyFloorMiddle.y, kStudyWall, kFountain));
    ASSERT_TRUE(WalkThrough(305, 642, kFountain, kStudyWall));
    EXPECT_TRUE(WaitUntilShown(kCandleStruck));
    EXPECT_TRUE(WaitUntilShown(kCandleFlame, false));

    CloseWindow();
    EXPECT_EQ(WaitForExit(), std::optional<int>(0));
    EXPECT_TRUE(LoggedErrors().empty()) << ::testing::PrintToString(LoggedErrors());
}

// The library's pairs (one second click on the wrong widget), the shelf's single things, then
// the reading corner, a list scene that continues the shelf, which continues the library: what
// was found before stays hidden in the scene that follows.
TEST_F(HiddenSceneGame, PairsAndSingleThingsAreFoundAndStayFoundInTheScenesThatFollow) {
    PlayIntoTheStudy();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(WalkThrough(75, 602, kStudyWall, kLibraryCandle));  // the study's "Library"

    // A candle, then a coin: the wrong second widget ends the selection and takes no click.
    EXPECT_TRUE(Find(240, 200));
    EXPECT_TRUE(ClickUntilLogged(324, 584, {false, "SOUND_EVENT: 'mouse_misclick'"}));
    // So the second candle starts a new selection, and the first candle ends it with the pair.
    EXPECT_TRUE(Find(780, 200));
    EXPECT_TRUE(Find(240, 200));
    EXPECT_TRUE(WaitUntilShown(kLibraryCandle, false));  // flown to the bar
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{324, 584}, {884, 444}, {168, 362}, {608, 632}})
        EXPECT_TRUE(Find(x, y)) << x << ", " << y;
    EXPECT_TRUE(WaitFor([&] { return QuestLogged("Scene/Minigame completed: Scene=901f"); }, std::chrono::seconds(10)));

    // The shelf shows the same room: the pairs found in the library stay hidden.
    ASSERT_TRUE(WalkThrough(75, 662, kStudyWall, kLetter));  // "Shelf"
    EXPECT_FALSE(Shows(kLibraryCandle));
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{470, 370}, {715, 372}, {165, 493}})
        EXPECT_TRUE(Find(x, y)) << x << ", " << y;
    EXPECT_TRUE(WaitUntilShown(kLetter, false));
    EXPECT_TRUE(WaitFor([&] { return QuestLogged("Scene/Minigame completed: Scene=263e"); }, std::chrono::seconds(10)));

    // The reading corner continues the shelf: its things stay hidden; its own list is played.
    ASSERT_TRUE(WalkThrough(75, 662, kStudyWall, kReadingCandle));  // "Reading"
    EXPECT_FALSE(Shows(kLetter));
    EXPECT_TRUE(Find(540, 228));
    EXPECT_TRUE(Find(912, 654));
    EXPECT_TRUE(WaitFor([&] { return QuestLogged("Scene/Minigame completed: Scene=7de9"); }, std::chrono::seconds(10)));

    CloseWindow();
    EXPECT_EQ(WaitForExit(), std::optional<int>(0));
    EXPECT_TRUE(LoggedErrors().empty()) << ::testing::PrintToString(LoggedErrors());
}

TEST_F(HiddenSceneGame, FramedNoteOpensOverTheHallAndClosesByItsButton) {
    StartIn(kSampleFolder);
    ASSERT_TRUE(FindWindow());
    ASSERT_TRUE(EnterTheHall());

    // Over the note the pointer is a magnifying glass, its gold rim around the pointer's spot.
    EXPECT_TRUE(PointerGoldAt(642, 470, -9, 0, "magnifying glass over the note"));
    EXPECT_TRUE(ClickUntilLogged(642, 470, {false, "Change scene manor/hall_note requested"}));
    EXPECT_TRUE(WaitUntilShown(kNotePaper));
    ASSERT_TRUE(WaitUntilShown(kCloseButton));
    EXPECT_TRUE(ClickUntilLogged(kCloseButton.x, kCloseButton.y, {false, "[SCN] Closing pocket"}));
    EXPECT_TRUE(WaitUntilShown(kCurtain));

    CloseWindow();
    EXPECT_EQ(WaitForExit(), std::optional<int>(0));
    EXPECT_TRUE(LoggedErrors().empty()) << ::testing::PrintToString(LoggedErrors());
}
