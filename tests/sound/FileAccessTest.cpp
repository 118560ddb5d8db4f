// The sound kit's files from the resource file system: names, reads and seeks.

#include "sound/FileFactory.h"
#include "sound/SoundTestSupport.h"
#include "support/RowName.h"

#include <gtest/gtest.h>

using namespace VE;
using namespace VE::Test;

namespace {

// Each byte holds its own offset, so the content read shows where the reading began. The values
// stay distinct for up to 256 bytes; the tests use 100.
std::string Bytes(size_t count) {
    std::string bytes(count, '\0');
    for (size_t i = 0; i < count; ++i) bytes[i] = char(i);
    return bytes;
}

}  // namespace

TEST(SoundFileAccess, NamesAreNormalisedBeforeTheLookup) {
    TSoundWorld world;
    world.pack.Add("data/music/theme.ogg", "theme");
    world.pack.Add("data/music/a.ogg", "a");
    CResourcePackFileFactory factory;

    // The backslash is turned into a slash before the lookup, and the reader reports the
    // normalised name, not the one it was given.
    std::unique_ptr<SoundKit::IFileReader> theme = factory.createFileReader("data\\music/theme.ogg");
    ASSERT_TRUE(theme);
    EXPECT_STREQ(theme->getFileName(), "data/music/theme.ogg");
    EXPECT_EQ(theme->getSize(), 5);

    // Here the two "/./" parts have a folder between them, so both are removed.
    std::unique_ptr<SoundKit::IFileReader> a = factory.createFileReader("data/./music/./a.ogg");
    ASSERT_TRUE(a);
    EXPECT_STREQ(a->getFileName(), "data/music/a.ogg");

    // The second "/./" overlaps the first and stays.
    EXPECT_FALSE(factory.createFileReader("data/././music/a.ogg"));
    // One pass turns "data/././music" into "data/./music". An entry stored under exactly that name
    // is therefore found, which proves how far the normalising went.
    world.pack.Add("data/./music/a.ogg", "a");
    EXPECT_TRUE(factory.createFileReader("data/././music/a.ogg"));
    EXPECT_FALSE(factory.createFileReader("data/music/missing.ogg"));
    EXPECT_FALSE(factory.createFileReader(nullptr));
}

// start is reached by an absolute seek; position and relative then describe the seek under test.
// answer is that seek's result and after is where it leaves the file.
struct TSeekRow {
    const char* name;
    int32_t start;
    int32_t position;
    bool relative;
    bool answer;
    int32_t after;
};

class SoundReadFileSeek : public testing::TestWithParam<TSeekRow> {};

TEST_P(SoundReadFileSeek, ClampsToTheContent) {
    TSoundWorld world;
    world.pack.Add("data/a.ogg", Bytes(100));
    Internal::CReadFile file("data/a.ogg");
    // The starting point must lie inside the 100 bytes, or the row stops here.
    ASSERT_TRUE(file.seek(GetParam().start, false));
    EXPECT_EQ(file.seek(GetParam().position, GetParam().relative), GetParam().answer);
    EXPECT_EQ(file.getPos(), GetParam().after);
}

// Offsets run from 0 to 99. From 95, a relative 10 aims at 105, so the seek answers false and
// stops on 99; a relative -20 lands on 75 and answers true. Position 100 counts as outside for a
// seek.
INSTANTIATE_TEST_SUITE_P(Rows, SoundReadFileSeek,
                         testing::Values(TSeekRow{"ToTheEndStopsOnTheLastByte", 0, 100, false, false, 99},
                                         TSeekRow{"BeforeTheStart", 0, -5, false, false, 0},
                                         TSeekRow{"RelativePastTheEnd", 95, 10, true, false, 99},
                                         TSeekRow{"RelativeBack", 95, -20, true, true, 75},
                                         TSeekRow{"Inside", 0, 50, false, true, 50}),
                         RowName());

TEST(SoundReadFile, ReadsWhatIsLeftThenNothing) {
    TSoundWorld world;
    world.pack.Add("data/a.ogg", Bytes(100));
    Internal::CReadFile file("data/a.ogg");
    ASSERT_TRUE(file.seek(90, false));
    char buffer[64] = {};
    // Only 100 - 90 = 10 bytes remain, so the count returned is smaller than the 64 asked for.
    EXPECT_EQ(file.read(buffer, 64), 10);
    EXPECT_EQ(buffer[0], char(90));
    EXPECT_EQ(buffer[9], char(99));
    // Reading can leave the position one past the last byte, where a seek would stop on 99.
    EXPECT_EQ(file.getPos(), 100);
    EXPECT_EQ(file.read(buffer, 64), 0);
    // A negative length reads nothing and is answered like the end of the file.
    EXPECT_EQ(file.read(buffer, -1), 0);
}

// Empty content has no last byte: a seek stays at the first position and reads find nothing.
TEST(SoundReadFile, AnEmptyResourceNeverReadsOutsideItself) {
    TSoundWorld world;
    world.pack.Add("data/empty.ogg", "");
    Internal::CReadFile file("data/empty.ogg");
    EXPECT_FALSE(file.seek(5, false));
    EXPECT_EQ(file.getPos(), 0);
    // Even the first position is refused, since there is no byte 0 to stand on.
    EXPECT_FALSE(file.seek(0, false));
    EXPECT_EQ(file.getPos(), 0);
    char buffer[8] = {};
    EXPECT_EQ(file.read(buffer, 8), 0);
    EXPECT_EQ(file.getPos(), 0);
}
