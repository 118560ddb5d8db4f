// The sample from its title to its last scene in one game, with real clicks: every scene's
// script runs through the script modules, and none of them fails.

#include "SampleGameSupport.h"

#include <gmock/gmock.h>

using namespace VE;
using namespace VE::Test;

namespace {

class SamplePlaythrough : public SampleGameTest {
protected:
    void SetUp() override {
        SampleGameTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        UseWindowedConfiguration();
    }
};

}  // namespace

// The logo, the title, the hall and its note close up, the garden, the study with the
// cabinet close up, the library's pairs, the shelf, the reading corner played to its end, the
// guide and back to the garden (hidden-object scenes are not kept as the last gameplay scene),
// the title again and "Quit". A few finds per scene are enough: each scene's
// own path through its script is tested on its own.
TEST_F(SamplePlaythrough, TitleToTheReadingCornerWithoutAScriptError) {
    StartIn(kSampleFolder);
    ASSERT_TRUE(FindWindow());
    ASSERT_TRUE(EnterTheHall());

    ASSERT_TRUE(ClickUntilLogged(642, 470, {false, "Change scene manor/hall_note requested"}));
    ASSERT_TRUE(WaitUntilShown(kNotePaper));
    ASSERT_TRUE(WaitUntilShown(kCloseButton));
    ASSERT_TRUE(ClickUntilLogged(kCloseButton.x, kCloseButton.y, {false, "[SCN] Closing pocket"}));
    ASSERT_TRUE(WaitUntilShown(kCurtain));
    // A close-up takes every click until it is gone.
    ASSERT_TRUE(Hover(920, 330, "The great hall.door"));

    ASSERT_TRUE(WalkThrough(920, 330, kCurtain, kFountain));    // the hall's door
    ASSERT_TRUE(WalkThrough(305, 642, kFountain, kStudyWall));  // the garden's "Study"
    EXPECT_TRUE(Find(340, 200));                                // the candle
    ASSERT_TRUE(ClickUntilLogged(925, 360, {false, "Change scene manor/study_cabinet requested"}));
    ASSERT_TRUE(WaitUntilShown(kMedal));
    ASSERT_TRUE(Hover(kMedal.x, kMedal.y, "The study's display cabinet.medal"));  // grown to its place
    EXPECT_TRUE(Find(kMedal.x, kMedal.y));
    ASSERT_TRUE(WaitUntilShown(kStudyWall));  // the cabinet closed after its one object
    ASSERT_TRUE(Hover(75, 602, "The study.library_sign"));

    ASSERT_TRUE(WalkThrough(75, 602, kStudyWall, kLibraryCandle));  // the study's "Library"
    EXPECT_TRUE(Find(780, 200));
    EXPECT_TRUE(Find(240, 200));  // the pair of candles
    EXPECT_TRUE(WaitUntilShown(kLibraryCandle, false));

    ASSERT_TRUE(WalkThrough(75, 662, kStudyWall, kLetter));  // "Shelf"
    EXPECT_TRUE(Find(165, 493));
    EXPECT_TRUE(WaitUntilShown(kLetter, false));

    ASSERT_TRUE(WalkThrough(75, 662, kStudyWall, kReadingCandle));  // "Reading"
    EXPECT_TRUE(Find(540, 228));
    EXPECT_TRUE(Find(912, 654));
    EXPECT_TRUE(WaitFor([&] { return QuestLogged("Scene/Minigame completed: Scene=7de9"); }, std::chrono::seconds(10)));

    ASSERT_TRUE(WalkThrough(955, 36, kStudyWall, kParchment));  // the HUD's "Guide"
    ASSERT_TRUE(WalkThrough(945, 734, kParchment, kFountain));  // "Back to the game"
    ASSERT_TRUE(ClickFadesThroughBlack(68, 740, kFountain));    // the HUD's "Menu"
    ASSERT_TRUE(WaitUntilShown(kManorWindow));
    EXPECT_EQ(ClickToQuit(), std::optional<int>(0));

    for (const LogEntry& entry : AppLog()) EXPECT_EQ(entry.text.find("Script error in"), std::string::npos) << entry;
    // "Play" made the sample's player, who had no saved game yet; nothing else went wrong.
    EXPECT_THAT(LoggedErrors(), ::testing::ElementsAre(LogEntry{
                                    true, "ERR Can't open saved game: " + home.File("VisualEngine/lnfw3/Player.save")}));
}
