// Sound events: requests, delays on the scenes' clocks, the tracked table, stop events,
// repeats after a pause, and volumes by sound type.

#include "sound/SoundFunctions.h"
#include "sound/SoundTestSupport.h"
#include "support/RowName.h"

#include <gtest/gtest.h>

using namespace VE;
using namespace VE::Test;

// The tests ask for events the way scripts do, with calls such as SoundEvent and StopSound, or
// start them directly with Play on the manager, then check the tracked table, the volumes and the
// log. Two kinds of time are at work: requests, delays and repeats wait on a scene's clock, which
// moves only through Advance, while the sounds play in real time and are followed by UpdateUntil.
// A stop shows at once as volume 0, but the entry stays in the table until an update handles the
// stop event. Sound files have to be in the pack before Start, which loads their records.
TEST(SoundEvent, StartsAfter100MsOfTheStartScenesTime) {
    THallWorld world;
    ASSERT_TRUE(world.Start());
    SoundEvent("click");
    // Stopping one millisecond short pins the wait exactly: nothing is tracked at 99 ms, and the
    // single millisecond that follows starts the sound.
    THallWorld::Advance(world.hall, 99);
    EXPECT_FALSE(world.IsTracked(world.hallGroup, "click"));
    THallWorld::Advance(world.hall, 1);
    ASSERT_TRUE(world.IsTracked(world.hallGroup, "click"));
    // 0.8 of the effects volume 0.4.
    EXPECT_FLOAT_EQ(world.Tracked(world.hallGroup, "click")->getVolume(), 0.32f);
    EXPECT_TRUE(world.log.Contains("SOUND_EVENT: 'click'"));
    EXPECT_TRUE(world.log.Contains("Sound::Play (T=0, Code=click, Path=data/locations/castle/hall/sound/short.ogg"));
}

TEST(SoundEvent, ADelayWaitsOnTheDelaySceneAfterTheRequest) {
    THallWorld world;
    ASSERT_TRUE(world.Start());
    SoundEvent("late");
    THallWorld::Advance(world.hall, 100);
    // The record's delay is in seconds, so "late" is due at 100 + 2000 = 2100 ms. This step
    // reaches 2099 ms, and the next millisecond starts it.
    THallWorld::Advance(world.hall, 1999);
    EXPECT_FALSE(world.IsTracked(world.hallGroup, "late"));
    THallWorld::Advance(world.hall, 1);
    EXPECT_TRUE(world.IsTracked(world.hallGroup, "late"));
}

TEST(SoundEvent, TheCommonAnimationScenesEventComesFirst) {
    THallWorld world;
    CFakeScene overlay("0b000000-0000-0000-0000-000000000001", ESceneClass::Game);
    world.Place(L::COMMON_ANIM, overlay);
    // Both the overlay and the hall have a "click" record, each under its own scene's uid, so the
    // group that ends up tracked tells which scene was asked first.
    world.pack.Add("data/locations/castle/overlay/sounds.xml",
                   SoundFile("<Sound uid=\"0b000000-0000-0000-0000-000000000001\" code=\"click\" file=\"long\"/>"));
    world.pack.Add("data/locations/castle/overlay/sound/long.ogg", SoundFixture("tone_2s.ogg"));
    ASSERT_TRUE(world.Start());
    SoundEvent("click");
    // The hall's clock is the one moved, although the event belongs to the overlay: the scene that
    // times the start need not be the scene that owns the sound.
    THallWorld::Advance(world.hall, 100);
    EXPECT_TRUE(world.IsTracked(TSoundGroup(ParseGuidWords("0b000000-0000-0000-0000-000000000001")), "click"));
    EXPECT_FALSE(world.IsTracked(world.hallGroup, "click"));
}

TEST(SoundEvent, WithoutAStartSceneNothingHappens) {
    THallWorld world;
    CFakeScene hud(THallWorld::kHallUid, ESceneClass::UI);
    // Emptying the layers removes the hall that the world's constructor placed. The scene put on
    // the UI layer carries the hall's uid, so "click" would be found if a UI scene could start
    // events.
    world.app.scenes = {};
    world.Place(L::UI, hud);
    ASSERT_TRUE(world.Start());
    SoundEvent("click");
    THallWorld::Advance(hud, 1000);
    EXPECT_TRUE(world.sound.GetTrackedSounds().empty());
    // The request ends before any lookup is reported, so the log shows no failure, unlike a
    // request with an unknown code.
    EXPECT_FALSE(world.log.Contains("can't find"));
}

TEST(SoundEvent, AnUnknownCodeIsAnError) {
    THallWorld world;
    ASSERT_TRUE(world.Start());
    SoundEvent("trumpet");
    StopSound("trumpet");
    // Here the code exists but the uid text is no guid. The request fails with the same message as
    // an unknown code and names the code, not the uid.
    SoundEventBySceneUid("click", "not a guid");
    EXPECT_TRUE(world.log.Contains("SOUND_EVENT: Fail - can't find trumpet"));
    EXPECT_TRUE(world.log.Contains("SOUND_EVENT_STOP: Fail - can't find trumpet"));
    EXPECT_TRUE(world.log.Contains("SOUND_EVENT: Fail - can't find click"));
    // A direct Play returns no sound and writes its own message, which names the group as well as
    // the code.
    EXPECT_FALSE(world.sound.Play(world.hallGroup, "trumpet"));
    EXPECT_TRUE(world.log.Contains("Sound::Play sound-def not found id=0a000000-0000-0000-0000-000000000001 code=trumpet"));
}

TEST(SoundEvent, ByTheScenesUidPlaysThatGroup) {
    THallWorld world;
    // With the hall off the layers, the pocket lends only its clock. The hall's records are still
    // loaded by Start, so its group can be played by uid although the hall is not placed.
    world.app.scenes = {};
    CFakeScene pocket("0c000000-0000-0000-0000-000000000001", ESceneClass::Pocket);
    world.Place(L::POCKET, pocket);
    ASSERT_TRUE(world.Start());
    SoundEventBySceneUid("hum", THallWorld::kHallUid);
    THallWorld::Advance(pocket, 100);
    ASSERT_TRUE(world.IsTracked(world.hallGroup, "hum"));
    StopSoundBySceneUid("hum", THallWorld::kHallUid);
    // The entry must still be there right after the stop, silent, because Tracked would return
    // null for a missing one. It goes in the updates below.
    EXPECT_EQ(world.Tracked(world.hallGroup, "hum")->getVolume(), 0.0f);
    EXPECT_TRUE(world.UpdateUntil([&] { return !world.IsTracked(world.hallGroup, "hum"); }));
}

// One case: the event's code, the volume its sound must get under the settings the test makes, and
// whether the sound must enter the tracked table.
struct TVolumeRow {
    const char* name;
    const char* code;
    float volume;
    bool tracked;
};

class SoundVolumeByType : public testing::TestWithParam<TVolumeRow> {};

TEST_P(SoundVolumeByType, ScalesTheEventsVolume) {
    THallWorld world;
    ASSERT_TRUE(world.Start());
    // The settings change after Start and before Play, so the expected volumes hold only if Play
    // reads the configuration at that moment.
    world.config.fx_vol = 0.5f;
    world.config.env_vol = 0.6f;
    world.config.music_vol = 0.4f;
    const std::shared_ptr<SoundKit::CSound> sound = world.sound.Play(world.hallGroup, GetParam().code);
    ASSERT_TRUE(sound);
    EXPECT_FLOAT_EQ(sound->getVolume(), GetParam().volume);
    EXPECT_EQ(world.IsTracked(world.hallGroup, GetParam().code), GetParam().tracked);
}

INSTANTIATE_TEST_SUITE_P(Rows, SoundVolumeByType,
                         testing::Values(TVolumeRow{"EffectTimesEffectsVolume", "click", 0.4f, true},
                                         TVolumeRow{"AmbientTimesEnvironmentVolume", "hum", 0.3f, true},
                                         TVolumeRow{"MusicTypeNotTracked", "chant", 0.4f, false}),
                         RowName());

TEST(SoundEvent, AnotherSoundTypePlaysAtTheKitsVolumeUntracked) {
    THallWorld world;
    ASSERT_TRUE(world.Start());
    // The catalogue entry is changed in place after loading, and the next Play sees it. With this
    // type neither the record's 0.8 nor a configured volume is applied, so the sound stays at 1.
    world.sound.GetCatalogue().Find(world.hallGroup, "click")->soundtype = Generated::SoundType(3);
    const std::shared_ptr<SoundKit::CSound> sound = world.sound.Play(world.hallGroup, "click");
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->getVolume(), 1.0f);
    EXPECT_TRUE(world.sound.GetTrackedSounds().empty());
}

TEST(SoundEvent, AStopTakesEffectNowAndUntracksAtTheUpdate) {
    THallWorld world;
    ASSERT_TRUE(world.Start());
    ASSERT_TRUE(world.sound.Play(world.hallGroup, "hum"));
    // StopSound needs no Advance, because a stop does not go through the 100 ms wait of a request.
    // "hum" is a loop without a pause, so it leaves the table because of this stop and does not
    // come back.
    StopSound("hum");
    ASSERT_TRUE(world.IsTracked(world.hallGroup, "hum"));
    EXPECT_EQ(world.Tracked(world.hallGroup, "hum")->getVolume(), 0.0f);
    EXPECT_TRUE(world.UpdateUntil([&] { return !world.IsTracked(world.hallGroup, "hum"); }));
    EXPECT_TRUE(world.log.Contains("<<<STOP>>> SOUND_EVENT: 'hum'"));
}

TEST(SoundEvent, RepeatsAfterItsPauseWhileItsSceneIsTracked) {
    THallWorld world;
    ASSERT_TRUE(world.Start());
    ASSERT_TRUE(world.sound.Play(world.hallGroup, "wind"));
    // The record's pause of 3 seconds is kept as milliseconds.
    EXPECT_EQ(world.sound.GetTrackedSounds().at(world.hallGroup).at("wind").repeatDelay, 3000);
    // Nothing stops the sound here. Although its record says loop, an event with a pause plays its
    // 100 ms file once and ends, which lets the pause begin.
    ASSERT_TRUE(world.UpdateUntil([&] { return !world.IsTracked(world.hallGroup, "wind"); }));
    THallWorld::Advance(world.hall, 2999);
    EXPECT_FALSE(world.IsTracked(world.hallGroup, "wind"));
    THallWorld::Advance(world.hall, 1);
    ASSERT_TRUE(world.IsTracked(world.hallGroup, "wind"));

    // A close-up opens: the pocket is the tracked scene now, and the wind stays away.
    CFakeScene pocket("0c000000-0000-0000-0000-000000000001", ESceneClass::Pocket);
    // The pocket is placed while the wind still plays, so the question of repeating comes up only
    // when this round ends.
    world.Place(L::POCKET, pocket);
    ASSERT_TRUE(world.UpdateUntil([&] { return !world.IsTracked(world.hallGroup, "wind"); }));
    THallWorld::Advance(world.hall, 5000);
    // Both clocks go well past the 3000 ms pause, so a repeat waiting on either scene would have
    // shown itself.
    THallWorld::Advance(pocket, 5000);
    EXPECT_FALSE(world.IsTracked(world.hallGroup, "wind"));
}

TEST(SoundEvent, AStoppedRepeatingEventComesBackAfterItsPause) {
    THallWorld world;
    ASSERT_TRUE(world.Start());
    ASSERT_TRUE(world.sound.Play(world.hallGroup, "wind"));
    StopSound("wind");
    // The hall's clock stands still during these updates, so the full 3000 ms are still to pass
    // afterwards. A stop silences only the current round; to end the repeats, the scene has to
    // lose its place as the tracked one.
    ASSERT_TRUE(world.UpdateUntil([&] { return !world.IsTracked(world.hallGroup, "wind"); }));
    THallWorld::Advance(world.hall, 3000);
    EXPECT_TRUE(world.IsTracked(world.hallGroup, "wind"));
}

TEST(SoundEvent, PlayingATrackedEventAgainStopsTheFirstInstance) {
    THallWorld world;
    ASSERT_TRUE(world.Start());
    const std::shared_ptr<SoundKit::CSound> first = world.sound.Play(world.hallGroup, "hum");
    // The table holds one sound for each code in a group, so the second Play silences the first
    // sound and takes over its entry.
    const std::shared_ptr<SoundKit::CSound> second = world.sound.Play(world.hallGroup, "hum");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->getVolume(), 0.0f);
    EXPECT_EQ(world.Tracked(world.hallGroup, "hum"), second);
    // The first instance's stop event untracks whatever is under the event: the second one.
    EXPECT_TRUE(world.UpdateUntil([&] { return !world.IsTracked(world.hallGroup, "hum"); }));
    // The second sound was only dropped from the table, not stopped, so it keeps its volume. From
    // then on a stop by code no longer finds it there.
    EXPECT_GT(second->getVolume(), 0.0f);
}

TEST(SoundEvent, StopTrackedSoundsSilencesEveryTrackedSound) {
    THallWorld world;
    ASSERT_TRUE(world.Start());
    ASSERT_TRUE(world.sound.Play(world.hallGroup, "hum"));
    ASSERT_TRUE(world.sound.Play(world.hallGroup, "click"));
    // Like a single stop, this sets the volumes to 0 and leaves both entries in place; the updates
    // below empty the table.
    world.sound.StopTrackedSounds();
    EXPECT_EQ(world.Tracked(world.hallGroup, "hum")->getVolume(), 0.0f);
    EXPECT_EQ(world.Tracked(world.hallGroup, "click")->getVolume(), 0.0f);
    EXPECT_TRUE(world.UpdateUntil([&] { return world.sound.GetTrackedSounds().empty(); }));
}

TEST(SoundEvent, TheAmbientVolumeBecomesTheAmbientSoundsVolumeAndEffectsKeepTheirs) {
    THallWorld world;
    ASSERT_TRUE(world.Start());
    ASSERT_TRUE(world.sound.Play(world.hallGroup, "hum"));    // ambient, volume 0.5
    ASSERT_TRUE(world.sound.Play(world.hallGroup, "click"));  // effect
    // Multiplying by the event's own 0.5 would give 0.15 here. The effect keeps its 0.8 * 0.4 =
    // 0.32.
    world.sound.SetAmbientVolume(0.3f);
    // The value itself: the event's own volume counted only when the sound started.
    EXPECT_FLOAT_EQ(world.Tracked(world.hallGroup, "hum")->getVolume(), 0.3f);
    EXPECT_FLOAT_EQ(world.Tracked(world.hallGroup, "click")->getVolume(), 0.32f);
}

TEST(SoundEvent, AFileThatWillNotPlayIsLoggedAndLeavesNothingBehind) {
    THallWorld world;
    ASSERT_TRUE(world.Start());
    // Two failures with one outcome: "missing" names a file that is not in the pack, and "garbage"
    // one that starts like an Ogg file but holds no stream. Each returns no sound, logs the full
    // path and adds no entry.
    EXPECT_FALSE(world.sound.Play(world.hallGroup, "missing"));
    EXPECT_FALSE(world.sound.Play(world.hallGroup, "garbage"));
    EXPECT_TRUE(world.sound.GetTrackedSounds().empty());
    EXPECT_TRUE(world.log.Contains("PlaySound: Music load failed - data/locations/castle/hall/sound/nowhere.ogg"));
    EXPECT_TRUE(world.log.Contains("PlaySound: Music load failed - data/locations/castle/hall/sound/garbage.ogg"));
}

// Times and levels that are negative or no number: a delay plays at once, a pause repeats
// nothing, a level plays silent; never an overflow.
TEST(SoundEvent, NegativeOrNonsenseSettingsAreHarmless) {
    THallWorld world;
    const std::string uid = THallWorld::kHallUid;
    // These records come in a second file beside the hall's sounds.xml and join the same group.
    // They are added before Start, because that is when the files are read.
    world.pack.Add("data/locations/castle/hall/quest_sounds.xml",
                   SoundFile("<Sound uid=\"" + uid + "\" code=\"early\" file=\"short\" delay=\"-1\"/>\n"
                             "<Sound uid=\"" + uid + "\" code=\"backward\" file=\"short\" loop=\"true\" pause=\"-2\"/>\n"
                             "<Sound uid=\"" + uid + "\" code=\"never\" file=\"short\" delay=\"1e30\"/>\n"
                             "<Sound uid=\"" + uid + "\" code=\"odd\" file=\"short\" volume=\"nan\" pan=\"nan\"/>\n"));
    ASSERT_TRUE(world.Start());
    SoundEvent("early");
    SoundEvent("never");
    // A delay of -1 counts as none, so "early" starts after the usual 100 ms.
    THallWorld::Advance(world.hall, 100);
    EXPECT_TRUE(world.IsTracked(world.hallGroup, "early"));
    EXPECT_FALSE(world.IsTracked(world.hallGroup, "never"));
    THallWorld::Advance(world.hall, 1000u * 3600 * 24 * 365);
    EXPECT_FALSE(world.IsTracked(world.hallGroup, "never"));

    ASSERT_TRUE(world.sound.Play(world.hallGroup, "backward"));
    // A repeat delay of 0 means that no repeat follows.
    EXPECT_EQ(world.sound.GetTrackedSounds().at(world.hallGroup).at("backward").repeatDelay, 0);
    const std::shared_ptr<SoundKit::CSound> odd = world.sound.Play(world.hallGroup, "odd");
    ASSERT_TRUE(odd);
    // A NaN equals nothing, so these two checks also prove that it never reached the sound: the
    // volume became 0 and the pan the centre.
    EXPECT_EQ(odd->getVolume(), 0.0f);
    EXPECT_EQ(odd->getPan(), 0.0f);
    // The table can empty only if "backward" ends too, so its negative pause still keeps it from
    // looping without end.
    EXPECT_TRUE(world.UpdateUntil([&] { return world.sound.GetTrackedSounds().empty(); }));
}
