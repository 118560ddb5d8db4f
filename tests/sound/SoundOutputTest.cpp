// Sound events as the player hears them, through OpenAL Soft's wave-file writer.

#include "sound/SoundFunctions.h"
#include "sound/SoundTestSupport.h"
#include "support/OwnProcess.h"
#include "support/WaveOutput.h"

#include <gtest/gtest.h>

using namespace VE;
using namespace VE::Test;

namespace {

constexpr int kLoud = 1000;

// The hall with a 300 ms tone at full event volume; the device closes at Shutdown.
struct TListenedHall {
    CWaveOutput output;  // before the world: OpenAL reads its configuration once
    THallWorld world;

    TListenedHall() {
        world.pack.Add("data/locations/castle/hall/quest_sounds.xml",
                       SoundFile("<Sound uid=\"" + std::string(THallWorld::kHallUid) + "\" code=\"tone\" file=\"tone\"/>"));
        world.pack.Add("data/locations/castle/hall/sound/tone.ogg", SoundFixture("tone_300ms.ogg"));
    }

    // The event through the scripts' road: requested, started 100 ms later, heard to its end.
    bool Hear(const std::string& code) {
        SoundEvent(code);
        THallWorld::Advance(world.hall, 100);
        if (!world.IsTracked(world.hallGroup, code)) return false;
        return world.UpdateUntil([&] { return !world.IsTracked(world.hallGroup, code); });
    }
};

}  // namespace

TEST(SoundOutput, AnEventIsHeardWholeAndTheEffectsVolumeScalesIt) {
    if (!RunsInThisProcess()) return;  // OpenAL reads its output once
    TListenedHall hall;
    ASSERT_TRUE(hall.world.Start());
    hall.world.config.fx_vol = 1.0f;
    ASSERT_TRUE(hall.Hear("tone"));
    hall.world.config.fx_vol = 0.5f;
    ASSERT_TRUE(hall.Hear("tone"));
    hall.world.sound.Shutdown();

    const TStereo audio = hall.output.Read();
    const TSpan both = LoudSpan(audio, kLoud);
    ASSERT_GT(both.Ms(), 590.0);
    const TSpan window{both.begin, both.begin + 250 * 44100 / 1000};
    EXPECT_NEAR(Peak(audio, window, 0), 16384, 400);
    const int second = Peak(audio, {both.end - 250 * 44100 / 1000, both.end}, 0);
    EXPECT_NEAR(double(second) / Peak(audio, window, 0), 0.5, 0.02);
    // The first tone ends where the samples no longer rise above the second one's amplitude.
    size_t firstEnd = both.begin;
    for (size_t i = both.begin; i < both.end; ++i)
        if (std::abs(audio.Left(i)) > 12000) firstEnd = i;
    EXPECT_NEAR(double(firstEnd - both.begin) * 1000.0 / 44100.0, 300.0, 10.0);
}

TEST(SoundOutput, AStoppedEventFallsSilent) {
    if (!RunsInThisProcess()) return;  // OpenAL reads its output once
    TListenedHall hall;
    ASSERT_TRUE(hall.world.Start());
    hall.world.config.env_vol = 1.0f;
    SoundEvent("hum");  // a looped two-second ambient sound
    THallWorld::Advance(hall.world.hall, 100);
    const std::shared_ptr<SoundKit::CSound> hum = hall.world.Tracked(hall.world.hallGroup, "hum");
    ASSERT_TRUE(hum);
    ASSERT_TRUE(hall.world.UpdateUntil([&] { return hum->getPlayPosition() >= 200; }));
    StopSound("hum");
    ASSERT_TRUE(hall.world.UpdateUntil([&] { return !hall.world.IsTracked(hall.world.hallGroup, "hum"); }));
    hall.world.sound.Shutdown();

    const TSpan span = LoudSpan(hall.output.Read(), kLoud);
    EXPECT_GE(span.Ms(), 190.0);
    EXPECT_LT(span.Ms(), 500.0);
}
