// The option functions: what they store, what they leave to the next save, and what they
// change at once.

#include "sound/Options.h"
#include "sound/SoundFunctions.h"
#include "sound/SoundTestSupport.h"
#include "scene_interfaces/IWidget.h"

#include <gtest/gtest.h>

using namespace VE;
using namespace VE::Test;

namespace {

// Counts how often its matrix is invalidated, which is how the tests see a relayout. A null parent
// makes it a root; the parent is only pointed to, not owned.
class CCountingWidget : public IWidget {
public:
    explicit CCountingWidget(IWidget* parent = nullptr) : m_parent(parent) {}
    IWidget* GetParent() const override { return m_parent; }
    void InvalidateMatrix() override { ++invalidations; }

    int invalidations = 0;

private:
    IWidget* m_parent;
};

}  // namespace

TEST(SoundOptions, GettersAnswerTheConfiguration) {
    TSoundWorld world;
    world.config.customcursor = false;
    world.config.fullscreen = true;
    world.config.widescreen = false;
    // The three volumes differ so that a getter reading the wrong field would be noticed.
    world.config.music_vol = 0.1f;
    world.config.fx_vol = 0.2f;
    world.config.env_vol = 0.3f;
    world.app.portrait = true;
    EXPECT_FALSE(OPT_GetCustomCursor());
    EXPECT_TRUE(OPT_GetFullScreen());
    EXPECT_FALSE(OPT_GetWideScreen());
    EXPECT_EQ(OPT_GetMusicVolume(), 0.1f);
    EXPECT_EQ(OPT_GetEffectsVolume(), 0.2f);
    EXPECT_EQ(OPT_GetEnvironmentVolume(), 0.3f);
    EXPECT_TRUE(OPT_GetWindowScreenMode());
}

TEST(SoundOptions, SettersStoreAndTheNextSaveWritesThem) {
    TSoundWorld world;
    OPT_SetCustomCursor(false);
    OPT_SetEffectsVolume(0.25f);
    OPT_SetMusicVolume(0.45f);
    OPT_SetEnvironmentVolume(0.4f);
    EXPECT_FALSE(world.config.customcursor);
    EXPECT_EQ(world.config.fx_vol, 0.25f);
    EXPECT_EQ(world.config.music_vol, 0.45f);
    EXPECT_EQ(world.config.env_vol, 0.4f);
    const std::string file = world.userData.File("test.ini");
    // The setters change only the configuration in memory; the file stays empty until Save.
    EXPECT_EQ(ReadFileBytes(file), "");
    world.config.Save();
    const std::string saved = ReadFileBytes(file);
    EXPECT_NE(saved.find("customcursor=\"False\""), std::string::npos);
    // The closing quote is left out of the search, so further digits after 0.45 don't matter.
    EXPECT_NE(saved.find("music_vol=\"0.45"), std::string::npos);
    EXPECT_NE(saved.find("fx_vol=\"0.25"), std::string::npos);
}

TEST(SoundOptions, TheEffectsVolumeReachesOnlySoundsStartedLater) {
    THallWorld world;
    ASSERT_TRUE(world.Start());
    const std::shared_ptr<SoundKit::CSound> before = world.sound.Play(world.hallGroup, "click");
    OPT_SetEffectsVolume(1.0f);
    // The click's own volume is 0.8 and it started with the effects option at 0.4, giving 0.8 *
    // 0.4 = 0.32. The new option leaves it alone; the next click starts at 0.8 * 1.0 = 0.8.
    EXPECT_FLOAT_EQ(before->getVolume(), 0.32f);
    EXPECT_FLOAT_EQ(world.sound.Play(world.hallGroup, "click")->getVolume(), 0.8f);
}

TEST(SoundOptions, TheEnvironmentVolumeBecomesThePlayingAmbientSoundsVolume) {
    THallWorld world;
    ASSERT_TRUE(world.Start());
    ASSERT_TRUE(world.sound.Play(world.hallGroup, "hum"));  // its own volume 0.5
    OPT_SetEnvironmentVolume(0.8f);
    // The option replaces the sound's own volume instead of scaling it, which would give 0.5 * 0.8
    // = 0.4.
    EXPECT_FLOAT_EQ(world.Tracked(world.hallGroup, "hum")->getVolume(), 0.8f);
}

TEST(SoundOptions, BeforeTheApplicationExistsTheyReadTheDefaultsAndChangeNothing) {
    // This test creates no world, and it needs those of earlier tests to have taken their
    // application with them.
    ASSERT_EQ(GetApplication(), nullptr);
    // Comparing with a fresh configuration keeps the test valid when a default changes.
    const Generated::MGameConfig defaults;
    EXPECT_EQ(OPT_GetFullScreen(), defaults.fullscreen);
    EXPECT_FLOAT_EQ(OPT_GetMusicVolume(), defaults.music_vol);
    OPT_SetEnvironmentVolume(0.5f);
    OPT_SetMusicVolume(0.5f);
    OPT_SetFullScreen(true);
    OPT_SetWideScreen(true);
    // Read after the setter was called with 0.5, to show that nothing was stored.
    EXPECT_FLOAT_EQ(OPT_GetEnvironmentVolume(), defaults.env_vol);
    EXPECT_EQ(OPT_GetWideScreenMargin(), irr::core::vector2di(0, 0));
    EXPECT_FALSE(OPT_GetWindowScreenMode());
}

TEST(SoundOptions, FullScreenRestartsWhenTheDesktopAllows) {
    TSoundWorld world;
    OPT_SetFullScreen(true);
    EXPECT_EQ(world.app.restarts, 1);
    EXPECT_EQ(world.app.resolutionMessages, 0);

    // When the desktop can't take the window, a message appears and the restart count stays at 1.
    world.app.desktopFits = false;
    OPT_SetFullScreen(false);
    EXPECT_EQ(world.app.restarts, 1);
    EXPECT_EQ(world.app.resolutionMessages, 1);
}

TEST(SoundOptions, WideScreenRelaysTheRootWidgetsOfEveryLayerButTheCommonAnimation) {
    TSoundWorld world;
    CFakeScene bottom("0a000000-0000-0000-0000-000000000001", ESceneClass::Game);
    CFakeScene overlay("0a000000-0000-0000-0000-000000000002", ESceneClass::Game);
    CFakeScene hud("0a000000-0000-0000-0000-000000000003", ESceneClass::UI);
    CCountingWidget root, child(&root), overlayRoot, hudRoot;
    // The child is listed among the scene's roots on purpose: the relayout has to look at each
    // widget's parent and skip those that have one.
    bottom.roots = {&root, &child};
    overlay.roots = {&overlayRoot};
    hud.roots = {&hudRoot};
    world.Place(L::SCENE, bottom);
    world.Place(L::COMMON_ANIM, overlay);
    world.Place(L::UI, hud);

    OPT_SetWideScreen(true);
    EXPECT_TRUE(world.config.widescreen);
    EXPECT_EQ(world.app.marginUpdates, 1);
    EXPECT_EQ(root.invalidations, 1);
    EXPECT_EQ(child.invalidations, 0);
    // The overlay has the same scene class as the bottom scene, so it is the layer it is placed on
    // that excludes it.
    EXPECT_EQ(overlayRoot.invalidations, 0);
    EXPECT_EQ(hudRoot.invalidations, 1);
    // Switches back so that the log shows both states, 1 for on and 0 for off.
    OPT_SetWideScreen(false);
    EXPECT_TRUE(world.log.Contains("AppConfig.SetWideScreen (1)"));
    EXPECT_TRUE(world.log.Contains("AppConfig.SetWideScreen (0)"));
}

TEST(SoundOptions, TheMarginsAreRecomputedBeforeTheyAreRead) {
    TSoundWorld world;
    world.app.widescreenMargin = irr::core::vector2di(240, 0);
    EXPECT_EQ(OPT_GetWideScreenMargin(), irr::core::vector2di(240, 0));
    // One update from a single read shows that the getter itself asks for the recomputation.
    EXPECT_EQ(world.app.marginUpdates, 1);
}
