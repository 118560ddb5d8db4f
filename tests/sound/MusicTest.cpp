// Music: switching, stopping, lowering for sound events, the volume option and the position.

#include "sound/Options.h"
#include "sound/SoundFunctions.h"
#include "sound/SoundTestSupport.h"

#include <gtest/gtest.h>

using namespace VE;
using namespace VE::Test;

TEST(SoundMusic, SameCodeContinuesAnotherStopsEverySound) {
    THallWorld world;
    ASSERT_TRUE(world.Start());
    MusicEvent("theme");
    // Holding the old track keeps the object alive, so the later comparison with the new track
    // can't be fooled by a reused address.
    const std::shared_ptr<SoundKit::CSound> theme = world.sound.GetMusic();
    ASSERT_TRUE(theme);
    EXPECT_FLOAT_EQ(theme->getVolume(), 0.4f);
    MusicEvent("theme");
    // The same object shows that the track went on and wasn't started afresh.
    EXPECT_EQ(world.sound.GetMusic(), theme);

    // An ambient sound has to be playing so that the change of track has something besides the
    // music to stop.
    ASSERT_TRUE(world.sound.Play(world.hallGroup, "hum"));
    MusicEvent("other");
    // The ambient sound went with the old track; its stop event came at once.
    EXPECT_FALSE(world.IsTracked(world.hallGroup, "hum"));
    ASSERT_TRUE(world.sound.GetMusic());
    EXPECT_NE(world.sound.GetMusic(), theme);
    EXPECT_EQ(world.sound.GetMusicCode(), "other");
    EXPECT_FLOAT_EQ(world.sound.GetMusic()->getVolume(), 0.4f);

    MusicEvent("");
    EXPECT_FALSE(world.sound.GetMusic());
    EXPECT_EQ(world.sound.GetMusicCode(), "");
    EXPECT_TRUE(world.log.Contains("MusicEvent: Starting music theme"));
    EXPECT_TRUE(world.log.Contains("MusicEvent: Continue playing theme"));
    EXPECT_TRUE(world.log.Contains("MusicEvent: Stopping theme, now playing other"));
    // Nothing after "now playing " for an empty code.
    EXPECT_EQ(world.log.Entries().back().text, "MusicEvent: Stopping other, now playing ");
}

TEST(SoundMusic, AfterStopMusicTheSameCodeStartsAgain) {
    THallWorld world;
    ASSERT_TRUE(world.Start());
    MusicEvent("theme");
    StopMusic();
    EXPECT_FALSE(world.sound.GetMusic());
    // Stopping drops the sound but keeps the code, so whether to continue or start must depend on
    // a track being present and not on the code alone.
    EXPECT_EQ(world.sound.GetMusicCode(), "theme");
    MusicEvent("theme");
    EXPECT_TRUE(world.sound.GetMusic());
    EXPECT_EQ(world.log.Count("MusicEvent: Starting music theme"), 2u);
}

TEST(SoundMusic, AnUnknownTrackKeepsItsCodeAndTriesAgain) {
    THallWorld world;
    ASSERT_TRUE(world.Start());
    // The code is stored even though no such track exists. The second event then logs a start
    // again, not a continuation.
    MusicEvent("nope");
    EXPECT_FALSE(world.sound.GetMusic());
    EXPECT_EQ(world.sound.GetMusicCode(), "nope");
    EXPECT_EQ(world.log.CountErrors("Sound::Play sound-def not found id=11111111-1111-1111-1111-111111111111 code=nope"), 1u);
    MusicEvent("nope");
    EXPECT_EQ(world.log.Count("MusicEvent: Starting music nope"), 2u);
}

TEST(SoundMusic, ASoundEventLowersTheMusicForItsTime) {
    THallWorld world;
    ASSERT_TRUE(world.Start());
    MusicEvent("theme");
    const std::shared_ptr<SoundKit::CSound> music = world.sound.GetMusic();
    ASSERT_TRUE(world.sound.Play(world.hallGroup, "lower"));  // 2 s at half the music volume
    // Half of the music volume: 0.4 * 0.5 = 0.2.
    EXPECT_FLOAT_EQ(music->getVolume(), 0.2f);
    world.app.time = 1000;
    ASSERT_TRUE(world.sound.Play(world.hallGroup, "lower"));  // extends to 3000
    // Past the first event's end at 2000 but one millisecond before the second's at 3000, so the
    // music is still low only because the time was extended. The volume is still 0.2, not 0.1: a
    // second lowering doesn't multiply with the first.
    world.app.time = 2999;
    world.sound.EndMusicFade();
    EXPECT_FLOAT_EQ(music->getVolume(), 0.2f);
    // Not while the application is quitting.
    world.app.time = 3000;
    // The time is up at 3000, so only the quit flag can keep the volume down here.
    world.app.quitFlag = true;
    world.sound.EndMusicFade();
    EXPECT_FLOAT_EQ(music->getVolume(), 0.2f);
    world.app.quitFlag = false;
    // The manager's update restores it.
    EXPECT_TRUE(world.UpdateUntil([&] { return music->getVolume() == 0.4f; }));
}

TEST(SoundMusic, WithoutAFactorTheMusicFallsSilentForTheTime) {
    THallWorld world;
    ASSERT_TRUE(world.Start());
    MusicEvent("theme");
    const std::shared_ptr<SoundKit::CSound> music = world.sound.GetMusic();
    // This event gives no factor for the music, and the missing value acts as 0.
    ASSERT_TRUE(world.sound.Play(world.hallGroup, "hush"));
    EXPECT_EQ(music->getVolume(), 0.0f);
    world.app.time = 3000;
    // Called directly, so the test needs no manager update to bring the volume back.
    world.sound.EndMusicFade();
    EXPECT_FLOAT_EQ(music->getVolume(), 0.4f);
}

TEST(SoundMusic, TheMusicVolumeOptionReachesThePlayingTrack) {
    THallWorld world;
    ASSERT_TRUE(world.Start());
    MusicEvent("theme");
    // The option's value becomes the track's volume at once, without a restart.
    OPT_SetMusicVolume(0.8f);
    EXPECT_FLOAT_EQ(world.sound.GetMusic()->getVolume(), 0.8f);
}

TEST(SoundMusic, ThePositionIsAFractionOfTheTrack) {
    THallWorld world;
    ASSERT_TRUE(world.Start());
    // No music playing gives 0, which differs from the -1 expected after the shutdown below.
    EXPECT_EQ(GetMusicPosition(), 0.0f);
    MusicEvent("theme");  // two seconds
    const std::shared_ptr<SoundKit::CSound> music = world.sound.GetMusic();
    // The play position is in milliseconds, so 500 of the track's 2000 make the lower bound of
    // 0.25. The upper bound, 0.75 or 1500 ms, leaves a second for playback to move on between the
    // two readings.
    ASSERT_TRUE(world.UpdateUntil([&] { return music->getPlayPosition() >= 500; }));
    const float position = GetMusicPosition();
    EXPECT_GE(position, 0.25f);
    EXPECT_LT(position, 0.75f);
    world.sound.Shutdown();
    EXPECT_EQ(GetMusicPosition(), -1.0f);
}

TEST(SoundMusic, ShutdownStopsTheMusicAndForgetsIt) {
    THallWorld world;
    ASSERT_TRUE(world.Start());
    MusicEvent("theme");
    const std::shared_ptr<SoundKit::CSound> music = world.sound.GetMusic();
    world.sound.Shutdown();
    EXPECT_FALSE(world.sound.GetMusic());
    // The pointer held by the test outlives the shutdown, and its volume shows that stopping
    // doesn't turn the track down first.
    EXPECT_EQ(music->getVolume(), 0.4f);
}

TEST(SoundMusic, SaveMusicCopiesTheMp3VersionIntoTheDocuments) {
    THallWorld world;
    TempDir documents;
    ::setenv("XDG_CONFIG_HOME", documents.Path().c_str(), 1);  // no user-dirs file of the machine's
    ::setenv("XDG_DOCUMENTS_DIR", documents.Path().c_str(), 1);
    // The copy is taken from the mp3 subfolder, while the code itself is looked up among the
    // tracks of data/music.
    world.pack.Add("data/music/mp3/theme.mp3", "ID3 theme");
    ASSERT_TRUE(world.Start());
    // An existing file of the same name must be overwritten, not kept.
    documents.Write("theme.mp3", "an older copy");

    SaveMusic("theme");
    EXPECT_EQ(ReadFileBytes(documents.File("theme.mp3")), "ID3 theme");
    SaveMusic("other");  // no MP3 version
    SaveMusic("nope");   // no such track
    // Empty content stands for a file that was not written, as neither call had anything to copy.
    EXPECT_EQ(ReadFileBytes(documents.File("other.mp3")), "");
    EXPECT_EQ(ReadFileBytes(documents.File("nope.mp3")), "");

    // A file where the documents folder should be: the write fails.
    documents.Write("not-a-folder", "");
    ::setenv("XDG_DOCUMENTS_DIR", documents.File("not-a-folder").c_str(), 1);
    // The target path now runs through a regular file, so it can't be opened and the failure shows
    // only in the log.
    SaveMusic("theme");
    EXPECT_TRUE(world.log.Contains("SaveMusic: " + documents.File("not-a-folder") + "/theme.mp3 not written"));
}

TEST(SoundMusic, ATrackOfNoLengthEndsAtOnce) {
    THallWorld world;
    world.pack.Add("data/music/silent.ogg", SoundFixture("empty.ogg"));
    ASSERT_TRUE(world.Start());
    MusicEvent("silent");
    // With a length of zero there is no fraction to compute, and the answer is 0.
    EXPECT_EQ(GetMusicPosition(), 0.0f);
    // The music is dropped during an update, once the track is found to have ended.
    EXPECT_TRUE(world.UpdateUntil([&] { return !world.sound.GetMusic(); }));
}
