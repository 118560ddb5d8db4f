// The sample's strategy guide played with real X input: opened from the HUD, a contents link
// followed, pages turned and the page's reference opened through a stand-in "xdg-open"
// first on PATH, which records the argument vector it was given.

#include "SampleGameSupport.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>

using namespace VE;
using namespace VE::Test;

namespace {

// The first thumbnail: the hall's dark picture, or parchment on a page without pictures.
const TPlace kFirstThumbnail{800, 140, [](const TPixel& p) { return p.red < 150 && p.green < 150; },
                             "the hall's picture as the first thumbnail"};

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
    // A click that the guide has not drawn the pointer's place for yet may be passed over: it
    // is repeated, a bounded number of times, until the place shows what it names.
    ::testing::AssertionResult ClickUntilShown(int x, int y, const TPlace& place, bool shown = true) const {
        for (int attempt = 0; attempt < 10; ++attempt) {
            MovePointer(x, y);
            Click(x, y);
            if (WaitFor([&] { return Shows(place) == shown; }, std::chrono::seconds(2))) return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "a click at (" << x << ", " << y << ") never " << (shown ? "showed " : "hid ")
                                             << place.what;
    }

    TempDir tools;
};

}  // namespace

TEST_F(GuideGame, GuideFromTheHudFollowsALinkTurnsPagesAndOpensTheReference) {
    StartIn(kSampleFolder, {{"PATH", tools.Path() + ":" + std::getenv("PATH")}});
    ASSERT_TRUE(FindWindow());
    ASSERT_TRUE(EnterTheHall());

    ASSERT_TRUE(ClickUntilShown(955, 36, kParchment));          // the HUD's "Guide"
    EXPECT_FALSE(Shows(kFirstThumbnail));                        // the contents has no pictures
    ASSERT_TRUE(ClickUntilShown(120, 155, kFirstThumbnail));     // "1. The great hall"
    ASSERT_TRUE(ClickUntilShown(435, 642, kFirstThumbnail, false));  // "Next": a page without pictures
    ASSERT_TRUE(ClickUntilShown(125, 642, kFirstThumbnail));     // "Back" to the hall's pictures

    Click(600, 642);  // "Website"
    const std::string opened = tools.File("opened.txt");
    ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(opened); }, std::chrono::seconds(20)));
    EXPECT_EQ(ReadFileBytes(opened), "1\nhttps://example.org/the-lantern-manor\n");
    for (const LogEntry& entry : AppLog()) EXPECT_EQ(entry.text.find("Script error in"), std::string::npos) << entry;
}
