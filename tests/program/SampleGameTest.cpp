#include "SampleGameSupport.h"
#include "support/WaveOutput.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

using namespace VE;
using namespace VE::Test;

namespace {

// Places of the window whose colours tell the scenes and their states apart.
const TPlace kLantern{490, 380, [](const TPixel& p) { return p.red > 200 && p.green > 150 && p.blue < 170; },
                      "the logo's lantern glowing"};
// Near its full colour: the chest stands closed.
const TPlace kClosedLid{560, 556,
                        [](const TPixel& p) {
                            return std::abs(p.red - 120) < 8 && std::abs(p.green - 69) < 8 && std::abs(p.blue - 33) < 8;
                        },
                        "the chest's closed lid"};
const TPlace kOpenLid{560, 556, [](const TPixel& p) { return p.red < 70 && p.green < 50; }, "the open chest's dark lid"};
// Above the hall's fire, where the embers rise: the stone wall behind is greyish brown,
// never this orange.
struct TBox {
    int x, y, width, height;
};
constexpr TBox kEmbersBox{250, 340, 100, 45};
bool LooksLikeAnEmber(const TPixel& p) { return p.red > 200 && p.green > 90 && p.green < 200 && p.blue < 110; }
// Inside the lamp's glass chimney, where the flame burns once the lamp is lit.
const TPlace kLampFlame{83, 326, LooksLikeAFlame, "the lit lamp's flame"};

class SampleGame : public SampleGameTest {
protected:
    // The saved game of the sample's one player.
    std::string SaveFile() const { return home.File("VisualEngine/lnfw3/Player.save"); }
    void SetUp() override {
        SampleGameTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        UseWindowedConfiguration();
    }
    // Carrying is press to pick up, press to drop: the key is picked up from the rug (it is
    // heard), carried to the chest's lock and dropped there.
    ::testing::AssertionResult CarryTheKeyToTheLock() const {
        if (::testing::AssertionResult picked = ClickUntilLogged(785, 660, {false, "SOUND_EVENT: 'key'"}); !picked)
            return picked;
        MovePointer(560, 600);
        Click(560, 600);
        return ::testing::AssertionSuccess();
    }
};

}  // namespace

// A player's first minutes: the logo gives way to the title, "Play" makes the sample's player
// and leads into the hall through the fade, where embers rise above the fire; the lamp lit by
// a click shows its flame; the key dragged onto the chest's lock opens it, a press on the bare
// wall is a misclick, the door's navigation link leads into the garden, the HUD's "Menu" back
// to the title, and "Quit" ends the game cleanly. The game is heard all the while.
TEST_F(SampleGame, PlayerWalksFromTheLogoIntoTheGardenAndQuits) {
    const CWaveOutput sound(EWavePlayer::Child);
    // The sound is timed by the wall clock: OpenAL Soft's wave writer mixes as much as the wall
    // clock says has passed, and a machine may step that clock while the game plays.
    using TWallClock = std::chrono::system_clock;
    const auto started = TWallClock::now();
    StartIn(kSampleFolder, sound.ChildEnvironment());
    ASSERT_TRUE(FindWindow());
    const auto shown = TWallClock::now();  // about when the sound device opens

    EXPECT_TRUE(WaitUntilShown(kLantern));
    EXPECT_TRUE(WaitUntilShown(kManorWindow)) << "the logo did not give way to the title";

    ASSERT_TRUE(EnterTheHall());
    ASSERT_TRUE(WaitUntilShown(kClosedLid));
    // Particles are random: some ember shows in the box within a few frames.
    EXPECT_TRUE(WaitFor([&] { return AnyPixelIn(kEmbersBox.x, kEmbersBox.y, kEmbersBox.width, kEmbersBox.height,
                                                &LooksLikeAnEmber); },
                        std::chrono::seconds(10)))
        << "no ember rose above the fire";
    EXPECT_TRUE(WaitUntilShown(kLampFlame, false));
    EXPECT_TRUE(ClickUntilLogged(80, 390, {false, "SOUND_EVENT: 'lamp'"}));
    EXPECT_TRUE(WaitUntilShown(kLampFlame));

    ASSERT_TRUE(CarryTheKeyToTheLock());
    EXPECT_TRUE(WaitUntilShown(kOpenLid));
    // A press on the bare wall is a misclick, which the hall answers with its sound.
    EXPECT_TRUE(ClickUntilLogged(700, 300, kMisclick));

    EXPECT_TRUE(ClickFadesThroughBlack(920, 330, kCurtain));  // the door to the garden
    EXPECT_TRUE(WaitUntilShown(kFountain));

    EXPECT_TRUE(ClickFadesThroughBlack(68, 740, kFountain));  // the HUD's "Menu"
    EXPECT_TRUE(WaitUntilShown(kManorWindow));
    const auto quitting = TWallClock::now();
    EXPECT_EQ(ClickToQuit(), std::optional<int>(0));
    const auto ended = TWallClock::now();

    // "Play" made the sample's player, who had no saved game yet; nothing else went wrong.
    EXPECT_THAT(LoggedErrors(), ::testing::ElementsAre(LogEntry{true, "ERR Can't open saved game: " + SaveFile()}));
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

namespace {

// The HUD's task list: its light parchment below the "Tasks" tab, the dark blue of its texts.
const TPlace kTaskPanel{200, 140,
                        [](const TPixel& p) { return p.red > 225 && p.green > 210 && p.blue > 170 && p.blue < 215; },
                        "the task list's parchment"};
bool TaskInk(const TPixel& p) { return p.blue > p.red + 10 && p.blue > p.green + 10 && p.red < 80 && p.green < 80; }
constexpr TBox kTaskTexts{28, 44, 262, 116};
// The faces of "Guide" and "Hint" at the top right.
constexpr TBox kButtonFaces{906, 20, 98, 84};

}  // namespace

// A new player's hall: its task starts and unfolds the task list at the top left, its dark text
// on the light panel, none of it on the "Guide" and "Hint" buttons; the "Tasks" tab folds it
// away (nothing of it stays drawn) and unfolds it again.
TEST_F(SampleGame, TheHallShowsItsTaskOnALightPanelApartFromTheButtons) {
    StartIn(kSampleFolder);
    ASSERT_TRUE(FindWindow());
    ASSERT_TRUE(EnterTheHall());
    const auto written = [&] {
        return Shows(kTaskPanel) && AnyPixelIn(kTaskTexts.x, kTaskTexts.y, kTaskTexts.width, kTaskTexts.height, &TaskInk);
    };
    ASSERT_TRUE(WaitFor(written, std::chrono::seconds(30))) << "no task on the panel";
    EXPECT_FALSE(AnyPixelIn(kButtonFaces.x, kButtonFaces.y, kButtonFaces.width, kButtonFaces.height, &TaskInk));

    Click(60, 26);  // the "Tasks" tab
    EXPECT_TRUE(WaitFor([&] {
        return !Shows(kTaskPanel) && !AnyPixelIn(kTaskTexts.x, kTaskTexts.y, kTaskTexts.width, kTaskTexts.height, &TaskInk);
    }, std::chrono::seconds(30))) << "the folded task list still shows";
    Click(60, 26);
    EXPECT_TRUE(WaitFor(written, std::chrono::seconds(30))) << "the task list never unfolded";

    CloseWindow();
    EXPECT_EQ(WaitForExit(), std::optional<int>(0));
}

// The sample plays as one player: the chest opened before "Quit" is open after a restart, read
// from the player's saved game.
TEST_F(SampleGame, ChestOpenedBeforeQuitIsOpenAfterARestart) {
    StartIn(kSampleFolder);
    ASSERT_TRUE(FindWindow());
    ASSERT_TRUE(EnterTheHall());
    ASSERT_TRUE(WaitUntilShown(kClosedLid));
    ASSERT_TRUE(CarryTheKeyToTheLock());
    ASSERT_TRUE(WaitUntilShown(kOpenLid));
    ASSERT_TRUE(ClickFadesThroughBlack(68, 740, kCurtain));  // the HUD's "Menu"
    ASSERT_TRUE(WaitUntilShown(kManorWindow));
    ASSERT_EQ(ClickToQuit(), std::optional<int>(0));
    EXPECT_TRUE(std::filesystem::exists(SaveFile()));

    StartIn(kSampleFolder);
    ASSERT_TRUE(FindWindow());
    ASSERT_TRUE(EnterTheHall());
    EXPECT_TRUE(WaitUntilShown(kOpenLid));
    // The log of this start: the player's saved game was found.
    EXPECT_THAT(LoggedErrors(), ::testing::IsEmpty());
    CloseWindow();
    EXPECT_EQ(WaitForExit(), std::optional<int>(0));
}

namespace {

// The garden's magic mirror, at its video's red left half and blue right half.
const TPlace kMirrorRed{680, 140,
                        [](const TPixel& p) {
                            return std::abs(p.red - 200) < 30 && std::abs(p.green - 60) < 30 && std::abs(p.blue - 40) < 30;
                        },
                        "the video's red half in the mirror"};
const TPlace kMirrorBlue{820, 140,
                         [](const TPixel& p) {
                             return std::abs(p.red - 40) < 30 && std::abs(p.green - 80) < 30 && std::abs(p.blue - 200) < 30;
                         },
                         "the video's blue half in the mirror"};
// The pond's pale water beside its green reeds; the ripple pushes the reeds 40 pixels right.
const TPlace kPondWater{820, 620, [](const TPixel& p) { return p.red > 180 && p.green > 180 && p.blue > 180; },
                        "the pond's pale water"};
const TPlace kPondReeds{820, 620, [](const TPixel& p) { return p.green > p.red + 60 && p.green > p.blue + 40; },
                        "the pond's reeds pushed over by the ripple"};
// Around the wishing stone, clear of the moon's glow: the night sky has no magenta.
constexpr TBox kWishesBox{20, 20, 180, 200};
bool LooksLikeAWish(const TPixel& p) { return p.red > 110 && p.blue > 110 && p.green + 50 < p.red; }

}  // namespace

// In the garden a click on the magic mirror plays its video, one on the wishing stone the
// "wishes" effect of the garden's particle file, one on the pond ripples it through the
// distortion mesh; the game then ends as usual.
TEST_F(SampleGame, GardenPlaysAVideoParticlesAndARipple) {
    StartIn(kSampleFolder);
    ASSERT_TRUE(FindWindow());
    ASSERT_TRUE(EnterTheHall());
    ASSERT_TRUE(WaitUntilShown(kClosedLid));
    ASSERT_TRUE(ClickFadesThroughBlack(920, 330, kCurtain));  // the door to the garden
    ASSERT_TRUE(WaitUntilShown(kFountain));
    EXPECT_FALSE(Shows(kMirrorRed));
    EXPECT_TRUE(WaitUntilShown(kPondWater));

    EXPECT_TRUE(ClickUntil(750, 150, [&] { return Shows(kMirrorRed); }, "the mirror never played"));
    EXPECT_TRUE(WaitUntilShown(kMirrorBlue));
    EXPECT_TRUE(ClickUntil(120, 120, [&] {
        return AnyPixelIn(kWishesBox.x, kWishesBox.y, kWishesBox.width, kWishesBox.height, &LooksLikeAWish);
    }, "no wish rose from the stone"));
    EXPECT_TRUE(ClickUntil(760, 660, [&] { return Shows(kPondReeds); }, "the pond never rippled"));

    EXPECT_TRUE(ClickFadesThroughBlack(68, 740, kFountain));  // the HUD's "Menu"
    EXPECT_TRUE(WaitUntilShown(kManorWindow));
    EXPECT_EQ(ClickToQuit(), std::optional<int>(0));

    // "Play" made the sample's player, who had no saved game yet; nothing else went wrong.
    EXPECT_THAT(LoggedErrors(), ::testing::ElementsAre(LogEntry{true, "ERR Can't open saved game: " + SaveFile()}));
}
