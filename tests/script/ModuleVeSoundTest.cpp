// The module "ve" hands the sound, music and option functions to scripts: each call reaches
// the application's sound manager and configuration.

#include "ScriptTestSupport.h"
#include "sound/SoundTestSupport.h"

#include <gtest/gtest.h>

using namespace VE;
using namespace VE::Test;
namespace bp = boost::python;

namespace {

// The import runs in the startup module and leaves the name ve there for later calls.
void Exec(const std::string& text) { ExecScript(CScriptEngine::GetStartupModule(), "import ve\n" + text); }

template <typename T>
T Call(const std::string& text) {
    // The expression is evaluated without an import of its own, so an Exec must have run earlier
    // in the test. A result that does not convert to T throws.
    return bp::extract<T>(CallScript(CScriptEngine::GetStartupModule(), text))();
}

}  // namespace

// The calls follow one another on a single world, so order matters: the music must be playing
// before its volume can be compared, and it is stopped last.
TEST_F(ScriptEngineTest, SoundMusicAndOptionCallsReachTheSoundManager) {
    THallWorld world;
    ASSERT_TRUE(world.Start());
    Start();

    Exec("ve.MusicEvent('theme')");
    ASSERT_TRUE(world.sound.GetMusic());
    EXPECT_EQ(world.sound.GetMusicCode(), "theme");
    Exec("ve.OPT_SetMusicVolume(0.8)");
    EXPECT_FLOAT_EQ(world.config.music_vol, 0.8f);
    EXPECT_FLOAT_EQ(world.sound.GetMusic()->getVolume(), 0.8f);
    EXPECT_FLOAT_EQ(Call<float>("ve.OPT_GetMusicVolume()"), 0.8f);
    // Playback moves on in real time, so just the lower bound is certain.
    EXPECT_GE(Call<float>("ve.GetMusicPosition()"), 0.0f);

    ASSERT_TRUE(world.sound.Play(world.hallGroup, "hum"));
    Exec("ve.OPT_SetEnvironmentVolume(0.5)");
    EXPECT_FLOAT_EQ(world.Tracked(world.hallGroup, "hum")->getVolume(), 0.5f);  // the option value itself
    Exec("ve.StopSound('hum')");
    // A stopped sound is not gone at once; the world has to be updated until it is no longer
    // tracked.
    EXPECT_TRUE(world.UpdateUntil([&] { return !world.IsTracked(world.hallGroup, "hum"); }));

    // Started 100 ms later on the scene's clock.
    Exec("ve.SoundEvent('click')");
    // Moves the hall scene's clock by exactly the delay, so the sound has to start in this step.
    THallWorld::Advance(world.hall, 100);
    EXPECT_TRUE(world.IsTracked(world.hallGroup, "click"));
    Exec("ve.StopSoundBySceneUid('click', '" + std::string(THallWorld::kHallUid) + "')");
    Exec("ve.SoundEventBySceneUid('late', '" + std::string(THallWorld::kHallUid) + "')");
    EXPECT_EQ(world.log.Count("SOUND_EVENT: 'late'"), 1u);

    // The two values differ, so x and y swapped on the way to Python would show.
    world.app.widescreenMargin = irr::core::vector2di(240, 12);
    EXPECT_EQ(Call<int32_t>("ve.OPT_GetWideScreenMargin().x"), 240);
    EXPECT_EQ(Call<int32_t>("ve.OPT_GetWideScreenMargin().y"), 12);
    // Set before the switch to full screen, which is expected to go through and to restart the
    // application once.
    world.app.desktopFits = true;
    Exec("ve.OPT_SetFullScreen(True)");
    EXPECT_TRUE(world.config.fullscreen);
    EXPECT_EQ(world.app.restarts, 1);

    Exec("ve.StopMusic()");
    EXPECT_FALSE(world.sound.GetMusic());
}

TEST_F(ScriptEngineTest, TheOptionsAreTheConfigurations) {
    // The world is not started here, so the options must work on the configuration without it.
    THallWorld world;
    // The last check expects GetWindowScreenMode to answer True with this set.
    world.app.portrait = true;
    Start();
    Exec("ve.OPT_SetCustomCursor(False)\nve.OPT_SetWideScreen(True)\nve.OPT_SetEffectsVolume(0.25)\n"
         "ve.SaveMusic('no such track')");
    // The values are checked in the configuration first and then read back through ve, which
    // separates a failing setter from a failing getter.
    EXPECT_FALSE(world.config.customcursor);
    EXPECT_TRUE(world.config.widescreen);
    EXPECT_FLOAT_EQ(world.config.fx_vol, 0.25f);
    EXPECT_TRUE(world.log.Contains("AppConfig.SetWideScreen (1)"));
    EXPECT_FALSE(Call<bool>("ve.OPT_GetCustomCursor()"));
    EXPECT_TRUE(Call<bool>("ve.OPT_GetWideScreen()"));
    EXPECT_FLOAT_EQ(Call<float>("ve.OPT_GetEffectsVolume()"), 0.25f);
    // This option was not set by the test, so it is compared with whatever the configuration
    // holds.
    EXPECT_EQ(Call<bool>("ve.OPT_GetFullScreen()"), world.config.fullscreen);
    EXPECT_FLOAT_EQ(Call<float>("ve.OPT_GetEnvironmentVolume()"), world.config.env_vol);
    EXPECT_TRUE(Call<bool>("ve.OPT_GetWindowScreenMode()"));
}
