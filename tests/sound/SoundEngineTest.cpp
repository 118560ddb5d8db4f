// The sound manager's start-up, its time-sliced update and its shutdown.

#include "platform/Clock.h"
#include "sound/SoundFunctions.h"
#include "sound/SoundTestSupport.h"
#include "support/OwnProcess.h"

#include <gtest/gtest.h>

using namespace VE;
using namespace VE::Test;

// The manager is taken through start-up, updates and shutdown, with and without an output device.
// Start opens the device and loads the catalogue, Update passes control to the kit at most once in
// 16 ms, and stop events reach the tracked table through it. Without a device, or after Shutdown,
// the same calls stay allowed and do nothing audible.
TEST(SoundEngine, StartsOnTheOutputDeviceAndLogsWhatItFound) {
    THallWorld world;
    testing::internal::CaptureStdout();
    EXPECT_TRUE(world.Start());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Devices available:\n\n");
    EXPECT_TRUE(CSoundEngine::IsSoundEnabled());
    EXPECT_TRUE(world.log.Contains("[irrKlang] Device detected #0: No Output"));
    EXPECT_TRUE(world.log.Contains("[irrKlang] Sound driver started OpenAL Soft (No Output)"));
}

TEST(SoundEngine, WithoutADeviceTheGameGoesOnSilent) {
    if (!RunsInThisProcess()) return;  // OpenAL reads its backends once
    THallWorld world;
    ::setenv("ALSOFT_DRIVERS", "no-such-backend", 1);
    EXPECT_FALSE(world.Start());
    // The catalogue is filled even though the device failed, so the silence below does not come
    // from unknown codes.
    EXPECT_TRUE(world.sound.GetCatalogue().Find(world.hallGroup, "click"));
    EXPECT_TRUE(world.sound.GetCatalogue().Find(kMusicGroup, "theme"));

    SoundEvent("click");
    THallWorld::Advance(world.hall, 100);
    MusicEvent("theme");
    StopSound("click");
    world.sound.Update();
    EXPECT_TRUE(world.sound.GetTrackedSounds().empty());
    EXPECT_FALSE(world.sound.GetMusic());
    EXPECT_EQ(GetMusicPosition(), -1.0f);
    EXPECT_TRUE(world.log.Contains("[irrKlang] Sound disabled, NULL-driver started"));
    EXPECT_FALSE(world.log.Contains("SOUND_EVENT"));
    EXPECT_FALSE(world.log.Contains("MusicEvent"));
    // The one call that still writes its line.
    StopSoundBySceneUid("click", THallWorld::kHallUid);
    EXPECT_TRUE(world.log.Contains("<<<STOP>>> SOUND_EVENT: 'click'"));
}

TEST(SoundEngine, TheKitIsUpdatedAtMostOncePer16Ms) {
    THallWorld world;
    ASSERT_TRUE(world.Start());
    ASSERT_TRUE(world.sound.Play(world.hallGroup, "hum"));
    ASSERT_TRUE(world.sound.Play(world.hallGroup, "click"));

    // The first update after start-up reaches the kit: the stop event arrives.
    CSoundEngine::StopSoundEvent(world.hallGroup, "hum");
    // The time is read before the first update, so a difference below 16 ms measured after the
    // second one proves that both fell into one slice. On a slow machine the check is skipped
    // instead of failing.
    const uint64_t first = Platform::GetTickCount64Ms();
    world.sound.Update();
    EXPECT_FALSE(world.IsTracked(world.hallGroup, "hum"));

    CSoundEngine::StopSoundEvent(world.hallGroup, "click");
    world.sound.Update();
    if (Platform::GetTickCount64Ms() - first < 16) {
        EXPECT_TRUE(world.IsTracked(world.hallGroup, "click"));
    }
    // This wait runs no update itself, so the stop event is still pending when the slice is over.
    ASSERT_TRUE(WaitFor([&] { return Platform::GetTickCount64Ms() - first >= 16; }));
    world.sound.Update();
    EXPECT_FALSE(world.IsTracked(world.hallGroup, "click"));
}

TEST(SoundEngine, ShutdownStopsEverythingAndDisablesForGood) {
    THallWorld world;
    ASSERT_TRUE(world.Start());
    const std::shared_ptr<SoundKit::CSound> hum = world.sound.Play(world.hallGroup, "hum");
    ASSERT_TRUE(hum);
    world.sound.Shutdown();
    EXPECT_FALSE(CSoundEngine::IsSoundEnabled());
    EXPECT_FALSE(world.IsTracked(world.hallGroup, "hum"));
    // A second Shutdown must be harmless, and so must the calls after it: Play returns no sound
    // and nothing turns the manager on again.
    world.sound.Shutdown();
    EXPECT_FALSE(world.sound.Play(world.hallGroup, "click"));
    world.sound.Update();
    world.sound.SetAmbientVolume(0.1f);
    EXPECT_FALSE(CSoundEngine::IsSoundEnabled());
}
