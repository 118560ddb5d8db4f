/*
 * Checks CApplication from the outside: configuration saving, the console switch, how window and
 * picture are fitted to a desktop, start-up errors and the main loop's clock. Tests that depend on
 * the desktop set the fixture's display before they build the application with Make or Prepared,
 * since the results are derived from it. The table-driven suites pair such input with the values
 * expected afterwards. The main loop tests pass invented times to RunPass, or a step to Update,
 * and compare the strings the recording scenes leave in calls, so their results don't depend on
 * real time.
 */
#include "AppTestSupport.h"
#include "game/progress/Dialogs.h"
#include "support/RowName.h"

#include <gmock/gmock.h>

using namespace VE;
using namespace VE::Test;
using ::testing::ElementsAre;
using TWindow = CApplication::TWindowState;

namespace {

// A crossfade state that runs until the test clears the holder.
class EndlessState : public Internal::IState<CApplication> {
public:
    void OnEnter(CApplication&) override {}
    void OnExit(CApplication&) override {}
    // True keeps the state in its holder, so the crossfade counts as running for as long as a test
    // needs it.
    bool Update(CApplication&) override { return true; }
};

// These three fill TWindowState by position, so a change in the order of its fields would alter
// their meaning without a compile error. Minimised and Unfocused differ in the first flag alone.
TWindow Minimised() { return {true, false, false, true}; }
TWindow Behind() { return {false, true, true, false}; }
TWindow Unfocused() { return {false, false, false, true}; }

}  // namespace

TEST_F(ApplicationTest, RegisteredUntilItsConfigurationIsSaved) {
    WriteConfig("last_player=\"Ann\"");
    {
        // The inner scope is what ends the application: its destructor runs at the closing brace,
        // and the two checks after it look at what that left behind.
        std::unique_ptr<CApplication> application = Make();
        EXPECT_EQ(GetApplication(), application.get());
        // Loading comes before the change of player, so that Bob replaces the Ann read from the
        // file and not the other way round.
        application->GetConfig().Load();
        application->ChangeConfigPlayer("Bob");
        EXPECT_EQ(application->GetConfigPlayer(), "Bob");
        // Not saved by the change itself.
        EXPECT_THAT(ConfigText(), ::testing::HasSubstr("last_player=\"Ann\""));
    }
    // Destruction has to do both things: clear the global pointer, which would otherwise dangle,
    // and write the changed player to the file.
    EXPECT_EQ(GetApplication(), nullptr);
    EXPECT_THAT(ConfigText(), ::testing::HasSubstr("last_player=\"Bob\""));
}

struct ConsoleRow {
    // The test bodies don't read the name; it tells the cases apart in the suite. GoogleTest needs
    // such names to be unique and made of letters and digits.
    const char* name;
    const char* arguments;
    bool console;
};

class ConsoleSwitch : public ApplicationTest, public ::testing::WithParamInterface<ConsoleRow> {};

TEST_P(ConsoleSwitch, IsFoundAnywhereInTheArgumentsWithItsCapitals) {
    std::unique_ptr<CApplication> application = Make(GetParam().arguments);
    EXPECT_EQ(Platform::IsConsoleEnabled(), GetParam().console);
}

// The switch is matched as a plain piece of text: "x--consoles" turns the console on although it
// isn't a separate word, while "--Console" doesn't, because capitals count.
INSTANTIATE_TEST_SUITE_P(Rows, ConsoleSwitch,
                         ::testing::Values(ConsoleRow{"Alone", "--console", true},
                                           ConsoleRow{"AfterRestart", "--restart --console", true},
                                           ConsoleRow{"InsideAWord", "x--consoles", true},
                                           ConsoleRow{"OtherCapitals", "--Console", false},
                                           ConsoleRow{"None", "", false}),
                         VE::Test::RowName());

// ---- display metrics

struct MetricsRow {
    const char* name;
    const char* configuration;
    // By position: a flag, the width, the height, whether the desktop is turned upright, and the
    // DPI.
    Platform::TDisplaySettings display;
    // 1024 x 768 while the game stays in a window, the whole desktop once it is full screen.
    irr::core::dimension2di windowSize;
    bool fullscreen;  // afterwards
    bool widescreen;  // afterwards
    // True when the window's size differs from the 1024 x 768 picture. Full screen on a desktop of
    // exactly that size therefore still counts as unscaled.
    bool scaled;
    // The empty border on one side, in window pixels. It stays zero without widescreen, where the
    // picture is stretched over the whole window instead.
    irr::core::vector2di margin;
    // Expected only where a window was asked for and the desktop forced full screen. A
    // configuration that already wants full screen leaves nothing to report.
    bool resolutionMessage;
};

class DisplayMetrics : public ApplicationTest, public ::testing::WithParamInterface<MetricsRow> {};

TEST_P(DisplayMetrics, FollowTheDesktopAndTheOptions) {
    const MetricsRow& row = GetParam();
    // The display must be in place before Prepared, which works out the metrics checked below.
    display = row.display;
    std::unique_ptr<CApplication> application = Prepared(row.configuration);
    EXPECT_EQ(application->GetWindowSize(), row.windowSize);
    EXPECT_EQ(application->GetConfig().fullscreen, row.fullscreen);
    EXPECT_EQ(application->GetConfig().widescreen, row.widescreen);
    EXPECT_EQ(application->IsPictureScaled(), row.scaled);
    EXPECT_EQ(application->GetWidescreenMargin(), row.margin);
    EXPECT_EQ(application->IsResolutionMessagePending(), row.resolutionMessage);
}

// The limits are inclusive: 1152 x 864 keeps the window and 1151 x 864 loses it. With widescreen
// on, the picture keeps its 4:3 shape and the margin is half of what remains, cut to whole pixels.
// On 1920 x 1080 the picture is 1440 wide, so (1920 - 1440) / 2 = 240 at each side; on 1152 x 1279
// it is 864 high, and 415 / 2 gives 207 above.
INSTANTIATE_TEST_SUITE_P(
    Rows, DisplayMetrics,
    ::testing::Values(
        MetricsRow{"WindowOnALargeDesktop", "fullscreen=\"false\" widescreen=\"false\"", {true, 1280, 1024, false, 96},
                   {1024, 768}, false, false, false, {0, 0}, false},
        MetricsRow{"SmallDesktopForcesFullScreen", "fullscreen=\"false\" widescreen=\"false\"",
                   {true, 1024, 768, false, 96}, {1024, 768}, true, false, false, {0, 0}, true},
        MetricsRow{"LandscapeAtTheLimitsKeepsTheWindow", "fullscreen=\"false\" widescreen=\"false\"",
                   {true, 1152, 864, false, 96}, {1024, 768}, false, false, false, {0, 0}, false},
        MetricsRow{"LandscapeNarrowerThanTheLimitForcesFullScreen", "fullscreen=\"false\" widescreen=\"false\"",
                   {true, 1151, 864, false, 96}, {1151, 864}, true, false, true, {0, 0}, true},
        // A turned desktop is measured against the portrait limits, 1024 x 1280, from the start;
        // it turns the widescreen option on either way.
        MetricsRow{"TurnedDesktopAboveTheLimitsKeepsTheWindow", "fullscreen=\"false\" widescreen=\"false\"",
                   {true, 1080, 1920, true, 96}, {1024, 768}, false, true, false, {0, 0}, false},
        MetricsRow{"TurnedDesktopAtTheLimitsKeepsTheWindow", "fullscreen=\"false\" widescreen=\"false\"",
                   {true, 1024, 1280, true, 96}, {1024, 768}, false, true, false, {0, 0}, false},
        MetricsRow{"TurnedDesktopNarrowerThanTheLimitForcesFullScreen", "fullscreen=\"false\" widescreen=\"false\"",
                   {true, 1023, 1280, true, 96}, {1023, 1280}, true, true, true, {0, 256}, true},
        // Wide enough for the landscape limits, but turned: too low for a window.
        MetricsRow{"TurnedDesktopLowerThanTheLimitForcesFullScreen", "fullscreen=\"false\" widescreen=\"false\"",
                   {true, 1152, 1279, true, 96}, {1152, 1279}, true, true, true, {0, 207}, true},
        MetricsRow{"TurnedDesktopInFullScreen", "fullscreen=\"true\" widescreen=\"false\"",
                   {true, 1080, 1920, true, 96}, {1080, 1920}, true, true, true, {0, 555}, false},
        MetricsRow{"FullScreenSixteenByNine", "fullscreen=\"true\" widescreen=\"true\"", {true, 1920, 1080, false, 96},
                   {1920, 1080}, true, true, true, {240, 0}, false},
        MetricsRow{"FullScreenFiveByFour", "fullscreen=\"true\" widescreen=\"true\"", {true, 1280, 1024, false, 96},
                   {1280, 1024}, true, true, true, {0, 31}, false},
        MetricsRow{"TinyDesktop", "fullscreen=\"true\" widescreen=\"true\"", {true, 1, 1, false, 96}, {1, 1}, true,
                   true, true, {0, 0}, false}),
    VE::Test::RowName());

TEST_F(ApplicationTest, FullScreenMetricsLogTheMargins) {
    display = {true, 1920, 1080, false, 96};
    std::unique_ptr<CApplication> application = Prepared("fullscreen=\"true\" widescreen=\"true\"");
    // The logged pair is the horizontal margin, then the vertical one, for the same desktop as the
    // FullScreenSixteenByNine row.
    EXPECT_TRUE(Logged({false, "WidescreenMargin = 240;0"}));
}

// The desktop check's message shows once, in a message box with the string group's text for
// the desktop's orientation; a desktop that fits shows none.
struct ResolutionMessageRow {
    const char* name;
    Platform::TDisplaySettings display;
    const char* text;  // the box's, "" for none
};

class ResolutionMessage : public ApplicationTest, public ::testing::WithParamInterface<ResolutionMessageRow> {};

TEST_P(ResolutionMessage, ShowsOnceWhenTheDesktopWasTooSmall) {
    // The dialog state lives outside the application, so a box left by an earlier test would
    // otherwise be read as this one's.
    UI::ResetDialogState();
    display = GetParam().display;
    std::unique_ptr<CApplication> application = Prepared("fullscreen=\"false\" widescreen=\"false\"");
    const auto owner = StringToGuid<GUID_SCENE>("eaede86a-72fe-4b10-9c42-869dde546e57");
    CIntlString& strings = application->GetDatabase().strings;
    // Both texts are set in every case, so that picking the wrong one for the orientation shows up
    // as a wrong text and not as an empty box.
    strings.SetString(owner, "RES_NOT_SUPPORTED", {"Too small", Generated::EMessageType::Ok});
    strings.SetString(owner, "RES_NOT_SUPPORTED_PORTRAIT", {"Too small upright", Generated::EMessageType::Ok});
    application->ShowResolutionMessage();
    EXPECT_EQ(UI::DialogState().current.text, GetParam().text);
    // Clearing the first box makes the second check meaningful: an empty text now proves that the
    // second call opened nothing.
    UI::ResetDialogState();
    application->ShowResolutionMessage();
    EXPECT_EQ(UI::DialogState().current.text, "");
}

// The two turned rows differ by a single pixel of width, 1024 against 1023, which is the edge of
// the portrait limit.
INSTANTIATE_TEST_SUITE_P(
    Rows, ResolutionMessage,
    ::testing::Values(ResolutionMessageRow{"LandscapeFits", {true, 1280, 1024, false, 96}, ""},
                      ResolutionMessageRow{"LandscapeTooSmall", {true, 1024, 768, false, 96}, "Too small"},
                      ResolutionMessageRow{"TurnedFits", {true, 1024, 1280, true, 96}, ""},
                      ResolutionMessageRow{"TurnedTooSmall", {true, 1023, 1280, true, 96}, "Too small upright"}),
    VE::Test::RowName());

// The box has only the string group's text to show: without it, nothing shows, and the one
// showing of the run is spent all the same.
TEST_F(ApplicationTest, ResolutionMessageWithoutItsTextShowsNothing) {
    UI::ResetDialogState();
    display = {true, 1024, 768, false, 96};
    std::unique_ptr<CApplication> application = Prepared("fullscreen=\"false\" widescreen=\"false\"");
    application->ShowResolutionMessage();
    EXPECT_EQ(UI::DialogState().current.text, "");
    // The text arrives only after the first call. If that call had not used up the one showing,
    // the next would now find the text and open the box.
    application->GetDatabase().strings.SetString(StringToGuid<GUID_SCENE>("eaede86a-72fe-4b10-9c42-869dde546e57"),
                                                 "RES_NOT_SUPPORTED", {"Too small", Generated::EMessageType::Ok});
    application->ShowResolutionMessage();
    EXPECT_EQ(UI::DialogState().current.text, "");
    UI::ResetDialogState();
}

struct PointRow {
    const char* name;
    const char* configuration;
    Platform::TDisplaySettings display;
    // A point in window pixels, and below it the same point in the 1024 x 768 picture.
    irr::core::vector2df window;
    irr::core::vector2df game;
};

class ScreenToGame : public ApplicationTest, public ::testing::WithParamInterface<PointRow> {};

TEST_P(ScreenToGame, MapsWindowPixelsToThePicture) {
    display = GetParam().display;
    std::unique_ptr<CApplication> application = Prepared(GetParam().configuration);
    irr::core::vector2df game;
    application->ScreenToGame(GetParam().window.X, GetParam().window.Y, game.X, game.Y);
    // The mapping works in floating point, so a small tolerance stands in for exact equality.
    EXPECT_NEAR(game.X, GetParam().game.X, 0.01f);
    EXPECT_NEAR(game.Y, GetParam().game.Y, 0.01f);
}

// The margin is taken off first, then the rest is scaled. At the letterboxed right edge, 1680 -
// 240 = 1440 of 1440 picture pixels gives 1024, and 1080 of 1080 gives 768. The stretched row has
// no margin and simply halves, as 2048 is twice 1024.
INSTANTIATE_TEST_SUITE_P(
    Rows, ScreenToGame,
    ::testing::Values(PointRow{"Window", "fullscreen=\"false\"", {true, 1280, 1024, false, 96}, {300, 200}, {300, 200}},
                      PointRow{"Stretched", "fullscreen=\"true\" widescreen=\"false\"", {true, 2048, 1536, false, 96},
                               {300, 200}, {150, 100}},
                      PointRow{"LetterboxedLeftEdge", "fullscreen=\"true\" widescreen=\"true\"",
                               {true, 1920, 1080, false, 96}, {240, 0}, {0, 0}},
                      PointRow{"LetterboxedRightEdge", "fullscreen=\"true\" widescreen=\"true\"",
                               {true, 1920, 1080, false, 96}, {1680, 1080}, {1024, 768}}),
    VE::Test::RowName());

struct InitFailureRow {
    const char* name;
    Platform::TDisplaySettings display;
    // The picture width handed to PrepareInit; the other three sizes are fixed in the test.
    int32_t screenWidth;
    const char* message;
};

class InitFailure : public ApplicationTest, public ::testing::WithParamInterface<InitFailureRow> {};

TEST_P(InitFailure, IsAnInitErrorThatSaysWhy) {
    display = GetParam().display;
    WriteConfig("fullscreen=\"false\"");
    std::unique_ptr<CApplication> application = Make();
    try {
        // Called directly, not through Prepared, so that the row's width can be passed in and the
        // error caught here.
        application->PrepareInit(GetParam().screenWidth, 768, 1024, 768);
        FAIL() << "no error";
    } catch (const CApplication::XInitError& error) {
        // Only the beginning is compared, which leaves the message free to carry further detail.
        // An exception of another type isn't caught and fails the test.
        EXPECT_THAT(error.what(), ::testing::StartsWith(GetParam().message));
    }
}

// 144 DPI is 150% of the usual 96, above the 125% that the message allows. The empty display
// settings of NoDisplay have a false first flag and no size.
INSTANTIATE_TEST_SUITE_P(
    Rows, InitFailure,
    ::testing::Values(InitFailureRow{"TextSizeAbove125Percent", {true, 1280, 1024, false, 144}, 1024,
                                     "Custom text size (DPI) must be lower or equal 125%"},
                      InitFailureRow{"NoDisplay", {}, 1024, "Can't open the display"},
                      InitFailureRow{"ImpossiblePictureSize", {true, 1280, 1024, false, 96}, 0,
                                     "Impossible picture size 0x768"}),
    VE::Test::RowName());

// ---- main loop

class MainLoopTest : public ApplicationTest {
protected:
    void SetUp() override {
        // The base fixture is set up first, since Prepared and Place build on it.
        ApplicationTest::SetUp();
        application = Prepared("fullscreen=\"false\"");
        scene = Place(*application, EApplicationSceneLayer::SCENE, "scene");
    }
    // The steps the scene was updated with, and forgets them.
    std::vector<std::string> TakeCalls() { return std::exchange(calls, {}); }

    std::unique_ptr<CApplication> application;
    // Kept so that a test can still change the scene, for instance pause it, after it has been
    // placed in its layer.
    std::shared_ptr<RecordingScene> scene;
};

// The steps are 166 for the first pass, then 16, 0 and 500, the last cut to 166. The zero step
// leaves no entry, and the application's time is the sum of the capped steps: 166 + 16 + 166 =
// 348.
TEST_F(MainLoopTest, FirstStepIsCappedAndAZeroStepSkipsTheUpdate) {
    application->RunPass(TWindow(), 100000);
    application->RunPass(TWindow(), 100016);
    application->RunPass(TWindow(), 100016);
    application->RunPass(TWindow(), 100516);
    EXPECT_THAT(TakeCalls(), ElementsAre("scene update 166", "scene update 16", "scene update 166"));
    EXPECT_EQ(application->GetTime(), 348u);
}

// The 8000 ms between the first and last pass don't reach the clock: it goes from 166 to 167.
// Without this, the return from a minimised window would cost a full capped step.
TEST_F(MainLoopTest, ClockStandsStillWhileMinimisedAndTheFirstStepAfterIsOneMillisecond) {
    application->RunPass(TWindow(), 1000);
    application->RunPass(Minimised(), 1100);
    application->RunPass(Minimised(), 5000);
    application->RunPass(TWindow(), 9000);
    EXPECT_THAT(TakeCalls(), ElementsAre("scene update 166", "scene update 1"));
    EXPECT_EQ(application->GetTime(), 167u);
}

TEST_F(MainLoopTest, NoUpdateBehindOtherWindowsOrWithoutActivationUnlessACrossfadeRuns) {
    application->RunPass(Behind(), 1000);
    application->RunPass(Unfocused(), 1010);
    EXPECT_TRUE(TakeCalls().empty());
    EXPECT_FALSE(application->IsWindowUsable());

    application->GetCrossfade().SetState(std::make_unique<EndlessState>());
    // The step is 10, not the 166 cap, so the time of the pass at 1010 was noted although nothing
    // was updated. The crossfade lifts only the need for activation: the pass at 1030, behind
    // other windows, still updates nothing.
    application->RunPass(Unfocused(), 1020);
    application->RunPass(Behind(), 1030);
    EXPECT_THAT(TakeCalls(), ElementsAre("scene update 10"));
}

// The order follows the layer and not the order of placing: cursor, dialog, UI, scene. The
// dialog's false answer keeps the step from the two layers below it until the dialog is removed.
TEST_F(MainLoopTest, LayersUpdateFromTheTopAndAModalAnswerStopsTheDescent) {
    Place(*application, EApplicationSceneLayer::CURSOR, "cursor");
    Place(*application, EApplicationSceneLayer::DIALOG, "dialog")->updateAnswer = false;
    Place(*application, EApplicationSceneLayer::UI, "hud");
    application->Update(20);
    EXPECT_THAT(TakeCalls(), ElementsAre("cursor update 20", "dialog update 20"));

    application->GetLayers().Remove(EApplicationSceneLayer::DIALOG);
    application->Update(20);
    EXPECT_THAT(TakeCalls(), ElementsAre("cursor update 20", "hud update 20", "scene update 20"));
}

TEST_F(MainLoopTest, PausedSceneIsSkippedAndStopsNoLayerBelowIt) {
    const std::shared_ptr<RecordingScene> dialog = Place(*application, EApplicationSceneLayer::DIALOG, "dialog");
    // A false answer would stop the descent, but a paused scene is never asked for one, so the hud
    // below still gets its step. Once the dialog is no longer paused, the same answer holds the
    // hud back.
    dialog->updateAnswer = false;
    dialog->paused = true;
    scene->paused = true;
    Place(*application, EApplicationSceneLayer::UI, "hud");
    application->Update(20);
    EXPECT_THAT(TakeCalls(), ElementsAre("hud update 20"));

    dialog->paused = false;
    application->Update(20);
    EXPECT_THAT(TakeCalls(), ElementsAre("dialog update 20"));
}

TEST_F(MainLoopTest, DelayedCallsRunInTheUpdateBeforeTheScenes) {
    // The clock reads 166, 266 and 366 in the first three passes, so a delay of 300 falls due in
    // the third. The call already sees 366, which shows that the clock moves on before delayed
    // calls run, and those before the scenes.
    application->GetScheduler().Schedule(300, [this] { calls.push_back("call at " + std::to_string(application->GetTime())); });
    for (uint64_t now = 1000; now <= 1400; now += 100) application->RunPass(TWindow(), now);
    EXPECT_THAT(TakeCalls(), ElementsAre("scene update 166", "scene update 100", "call at 366", "scene update 100",
                                         "scene update 100", "scene update 100"));
}

TEST_F(MainLoopTest, PeriodicHooksRunOnTheApplicationClock) {
    std::vector<uint64_t> quests, awake;
    // Both hooks hold references to vectors local to this test, so no update may follow once its
    // body has ended.
    application->SetQuestHook([&] { quests.push_back(application->GetTime()); });
    application->SetKeepAwakeHook([&] { awake.push_back(application->GetTime()); });
    // Steps of 100 ms; the first update (at 100) only arms the hooks.
    for (int pass = 0; pass < 100; ++pass) application->Update(100);
    // Armed at 100, the quest hook runs every 500 ms: 600, 1100 and so on to 9600, which makes 19
    // runs; the next would be at 10100, past the end. The keep-awake hook runs just once, in the
    // very last pass, so a shorter loop would miss it.
    ASSERT_EQ(quests.size(), 19u);
    EXPECT_EQ(quests.front(), 600u);
    EXPECT_EQ(quests.back(), 9600u);
    EXPECT_THAT(awake, ElementsAre(10000u));
}
