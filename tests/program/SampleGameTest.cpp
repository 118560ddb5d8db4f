#include "ProgramTestSupport.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

using namespace VE;
using namespace VE::Test;

namespace {

// The sample game as the build makes it (bash scripts/run.sh plays the same folder).
const std::string kSampleFolder = std::string(VE_BINARY_DIR) + "/sample";

// Places of the window whose colours tell the scenes and their states apart.
struct TPlace {
    int x, y;
    bool (*looks)(const TPixel&);
    const char* what;
};

const TPlace kLantern{490, 380, [](const TPixel& p) { return p.red > 200 && p.green > 150 && p.blue < 170; },
                      "the logo's lantern glowing"};
const TPlace kManorWindow{456, 420, [](const TPixel& p) { return p.red > 200 && p.green > 140 && p.blue < 140; },
                          "a lit window of the manor on the title screen"};
const TPlace kCurtain{590, 250, [](const TPixel& p) { return p.red > 70 && p.green < 40 && p.blue < 50; },
                      "the hall's red curtain"};
// Its full colour: the hall has faded in completely and takes clicks.
const TPlace kClosedLid{560, 556,
                        [](const TPixel& p) {
                            return std::abs(p.red - 120) < 8 && std::abs(p.green - 69) < 8 && std::abs(p.blue - 33) < 8;
                        },
                        "the chest's closed lid at full colour"};
const TPlace kOpenLid{560, 556, [](const TPixel& p) { return p.red < 70 && p.green < 50; }, "the open chest's dark lid"};
const TPlace kFountain{512, 492, [](const TPixel& p) { return p.blue > 70 && p.blue > p.red + 40; },
                       "the garden fountain's water"};

class SampleGame : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        // The game's own first start would go full screen; the sample's configuration plays
        // in a window.
        home.Write("VisualEngine/lnfw3/lnfw3.ini", ReadFileBytes(std::string(VE_SOURCE_DIR) + "/sample/lnfw3.ini"));
    }
    bool Shows(const TPlace& place) const { return place.looks(PixelAt(place.x, place.y)); }
    ::testing::AssertionResult WaitUntilShown(const TPlace& place) const {
        if (WaitFor([&] { return Shows(place); }, std::chrono::seconds(30))) return ::testing::AssertionSuccess();
        const TPixel p = PixelAt(place.x, place.y);
        return ::testing::AssertionFailure() << "never showed " << place.what << "; (" << place.x << ", " << place.y
                                             << ") is " << p.red << ", " << p.green << ", " << p.blue;
    }
    // A click on a way out of the bottom scene fades the place out to black and the next scene
    // in. Clicks while the scene itself still fades in are not taken: the click is repeated,
    // a bounded number of times, until the fade-out shows.
    ::testing::AssertionResult ClickFadesThroughBlack(int x, int y, const TPlace& from) const {
        const auto black = [&] {
            const TPixel p = PixelAt(from.x, from.y);
            return p.red < 25 && p.green < 25 && p.blue < 25;
        };
        for (int attempt = 0; attempt < 15; ++attempt) {
            Click(x, y);
            if (WaitFor(black, std::chrono::seconds(2))) return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << from.what << " never faded to black";
    }
};

}  // namespace

// A player's first minutes: the logo gives way to the title, "Play" leads into the hall
// through the fade, the key dragged onto the chest's lock opens it, the door's navigation
// link leads into the garden; closing the window ends the game cleanly.
TEST_F(SampleGame, PlayerWalksFromTheLogoIntoTheGarden) {
    StartIn(kSampleFolder);
    ASSERT_TRUE(FindWindow());

    EXPECT_TRUE(WaitUntilShown(kLantern));
    EXPECT_TRUE(WaitUntilShown(kManorWindow)) << "the logo did not give way to the title";

    ASSERT_TRUE(ClickFadesThroughBlack(512, 552, kManorWindow));  // "Play"
    ASSERT_TRUE(WaitUntilShown(kCurtain));
    ASSERT_TRUE(WaitUntilShown(kClosedLid));

    // The key is picked up, carried to the lock and dropped there.
    Click(785, 660);
    MovePointer(560, 600);
    Click(560, 600);
    EXPECT_TRUE(WaitUntilShown(kOpenLid));

    EXPECT_TRUE(ClickFadesThroughBlack(920, 330, kCurtain));  // the door to the garden
    EXPECT_TRUE(WaitUntilShown(kFountain));

    CloseWindow();
    EXPECT_EQ(WaitForExit(), std::optional<int>(0));
    std::vector<LogEntry> errors = AppLog();
    errors.erase(std::remove_if(errors.begin(), errors.end(), [](const LogEntry& entry) { return !entry.error; }),
                 errors.end());
    EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
    EXPECT_TRUE(Logged({false, "Change scene manor/hall -> manor/garden"}));
}
