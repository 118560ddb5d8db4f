// The sample's strategy guide played with real X input: opened from the HUD, a contents link
// followed to a chapter whose lines stand apart, pages turned and the page's reference opened
// through a stand-in "xdg-open" first on PATH, which records the argument vector it was given.
// Its "Game" leads a player who came in while it was open back to where it was opened.

#include "SampleGameSupport.h"
#include "TestGameFiles.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>

using namespace VE;
using namespace VE::Test;

namespace {

// The first thumbnail: the hall's dark picture, or parchment on a page without pictures.
const TPlace kFirstThumbnail{800, 140, [](const TPixel& p) { return p.red < 150 && p.green < 150; },
                             "the hall's picture as the first thumbnail"};
bool GuideInk(const TPixel& p) { return p.red + p.green + p.blue < 300; }

class GuideGame : public SampleGameTest {
protected:
    void SetUp() override {
        SampleGameTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        UseWindowedConfiguration();
        tools.Write("xdg-open", "#!/bin/sh\n{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; } > " +
                                    tools.File("opened.tmp") + "\nmv " + tools.File("opened.tmp") + " " +
                                    tools.File("opened.txt") + "\n");
        std::filesystem::permissions(tools.File("xdg-open"), std::filesystem::perms::owner_all);
    }
    // A link follows the pointer's place that the guide drew last: the pointer rests on the
    // link until it is drawn red there.
    ::testing::AssertionResult PointAtLink(int x, int y) const {
        const auto red = [](const TPixel& p) { return p.red > 150 && p.green < 80 && p.blue < 80; };
        if (WaitFor([&] {
                MovePointer(x, y);
                return AnyPixelIn(x - 30, y - 12, 220, 30, red);
            }, std::chrono::seconds(30)))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the link at (" << x << ", " << y << ") never turned red";
    }

    // The lines of text in the box: runs of rows with ink, apart by rows without.
    int TextLinesIn(int x, int y, int width, int height) const {
        int lines = 0;
        bool inLine = false;
        for (int row = y; row < y + height; ++row) {
            const bool ink = AnyPixelIn(x, row, width, 1, &GuideInk);
            if (ink && !inLine) ++lines;
            inLine = ink;
        }
        return lines;
    }

    TempDir tools;
};

}  // namespace

TEST_F(GuideGame, GuideFromTheHudFollowsALinkTurnsPagesAndOpensTheReference) {
    StartIn(kSampleFolder, {{"PATH", tools.Path() + ":" + std::getenv("PATH")}});
    ASSERT_TRUE(FindWindow());
    ASSERT_TRUE(EnterTheHall());

    ASSERT_TRUE(WalkThrough(955, 36, kCurtain, kParchment));  // the HUD's "Guide"
    EXPECT_FALSE(Shows(kFirstThumbnail));                      // the contents has no pictures
    // The guide's own clicks sound as misclicks: each is sent once.
    ASSERT_TRUE(PointAtLink(120, 155));
    Click(120, 155);  // "1. The great hall"
    ASSERT_TRUE(WaitUntilShown(kFirstThumbnail));
    // Its first paragraph's three lines stand apart: no descender reaches the line below.
    MovePointer(700, 560);
    EXPECT_TRUE(WaitFor([&] { return TextLinesIn(60, 60, 440, 78) == 3; }, std::chrono::seconds(10)))
        << TextLinesIn(60, 60, 440, 78) << " lines of text in the chapter's first paragraph";
    Click(435, 642);  // "Next": a page without pictures
    ASSERT_TRUE(WaitUntilShown(kFirstThumbnail, false));
    Click(125, 642);  // "Back" to the hall's pictures
    ASSERT_TRUE(WaitUntilShown(kFirstThumbnail));

    Click(600, 642);  // "Website"
    const std::string opened = tools.File("opened.txt");
    ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(opened); }, std::chrono::seconds(20)));
    EXPECT_EQ(ReadFileBytes(opened), "1\nhttps://example.org/the-lantern-manor\n");
    for (const LogEntry& entry : AppLog()) EXPECT_EQ(entry.text.find("Script error in"), std::string::npos) << entry;
}

// The guide opened from the hall by Tester; a key of the HUD makes Bob, a new player with no
// scene of his own yet, the player while it is open: "Game" leads Bob into the hall.
TEST_F(GuideGame, GameLeadsANewPlayerBackToWhereTheGuideWasOpened) {
    UseWindowedConfiguration("Tester");
    StageSampleWithMethods({{"UI_INV", kChangesPlayerByKey}});
    Start();
    ASSERT_TRUE(FindWindow());
    ASSERT_TRUE(EnterTheHall());
    ASSERT_TRUE(WalkThrough(955, 36, kCurtain, kParchment));  // the HUD's "Guide"

    ASSERT_TRUE(PressKeyUntilLogged(XK_b, {false, "player Bob"}));
    EXPECT_TRUE(WalkThrough(945, 735, kParchment, kCurtain));  // the guide's "Game"
    CloseWindow();
    EXPECT_EQ(WaitForExit(), std::optional<int>(0));
}
