// What the kit plays, heard through OpenAL Soft's wave-file writer.

#include "sound/kit/KitTestSupport.h"
#include "support/OwnProcess.h"
#include "support/RowName.h"
#include "support/WaitFor.h"
#include "support/WaveOutput.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace VE;
using namespace VE::Test;
using SoundKit::EStopEventCause;

namespace {

// Each test plays tones into a wave file and measures what was written: how long it is loud and
// how high each channel peaks. The order is fixed: the wave output is set up first, then the kit
// opens its engine on it, and the kit must be gone before the file is read, hence the inner
// blocks. The tests run in processes of their own because OpenAL reads its output setting once.
constexpr int kHalfScale = 16384;  // the fixtures' tones are at half of full scale
// Samples above this level count as sound when the loud span is searched. It is about 6 percent of
// the tones' peak, so silence and faint residue stay outside.
constexpr int kLoud = 1000;

// An engine on the wave writer with the fixtures behind its factory; the device closes (and
// the file is complete) when the kit goes.
struct TKit {
    std::shared_ptr<CBytesFactory> files = std::make_shared<CBytesFactory>();
    // The engine opens as soon as the kit is built, so a kit made before the wave output would
    // miss the writer.
    std::unique_ptr<SoundKit::CEngine> engine = SoundKit::createIrrKlangDevice(SoundKit::EDriver::Default);
    CStopEvents stops;

    TKit() {
        if (engine) engine->addFileFactory(files);
        files->Add("tone.ogg", SoundFixture("tone_300ms.ogg"));
        files->Add("mono.ogg", SoundFixture("tone_mono_300ms.ogg"));
        files->Add("long.ogg", SoundFixture("tone_2s.ogg"));
    }

    std::shared_ptr<SoundKit::CSound> Play(const std::string& name, bool loop = false, float volume = 1.0f,
                                           float pan = 0.0f) {
        // The sound starts paused so that volume, pan and receiver are in place before its first
        // sample; otherwise the recording could begin at full volume in the centre.
        std::shared_ptr<SoundKit::CSound> sound = engine->play2D(name, loop, true);
        if (!sound) return nullptr;
        sound->setVolume(volume);
        sound->setPan(pan);
        sound->setSoundStopEventReceiver(&stops, nullptr);
        sound->setIsPaused(false);
        return sound;
    }

    // The count covers all stop events since the kit was made, so a test that plays a second tone
    // waits for 2.
    bool UpdateUntilStopped(size_t count) {
        return WaitFor([&] {
            engine->update();
            return stops.events.size() >= count;
        }, std::chrono::seconds(5));
    }
};

}  // namespace

class SoundKitPlayedLength : public testing::TestWithParam<const char*> {};

TEST_P(SoundKitPlayedLength, LeavesTheWholeToneAtItsAmplitude) {
    if (!RunsInThisProcess()) return;  // OpenAL reads its output once
    CWaveOutput output;
    {
        // The sound is declared after the kit and goes before it, and both are gone when the
        // recording is read below.
        TKit kit;
        ASSERT_TRUE(kit.engine);
        std::shared_ptr<SoundKit::CSound> sound = kit.Play(GetParam());
        ASSERT_TRUE(sound);
        EXPECT_EQ(sound->getPlayLength(), 300u);
        ASSERT_TRUE(kit.UpdateUntilStopped(1));
        EXPECT_EQ(kit.stops.events[0].cause, EStopEventCause::Finished);
        // A finished sound keeps its end position; it does not fall back to 0.
        EXPECT_EQ(sound->getPlayPosition(), 300u);
    }
    const TStereo audio = output.Read();
    const TSpan span = LoudSpan(audio, kLoud);
    EXPECT_NEAR(span.Ms(), 300.0, 10.0);
    EXPECT_NEAR(Peak(audio, span, 0), kHalfScale, 400);
    // The right channel is measured too, because the mono file must reach both sides at the same
    // level as the stereo one.
    EXPECT_NEAR(Peak(audio, span, 1), kHalfScale, 400);
}

// The first four letters, "tone" and "mono", serve as test names, since a name may not contain the
// dot of the file name.
INSTANTIATE_TEST_SUITE_P(StereoAndMono, SoundKitPlayedLength, testing::Values("tone.ogg", "mono.ogg"),
                         [](const auto& info) { return std::string(info.param).substr(0, 4); });

TEST(SoundKitOutput, AStoppedSoundFallsSilentAndReportsAtTheNextUpdate) {
    if (!RunsInThisProcess()) return;  // OpenAL reads its output once
    CWaveOutput output;
    {
        TKit kit;
        ASSERT_TRUE(kit.engine);
        std::shared_ptr<SoundKit::CSound> sound = kit.Play("long.ogg", true);
        ASSERT_TRUE(sound);
        // At least 200 ms must have played before the stop, which gives the recording a length to
        // check: a little under 200 ms at the least, and far less than one round of the loop.
        ASSERT_TRUE(WaitFor([&] {
            kit.engine->update();
            return sound->getPlayPosition() >= 200;
        }));
        sound->stop();
        EXPECT_TRUE(kit.stops.events.empty());
        kit.engine->update();
        ASSERT_EQ(kit.stops.events.size(), 1u);
        EXPECT_EQ(kit.stops.events[0].cause, EStopEventCause::StoppedByProgram);
    }
    const TSpan span = LoudSpan(output.Read(), kLoud);
    EXPECT_GE(span.Ms(), 190.0);
    EXPECT_LT(span.Ms(), 500.0);  // of a two-second loop
}

TEST(SoundKitOutput, HalfVolumeHalvesTheAmplitude) {
    if (!RunsInThisProcess()) return;  // OpenAL reads its output once
    CWaveOutput output;
    {
        TKit kit;
        ASSERT_TRUE(kit.engine);
        // Both tones are played by one kit, so they land in one recording and can be compared with
        // each other.
        ASSERT_TRUE(kit.Play("tone.ogg", false, 1.0f));
        ASSERT_TRUE(kit.UpdateUntilStopped(1));
        ASSERT_TRUE(kit.Play("tone.ogg", false, 0.5f));
        ASSERT_TRUE(kit.UpdateUntilStopped(2));
    }
    const TStereo audio = output.Read();
    // The two tones follow each other closely: compare the first and the last 250 ms.
    const TSpan both = LoudSpan(audio, kLoud);
    // Two tones of 300 ms must both be there. Only then do the first and the last 250 ms lie each
    // within a single tone.
    ASSERT_GT(both.Ms(), 590.0);
    // The window in frames: 250 * 44100 / 1000 = 11025.
    const size_t window = 250 * 44100 / 1000;
    const int first = Peak(audio, {both.begin, both.begin + window}, 0);
    const int second = Peak(audio, {both.end - window, both.end}, 0);
    EXPECT_NEAR(double(second) / first, 0.5, 0.02);
}

// One case: the file, its pan from -1 (left) to 1 (right), and the peak expected on each side.
struct TPanRow {
    const char* name;
    const char* file;
    float pan;
    int left, right;
};

class SoundKitPan : public testing::TestWithParam<TPanRow> {};

TEST_P(SoundKitPan, TurnsTheFarSideDown) {
    if (!RunsInThisProcess()) return;  // OpenAL reads its output once
    CWaveOutput output;
    {
        TKit kit;
        ASSERT_TRUE(kit.engine);
        ASSERT_TRUE(kit.Play(GetParam().file, false, 1.0f, GetParam().pan));
        ASSERT_TRUE(kit.UpdateUntilStopped(1));
    }
    const TStereo audio = output.Read();
    const TSpan span = LoudSpan(audio, kLoud);
    EXPECT_NEAR(Peak(audio, span, 0), GetParam().left, 400);
    EXPECT_NEAR(Peak(audio, span, 1), GetParam().right, 400);
}

// Pan lowers only the side it turns away from: at 0.5 the left falls to 16384 / 2 = 8192 while the
// right stays at 16384. At either end the far side is silent, for mono as for stereo.
INSTANTIATE_TEST_SUITE_P(Rows, SoundKitPan,
                         testing::Values(TPanRow{"HardLeft", "tone.ogg", -1.0f, kHalfScale, 0},
                                         TPanRow{"HalfRight", "tone.ogg", 0.5f, kHalfScale / 2, kHalfScale},
                                         TPanRow{"MonoHardRight", "mono.ogg", 1.0f, 0, kHalfScale}),
                         RowName());
