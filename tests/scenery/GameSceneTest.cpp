#include "SceneInputSupport.h"
#include "support/QuestlessSavedGame.h"

#include "interfaces/ISavedGame.h"
#include "scenery/BaseGameScene.h"
#include "sound/kit/KitTestSupport.h"

#include <gmock/gmock.h>

#include <functional>

using namespace VE;
using namespace VE::Test;
using ::testing::ElementsAre;

namespace {

const char* const kHall = "5c000000-0000-0000-0000-000000000001";
const char* const kYard = "5c000000-0000-0000-0000-000000000002";

// The difficulty is all a game scene reads of the saved game, and it may ask the inventory to
// make its item widgets again.
class DifficultyGame : public Test::QuestlessSavedGame {
public:
    EDifficulty GetDifficulty() const override { return difficulty; }
    void SyncItemWidgets() override { itemWidgetSyncs(); }
    void AutoSave() override {}
    void SetFlag(const GuidT<GUID_SCENE>&, const std::string&, bool) override {}
    bool GetFlag(const GuidT<GUID_SCENE>&, const std::string&) const override { return false; }
    void SetString(const GuidT<GUID_SCENE>&, const std::string&, const std::string&) override {}
    std::string GetString(const GuidT<GUID_SCENE>&, const std::string&) const override { return ""; }

    EDifficulty difficulty = EDifficulty::NORMAL;
    // Starts as a function that does nothing, since calling an empty std::function throws.
    std::function<void()> itemWidgetSyncs = [] {};
};

const std::string kModule = R"(calls = []
class CASTLE_HALL:
    def __init__(self, layer):
        pass
    def BUTTON_HINT(self, point, second):
        calls.append('hint %g %g %g %g' % (point.x, point.y, second.x, second.y))
    def BUTTON_SKIP(self):
        calls.append('skip')
        raise KeyError('skip')
    def PUNISH(self):
        calls.append('punish')
)";

class GameScene : public SceneInputTest {
protected:
    void SetUp() override {
        SceneInputTest::SetUp();
        app.savedGame = &savedGame;
    }
    // Writes, starts and loads in one go. It starts the script engine itself, so a test calls it
    // once, after writing extra scenes and starting the sound if it needs them.
    CBaseGameScene& Hall(const std::string& sceneAttributes = "scenetype=\"none\"", const std::string& widgets = "",
                         const std::string& rules = "") {
        WriteSceneFile("castle/hall", "scene.xml", std::string("<Scene uid=\"") + kHall + "\" " + sceneAttributes + "/>");
        WriteSceneFile("castle/hall", "widgets.xml", "<Scene>" + widgets + "</Scene>");
        // Without rules the file is not written at all, so the scene also has to load when it is
        // missing.
        if (!rules.empty()) WriteSceneFile("castle/hall", "info_dragdrop.xml", "<Scene>" + rules + "</Scene>");
        WriteModule("CASTLE_HALL", kModule);
        Start();
        ReadSceneList();
        return LoadScene<CBaseGameScene>("castle/hall", kScene);
    }

    DifficultyGame savedGame;
};

// In the numbers 1 is on and 2 is off, as hint="false" gives 2 and skip="true" gives 1; 0 is a
// mode that nothing has decided.
struct TModesCase {
    const char* name;
    const char* attributes;
    std::vector<int32_t> modes;  // skipcomics, hint, skip, help, inventory, strategy
};

class GameSceneModes : public GameScene, public ::testing::WithParamInterface<TModesCase> {};

TEST_P(GameSceneModes, AutoModesComeFromTheSceneKind) {
    CBaseGameScene& scene = Hall(GetParam().attributes);
    EXPECT_EQ((std::vector<int32_t>{int32_t(scene.skipcomics), int32_t(scene.hint), int32_t(scene.skip),
                                    int32_t(scene.help), int32_t(scene.inventory), int32_t(scene.strategy)}),
              GetParam().modes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GameSceneModes,
    ::testing::Values(TModesCase{"GameWithoutHint", "scenetype=\"none\" hint=\"false\"", {2, 2, 2, 2, 1, 1}},
                      TModesCase{"HiddenObject", "scenetype=\"ho\" skip=\"true\"", {2, 1, 1, 2, 1, 1}},
                      TModesCase{"Cutscene", "scenetype=\"comics\"", {1, 2, 2, 2, 2, 2}},
                      TModesCase{"Minigame", "scenetype=\"mg\"", {2, 2, 1, 1, 1, 1}},
                      TModesCase{"PocketLeftAlone", "scenetype=\"pocket\"", {0, 0, 0, 0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// SetUIMode would turn help off for this kind of scene, as the first row above shows, so the True
// that remains is the one set before the call.
TEST_F(GameScene, ScriptModesStayAndHandlersAreBoundAtLoad) {
    CBaseGameScene& scene = Hall();
    EXPECT_TRUE(scene.GetHintHandler().IsBound());
    EXPECT_TRUE(scene.GetPunishHandler().IsBound());
    scene.SetHintMode(false);
    scene.SetHelpMode(true);
    scene.SetUIMode();
    EXPECT_EQ(scene.hint, Generated::HintMode::False);
    EXPECT_EQ(scene.help, Generated::HelpMode::True);
    EXPECT_TRUE(Send(scene, AppInputEvent::MOVE, 3, 4));  // a game scene takes every move
}

// A number of misclicks at one difficulty, the count right after them, and how long input is then
// blocked.
struct TPunishCase {
    const char* name;
    EDifficulty difficulty;
    int presses;
    int32_t countAfterPresses;
    uint64_t block;  // 0: no punishment
};

class MisclickPunishment : public GameScene, public ::testing::WithParamInterface<TPunishCase> {};

TEST_P(MisclickPunishment, LimitOfTheDifficulty) {
    savedGame.difficulty = GetParam().difficulty;
    // The scene's own uid is the sound's group, which is how the last check finds it among the
    // tracked sounds.
    WriteSceneSounds("castle/hall", std::string("<Sound uid=\"") + kHall + "\" code=\"ho_punish\" file=\"tone_100ms\"/>",
                     "tone_100ms.ogg", SoundFixture("tone_100ms.ogg"));
    StartSound();
    CBaseGameScene& scene = Hall();
    // The clock stays at 10000 while Update moves the scene's own time, so a block of 4000 ends at
    // exactly 14000.
    app.time = 10000;
    for (int i = 0; i < GetParam().presses; ++i) scene.CountMisclick();
    EXPECT_EQ(scene.GetMisclickCount(), GetParam().countAfterPresses);
    scene.Update(249);
    EXPECT_EQ(app.inputBlockedUntil, 0u);
    scene.Update(1);  // the checks run 250 ms after the presses
    EXPECT_EQ(app.inputBlockedUntil, GetParam().block == 0 ? 0 : 10000 + GetParam().block);
    EXPECT_EQ(Calls(scene), GetParam().block == 0 ? "[]" : "['punish']");
    // A punishment starts the count from zero again; a count below the limit stays.
    EXPECT_EQ(scene.GetMisclickCount(), GetParam().block == 0 ? GetParam().countAfterPresses : 0);
    scene.Update(100);  // a sound event starts 100 ms after it is asked for
    EXPECT_EQ(sound.GetTrackedSounds().count(TSoundGroup(ParseGuidWords(kHall))), GetParam().block == 0 ? 0u : 1u);
}

// Challenge punishes at seven and Extreme at five, with the shorter block for Extreme: input
// returns at 12000 instead of 14000. At Normal the count does not rise, so twelve presses leave 0.
INSTANTIATE_TEST_SUITE_P(Cases, MisclickPunishment,
                         ::testing::Values(TPunishCase{"ChallengeAtSeven", EDifficulty::CHALLENGE, 7, 7, 4000},
                                           TPunishCase{"ChallengeBelow", EDifficulty::CHALLENGE, 6, 6, 0},
                                           TPunishCase{"ExtremeAtFive", EDifficulty::EXTREME, 5, 5, 2000},
                                           TPunishCase{"NormalNeverCounts", EDifficulty::NORMAL, 12, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameScene, TheBottomSceneChoosesTheMusic) {
    base.Write("data/music/theme.ogg", SoundFixture("tone_2s.ogg"));
    // The yard is written before Hall reads the scene list, so that it can be loaded later.
    WriteSceneFile("castle/yard", "scene.xml", std::string("<Scene uid=\"") + kYard + "\" scenetype=\"none\"/>");
    WriteModule("CASTLE_YARD", "class CASTLE_YARD:\n    def __init__(self, layer):\n        pass\n");
    StartSound();
    Hall("scenetype=\"none\" music=\"theme\"");
    // Holding the sound lets the later check show that the very same one goes on, not a new start
    // of the same file.
    const std::shared_ptr<SoundKit::CSound> theme = sound.GetMusic();
    ASSERT_TRUE(theme);
    EXPECT_EQ(sound.GetMusicCode(), "theme");

    // The yard has no music: as a close-up it leaves the hall's playing, at the bottom it
    // stops it.
    LoadScene<CBaseGameScene>("castle/yard", int32_t(EApplicationSceneLayer::POCKET));
    EXPECT_EQ(sound.GetMusic(), theme);
    LoadScene<CBaseGameScene>("castle/yard", kScene);
    EXPECT_EQ(sound.GetMusic(), nullptr);
    EXPECT_EQ(sound.GetMusicCode(), "");
}

// One misclick is forgiven after more than 3000 ms, and the timer then restarts: presses at 1000
// leave 3 at 4000 and 2 at 4001. A success takes off more, here from 2 to 0 at 5000, and sets the
// timer too. At the end one misclick is reduced to 0, not below.
TEST_F(GameScene, MisclicksDecayAndSuccessesPayThemBack) {
    savedGame.difficulty = EDifficulty::CHALLENGE;
    CBaseGameScene& scene = Hall();
    app.time = 1000;
    for (int i = 0; i < 3; ++i) scene.CountMisclick();
    app.time = 4000;
    scene.Render();
    EXPECT_EQ(scene.GetMisclickCount(), 3);  // exactly 3 s is not yet more than 3 s
    app.time = 4001;
    scene.Render();
    EXPECT_EQ(scene.GetMisclickCount(), 2);
    EXPECT_EQ(scene.GetMisclickTimer(), 4001u);
    app.time = 5000;
    scene.ReduceMisclickCount();
    EXPECT_EQ(scene.GetMisclickCount(), 0);
    EXPECT_EQ(scene.GetMisclickTimer(), 5000u);
    app.time = 6000;
    scene.ReduceMisclickCount();  // nothing to pay back: the timer stays
    EXPECT_EQ(scene.GetMisclickTimer(), 5000u);
    scene.CountMisclick();
    scene.ReduceMisclickCount();
    EXPECT_EQ(scene.GetMisclickCount(), 0);
}

TEST_F(GameScene, SkipButtonCallsTheScriptAndReportsItsError) {
    CBaseGameScene& scene = Hall();
    // Marks the place in the log, so that the error looked for below must come after it.
    Mark("skip");
    scene.PlayerClickSkip();
    EXPECT_EQ(Calls(scene), "['skip']");
    ExpectScriptErrorAfter("skip", "GameScene.PlayerClickSkip", "KeyError");
}

// With no rules or widgets there is nothing to point at: the result is false, but the script's
// handler is still called, with zeros for both points.
TEST_F(GameScene, HintWithNothingToDoGivesTheScriptTwoEmptyPoints) {
    CBaseGameScene& scene = Hall();
    EXPECT_FALSE(scene.PlayerClickHint());
    EXPECT_EQ(Calls(scene), "['hint 0 0 0 0']");
}

// The rules stand in the file as 2, 1, 3 but are gone through by uid. Widget 3 is last but not
// clickable, so the coin remains: its middle is 300 + 10 / 2 = 305 both ways. No widget 9 exists,
// so the second point stays 0 0.
TEST_F(GameScene, HintPointsAtTheLastDraggableWidget) {
    const std::string widgets = WidgetXml(1, "key", 100, 100, 20, 40) + WidgetXml(2, "coin", 300, 300, 10, 10) +
                                WidgetXml(3, "stuck", 500, 500, 10, 10, "cli=\"false\"");
    std::string rules;
    for (uint32_t n : {2u, 1u, 3u})
        rules += "<DragDrop draguid=\"" + WidgetUidText(n) + "\" dropuid=\"" + WidgetUidText(9) + "\"/>";
    CBaseGameScene& scene = Hall("scenetype=\"none\"", widgets, rules);
    EXPECT_TRUE(scene.PlayerClickHint());
    EXPECT_EQ(Calls(scene), "['hint 305 305 0 0']");  // uid order: the coin comes after the key
    EXPECT_THAT(Log(), ::testing::Contains(LogEntry{false, "DragDrop on current scene"}));
}

TEST_F(GameScene, NoHintInCutscenesAndTutorials) {
    CBaseGameScene& scene = Hall("scenetype=\"comics\"");
    EXPECT_FALSE(scene.PlayerClickHint());
    // The kind is changed on the loaded scene, so the button must look at it at each press.
    scene.scenetype = Generated::SceneType::Tutorial;
    EXPECT_FALSE(scene.PlayerClickHint());
    EXPECT_EQ(Calls(scene), "[]");
}

TEST_F(GameScene, LeavingAlongTheIncomingLinkCancelsTheDragsAndAsksForItsStart) {
    base.Write("data/locations/castle/navigation.xml",
               std::string("<StorylineGraph><Edges><Edge startuid=\"") + kYard + "\" enduid=\"" + kHall +
                   "\"/></Edges></StorylineGraph>");
    CBaseGameScene& scene = Hall("scenetype=\"ho\"", WidgetXml(1, "key", 100, 100, 20, 20));
    std::vector<std::string> steps;
    // Notes how many drags had been cancelled when the sync came, which shows the order of the
    // two: "sync after 2" means the second cancel was already done.
    savedGame.itemWidgetSyncs = [&] { steps.push_back("sync after " + std::to_string(app.dragCancels.size())); };
    scene.FollowNavLink();
    EXPECT_THAT(app.dragCancels, ElementsAre(false));
    EXPECT_TRUE(steps.empty());  // nothing was carried: the bar stays as it is
    EXPECT_THAT(app.changeRequests, ElementsAre(std::make_pair(kScene, std::string(kYard))));

    // An item in hand goes straight back, after which the inventory makes its widgets again.
    app.draggedItem = scene.FindWidgetByName("key");
    scene.FollowNavLink();
    EXPECT_THAT(app.dragCancels, ElementsAre(false, false));
    EXPECT_THAT(steps, ElementsAre("sync after 2"));
    EXPECT_EQ(app.changeRequests.size(), 2u);
    // The widget belongs to the scene, so the application must not keep pointing at it when the
    // scenes are taken down.
    app.draggedItem = nullptr;
}

// The link is looked up before anything is touched: with none leading in, not even the drags are
// cancelled.
TEST_F(GameScene, WithoutAnIncomingLinkTheSceneStays) {
    CBaseGameScene& scene = Hall();
    scene.FollowNavLink();
    EXPECT_TRUE(app.dragCancels.empty());
    EXPECT_TRUE(app.changeRequests.empty());
}

}  // namespace
