#include "ProgramTestSupport.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <utility>
#include <vector>

using namespace VE;
using namespace VE::Test;

namespace {

class ProgramSceneChange : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        WriteScript("__init__", "");
        WriteScript("pystartup", "import ve\n");
        for (const char* module : {"UI_INV", "UI_CURSOR", "MISC_HALL"})
            WriteScript(module, std::string("class ") + module + ":\n    def __init__(self, layer):\n        pass\n");
    }
    // A scene with one picture over the whole window: its description, widget and picture.
    void StageScene(const std::string& scene, const std::string& uid, irr::video::SColor colour) {
        const std::string folder = "data/locations/" + scene;
        Stage(folder + "/scene.xml", "<Scene uid=\"" + uid + "\"/>");
        Stage(folder + "/tex/textures.xml", "<Scene><Texture uid=\"" + uid +
                                                     "\" file=\"picture\" rawsz=\"64;64\" format=\"dxt1\"/></Scene>");
        Stage(folder + "/widgets.xml", "<Scene><Widget uid=\"" + uid + "\" id=\"picture\" img=\"" + uid +
                                                "\" size=\"1024;768\" rgba=\"255;255;255;255\"/></Scene>");
        StagePicture(folder + "/tex/picture.png", colour, 64, 64);
    }
    // The logo scene's module, whose set-up runs the given lines.
    void WriteLogoScript(const std::string& setUp) const {
        WriteScript("MISC_2LOGO",
                    "import ve\n"
                    "class MISC_2LOGO:\n"
                    "    def __init__(self, layer):\n"
                    "        pass\n"
                    "    def SCENE_SETUP(self):\n" +
                        setUp);
    }
};

bool IsRed(const TPixel& p) { return p.red > 150 && p.green < 40; }
bool IsDimmedRed(const TPixel& p) { return p.red >= 30 && p.red <= 150 && p.green < 30; }
bool IsBlack(const TPixel& p) { return p.red < 30 && p.green < 30; }
bool IsGreen(const TPixel& p) { return p.green > 200 && p.red < 40; }

}  // namespace

// The logo scene asks for the hall while it sets up: the logo fades out to black, the hall
// fades in. The window's pixels are read as the X server shows them.
TEST_F(ProgramSceneChange, BottomSceneFadesThroughBlackIntoTheNextScene) {
    StageScene("misc/2logo", "5c000000-0000-0000-0000-000000000001", irr::video::SColor(255, 255, 0, 0));
    StageScene("misc/hall", "5c000000-0000-0000-0000-000000000002", irr::video::SColor(255, 0, 255, 0));
    for (const char* scene : {"ui/inv", "ui/cursor"}) Stage(std::string("data/locations/") + scene + "/scene.xml", "<Scene/>");
    WritePack();
    WriteLogoScript("        ve.ChangeScene(ve.SCENELAYER.SCENE, 'MISC/HALL')\n");
    Start();
    ASSERT_TRUE(FindWindow());

    // Phases in order: the logo, the logo dimmed, black, the hall; three points across the
    // picture must agree. A loaded machine may show only a few frames of the fade, so the
    // phases are sampled until the hall shows and must never go backwards; the fade's own
    // timing is the in-process scene-layer tests' job.
    const int width = WindowSize().first;
    const int height = WindowSize().second;
    const auto phase = [&] {
        const TPixel points[] = {PixelAt(width / 2, height / 2), PixelAt(width / 4, height / 4),
                                 PixelAt(width * 3 / 4, height * 3 / 4)};
        using TPhaseTest = bool (*)(const TPixel&);
        const std::pair<int, TPhaseTest> phases[] = {{0, IsRed}, {1, IsDimmedRed}, {2, IsBlack}, {3, IsGreen}};
        for (const auto& [index, test] : phases)
            if (test(points[0]) && test(points[1]) && test(points[2])) return index;
        return -1;  // between two phases, or the points disagree
    };
    std::vector<int> seen;
    EXPECT_TRUE(WaitFor([&] {
        const int now = phase();
        // Black before the logo showed is the window before its first frame: not yet a phase.
        if (now >= 0 && !(now == 2 && seen.empty()) && (seen.empty() || seen.back() != now)) seen.push_back(now);
        return now == 3;
    })) << "the hall never showed in full";
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end())) << ::testing::PrintToString(seen);

    CloseWindow();
    EXPECT_EQ(WaitForExit(), std::optional<int>(0));
    EXPECT_TRUE(Logged({false, "Change scene misc/2logo -> misc/hall"}));
    EXPECT_TRUE(Logged({false, "Change scene ui/inv"}));
    EXPECT_TRUE(Logged({false, "Change scene ui/cursor"}));
}

// A broken first scene, a missing module and a scene the list lacks are logged; the game
// goes on and the next change still works.
TEST_F(ProgramSceneChange, BadScenesAreLoggedAndTheNextChangeStillWorks) {
    StageScene("misc/hall", "5c000000-0000-0000-0000-000000000002", irr::video::SColor(255, 0, 255, 0));
    Stage("data/locations/misc/2logo/scene.xml", "<Scene uid=");
    WritePack();
    WriteLogoScript("        ve.ChangeScene(ve.SCENELAYER.SCENE, 'misc/cellar')\n"
                    "        raise RuntimeError('set-up fails')\n");
    WriteScript("MISC_CELLAR", "import ve\nve.ChangeScene(ve.SCENELAYER.SCENE, 'misc/hall')\n");
    Start();
    ASSERT_TRUE(FindWindow());
    const int width = WindowSize().first;
    const int height = WindowSize().second;
    EXPECT_TRUE(WaitFor([&] { return IsGreen(PixelAt(width / 2, height / 2)); })) << "the hall never showed";
    CloseWindow();
    EXPECT_EQ(WaitForExit(), std::optional<int>(0));
    const std::vector<LogEntry> log = AppLog();
    const auto logged = [&](const std::string& text) {
        return std::any_of(log.begin(), log.end(), [&](const LogEntry& e) { return e.text.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(logged("XML Error for data/locations/misc/2logo/scene.xml"));
    EXPECT_TRUE(logged("Script error in Scene.OnSceneLoad"));
    EXPECT_TRUE(logged("[SCN] Resource not found: data/locations/misc/cellar"));
    EXPECT_TRUE(logged("Script error in Scene.LoadScripts"));
    EXPECT_TRUE(logged("Change scene misc/cellar -> misc/hall"));
}

// No script of this game imports "scenery": the scene classes are known all the same, so the
// first scene's set-up reads its scene object through "ve".
TEST_F(ProgramSceneChange, ScriptsThatImportOnlyVeReadTheirSceneInTheFirstSetUp) {
    StageScene("misc/2logo", "5c000000-0000-0000-0000-000000000001", irr::video::SColor(255, 255, 0, 0));
    for (const char* scene : {"ui/inv", "ui/cursor"}) Stage(std::string("data/locations/") + scene + "/scene.xml", "<Scene/>");
    WritePack();
    WriteLogoScript("        scene = ve.GetScene(ve.SCENELAYER.SCENE)\n"
                    "        print('logo set-up: %s %s %s %s' % (type(scene).__name__, scene.GetId(),\n"
                    "              ve.GetGameScene().GetUid(), ve.GetHiddenScene()))\n");
    Start();
    const LogEntry read{false, "logo set-up: CBaseGameScene misc/2logo 5c000000-0000-0000-0000-000000000001 None"};
    EXPECT_TRUE(WaitFor([&] { return Logged(read); }));
    ASSERT_TRUE(FindWindow());
    CloseWindow();
    EXPECT_EQ(WaitForExit(), std::optional<int>(0));
    for (const LogEntry& entry : AppLog()) EXPECT_EQ(entry.text.find("Script error"), std::string::npos) << entry;
}

// The HUD hears of a new bottom scene inside the scene's load step: after its set-up, before
// its quest states, its load scripts and its last handler.
TEST_F(ProgramSceneChange, TheHudHearsOfTheBottomSceneBetweenItsSetUpAndItsQuestStates) {
    const std::string logo = "5c000000-0000-0000-0000-000000000001";
    Stage("data/locations/ui/inv/scene.xml", "<Scene uid=\"5c000000-0000-0000-0000-000000000009\" scenetype=\"interface\"/>");
    Stage("data/locations/ui/cursor/scene.xml", "<Scene/>");
    Stage("data/locations/misc/2logo/scene.xml", "<Scene uid=\"" + logo + "\"/>");
    Stage("data/locations/misc/navigation.xml", "<StorylineGraph><Edges/></StorylineGraph>");
    Stage("data/locations/misc/2logo/scene_load_scripts.xml",
          "<SceneLoadScripts><SceneLoadScript name=\"note\" uid=\"5c1a0000-0000-0000-0000-000000000001\" "
          "active=\"yes\" script=\"print('load script')\"/></SceneLoadScripts>");
    // A quest of the logo that starts as the logo loads and is never met.
    Stage("data/locations/mill/quests/wait.xml",
          "<Quest uid=\"0e000000-0000-0000-0000-000000000001\" id=\"wait\" scene=\"" + logo +
              "\" obj=\"script\" objparam=\"never\" d_inprogress=\"print('quest state')\">"
              "<StartAfter/><FinishAfter/></Quest>");
    WritePack();
    WriteLogoScript("        print('SCENE_SETUP')\n"
                    "    def AFTER_SCENE_SETUP(self):\n"
                    "        print('AFTER_SCENE_SETUP')\n");
    WriteScript("UI_INV", "class UI_INV:\n    def __init__(self, layer):\n        pass\n"
                          "    def GAME_SCENE_LOAD(self):\n        print('GAME_SCENE_LOAD')\n");
    Start();
    EXPECT_TRUE(WaitFor([&] { return Logged({false, "AFTER_SCENE_SETUP"}); })) << "the logo never set itself up";
    ASSERT_TRUE(FindWindow());
    CloseWindow();
    EXPECT_EQ(WaitForExit(), std::optional<int>(0));

    const std::vector<std::string> steps{"SCENE_SETUP", "GAME_SCENE_LOAD", "quest state", "load script", "AFTER_SCENE_SETUP"};
    std::vector<std::string> seen;
    for (const LogEntry& entry : AppLog())
        if (std::find(steps.begin(), steps.end(), entry.text) != steps.end()) seen.push_back(entry.text);
    EXPECT_EQ(seen, steps);
    EXPECT_FALSE(Logged({true, "Can't call ui_scene->OnGameSceneLoaded (this). ui_scene is null!"}));
}

// A first scene with an author's mistake of each kind: a texture whose picture file is missing
// (its widget, over a quarter of the picture, shows nothing), a text in a font the game lacks,
// a link to no scene, a quest state script that raises and an animator of a kind the file format
// lacks (its sequencer record, a kind the format has, is left out in silence); and a hall, a list
// scene, whose objects name a widget and a lock it lacks. Visited twice, each is one error
// entry, and the game goes on into the hall and back.
TEST_F(ProgramSceneChange, AnAuthorsMistakesAreToldOnceWhileTheGameGoesOn) {
    const std::string logo = "5c000000-0000-0000-0000-000000000001";
    const std::string folder = "data/locations/misc/2logo";
    Stage(folder + "/scene.xml", "<Scene uid=\"" + logo + "\"/>");
    Stage(folder + "/tex/textures.xml",
          "<Scene><Texture uid=\"7e000000-0000-0000-0000-000000000001\" file=\"picture\" rawsz=\"64;64\" "
          "format=\"dxt1\"/><Texture uid=\"7e000000-0000-0000-0000-000000000002\" file=\"lamp\" rawsz=\"32;32\" "
          "format=\"dxt1\"/></Scene>");
    StagePicture(folder + "/tex/picture.png", irr::video::SColor(255, 255, 0, 0), 64, 64);
    Stage(folder + "/widgets.xml",
          "<Scene><Widget id=\"picture\" img=\"7e000000-0000-0000-0000-000000000001\" size=\"1024;768\" "
          "rgba=\"255;255;255;255\"/><Widget id=\"lamp\" img=\"7e000000-0000-0000-0000-000000000002\" "
          "size=\"512;384\" rgba=\"255;255;255;255\"/><Widget id=\"title\" subclass=\"text\" size=\"300;40\" "
          "rgba=\"255;255;255;255\"/></Scene>");
    Stage(folder + "/animators.xml", "<Scene><Animator uid=\"a0000000-0000-0000-0000-000000000001\" _name=\"sway\" "
                                     "animatortype=\"swing\"/><Animator uid=\"a0000000-0000-0000-0000-000000000002\" "
                                     "animatortype=\"sequencer\"/></Scene>");
    Stage("data/locations/misc/navigation.xml",
          "<StorylineGraph><Edges><Edge id=\"logo_to_cellar\" startuid=\"" + logo +
              "\" enduid=\"5c000000-0000-0000-0000-0000000000ff\"/></Edges></StorylineGraph>");
    Stage("data/locations/mill/quests/wait.xml",
          "<Quest uid=\"0e000000-0000-0000-0000-000000000001\" id=\"wait\" scene=\"" + logo +
              "\" obj=\"script\" objparam=\"never\" d_inprogress=\"raise ValueError('no state')\"/>");
    StageScene("misc/hall", "5c000000-0000-0000-0000-000000000002", irr::video::SColor(255, 0, 255, 0));
    Stage("data/locations/misc/hall/scene.xml", "<Scene uid=\"5c000000-0000-0000-0000-000000000002\" scenetype=\"ho\"/>");
    Stage("data/locations/misc/hall/hiddens.xml",
          "<Scene><Object uid=\"0b000000-0000-0000-0000-000000000001\" w_uid=\"0a000000-0000-0000-0000-0000000000ff\" "
          "_name=\"ghost\" accessible=\"True\"/><Object uid=\"0b000000-0000-0000-0000-000000000002\" "
          "w_uid=\"5c000000-0000-0000-0000-000000000002\" _name=\"chest\" type=\"click\" "
          "lockwidget=\"0a000000-0000-0000-0000-0000000000fe\"/></Scene>");
    for (const char* scene : {"ui/inv", "ui/cursor"}) Stage(std::string("data/locations/") + scene + "/scene.xml", "<Scene/>");
    WritePack();
    WriteLogoScript("        import builtins, scenery\n"
                    "        scenery.QueryWidget(ve.SCENELAYER.SCENE, 'title').SetText('Manor', 'arial_61')\n"
                    "        builtins.logo_visits = getattr(builtins, 'logo_visits', 0) + 1\n"
                    "        print('logo visit %d' % builtins.logo_visits)\n"
                    "        if builtins.logo_visits == 1:\n"
                    "            ve.ChangeScene(ve.SCENELAYER.SCENE, 'misc/hall')\n");
    WriteScript("MISC_HALL", "import ve\n"
                             "class MISC_HALL:\n"
                             "    def __init__(self, layer):\n"
                             "        pass\n"
                             "    def SCENE_SETUP(self):\n"
                             "        ve.ChangeScene(ve.SCENELAYER.SCENE, 'misc/2logo')\n");
    Start();
    EXPECT_TRUE(WaitFor([&] { return Logged({false, "logo visit 2"}); })) << "the logo was not visited again";
    ASSERT_TRUE(FindWindow());
    const int width = WindowSize().first;
    const int height = WindowSize().second;
    EXPECT_TRUE(WaitFor([&] { return IsRed(PixelAt(width / 4, height / 4)) && IsRed(PixelAt(width * 3 / 4, height / 2)); }))
        << "the picture does not show through the lamp's missing one";
    CloseWindow();
    EXPECT_EQ(WaitForExit(), std::optional<int>(0));

    EXPECT_EQ(Count({false, "Change scene misc/hall -> misc/2logo"}), 1u);
    const std::vector<LogEntry> told{
        {true, folder + "/tex/textures.xml: Texture 7e000000-0000-0000-0000-000000000002 file \"lamp\" names no picture "
                        "file: it draws nothing"},
        {true, folder + "/widgets.xml: Widget 'title' is given the font 'arial_61', which is not among the fonts "
                        "loaded from data/fonts: texts in it are not drawn"},
        {true, "data/locations/misc/navigation.xml: Link 'logo_to_cellar' enduid 5c000000-0000-0000-0000-0000000000ff "
               "names no scene of the game: its exit leads nowhere"},
        {true, "Script error in CScriptEngine.ExecScript: raise ValueError('no state') -- d_inprogress of quest 'wait' "
               "0e000000-0000-0000-0000-000000000001 in data/locations/MILL/quests/wait.xml"},
        {true, folder + "/animators.xml: Animator 'sway' a0000000-0000-0000-0000-000000000001 animatortype "
                        "\"swing\" is no kind of animator the engine makes: the record is left out"},
        {true, "data/locations/misc/hall/hiddens.xml: Object 'ghost' 0b000000-0000-0000-0000-000000000001 w_uid "
               "0a000000-0000-0000-0000-0000000000ff names no widget of misc/hall: it cannot be found, and the scene "
               "completes only by the skip"},
        {true, "data/locations/misc/hall/hiddens.xml: Object 'chest' 0b000000-0000-0000-0000-000000000002 lockwidget "
               "0a000000-0000-0000-0000-0000000000fe names no widget of misc/hall: it cannot be found, and the scene "
               "completes only by the skip"}};
    for (const LogEntry& entry : told) EXPECT_EQ(Count(entry), 1u) << entry;
    for (const LogEntry& entry : AppLog()) {
        EXPECT_EQ(entry.text.find("_LoadImage"), std::string::npos) << entry;
        EXPECT_EQ(entry.text.find("\"sequencer\""), std::string::npos) << entry;
    }
}

TEST_F(ProgramSceneChange, EmptySceneListEndsTheProgramWithItsErrorEntry) {
    Stage("data/fonts/readme.txt", "no scenes here");
    WritePack();
    Start();
    EXPECT_EQ(WaitForExit(), std::optional<int>(1));
    EXPECT_TRUE(Logged({true, "Scene cache empty. No pack file/bad pack path/bad resource path?"}));
}
