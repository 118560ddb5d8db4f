/*
 * Checks what game scripts can see and do through the "ve" and "scenery" Python modules. A test
 * writes scene files and script modules into the fixture's game data, calls Start, puts scenes on
 * layers, runs a short Python text and compares its answer with the state of the engine objects.
 * What has to be there at start-up is written before Start. Scenes are owned by the fixture's
 * "scenes" list, while "app.scenes" holds a plain pointer for each layer, so a scene must stay in
 * the list as long as its layer points at it. Two table-driven suites cover the FollowPath
 * functions and the animator functions that take named values.
 */
#include "scenery/SceneTestSupport.h"
#include "scriptapi/HallFiles.h"
#include "support/RowName.h"

#include "interfaces/SceneLayer.h"
#include "game/scenes/HiddenScene.h"
#include "game/hud/InventoryWidget.h"
#include "game/scenes/PairHiddenScene.h"
#include "game/scenes/PocketScene.h"
#include "game/progress/SavedGame.h"
#include "game/hud/UIScene.h"
#include "scenery/BaseGameScene.h"
#include "scenery/animator/PathAnimator.h"

#include <gmock/gmock.h>

using namespace VE;
using namespace VE::Test;
namespace bp = boost::python;

namespace {

// Tests that use the shared kHallLampWidgets markup still find the lamp by kLampUid, so that
// markup and this constant must agree. Otherwise Lamp() would dereference a widget that was not
// found.
constexpr const char* kHallUid = "5c000000-0000-0000-0000-000000000002";
constexpr const char* kLampUid = "0a000000-0000-0000-0000-000000000001";
constexpr const char* kLampLitUid = "7e000000-0000-0000-0000-000000000002";
constexpr const char* kHudUid = "5c000000-0000-0000-0000-000000000003";

// The HUD with its tooltips written down instead of faded in and out.
class TooltipHud : public CUIScene {
public:
    using CUIScene::CUIScene;
    // Shows and hides go into one list in the order they arrive, so a test can check that each
    // text is followed by its own delayed hide. Nothing is passed on to CUIScene.
    void ShowTooltip(const std::string& name, bool /*autoWidth*/, bool /*autoHeight*/, const std::string& text) override {
        tooltips.push_back("show " + name + ": " + text);
    }
    void HideTooltip(const std::string& name, uint64_t delay) override {
        tooltips.push_back("hide " + name + " after " + std::to_string(delay));
    }
    std::vector<std::string> tooltips;
};

// A scene kind of the game's own, which the script modules do not register.
class GamePocket : public CPocketScene {
public:
    using CPocketScene::CPocketScene;
};

// Shared base of the plain tests and of both parameterised suites below. Run is the way into
// Python, ShowHallOnPocket supplies the usual scene, and Lamp reaches the same widget from the C++
// side, to check what a script did to it.
class ScriptModules : public SceneTest {
protected:
    // Runs the text in a fresh module namespace and answers str() of its name "result".
    std::string Run(const std::string& text) {
        // One dictionary serves as globals and locals, as in a real module. With two, functions
        // and lambdas in the text could not see the names assigned at its top level. Names are
        // gone after the call, so a script that must keep something between runs puts it into
        // __main__.
        bp::dict names;
        bp::exec(text.c_str(), names, names);
        // A text that assigns no "result" makes this lookup raise KeyError, which arrives in C++
        // as error_already_set. That is why texts run just for their effect end with result = ''.
        // Since str() is compared, a tuple comes back as "(None, None)" and None as "None".
        return bp::extract<std::string>(bp::str(names["result"]))();
    }
    // The hall made as the application makes it and shown on the POCKET layer.
    CBaseScene& ShowHallOnPocket() {
        CBaseScene& scene = MakeScene("castle/hall", int32_t(EApplicationSceneLayer::POCKET));
        // The layer gets a plain pointer; the scene stays owned by the fixture's list. A test that
        // destroys the scene early has to clear this slot as well.
        app.scenes[size_t(EApplicationSceneLayer::POCKET)] = &scene;
        return scene;
    }
    // The result of FindWidget is dereferenced unchecked, so the scene's widgets.xml must declare
    // a widget with kLampUid before this is called.
    static IWidget& Lamp(CBaseScene& scene) { return *scene.FindWidget(StringToGuid<GUID_WIDGET>(kLampUid)); }
};

}  // namespace

// Compares the complete list of public names, so adding, removing or moving a registration fails
// the test until the list here is changed too. Names that start with two underscores, such as
// __name__, are filtered out because Python sets them itself.
TEST_F(ScriptModules, NamesAreRegisteredInTheModulesOrder) {
    Start();
    // Module dictionaries keep their insertion order.
    EXPECT_EQ(Run("import ve\nresult = [n for n in vars(ve) if not n.startswith('__')]"),
              "['IsDebugMode', 'IsDebugUI', 'GetLang', 'IsSurveyBuild', 'GetLastVisitedScene', 'SetLastVisitedScene', "
              "'GetFlagDifficulty', 'ExitGame', 'FinalizeItemUse', 'DragWStopRender', 'PauseGame', "
              "'SetLoadedFromExtraContent', 'GetLoadedFromExtraContent', 'GetEditionCode', 'GetLanguage', 'GetPlatform', "
              "'ClearProgressByStoryline', 'ChangePlayer', 'LoadCheckpoint', 'CheckpointExists', 'SaveGame', 'DIFFICULTY', "
              "'DeletePlayer', 'GetConfigLoadErrorFlag', 'ResetConfigLoadErrorFlag', 'GetPlayerLoadErrorFlag', "
              "'ResetPlayerLoadErrorFlag', 'ChangeConfigPlayer', 'GetConfigPlayer', 'EnumSaveGames', 'PlayerClickHint', "
              "'Player_GetShowTutorial', 'Player_SetShowTutorial', 'ClosePocketLater', 'GetScene', 'GetGameScene', 'GetHiddenScene', "
              "'SCENELAYER', 'ChangeSceneByGuid', 'ChangeScene', 'DestroyScene', 'SoundEvent', 'StopSound', "
              "'SoundEventBySceneUid', 'StopSoundBySceneUid', 'CInventoryItem', 'AddItem', 'RemoveItem', 'PyAppLogger', "
              "'Angle', 'Vec2f', 'Vec2I32', 'GetMouse', 'GetSurveyMode', 'TColor', 'IsQuestStarted', 'IsQuestInProgress', "
              "'IsQuestCompleted', 'IsSceneCompleted', 'EventSceneCompleted', 'EventScriptObjectiveReached', "
              "'IsSceneVisited', 'IsItemFound', 'IsItemUsed', 'IsObjectiveReached', 'RefreshTaskList', "
              "'DragQuestComplete', 'ShowHintForQuest', 'SetMessageBoxQuestGuid', 'MessageByUid', 'ShowTutMsgByGuid', "
              "'YesNoBoxByGuid', 'YesNoBoxByGuidEx', 'SetYesNoBoxFontName', 'ShowUpperTooltip', 'UI_StartSkipCharging', 'CancelDrag', "
              "'IsDragDropActive', 'DIALOGRESULT', 'UI_SetDialogResult', 'UI_GetDialogResult', 'UI_SetTutorialParams', "
              "'UI_GetTutorialParams', "
              "'OPT_GetCustomCursor', 'OPT_GetFullScreen', 'OPT_GetWideScreen', 'OPT_GetEffectsVolume', "
              "'OPT_GetMusicVolume', 'OPT_GetEnvironmentVolume', 'OPT_GetWideScreenMargin', 'OPT_GetWindowScreenMode', "
              "'OPT_SetCustomCursor', 'OPT_SetFullScreen', 'OPT_SetWideScreen', 'OPT_SetEffectsVolume', "
              "'OPT_SetMusicVolume', 'OPT_SetEnvironmentVolume', 'OS_OpenUrlFromFile', 'MusicEvent', 'StopMusic', "
              "'GetMusicPosition', 'SaveMusic', 'SetWallpaper', 'SaveImage', 'SaveImageByName', 'InstallScreensaver', "
              "'GetForceExtraContent', 'SetShowWallpapers', 'GetShowWallpapers', 'IsInCrossfadeState', 'GetScreenSizeF', "
              "'ShowResolutionMessage', 'GetExternalDragActive', 'SetExternalDragActive', 'GetStrByGuid', "
              "'ActivateSceneLoadScript', 'IsSceneFullyCompleted', 'WidgetIntersection']");
    EXPECT_EQ(Run("import scenery\nresult = [n for n in vars(scenery) if not n.startswith('__')]"),
              "['CWidget', 'ALIGN', 'CTextWidget', 'CInventoryWidget', 'CTasklistWidget', 'Dependency', 'SCENETYPE', "
              "'BLENDING', 'GetTextureUid', 'CScene', 'CUIScene', 'CPocketScene', 'CBaseGameScene', 'CHiddenScene', "
              "'CBaseHiddenScene', 'QueryWidget', 'ANIMATORFIELD', 'AddEnvelopeAnimator', "
              "'AddParticleAnimator', 'AddDistortAnimator', 'AddPathAnimator', 'FollowPath', 'FollowPathAngleOffset', "
              "'FollowPathAngleOffsetDir', 'AddParticles', 'CAnimatorBase', 'CBezierPath', 'CPathAnimator', "
              "'CEnvelopeAnimator', 'CDistortAnimator']");
    // The layer codes whatever the order of their names; the third alignment is spelt RIGH.
    EXPECT_EQ(Run("import ve\nresult = (int(ve.SCENELAYER.TUTORIAL), int(ve.SCENELAYER.UI), "
                  "list(ve.SCENELAYER.names)[4:6])"),
              "(5, 4, ['TUTORIAL', 'UI'])");
    // The names are sorted here because just their spelling matters. Scripts must write
    // ALIGN.RIGH, so correcting the spelling in the module would break those that use it.
    EXPECT_EQ(Run("import scenery\nresult = (sorted(scenery.ALIGN.names), int(scenery.SCENETYPE.CARDINAL_HIDDENOBJECT))"),
              "(['CENTER', 'LEFT', 'RIGH'], 11)");
}

// No script imports "scenery": its classes are known from the interpreter's start all the same,
// so the scene functions of "ve" answer with every scene class.
TEST_F(ScriptModules, SceneFunctionsOfVeAnswerScriptsThatImportNothingElse) {
    // The startup script must exist before Start runs it. It imports "ve" alone, so if the
    // "scenery" classes were registered on first import, returning a scene from "ve" would fail
    // for want of a converter.
    base.Write("scripts/pystartup.py", "import ve\n");
    Start();
    // Puts a scene on a layer and keeps it alive in "scenes". Replacing the scene of a layer
    // leaves the old one in the list, so an earlier pointer to it does not dangle during the test.
    const auto show = [&](EApplicationSceneLayer layer, std::shared_ptr<CBaseScene> scene) {
        scenes.push_back(std::move(scene));
        app.scenes[size_t(layer)] = scenes.back().get();
    };
    show(EApplicationSceneLayer::SCENE, std::make_shared<CHiddenScene>("castle/study", 0));
    show(EApplicationSceneLayer::UI, std::make_shared<CUIScene>("ui/inv", 4));
    show(EApplicationSceneLayer::POCKET, std::make_shared<GamePocket>("castle/box", 2));
    show(EApplicationSceneLayer::DIALOG, std::make_shared<CBaseScene>("castle/note", 6));
    // Kept as one text so that the same seven questions can be asked again after the bottom scene
    // changes. Type names are collected instead of the objects, which makes an empty layer show up
    // as 'NoneType'.
    const std::string kinds =
        "import ve\nL = ve.SCENELAYER\n"
        "result = [type(s).__name__ for s in (ve.GetScene(L.SCENE), ve.GetScene(L.UI), ve.GetScene(L.POCKET), "
        "ve.GetScene(L.DIALOG), ve.GetScene(L.CURSOR), ve.GetGameScene(), ve.GetHiddenScene())]";
    // GamePocket is unknown to the script modules and answers as its nearest registered base,
    // CPocketScene. A plain CBaseScene appears under its script name CScene, and the empty cursor
    // layer gives None. The hidden scene at the bottom answers GetScene, GetGameScene and
    // GetHiddenScene alike.
    EXPECT_EQ(Run(kinds),
              "['CHiddenScene', 'CUIScene', 'CPocketScene', 'CScene', 'NoneType', 'CHiddenScene', 'CHiddenScene']");
    // A pair scene counts as a game scene but not as the hidden scene: GetGameScene returns it as
    // CBaseHiddenScene, while GetHiddenScene returns None. A script that handles both kinds must
    // therefore not rely on GetHiddenScene.
    show(EApplicationSceneLayer::SCENE, std::make_shared<CPairHiddenScene>("castle/library", 0));
    EXPECT_EQ(Run(kinds), "['CBaseHiddenScene', 'CUIScene', 'CPocketScene', 'CScene', 'NoneType', "
                          "'CBaseHiddenScene', 'NoneType']");
    // A plain scene is neither a game scene nor a hidden scene, so both of those functions answer
    // None although layer 0 is occupied. The layer is passed here as a bare number, which GetScene
    // accepts as well as the enumeration value.
    show(EApplicationSceneLayer::SCENE, std::make_shared<CBaseScene>("castle/cutscene", 0));
    EXPECT_EQ(Run("import ve\nresult = (type(ve.GetScene(0)).__name__, ve.GetGameScene(), ve.GetHiddenScene())"),
              "('CScene', None, None)");
}

// Follows a scene script through its setup: it reads the scene and the lamp, tries lookups that
// must find nothing, then changes the lamp and starts two animators. The script notes what it read
// in "seen", and the changes are checked on the C++ widget.
TEST_F(ScriptModules, ScriptsReachTheScenesOfTheLayersAndTheirWidgets) {
    WriteSceneInfo("castle/hall", kHallUid, "ho");
    WriteSceneFile("castle/hall", "widgets.xml",
                   std::string("<Scene><Widget uid=\"") + kLampUid + "\" id=\"lamp\" size=\"40;60\"/>"
                   "<Widget uid=\"0a000000-0000-0000-0000-000000000002\" id=\"door\"/></Scene>");
    WriteSceneFile("castle/hall", "tex/textures.xml",
                   std::string("<Scene><Texture uid=\"") + kLampLitUid + "\" file=\"lamp_lit\" rawsz=\"4;4\" format=\"jpg24+8\"/></Scene>");
    WriteSceneFile("castle/hall", "animators.xml",
                   "<Scene><Animator uid=\"a0000000-0000-0000-0000-000000000001\" _name=\"glow\" animatortype=\"envelope\" "
                   "animatorfield=\"alpha\" speed=\"0.001\"/></Scene>");
    // The module and its class are both named after the scene path, in capitals and with an
    // underscore for the slash: castle/hall gives CASTLE_HALL. The constructor receives the layer
    // number, which the script uses for its later lookups.
    WriteModule("CASTLE_HALL", R"(import scenery, ve
seen = []
class CASTLE_HALL:
    def __init__(self, layer):
        self.layer = layer
    def SCENE_SETUP(self):
        scene = ve.GetScene(self.layer)
        seen.extend([scene.GetId(), scene.GetStoryline(), scene.GetUid(), str(scene.SceneType)])
        lamp = scenery.QueryWidget(self.layer, 'lamp')
        seen.extend([lamp.GetId(), lamp.GetUid(), lamp.GetWidth()])
        seen.extend([scenery.QueryWidget(self.layer, 'window'), scenery.QueryWidget(3, 'lamp'), ve.GetScene(3)])
        lamp.SetVisible(False)
        lamp.SetPositionXY(10, 20)
        lamp.Size.x = 44
        lamp.SetTexture(scenery.GetTextureUid('LAMP_LIT', scene.GetUid()))
        seen.extend([scenery.GetTextureUid('lamp_lit', ''), scenery.GetTextureUid('candle', scene.GetUid())])
        lamp.AddAnimatorById('glow')
        scenery.AddEnvelopeAnimator(widget=lamp, field=scenery.ANIMATORFIELD.ALPHA, from_=0.0, to=1.0, duration=500)
        scene.CallLater(100, lambda: seen.append('later'))
)");
    // The texture and animator files were written after the fixture was set up, so the database
    // reads them again before the script asks for them by name.
    database.Reload();
    Start();
    CBaseScene& scene = ShowHallOnPocket();
    // Loading the scene is what runs SCENE_SETUP. Everything checked below, including the contents
    // of "seen", depends on this call.
    scene.OnSceneLoad();

    const auto seen = [&] { return bp::extract<std::string>(bp::str(scene.GetScriptModule().attr("seen")))(); };
    // The width is 40.0 because the script read it before setting 44. The three None values are
    // the unknown widget, the widget on empty layer 3 and the scene of that layer. A texture that
    // is not found gives the text 'null' instead of None, so scripts cannot test it with "is
    // None".
    EXPECT_EQ(seen(), std::string("['castle/hall', 'castle', '") + kHallUid + "', 'HIDDENOBJECT', 'lamp', '" +
                          kLampUid + "', 40.0, None, None, None, 'null', 'null']");
    IWidget& lamp = Lamp(scene);
    EXPECT_FALSE(lamp.vis);
    EXPECT_EQ(lamp.xy, irr::core::vector2df(10.0f, 20.0f));
    // The script wrote lamp.Size.x = 44, so Size has to refer to the widget's own vector. If it
    // returned a copy, the assignment would change the copy and the width would stay 40.
    EXPECT_EQ(lamp.size.X, 44.0f);
    // The script asked for 'LAMP_LIT' while the file calls the texture lamp_lit, so the lookup by
    // name ignores case.
    EXPECT_EQ(GuidToString(lamp.img), kLampLitUid);
    // One animator comes from the scene's file through AddAnimatorById('glow'), the other from
    // AddEnvelopeAnimator.
    EXPECT_EQ(lamp.GetAnimatorCount(), 2u);

    // The delayed call runs on the scene's own clock.
    scene.Update(99);
    EXPECT_EQ(seen().find("later"), std::string::npos);
    // The call was set for 100 ms: after 99 it is still waiting, and one more millisecond brings
    // the clock to exactly 100, which is enough to run it.
    scene.Update(1);
    EXPECT_NE(seen().find("'later'"), std::string::npos);
}

// Ripples and videos are render animators, counted apart from the animators that change a widget's
// values over time. The script calls are checked both for what they return and for what they leave
// on the lamp.
TEST_F(ScriptModules, ScriptsRippleWidgetsAndPlayVideosOnThem) {
    WriteSceneInfo("castle/hall", kHallUid);
    WriteSceneFile("castle/hall", "widgets.xml",
                   std::string("<Scene><Widget uid=\"") + kLampUid + "\" id=\"lamp\" size=\"40;60\"/></Scene>");
    Start();
    CBaseScene& scene = ShowHallOnPocket();
    IWidget& lamp = Lamp(scene);
    // AddDistortAnimator answers None without raising, both for a missing widget and for a grid of
    // 300 by 300. A script that goes on to call AddEmitter on the result has to check for None
    // first.
    EXPECT_EQ(Run("import scenery, ve\nlamp = scenery.QueryWidget(ve.SCENELAYER.POCKET, 'lamp')\n"
                  "ripple = scenery.AddDistortAnimator(lamp, 3, 4)\nripple.AddEmitter(20.0, 30.0, 1.0, 2.0, 1.0, 0.0)\n"
                  "lamp.PlayVideo('missing')\n"
                  "result = (scenery.AddDistortAnimator(None, 3, 4), scenery.AddDistortAnimator(lamp, 300, 300))"),
              "(None, None)");
    // The two refused calls add nothing, so the count stays at two.
    EXPECT_EQ(lamp.GetRenderAnimatorCount(), 2u);  // the ripple, and the video that has nothing to play
}

TEST_F(ScriptModules, AddParticlesGivesTheWidgetAGroupOfTheScenesEffectFile) {
    WriteSceneInfo("castle/hall", kHallUid);
    WriteSceneFile("castle/hall", "widgets.xml", std::string("<Scene><Widget uid=\"") + kLampUid + "\" id=\"lamp\"/></Scene>");
    // The group is named "embers" because the calls below ask for it by that name.
    WriteSceneFile("castle/hall", "particles/particles.xml",
                   "<System><Group name=\"embers\" capacity=\"10\"><Model name=\"m\" enableFlag=\"31\"/>"
                   "<Emitter name=\"e\" emitterType=\"straight\" flow=\"10\" tank=\"-1\"/>"
                   "<Zone name=\"e\" position=\"0;0;0\"/></Group></System>");
    Start();
    CBaseScene& scene = ShowHallOnPocket();
    IWidget& lamp = Lamp(scene);

    // Both arguments are pasted into the text as Python source, so "None" becomes the Python value
    // None and "scene" the variable assigned two lines earlier in that text.
    const auto add = [&](const std::string& sceneArgument, const std::string& widgetArgument) {
        Run("import scenery, ve\nlayer = ve.SCENELAYER.POCKET\nscene = ve.GetScene(layer)\n"
            "lamp = scenery.QueryWidget(layer, 'lamp')\n"
            "scenery.AddParticles(" + sceneArgument + ", " + widgetArgument + ", 'embers', 1.0, 2.0, 100, 2000, True, 8)\nresult = ''");
    };
    // A missing scene or a missing widget makes the call do nothing: it does not raise, which
    // would end the test here, and the lamp gets no render animator.
    add("None", "lamp");
    add("scene", "None");
    EXPECT_EQ(lamp.GetRenderAnimatorCount(), 0u);
    // The mark divides the log, so the entry looked for below must come from the third call and
    // not from the two before it.
    Mark("-- added");
    add("scene", "lamp");
    EXPECT_EQ(lamp.GetRenderAnimatorCount(), 1u);
    EXPECT_THAT(LogAfter("-- added"), testing::Contains(LogEntry{false, "New group added into the particle system"}));
}

// Runs one unchanged lookup while the bottom layer goes from empty to a plain scene to a game
// scene. The id castle/hall and the texture file stay the same throughout, so the class of the
// scene alone decides the last two answers.
TEST_F(ScriptModules, TextureOfTheBottomSceneIsLookedUpOnlyInAGameScene) {
    WriteSceneInfo("castle/hall", kHallUid);
    WriteSceneFile("castle/hall", "tex/textures.xml",
                   std::string("<Scene><Texture uid=\"") + kLampLitUid + "\" file=\"lamp_lit\" rawsz=\"4;4\" format=\"jpg24+8\"/></Scene>");
    database.Reload();
    Start();
    const std::string lookup = "import scenery\nresult = scenery.GetTextureUid('LAMP_LIT', '')";
    EXPECT_EQ(Run(lookup), "null");  // nothing on the layer

    CBaseScene& plain = MakeScene("castle/hall", int32_t(EApplicationSceneLayer::SCENE));
    app.scenes[size_t(EApplicationSceneLayer::SCENE)] = &plain;
    // CBaseScene gets "null" although the texture file of its scene lists the name.
    EXPECT_EQ(Run(lookup), "null");

    // Built directly because a CBaseGameScene is needed here; the two lines do by hand what
    // MakeScene and the layer assignment did for the plain scene.
    scenes.push_back(std::make_shared<CBaseGameScene>("castle/hall", int32_t(EApplicationSceneLayer::SCENE)));
    app.scenes[size_t(EApplicationSceneLayer::SCENE)] = scenes.back().get();
    EXPECT_EQ(Run(lookup), kLampLitUid);
}

TEST_F(ScriptModules, PauseGameSetsThePausedFlagOfTheScenesOnTheListedLayers) {
    WriteSceneInfo("castle/hall", kHallUid);
    Start();
    CBaseScene& bottom = MakeScene("castle/hall", int32_t(EApplicationSceneLayer::SCENE));
    CBaseScene& closeUp = MakeScene("castle/hall", int32_t(EApplicationSceneLayer::POCKET));
    app.scenes[size_t(EApplicationSceneLayer::SCENE)] = &bottom;
    app.scenes[size_t(EApplicationSceneLayer::POCKET)] = &closeUp;
    // The layers come as a list of numbers here and as a tuple holding an enumeration value in the
    // next call, so any change to the argument handling must keep both forms working. An empty
    // layer in the list is skipped and does not stop the others.
    Run("import ve\nve.PauseGame([0, 2, 5], True)\nresult = ''");  // nothing on layer 5
    EXPECT_TRUE(bottom.IsPaused());
    EXPECT_TRUE(closeUp.IsPaused());
    Run("import ve\nve.PauseGame((ve.SCENELAYER.POCKET,), False)\nresult = ''");
    // Releasing the pocket layer leaves the bottom scene paused: the call touches the listed
    // layers alone and does not lift the pause everywhere.
    EXPECT_TRUE(bottom.IsPaused());
    EXPECT_FALSE(closeUp.IsPaused());
}

// The order is the reverse of FollowPath, which takes the start first and then the duration.
// Swapping 1000 and 250 would raise no error, since both are plain numbers; it shows only in the
// timing checked below.
TEST_F(ScriptModules, AddPathAnimatorTakesTheDurationBeforeTheStart) {
    WriteSceneInfo("castle/hall", kHallUid);
    WriteSceneFile("castle/hall", "widgets.xml", std::string("<Scene><Widget uid=\"") + kLampUid + "\" id=\"lamp\"/></Scene>");
    Start();
    CBaseScene& scene = ShowHallOnPocket();
    IWidget& lamp = Lamp(scene);

    // The first call, without a widget, returns None. The path then gets its points in both forms,
    // as four numbers and as two vectors, with the position first and the tangent second. The zero
    // tangents make the run a straight line from (0, 0) to (100, 40).
    EXPECT_EQ(Run("import scenery, ve\nlamp = scenery.QueryWidget(ve.SCENELAYER.POCKET, 'lamp')\n"
                  "result = scenery.AddPathAnimator(None, 1000, 250)\n"
                  "path = scenery.AddPathAnimator(lamp, 1000, 250)\n"
                  "path.AddPointsF(0.0, 0.0, 0.0, 0.0)\npath.AddPointsV(ve.Vec2f(100.0, 40.0), ve.Vec2f(0.0, 0.0))\n"),
              "None");
    ASSERT_EQ(lamp.GetAnimatorCount(), 1u);
    // At 750 the elapsed time is 750 - 250 = 500 of 1000, so the lamp is halfway to (100, 40), at
    // (50, 20). With duration and start swapped it would not have begun to move by then.
    lamp.UpdateAnimators(750);  // half of 1000 ms after the start at 250
    EXPECT_NEAR(lamp.GetX(), 50.0f, 1e-3f);
    EXPECT_NEAR(lamp.GetY(), 20.0f, 1e-3f);
    // The run ends at 250 + 1000 = 1250. One millisecond later the finished animator has been
    // removed from the widget.
    lamp.UpdateAnimators(1251);
    EXPECT_EQ(lamp.GetAnimatorCount(), 0u);
}

namespace {

// A call of one of the "FollowPath" functions on the lamp, and what its animator is to hold.
struct FollowPathRow {
    // Serves as the suffix of the test's name. Googletest accepts letters, digits and underscores
    // there and rejects duplicates.
    const char* name;
    const char* call;
    // Milliseconds, repeating the numbers written in "call". The start is relative to the scene's
    // clock, so the test adds the clock's value before comparing.
    uint64_t start, duration;
    bool rotate;
    float angleOffset;  // radians
    bool forward;
};

// Each function takes the arguments of the one before it plus one more: first the angle, then the
// direction. What a shorter form leaves out has a default, an offset of 0 and a forward run. 90
// degrees is expected as 1.5707963 radians and -45 as -0.7853982.
const FollowPathRow kFollowPathRows[] = {
    {"FollowPath", "scenery.FollowPath(lamp, 'fly', 250, 1000, False)", 250, 1000, false, 0.0f, true},
    {"FollowPathAngleOffset", "scenery.FollowPathAngleOffset(lamp, 'fly', 0, 500, True, 90.0)", 0, 500, true,
     1.5707963f, true},
    {"FollowPathAngleOffsetDir", "scenery.FollowPathAngleOffsetDir(lamp, 'fly', 100, 400, True, -45.0, False)", 100,
     400, true, -0.7853982f, false},
};

class FollowPathFunctions : public ScriptModules, public ::testing::WithParamInterface<FollowPathRow> {};

}  // namespace

// The hall's path "fly", read at the hall's load, is copied into a new animator of the lamp:
// a point the script appends to the animator stays out of the hall's path. The start counts
// from the scene's clock, the angle is given in degrees, and a run backwards begins at the
// last point.
TEST_P(FollowPathFunctions, CopyTheNamedPathAndTakeTheirTimesAngleAndDirection) {
    const FollowPathRow& row = GetParam();
    WriteSceneInfo("castle/hall", kHallUid);
    WriteSceneFile("castle/hall", "widgets.xml", kHallLampWidgets);
    WriteSceneFile("castle/hall", "bezier_paths.xml",
                   "<BezierPaths><BezierPath uid=\"b2000000-0000-0000-0000-000000000001\" name=\"fly\" "
                   "points=\"0;0 100;100 200;0\" tangents=\"10;0 10;0 10;0\"/></BezierPaths>");
    WriteModule("CASTLE_HALL", "class CASTLE_HALL:\n    def __init__(self, layer):\n        pass\n");
    database.Reload();
    Start();
    CBaseScene& scene = ShowHallOnPocket();
    scene.OnSceneLoad();
    // The clock is moved off zero before the call. Otherwise a start counted from zero and one
    // counted from the scene's clock would give the same number.
    scene.GetScheduler().Advance(3000);
    auto& lamp = dynamic_cast<CWidget&>(Lamp(scene));

    // The row's call is pasted after "animator = ", then the script appends a fourth point to what
    // it got back. That the result is a CPathAnimator shows scripts receive the full class and can
    // go on editing the path.
    EXPECT_EQ(Run(std::string("import scenery, ve\nlamp = scenery.QueryWidget(ve.SCENELAYER.POCKET, 'lamp')\n"
                              "animator = ") +
                  row.call + "\nanimator.AddPointsF(300.0, 0.0, 0.0, 0.0)\nresult = type(animator).__name__"),
              "CPathAnimator");
    ASSERT_EQ(lamp.GetAnimatorCount(), 1u);
    const CPathAnimator& animator = *lamp.FindAnimatorOfClass<CPathAnimator>();
    // The animator holds the three points of the file plus the appended (300, 0), while the stored
    // path looked up below still has three. If the two shared their points, each run would
    // lengthen the path for the next one.
    EXPECT_EQ(animator.points, (std::vector<irr::core::vector2df>{{0, 0}, {100, 100}, {200, 0}, {300, 0}}));
    Generated::MBezierPath stored;
    ASSERT_TRUE(database.bezierPaths.FindBezierPathByName("fly", stored));
    EXPECT_EQ(stored.points.size(), 3u);
    // For the FollowPath row this is 3000 + 250 = 3250.
    EXPECT_EQ(animator.GetStart(), 3000 + row.start);
    EXPECT_EQ(animator.GetDuration(), row.duration);
    EXPECT_EQ(animator.rotate, row.rotate);
    EXPECT_NEAR(animator.angleOffset, row.angleOffset, 1e-6f);
    EXPECT_EQ(animator.forward, row.forward);

    // At the start time no part of the run has passed, so the lamp stands on its first point. It
    // is the widget's pivot that follows the path, hence the sum of position and pivot. A backward
    // run starts at (300, 0), the appended point, so points added after the call still count.
    lamp.UpdateAnimators(animator.GetStart());
    EXPECT_EQ(lamp.GetPosition() + lamp.GetPivot(), row.forward ? irr::core::vector2df(0, 0) : irr::core::vector2df(300, 0));
}

INSTANTIATE_TEST_SUITE_P(Rows, FollowPathFunctions, ::testing::ValuesIn(kFollowPathRows), RowName());

namespace {

// A call of an animator function with its named values as one dictionary or as keywords.
struct NamedValuesRow {
    const char* name;
    const char* call;        // on the lamp, with F = scenery.ANIMATORFIELD
    // Holds the exact class name. Boost.Python's own ArgumentError derives from TypeError but has
    // another name, so it would not satisfy a row that expects "TypeError".
    const char* outcome;     // "done", or the class of the error the script sees
    uint32_t animators;      // update animators then on the lamp
    uint32_t renderAnimators;
    // A null pointer means that no error entry at all may be written, which is checked as strictly
    // as a given text.
    const char* errorEntry;  // the one error entry written, or none
};

// Entries without the surrounding braces, so a row can set them beside others in a dictionary or
// inside **{...}. The test puts them in place of %s.
constexpr const char* kSparkEffect = "'path': 'UI/GRAPHICS/particles/Area_HO_particle.ptc', 'emitter': 'Sparks'";

// The rows fall into three outcomes. Complete values give one animator. A missing timing, field or
// emitter gives an error entry and no animator, yet the script reaches 'done'. A missing 'widget'
// key, a value of the wrong type or a wrong mix of arguments raises. A widget that is present but
// None belongs to none of these: nothing is added and nothing is reported.
const NamedValuesRow kNamedValuesRows[] = {
    {"EnvelopeFromADictionary",
     "scenery.AddEnvelopeAnimator({'widget': lamp, 'field': F.ALPHA, 'from_': 0.0, 'to': 1.0, 'duration': 500})",
     "done", 1, 0, nullptr},
    {"EnvelopeFromKeywords", "scenery.AddEnvelopeAnimator(widget=lamp, field=F.ALPHA, from_=0.0, to=1.0, speed=0.01)",
     "done", 1, 0, nullptr},
    {"EnvelopeDictionaryWithoutTiming",
     "scenery.AddEnvelopeAnimator({'widget': lamp, 'field': F.ALPHA, 'from_': 0.0, 'to': 1.0})", "done", 0, 0,
     "Bad animator, must have duration= OR speed="},
    {"EnvelopeDictionaryWithoutField", "scenery.AddEnvelopeAnimator({'widget': lamp, 'duration': 500})", "done", 0, 0,
     "Bad animator, field=scenery.ANIMATORFIELD.* not set"},
    {"EnvelopeDictionaryWithoutWidget", "scenery.AddEnvelopeAnimator({'field': F.ALPHA, 'duration': 500})",
     "KeyError", 0, 0, nullptr},
    {"EnvelopeDictionaryWithABadValue",
     "scenery.AddEnvelopeAnimator({'widget': lamp, 'field': 'alpha', 'duration': 500})", "TypeError", 0, 0, nullptr},
    {"EnvelopeDictionaryAndKeywords", "scenery.AddEnvelopeAnimator({'widget': lamp}, field=F.ALPHA)", "TypeError", 0,
     0, nullptr},
    {"EnvelopeWidgetAlone", "scenery.AddEnvelopeAnimator(lamp)", "TypeError", 0, 0, nullptr},
    {"ParticleFromADictionary", "scenery.AddParticleAnimator({'widget': lamp, 'loop': True, %s})", "done", 0, 1,
     nullptr},
    {"ParticleFromKeywords", "scenery.AddParticleAnimator(widget=lamp, **{%s})", "done", 0, 1, nullptr},
    {"ParticleDictionaryWithoutEmitter", "scenery.AddParticleAnimator({'widget': lamp, 'path': 'p.ptc'})", "done", 0,
     0, "Bad particle, emitter= *EmitterName not set"},
    {"ParticleDictionaryForNoWidget", "scenery.AddParticleAnimator({'widget': None, %s})", "done", 0, 0, nullptr},
    {"ParticleTwoDictionaries", "scenery.AddParticleAnimator({'widget': lamp}, {%s})", "TypeError", 0, 0, nullptr},
};

class AnimatorNamedValues : public ScriptModules, public ::testing::WithParamInterface<NamedValuesRow> {};

}  // namespace

// A bad value in the dictionary is an error entry, after which the script goes on; a
// dictionary without a widget, or a value of the wrong type, raises in the script.
TEST_P(AnimatorNamedValues, BuildFromOneDictionaryOrKeywords) {
    const NamedValuesRow& row = GetParam();
    WriteSceneInfo("castle/hall", kHallUid);
    WriteSceneFile("castle/hall", "widgets.xml", kHallLampWidgets);
    Start();
    CBaseScene& scene = ShowHallOnPocket();
    std::string call = row.call;
    // Replaces the first %s only, so a row may contain one at most. Rows without it run as
    // written.
    if (const size_t at = call.find("%s"); at != std::string::npos) call.replace(at, 2, kSparkEffect);
    Mark("-- call");
    ::testing::internal::CaptureStdout();  // no particle texture: the developer notices
    // The call stands on an indented line inside "try", so a row must fit on one line of Python.
    // Catching Exception turns whatever the call raises into a class name, and the test can go on
    // to count the animators after a failure too.
    EXPECT_EQ(Run("import scenery, ve\nF = scenery.ANIMATORFIELD\nlamp = scenery.QueryWidget(ve.SCENELAYER.POCKET, "
                  "'lamp')\ntry:\n    " + call + "\n    result = 'done'\nexcept Exception as e:\n"
                  "    result = type(e).__name__\n"),
              row.outcome);
    ::testing::internal::GetCapturedStdout();
    IWidget& lamp = Lamp(scene);
    EXPECT_EQ(lamp.GetAnimatorCount(), row.animators);
    EXPECT_EQ(lamp.GetRenderAnimatorCount(), row.renderAnimators);
    // Entries that are not errors are left out, so ordinary notices written during the call do not
    // disturb the comparison. An error row must match exactly one entry; a second error would fail
    // it.
    std::vector<LogEntry> errors;
    for (const LogEntry& entry : LogAfter("-- call"))
        if (entry.error) errors.push_back(entry);
    if (row.errorEntry)
        EXPECT_THAT(errors, testing::ElementsAre(LogEntry{true, row.errorEntry}));
    else
        EXPECT_THAT(errors, testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Rows, AnimatorNamedValues, ::testing::ValuesIn(kNamedValuesRows), RowName());

// Runs each function that takes a layer number with values just below, just above and far beyond
// the valid range. All of them must raise the same ValueError text with the offending number in
// it.
TEST_F(ScriptModules, LayerNumbersOutsideTheNineLayersRaise) {
    Start();
    const std::string calls[] = {"ve.GetScene(layer)", "ve.ChangeScene(layer, 'castle/hall')",
                                 "ve.ChangeSceneByGuid(layer, '" + std::string(kHallUid) + "')",
                                 "ve.DestroyScene(layer)", "scenery.QueryWidget(layer, 'lamp')"};
    for (const std::string& call : calls) {
        for (const int layer : {-1, 9, 1000}) {
            // Only ValueError is caught. Another kind of exception would leave Run as a C++
            // exception and fail the test, and a call that accepts the number answers 'taken'.
            EXPECT_EQ(Run("import scenery, ve\nlayer = " + std::to_string(layer) + "\ntry:\n    " + call +
                          "\n    result = 'taken'\nexcept ValueError as e:\n    result = str(e)\n"),
                      "layer " + std::to_string(layer) + " is not a scene layer (0 to 8)")
                << call;
        }
        // The last layer and an enumeration value still reach the application.
        EXPECT_EQ(Run("import scenery, ve\nlayer = 8\n" + call + "\nlayer = ve.SCENELAYER.CURSOR\n" + call +
                      "\nresult = 'taken'"),
                  "taken");
    }
    // Two of the five functions change a scene, and each ran with layer 8 and with CURSOR, which
    // makes four requests. DestroyScene ran twice, and CURSOR is itself 8, hence {8, 8}. The
    // refused numbers left no request behind.
    EXPECT_EQ(app.changeRequests.size(), 4u);
    EXPECT_EQ(app.destroyRequests, (std::vector<int32_t>{8, 8}));
}

// References that scripts keep know when the engine destroyed their object: any use then
// raises a script error instead of reaching freed memory.
TEST_F(ScriptModules, ReferencesToGoneScenesWidgetsAndAnimatorsRaise) {
    WriteSceneInfo("castle/hall", kHallUid);
    // The wick is a child of the lamp, so it can be removed alone while the lamp and the scene
    // live on.
    WriteSceneFile("castle/hall", "widgets.xml",
                   std::string("<Scene><Widget uid=\"") + kLampUid + "\" id=\"lamp\"><Widget uid=\"" +
                       "0a000000-0000-0000-0000-000000000002\" id=\"wick\"/></Widget></Scene>");
    Start();
    CBaseScene& scene = ShowHallOnPocket();
    // Kept in the main module, as a scene script keeps them across calls.
    Run("import __main__, scenery, ve\nlayer = ve.SCENELAYER.POCKET\n"
        "__main__.kept = dict(scene=ve.GetScene(layer), lamp=scenery.QueryWidget(layer, 'lamp'), "
        "wick=scenery.QueryWidget(layer, 'wick'))\n"
        "__main__.kept['path'] = scenery.AddPathAnimator(__main__.kept['lamp'], 10, 0)\nresult = ''");
    // Runs one expression on the kept references and answers 'used', or the text of the
    // RuntimeError. The references are fetched from __main__ each time because the names of a Run
    // do not survive it.
    const auto attempt = [&](const std::string& expression) {
        return Run("import __main__, scenery\nkept = __main__.kept\ntry:\n    " + expression +
                   "\n    result = 'used'\nexcept RuntimeError as e:\n    result = str(e)\n");
    };
    const std::string gone =
        "the engine object of this reference is gone (widget removed, scene unloaded or animator ended)";
    // Both references work first, so the errors below come from the objects having gone and not
    // from the expressions themselves.
    EXPECT_EQ(attempt("kept['wick'].GetId()"), "used");
    EXPECT_EQ(attempt("kept['path'].AddPointsF(0.0, 0.0, 0.0, 0.0)"), "used");

    IWidget& lamp = Lamp(scene);
    // The path was added with a duration of 10 and a start of 0, so time 1000 is well past its end
    // and the widget drops it.
    lamp.UpdateAnimators(1000);  // the path animator ends
    EXPECT_EQ(attempt("kept['path'].AddPointsF(0.0, 0.0, 0.0, 0.0)"), gone);
    lamp.RemoveAllChildren();
    EXPECT_EQ(attempt("kept['wick'].GetId()"), gone);
    // A dead reference also raises when it is passed as an argument. This differs from passing
    // None, for which AddDistortAnimator quietly returns None.
    EXPECT_EQ(attempt("scenery.AddDistortAnimator(kept['wick'], 2, 2)"), gone);

    // The scene goes, and its widgets with it.
    app.scenes[size_t(EApplicationSceneLayer::POCKET)] = nullptr;
    // The layer's pointer is cleared first and the owning list after it, so the application has no
    // pointer to a destroyed scene at any moment. From here on the C++ references "scene" and
    // "lamp" must not be used either.
    scenes.clear();
    for (const char* expression : {"kept['scene'].GetId()", "kept['lamp'].SetAlphaF(0.5)", "kept['lamp'].Position",
                                   "scenery.AddParticles(kept['scene'], None, 'e', 0, 0, 0, 0, True, 0)"})
        EXPECT_EQ(attempt(expression), gone) << expression;
    // What is stored in __main__ outlives Run, unlike the names of its own dictionary, so the dead
    // references are dropped explicitly.
    Run("import __main__\ndel __main__.kept\nresult = ''");
}

// A copy the script owns goes to the widget, which is then its one owner: the script's
// reference follows the animator's life on the widget and cannot give it a second owner.
TEST_F(ScriptModules, AddCustomAnimatorLeavesTheWidgetTheOnlyOwner) {
    WriteSceneInfo("castle/hall", kHallUid);
    WriteSceneFile("castle/hall", "widgets.xml", kHallLampWidgets);
    WriteSceneFile("castle/hall", "animators.xml", kHallAnimators);
    database.Reload();
    Start();
    CBaseScene& scene = ShowHallOnPocket();
    scene.OnSceneLoad();
    IWidget& lamp = Lamp(scene);
    // Python unbinds "e" when an except clause ends, so each message is saved as text under a name
    // of its own. Calling glow.SetDuration after the hand-over shows that the script may still
    // adjust an animator which the widget now owns.
    EXPECT_EQ(Run("import scenery, ve\nlayer = ve.SCENELAYER.POCKET\nscene = ve.GetScene(layer)\n"
                  "lamp = scenery.QueryWidget(layer, 'lamp')\nglow = scene.CopyAnimatorById('glow')\n"
                  "path = scenery.CPathAnimator()\nlamp.AddCustomAnimator(glow)\nlamp.AddCustomAnimator(path)\n"
                  "glow.SetDuration(200)\n"
                  "try:\n    lamp.AddCustomAnimator(glow)\nexcept ValueError as e:\n    second = str(e)\n"
                  "try:\n    scene.CopyAnimatorById('run')\nexcept NotImplementedError as e:\n    copy = str(e)\n"
                  "try:\n    lamp.AddCustomAnimator(scenery.CAnimatorBase())\nexcept NotImplementedError as e:\n"
                  "    bare = str(e)\n"
                  "result = (type(glow).__name__, scene.CopyAnimatorById('none'), second, copy, bare)"),
              "('CEnvelopeAnimator', None, 'AddCustomAnimator: the animator belongs to a widget already', "
              "\"CopyAnimatorById: the animator 'run' cannot be copied\", "
              "'AddCustomAnimator: a bare CAnimatorBase cannot run on a widget')");
    // Just "glow" and "path" are on the lamp. The second attempt with "glow" and the bare
    // CAnimatorBase raised without adding anything.
    EXPECT_EQ(lamp.GetAnimatorCount(), 2u);
    lamp.ClearAnimators();
    // Here the widget drops its animators while the script still holds "glow". The next use must
    // raise, because the script's reference does not keep the animator alive.
    EXPECT_EQ(Run("import scenery, ve\nlamp = scenery.QueryWidget(ve.SCENELAYER.POCKET, 'lamp')\n"
                  "glow = ve.GetScene(ve.SCENELAYER.POCKET).CopyAnimatorById('glow')\nlamp.AddCustomAnimator(glow)\n"
                  "lamp.ClearAnimators()\ntry:\n    glow.SetDuration(5)\n    result = 'used'\n"
                  "except RuntimeError:\n    result = 'gone'"),
              "gone");
}

// Two scenes that name each other as parent and link to each other: each is checked once.
TEST_F(ScriptModules, IsSceneFullyCompletedChecksAParentCycleOnce) {
    const std::string a = "5c000000-0000-0000-0000-00000000000a", b = "5c000000-0000-0000-0000-00000000000b";
    WriteSceneFile("castle/a", "scene.xml", "<Scene uid=\"" + a + "\" scenetype=\"none\" _parentuid=\"" + b + "\"/>");
    WriteSceneFile("castle/b", "scene.xml", "<Scene uid=\"" + b + "\" scenetype=\"none\" _parentuid=\"" + a + "\"/>");
    // Edges in both directions add a second cycle to the one formed by the parent uids, so a walk
    // that followed either kind of link without remembering visited scenes would not end.
    base.Write("data/locations/castle/navigation.xml",
               "<StorylineGraph><Edges><Edge id=\"ab\" startuid=\"" + a + "\" enduid=\"" + b + "\"/>"
               "<Edge id=\"ba\" startuid=\"" + b + "\" enduid=\"" + a + "\"/></Edges></StorylineGraph>");
    database.Reload();
    Start();
    // Scene a counts as completed although the walk leads back to it, while a uid that belongs to
    // no scene gives False instead of an error.
    EXPECT_EQ(Run("import ve\nresult = (ve.IsSceneFullyCompleted('" + a + "'), "
                  "ve.IsSceneFullyCompleted('5c000000-0000-0000-0000-0000000000ff'))"),
              "(True, False)");
    EXPECT_THAT(Log(), testing::Contains(LogEntry{false, "SCENE castle/a"}));
}

// The HUD and the close-up (of a kind of the game's own) reach scripts as their own classes, and the functions that ask the
// HUD for its upper tooltip or the close-up for its later close reach them.
TEST_F(ScriptModules, HudAndCloseUpAnswerScriptsAsTheirOwnClasses) {
    WriteSceneInfo("ui/inv", kHudUid, "interface");
    WriteModule("UI_INV", "import ve\nhidden = []\nclass UI_INV:\n    def __init__(self, layer):\n        pass\n"
                          "    def HIDE_SKIP(self):\n        hidden.append('skip')\n");
    WriteSceneInfo("castle/hall", kHallUid, "pocket");
    WriteSceneFile("castle/hall", "widgets.xml",
                   std::string("<Scene><Widget uid=\"") + kLampUid + "\" id=\"lamp\" size=\"40;60\" cli=\"True\"/>"
                   "<Widget uid=\"0a000000-0000-0000-0000-000000000002\" id=\"door\"/></Scene>");
    database.Reload();
    // Set after Reload, so that reading the database again cannot discard them. The door gets a
    // text as well: its silence below then cannot be put down to a missing string.
    database.strings.SetString(ParseGuidWords(kLampUid), "TOOLTIP", {"An old oil lamp", {}});
    database.strings.SetString(ParseGuidWords("0a000000-0000-0000-0000-000000000002"), "TOOLTIP", {"A door", {}});
    database.strings.SetString(ParseGuidWords(kHallUid), "HINT", {"Look behind the curtain", {}});
    Start();
    auto hud = std::make_shared<TooltipHud>("ui/inv", int32_t(EApplicationSceneLayer::UI));
    scenes.push_back(hud);
    app.scenes[size_t(EApplicationSceneLayer::UI)] = hud.get();
    // The inventory bar is built by hand instead of coming from widgets.xml. It joins the tree in
    // two steps, as a plain pointer among the roots and as a shared pointer in RegisterWidget, and
    // it carries the id by which the script asks for it.
    auto bar = std::make_shared<CInventoryWidget>(hud.get(), "Inventory");
    bar->id = "Inventory";
    bar->uid = GuidT<GUID_WIDGET>(0x0b000000, 0, 0, 1);
    hud->GetWidgetTree().GetRoots().push_back(bar.get());
    hud->GetWidgetTree().RegisterWidget(bar);
    hud->OnSceneLoad();
    auto pocket = std::make_shared<GamePocket>("castle/hall", int32_t(EApplicationSceneLayer::POCKET));
    scenes.push_back(pocket);
    app.scenes[size_t(EApplicationSceneLayer::POCKET)] = pocket.get();

    // Of the three widget tooltips only the lamp's appears: the door lacks the lamp's cli
    // attribute and "window" does not exist. Of the two upper tooltips, 'NONE' names no stored
    // string and shows nothing. The calls without effect do not raise, so the text runs through to
    // its result.
    EXPECT_EQ(Run("import scenery, ve\nhud = ve.GetScene(ve.SCENELAYER.UI)\n"
                  "pocket = ve.GetScene(ve.SCENELAYER.POCKET)\nbar = scenery.QueryWidget(ve.SCENELAYER.UI, 'Inventory')\n"
                  "hud.Hide_Skip()\n"
                  "pocket.TryShowTooltipForWidget('door')\npocket.TryShowTooltipForWidget('window')\n"
                  "pocket.TryShowTooltipForWidget('lamp')\n"
                  "ve.ShowUpperTooltip('" + std::string(kHallUid) + "', 'NONE')\n"
                  "ve.ShowUpperTooltip('" + std::string(kHallUid) + "', 'HINT')\n"
                  "result = (type(hud).__name__, type(pocket).__name__, type(bar).__name__, hud.GetTaskCount(), "
                  "hud.GetTaskText(0), bar.ScrollLeft(False), bar.ScrollRight(True))"),
              "('CUIScene', 'CPocketScene', 'CInventoryWidget', 0, '', True, True)");
    // Hide_Skip on the HUD ends up in the HIDE_SKIP method of the HUD's own script class.
    EXPECT_EQ(bp::extract<std::string>(bp::str(hud->GetScriptModule().attr("hidden")))(), "['skip']");
    // Two texts were shown, each followed by a hide with a delay of 6000. The order matters, since
    // a hide that came before its text would belong to the one before.
    EXPECT_EQ(hud->tooltips,
              (std::vector<std::string>{"show upper_tooltip: An old oil lamp", "hide upper_tooltip after 6000",
                                        "show upper_tooltip: Look behind the curtain", "hide upper_tooltip after 6000"}));

    EXPECT_FALSE(pocket->IsClosing());
    Run("import ve\nve.ClosePocketLater()\nresult = ''");
    EXPECT_TRUE(pocket->IsClosing());
    // ClosePocketLater merely marks the close-up as closing. The request to destroy its layer
    // comes once the scene has been updated for the whole delay.
    pocket->Update(CPocketScene::kCloseDelay);
    EXPECT_EQ(app.destroyRequests, (std::vector<int32_t>{int32_t(EApplicationSceneLayer::POCKET)}));
}

// Every location the game has used keeps its own copy of every scene's load scripts, each
// active on its own: at the next load of its scene, an activated script runs for its scene's
// copy and, through the HUD, once for each other copy; from then on once a load.
TEST_F(ScriptModules, AnActivatedLoadScriptRunsOnceForEachLocationsCopy) {
    WriteSceneInfo("castle/hall", kHallUid);
    WriteSceneFile("castle/hall", "scene_load_scripts.xml",
                   "<SceneLoadScripts><SceneLoadScript name=\"door\" uid=\"5c1a0000-0000-0000-0000-000000000003\" "
                   "script=\"runs.append('door')\"/></SceneLoadScripts>");
    WriteSceneInfo("ui/inv", kHudUid, "interface");
    database.Reload();
    Start();
    CSavedGame game;
    app.savedGame = &game;
    auto hud = std::make_shared<CUIScene>("ui/inv", int32_t(EApplicationSceneLayer::UI));
    scenes.push_back(hud);
    app.scenes[size_t(EApplicationSceneLayer::UI)] = hud.get();
    hud->OnSceneLoad();
    // Asking for the storage of "mine" is enough to bring a third copy into being, beside those of
    // castle and ui.
    database.GetSceneScriptStorage("mine");  // a scene of another location was shown
    // The list lives in the startup module, where the load script's runs.append('door') finds it.
    // It has to exist before the script first runs.
    CScriptEngine::Exec("runs = []\n");
    const auto runs = [] {
        return bp::extract<std::string>(bp::str(CScriptEngine::GetStartupModule().attr("runs")))();
    };
    const auto loadTheHall = [&] {
        // Each load makes a new scene object for the same id, so whatever carries over from one
        // load to the next is kept outside the scene.
        CBaseScene& hall = MakeScene("castle/hall", int32_t(EApplicationSceneLayer::SCENE));
        app.scenes[size_t(EApplicationSceneLayer::SCENE)] = &hall;
        hall.OnSceneLoad();
    };
    loadTheHall();
    // The hall is already loaded when its script is activated, and by the end of this step the
    // script has run once.
    Run("import ve\nve.ActivateSceneLoadScript('castle', 'door')\nresult = ''");
    EXPECT_EQ(runs(), "['door']");
    loadTheHall();
    // One run from before plus three in this load, one for each copy, makes four.
    EXPECT_EQ(runs(), "['door', 'door', 'door', 'door']");  // the copies of castle, mine and ui
    loadTheHall();
    // The copies of the other locations are used up by now, so this load adds a single run: 4 + 1
    // = 5.
    EXPECT_EQ(runs(), "['door', 'door', 'door', 'door', 'door']");
    // The activation is also written to the saved game under the HUD's uid, as the uid of the
    // script and not its name.
    EXPECT_EQ(game.GetString(StringToGuid<GUID_SCENE>(kHudUid), "active_scripts"), "5c1a0000-0000-0000-0000-000000000003");
}
