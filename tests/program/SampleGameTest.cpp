#include "SampleGameSupport.h"
#include "support/WaveOutput.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

using namespace VE;
using namespace VE::Test;

namespace {

// Places of the window whose colours tell the scenes and their states apart.
const TPlace kLantern{490, 380, [](const TPixel& p) { return p.red > 200 && p.green > 150 && p.blue < 170; },
                      "the logo's lantern glowing"};
// Its full colour: the hall has faded in completely and takes clicks.
const TPlace kClosedLid{560, 556,
                        [](const TPixel& p) {
                            return std::abs(p.red - 120) < 8 && std::abs(p.green - 69) < 8 && std::abs(p.blue - 33) < 8;
                        },
                        "the chest's closed lid at full colour"};
const TPlace kOpenLid{560, 556, [](const TPixel& p) { return p.red < 70 && p.green < 50; }, "the open chest's dark lid"};
// Above the hall's fire, where the embers rise: the stone wall behind is greyish brown,
// never this orange.
struct TBox {
    int x, y, width, height;
};
constexpr TBox kEmbersBox{250, 340, 100, 45};
bool LooksLikeAnEmber(const TPixel& p) { return p.red > 200 && p.green > 90 && p.green < 200 && p.blue < 110; }

class SampleGame : public SampleGameTest {
protected:
    void SetUp() override {
        SampleGameTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        // The game's own first start would go full screen; the sample's configuration plays
        // in a window.
        home.Write("VisualEngine/lnfw3/lnfw3.ini", ReadFileBytes(std::string(VE_SOURCE_DIR) + "/sample/lnfw3.ini"));
    }
    // A click that the scene in its fade-in does not take yet is repeated, a bounded number of
    // times, until the game has ended.
    std::optional<int> ClickUntilExit(int x, int y) {
        for (int attempt = 0; attempt < 15; ++attempt) {
            Click(x, y);
            if (const std::optional<int> code = WaitForExit(std::chrono::seconds(2))) return code;
        }
        return std::nullopt;
    }
};

}  // namespace

// A player's first minutes: the logo gives way to the title, "Play" leads into the hall
// through the fade, where embers rise above the fire; the key dragged onto the chest's lock
// opens it, a press on the bare wall is a misclick, the door's navigation link leads into the
// garden, the HUD's "Menu" back to the title, and "Quit" ends the game cleanly. The game is
// heard all the while.
TEST_F(SampleGame, PlayerWalksFromTheLogoIntoTheGardenAndQuits) {
    const CWaveOutput sound(EWavePlayer::Child);
    const auto started = std::chrono::steady_clock::now();
    StartIn(kSampleFolder, sound.ChildEnvironment());
    ASSERT_TRUE(FindWindow());
    const auto shown = std::chrono::steady_clock::now();  // about when the sound device opens

    EXPECT_TRUE(WaitUntilShown(kLantern));
    EXPECT_TRUE(WaitUntilShown(kManorWindow)) << "the logo did not give way to the title";

    ASSERT_TRUE(ClickFadesThroughBlack(512, 552, kManorWindow));  // "Play"
    ASSERT_TRUE(WaitUntilShown(kCurtain));
    ASSERT_TRUE(WaitUntilShown(kClosedLid));
    // Particles are random: some ember shows in the box within a few frames.
    EXPECT_TRUE(WaitFor([&] { return AnyPixelIn(kEmbersBox.x, kEmbersBox.y, kEmbersBox.width, kEmbersBox.height,
                                                &LooksLikeAnEmber); },
                        std::chrono::seconds(10)))
        << "no ember rose above the fire";

    // The key is picked up, carried to the lock and dropped there.
    Click(785, 660);
    MovePointer(560, 600);
    Click(560, 600);
    EXPECT_TRUE(WaitUntilShown(kOpenLid));
    // A press on the bare wall is a misclick, which the hall answers with its sound.
    Click(700, 300);
    EXPECT_TRUE(WaitFor([&] { return Logged({false, "SOUND_EVENT: 'mouse_misclick'"}); }, std::chrono::seconds(10)));

    EXPECT_TRUE(ClickFadesThroughBlack(920, 330, kCurtain));  // the door to the garden
    EXPECT_TRUE(WaitUntilShown(kFountain));

    EXPECT_TRUE(ClickFadesThroughBlack(68, 740, kFountain));  // the HUD's "Menu"
    EXPECT_TRUE(WaitUntilShown(kManorWindow));
    const auto quitting = std::chrono::steady_clock::now();
    EXPECT_EQ(ClickUntilExit(512, 632), std::optional<int>(0));  // "Quit"
    const auto ended = std::chrono::steady_clock::now();

    EXPECT_TRUE(LoggedErrors().empty()) << ::testing::PrintToString(LoggedErrors());
    EXPECT_TRUE(Logged({false, "Change scene manor/hall -> manor/garden"}));

    // The device mixed in real time from about when the window showed until the game ended,
    // and what it mixed is heard: the chime, the music, the fire.
    const TStereo audio = sound.Read();
    const auto seconds = [](auto duration) { return std::chrono::duration<double>(duration).count(); };
    const double played = double(audio.Frames()) / 44100.0;
    EXPECT_GT(played, 0.8 * seconds(quitting - shown));
    EXPECT_LT(played, seconds(ended - started) + 0.2);
    EXPECT_GT(Peak(audio, {0, audio.Frames()}, 0), 2000);
}
