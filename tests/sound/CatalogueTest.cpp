// The catalogue of sound events and music tracks, and the random ranges of their settings.

#include "sound/SoundTestSupport.h"
#include "support/RowName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace VE;
using namespace VE::Test;

namespace {

const char kHall[] = "0a000000-0000-0000-0000-000000000001";
const char kGarden[] = "0a000000-0000-0000-0000-000000000002";

TSoundGroup Group(const char* text) { return TSoundGroup(ParseGuidWords(text)); }

// The extra attributes come already quoted, and nothing is escaped here, so every argument must be
// valid XML text as it stands.
std::string Record(const char* uid, const char* code, const std::string& more = "") {
    return std::string("<Sound uid=\"") + uid + "\" code=\"" + code + "\" " + more + "/>\n";
}

}  // namespace

TEST(SoundCatalogue, ReadsEverySceneFolderWithQuestSoundsWinning) {
    TSoundWorld world;
    world.pack.Add("data/locations/castle/hall/sounds.xml",
                   SoundFile(Record(kHall, "door", "file=\"door_creak\" volume=\"0.7\"") +
                             Record(kHall, "steps", "file=\"steps\"") +
                             Record(kGarden, "birds", "file=\"birds\" soundtype=\"ambient\"")));
    // Repeats the uid and code of the door record above with another file and no volume, to show
    // which record wins.
    world.pack.Add("data/locations/castle/hall/quest_sounds.xml",
                   SoundFile(Record(kHall, "door", "file=\"door_slam\"")));
    world.pack.Add("data/locations/castle/garden/scene.xml", "<Scene/>");
    world.sound.LoadSoundData();

    CSoundEventStorage& catalogue = world.sound.GetCatalogue();
    const std::shared_ptr<CSoundEventInfo> door = catalogue.Find(Group(kHall), "door");
    ASSERT_TRUE(door);
    EXPECT_EQ(door->path.GetString(), "data/locations/castle/hall/sound/door_slam.ogg");
    // The quest record replaces the earlier one whole: the 0.7 volume is not carried over into it.
    EXPECT_TRUE(door->volumeRange.IsEmpty());
    // Replacement goes record by record, so a sound that the quest file doesn't mention survives.
    ASSERT_TRUE(catalogue.Find(Group(kHall), "steps"));
    // A record belongs to the group its uid names, whichever folder holds it.
    EXPECT_FALSE(catalogue.Find(Group(kHall), "birds"));
    ASSERT_TRUE(catalogue.Find(Group(kGarden), "birds"));
    // The path follows the folder whose file holds the record, here the hall, even though the
    // record's group is the garden. The sound subfolder and the .ogg ending are added to the bare
    // name.
    EXPECT_EQ(catalogue.Find(Group(kGarden), "birds")->path.GetString(), "data/locations/castle/hall/sound/birds.ogg");
    // Codes are matched with their case.
    EXPECT_FALSE(catalogue.Find(Group(kHall), "Steps"));
}

TEST(SoundCatalogue, RefusesAFileOutsideTheSoundFolderAndKeepsTheRest) {
    TSoundWorld world;
    // The two records separate refusal from complaint: the first is dropped for its path, while
    // the second is only logged for its negative pause and can still be found.
    world.pack.Add("data/locations/castle/hall/sounds.xml",
                   SoundFile(Record(kHall, "escape", "file=\"../../../../../etc/passwd\"") +
                             Record(kHall, "steps", "file=\"steps\" pause=\"-2\"")));
    world.sound.LoadSoundData();
    EXPECT_FALSE(world.sound.GetCatalogue().Find(Group(kHall), "escape"));
    EXPECT_TRUE(world.sound.GetCatalogue().Find(Group(kHall), "steps"));
    EXPECT_TRUE(world.log.Contains("Sound file outside the scene's sound folder refused - ../../../../../etc/passwd"));
    EXPECT_TRUE(world.log.Contains("Sound event steps in data/locations/castle/hall/sounds.xml: a negative delay or pause"));
}

TEST(SoundCatalogue, KeepsTheRecordsBeforeABreakInTheFile) {
    TSoundWorld world;
    // The text ends in the middle of the second record's code attribute, after the door record is
    // complete.
    world.pack.Add("data/locations/castle/hall/sounds.xml",
                   "<Scene>" + Record(kHall, "door", "file=\"door\"") + "<Sound uid=\"" + kHall + "\" code=");
    // Calls the loader for a single file directly; it takes the folder and the file name without
    // .xml.
    world.sound.GetCatalogue().LoadSceneSoundFile("data/locations/castle/hall", "sounds");
    EXPECT_TRUE(world.sound.GetCatalogue().Find(Group(kHall), "door"));
    EXPECT_TRUE(world.log.Contains("XML Error for data/locations/castle/hall/sounds.xml"));
    // A missing file is normal and silent.
    EXPECT_FALSE(world.sound.GetCatalogue().LoadSceneSoundFile("data/locations/castle/hall", "quest_sounds"));
}

TEST(SoundCatalogue, MusicTracksAreTheFilesOfTheMusicFolder) {
    TSoundWorld world;
    // Both files yield the code theme. The log lines checked below show that each was read, and
    // the path shows that the .ogg is the one kept.
    world.pack.Add("data/music/theme.mp3", "mp3");
    world.pack.Add("data/music/theme.ogg", "ogg");
    // The whole doubled ending is removed, so the code is intro and not intro.ogg.
    world.pack.Add("data/music/intro.ogg.ogg", "ogg");
    // A file in a subfolder makes the folder appear inside data/music; the folder's name must not
    // become a track.
    world.pack.Add("data/music/mp3/theme.mp3", "mp3");
    EXPECT_TRUE(world.sound.GetCatalogue().LoadMusicCatalog());

    const std::shared_ptr<CSoundEventInfo> theme = world.sound.GetCatalogue().Find(kMusicGroup, "theme");
    ASSERT_TRUE(theme);
    EXPECT_EQ(theme->path.GetString(), "data/music/theme.ogg");
    EXPECT_TRUE(theme->loop);
    EXPECT_EQ(theme->soundtype, Generated::SoundType::Music);
    EXPECT_EQ(theme->musicfade_k, 1.0f);
    EXPECT_TRUE(world.sound.GetCatalogue().Find(kMusicGroup, "intro"));
    EXPECT_FALSE(world.sound.GetCatalogue().Find(kMusicGroup, "mp3"));
    EXPECT_TRUE(world.log.Contains("MusicFile=theme.mp3 MusicID=theme"));
    EXPECT_TRUE(world.log.Contains("MusicFile=theme.ogg MusicID=theme"));
    EXPECT_EQ(kMusicGroup, TSoundGroup(ParseGuidWords("11111111-1111-1111-1111-111111111111")));
}

TEST(SoundCatalogue, NoMusicFolderGivesNoTracks) {
    TSoundWorld world;
    EXPECT_FALSE(world.sound.GetCatalogue().LoadMusicCatalog());
    // The failed load leaves no music group behind either.
    EXPECT_FALSE(world.sound.GetCatalogue().GetGroup(kMusicGroup, false, false));
}

// A row describes either a set of exact values or a range. An empty fixed set selects the range,
// and only then are low and high read, which is why the other rows leave them at 0.
struct TRangeRow {
    const char* name;
    const char* text;
    std::set<float> fixed;  // the values every draw gives one of; empty for a range
    float low, high;        // the range of draws otherwise
};

class SoundRandomRange : public testing::TestWithParam<TRangeRow> {};

TEST_P(SoundRandomRange, DrawsAsItsTextSays) {
    InitRandomGenerator();
    CRandomRange range;
    range.Parse(GetParam().text);
    std::set<float> seen;
    // Many draws are needed because the test also wants every listed value to turn up. If two
    // values are equally likely, missing one of them in 400 draws is practically impossible.
    for (int i = 0; i < 400; ++i) {
        const float value = range.Next();
        if (GetParam().fixed.empty()) {
            EXPECT_GE(value, GetParam().low);
            EXPECT_LE(value, GetParam().high);
            // Range rows are checked by their bounds alone and collect nothing in seen.
            continue;
        }
        // Exact float comparison works here because the parsed text must give the same float as
        // the literal in the row.
        EXPECT_EQ(GetParam().fixed.count(value), 1u) << value;
        seen.insert(value);
    }
    if (!GetParam().fixed.empty()) {
        // Catches a range that sticks to one value: drawing 0.2 every time from "0.2,0.8" would
        // pass the membership check above but fail here.
        EXPECT_EQ(seen, GetParam().fixed);
    }
}

// A comma or semicolon separates items, and a slash joins the two bounds of a range. In ",2" the
// empty first item counts as 0, so the draws are 0 and 2. "0.2;0.4/0.6" mixes a value with a range
// and is checked against its outer bounds, 0.2 and 0.6.
INSTANTIATE_TEST_SUITE_P(
    Rows, SoundRandomRange,
    testing::Values(TRangeRow{"OneValue", "0.7", {0.7f}, 0, 0}, TRangeRow{"Range", "0.5/1.0", {}, 0.5f, 1.0f},
                    TRangeRow{"TwoValues", "0.2,0.8", {0.2f, 0.8f}, 0, 0},
                    TRangeRow{"EmptyItemReadsZero", ",2", {0.0f, 2.0f}, 0, 0},
                    TRangeRow{"ThirdBoundIgnored", "1/2/3", {}, 1.0f, 2.0f},
                    TRangeRow{"ValueAndRange", "0.2;0.4/0.6", {}, 0.2f, 0.6f},
                    TRangeRow{"NoNumber", "soft", {0.0f}, 0, 0}),
    RowName());

// The range has never parsed a text, so this is the state of a setting that was left out, as with
// the door's volume above.
TEST(SoundRandomRange, AnEmptyRangeDrawsZero) {
    CRandomRange range;
    EXPECT_TRUE(range.IsEmpty());
    EXPECT_EQ(range.Next(), 0.0f);
}
