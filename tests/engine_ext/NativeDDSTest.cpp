/*
 * Feeds DDS files built in memory to the level arithmetic, the image loader and the decoder, and
 * checks block counts, pixel bytes and log lines. The loader turns bytes into an image that still
 * holds the whole file, and DecodeNativeDDS later expands that image into blue, green, red, alpha
 * pixels for the levels one after another. Loading needs little more than a complete header, so
 * bad sizes, formats and cut data show up at the decode step. The fixture runs on the null driver
 * and supplies the file system, the loader and the log that the tests count messages in.
 */
#include "engine_ext/NativeDDS.h"
#include "engine_ext/TextureFactory.h"
#include "support/ImageTestFixture.h"
#include "support/RowName.h"

#include <gtest/gtest.h>

using namespace irr;
using namespace irr::video;
using namespace irr::video::nativedds;
using namespace VE;
using namespace VE::Test;

namespace {

// One header's worth of input and the levels expected from it. The blocks vector also fixes the
// expected number of levels, which can differ from mipMapCount: a count of 0 gives one level, and
// a huge count gives only as many as the size allows.
struct LevelCase {
    const char* name;
    u32 width, height, mipMapCount, blockBytes;
    std::vector<std::pair<u32, u32>> blocks;  // across, rows per level
    u32 firstRowSize;
    uint64_t totalBytes;
};

class DDSLevelsTest : public ::testing::TestWithParam<LevelCase> {};

// The level count is asserted first, because the loop indexes c.blocks by the computed levels and
// levels[0] is read after it. The byte sum is kept in 64 bits, like the expected total.
TEST_P(DDSLevelsTest, LevelsFollowTheHeader) {
    const LevelCase& c = GetParam();
    const std::vector<TDDSLevel> levels = ComputeDDSLevels(c.width, c.height, c.mipMapCount, c.blockBytes);
    ASSERT_EQ(levels.size(), c.blocks.size());
    uint64_t total = 0;
    for (size_t i = 0; i < levels.size(); ++i) {
        EXPECT_EQ(levels[i].blocksAcross, c.blocks[i].first) << "level " << i;
        EXPECT_EQ(levels[i].blockRows, c.blocks[i].second) << "level " << i;
        total += levels[i].Bytes();
    }
    EXPECT_EQ(levels[0].rowSize, c.firstRowSize);
    EXPECT_EQ(total, c.totalBytes);
}

// A side that has reached one block stays there while the other goes on halving: 8 x 4 pixels give
// 2 x 1 blocks, then 4 x 2, 2 x 1 and 1 x 1 give one block each. The sum is 2733 blocks, which at
// 16 bytes is 43728.
const std::vector<std::pair<u32, u32>> k256x128 = {{64, 32}, {32, 16}, {16, 8}, {8, 4}, {4, 2}, {2, 1}, {1, 1}, {1, 1}, {1, 1}};

// Partial blocks count as whole ones: 12 x 12 halves to 6 x 6 and 3 x 3, so 3, 2 and 1 blocks
// across, and 9, 4 and 1 blocks of 8 bytes make 72 + 32 + 8. The huge count on 4 x 2 ends after 2
// x 1 and 1 x 1, three levels of 8 bytes. A zero width keeps its level but with no blocks, so its
// size is 0 and not one block.
INSTANTIATE_TEST_SUITE_P(
    Examples, DDSLevelsTest,
    ::testing::Values(LevelCase{"Dxt5_256x128_NineLevels", 256, 128, 9, 16, k256x128, 1024, 43728},
                      LevelCase{"Dxt1_256x128_RowsOf8ByteBlocks", 256, 128, 9, 8, k256x128, 512, 43728 / 2},
                      LevelCase{"Dxt1_12x12_ThreeLevels", 12, 12, 3, 8, {{3, 3}, {2, 2}, {1, 1}}, 24, 72 + 32 + 8},
                      LevelCase{"CountZeroIsOneLevel", 64, 64, 0, 16, {{16, 16}}, 256, 4096},
                      LevelCase{"CountOneIsOneLevel", 64, 64, 1, 16, {{16, 16}}, 256, 4096},
                      LevelCase{"HugeCountStopsAtOneByOne", 4, 2, 0xFFFFFFFF, 8, {{1, 1}, {1, 1}, {1, 1}}, 8, 24},
                      LevelCase{"ZeroWidthHasNoBlocks", 0, 8, 1, 8, {{0, 2}}, 0, 0}),
    VE::Test::RowName());

class NativeDDSTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so the helpers can use fixture.device
    // without checking it.
    void SetUp() override { ASSERT_TRUE(fixture.Start(EDT_NULL)); }

    // The loader's image for the bytes, or null.
    IImage* Load(const std::string& bytes, const char* name = "a/b.dds") {
        // The false leaves the memory with the string, so the bytes have to live until the file is
        // dropped. Tests pass temporaries that are gone by the next statement, while the image is
        // still in use, so the image must not point into them.
        io::IReadFile* file = fixture.device->getFileSystem()->createMemoryReadFile(
            const_cast<char*>(bytes.data()), s32(bytes.size()), name, false);
        IImage* image = loader.loadImage(file);
        file->drop();
        return image;
    }
    bool IsDDS(const std::string& bytes) {
        io::IReadFile* file = fixture.device->getFileSystem()->createMemoryReadFile(
            const_cast<char*>(bytes.data()), s32(bytes.size()), "x", false);
        const bool answer = loader.isALoadableFileFormat(file);
        file->drop();
        return answer;
    }
    // The decoded pixel (blue, green, red, alpha) at (x, y) of level 0.
    static SColor Pixel(const TDecodedDDS& decoded, u32 x, u32 y) {
        // Level 0 starts at the front of the buffer and its rows have no padding. SColor takes
        // alpha first, hence the reversed byte order.
        const uint8_t* p = decoded.pixels.data() + (y * decoded.levels[0].width + x) * 4;
        return SColor(p[3], p[2], p[1], p[0]);
    }

    ImageTestFixture fixture;
    CImageLoaderNativeDDS loader;
};

}  // namespace

TEST_F(NativeDDSTest, ExtensionInAnyCaseSelectsTheLoader) {
    EXPECT_TRUE(loader.isALoadableFileExtension("data/a.dds"));
    EXPECT_TRUE(loader.isALoadableFileExtension("data/a.DdS"));
    // The match is on the whole extension with its dot: a longer one fails, and so does a bare
    // "dds".
    EXPECT_FALSE(loader.isALoadableFileExtension("data/a.ddsx"));
    EXPECT_FALSE(loader.isALoadableFileExtension("dds"));
}

TEST_F(NativeDDSTest, ContentTestNeedsMagicAndHeaderSize) {
    const std::string dds = MakeDDS("DXT1", 4, 4, 1, SolidDxt1Block(255, 0, 0));
    EXPECT_TRUE(IsDDS(dds));
    std::string wrongSize = dds;
    // Offset 4 is the header's own size field, right after the four magic bytes. The magic stays
    // valid here, so only the size can cause the refusal.
    PutU32(wrongSize, 4, 100);
    EXPECT_FALSE(IsDDS(wrongSize));
    EXPECT_FALSE(IsDDS(dds.substr(0, 100)));
}

TEST_F(NativeDDSTest, ImageKeepsTheFileAndReportsFormatTen) {
    const std::string dds = MakeDDS("DXT5", 8, 4, 1, Repeat(SolidDxt5Block(0, 0, 255, 128), 2));
    IImage* image = Load(dds);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getColorFormat(), ECOLOR_FORMAT(10));
    EXPECT_EQ(image->getDimension(), core::dimension2d<u32>(8, 4));
    EXPECT_EQ(image->getBytesPerPixel(), 2u);
    EXPECT_EQ(image->getImageDataSizeInBytes(), u32(dds.size()));
    // The file is 128 header bytes and two blocks of 16, 160 in all, so the pitch is (160 - 132) /
    // 4 = 7. It is derived from the file's size and is no row length of the picture, so it can't
    // be used to step through rows.
    EXPECT_EQ(image->getPitch(), (u32(dds.size()) - 132) / 4);
    EXPECT_EQ(image->getPixel(1, 1).color, 0u);
    // lock() gives the file's bytes, header included, and not decoded pixels; getPixel accordingly
    // answers 0 above.
    EXPECT_EQ(std::string(static_cast<const char*>(image->lock()), dds.size()), dds);
    image->drop();

    IImage* dxt1 = Load(MakeDDS("DXT1", 4, 4, 1, SolidDxt1Block(255, 0, 0)));
    EXPECT_EQ(dxt1->getBytesPerPixel(), 1u);
    dxt1->drop();
    IImage* none = Load(MakeDDS(nullptr, 4, 4, 1, std::string(64, '\0')));
    EXPECT_EQ(none->getBytesPerPixel(), 4u);
    none->drop();
}

TEST_F(NativeDDSTest, FileShorterThanHeaderIsNotLoadable) {
    // With no data MakeDDS gives just the 128 header bytes, so 127 is one byte short.
    EXPECT_EQ(Load(MakeDDS("DXT1", 4, 4, 1, "").substr(0, 127)), nullptr);
    EXPECT_EQ(fixture.log.Count("DDS file shorter than its header: a/b.dds"), 1u);
}

TEST_F(NativeDDSTest, DecodesEveryLevelToBlueGreenRedAlpha) {
    // 8 x 4 DXT5 with two levels: red at half alpha, then a blue 4 x 2 level.
    const std::string data = Repeat(SolidDxt5Block(255, 0, 0, 128), 2) + SolidDxt5Block(0, 0, 255, 255);
    IImage* image = Load(MakeDDS("DXT5", 8, 4, 2, data));
    // The cast is unchecked and relies on the loader having made the image. The image is dropped
    // before the result is read, so the decoded pixels must not depend on it.
    std::optional<TDecodedDDS> decoded = DecodeNativeDDS(*static_cast<CNativeDDSImage*>(image), "a/b.dds");
    image->drop();
    ASSERT_TRUE(decoded);
    ASSERT_EQ(decoded->levels.size(), 2u);
    ASSERT_EQ(decoded->pixels.size(), size_t(8 * 4 * 4 + 4 * 2 * 4));
    // The last pixel of level 0 lies in the second block, so a block written to the wrong place
    // would show here.
    EXPECT_EQ(Pixel(*decoded, 7, 3), SColor(128, 255, 0, 0));
    // Level 1 follows directly after the 8 * 4 * 4 = 128 bytes of level 0.
    const uint8_t* level1 = decoded->pixels.data() + 8 * 4 * 4;
    EXPECT_EQ(std::vector<uint8_t>(level1, level1 + 4), (std::vector<uint8_t>{255, 0, 0, 255}));
    EXPECT_EQ(fixture.log.Count("[ERROR]"), 0u);
}

TEST_F(NativeDDSTest, Dxt1PicturesThatAreNotMultiplesOfFourKeepTheirSize) {
    // 6 x 6 needs 2 x 2 blocks, which cover 8 x 8 pixels; the surplus columns and rows are cut
    // off. Pixel (5, 5) comes from the fourth block and sits at byte (5 * 6 + 5) * 4 = 140, the
    // last of the 36 pixels.
    IImage* image = Load(MakeDDS("DXT1", 6, 6, 1, Repeat(SolidDxt1Block(0, 255, 0), 4)));
    std::optional<TDecodedDDS> decoded = DecodeNativeDDS(*static_cast<CNativeDDSImage*>(image), "a/b.dds");
    image->drop();
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->pixels.size(), size_t(6 * 6 * 4));
    EXPECT_EQ(Pixel(*decoded, 5, 5), SColor(255, 0, 255, 0));
}

TEST_F(NativeDDSTest, ShortFileFillsWhatItHoldsAndLogsOnce) {
    // Two levels claimed (8 x 8 and 4 x 4: 5 blocks), the first level's 4 blocks present.
    IImage* image = Load(MakeDDS("DXT1", 8, 8, 2, Repeat(SolidDxt1Block(255, 255, 255), 4)));
    std::optional<TDecodedDDS> decoded = DecodeNativeDDS(*static_cast<CNativeDDSImage*>(image), "a/b.dds");
    image->drop();
    ASSERT_TRUE(decoded);
    ASSERT_EQ(decoded->pixels.size(), size_t(8 * 8 * 4 + 4 * 4 * 4));
    EXPECT_EQ(Pixel(*decoded, 7, 7), SColor(255, 255, 255, 255));
    const uint8_t* level1 = decoded->pixels.data() + 8 * 8 * 4;
    // The missing level still has its place in the buffer, filled with zeros, so level offsets
    // don't depend on how much data the file held.
    EXPECT_EQ(std::vector<uint8_t>(level1, level1 + 4), (std::vector<uint8_t>{0, 0, 0, 0}));
    // A second image from the same bytes and name: the message must stay single across images, not
    // just across decodes of one image.
    image = Load(MakeDDS("DXT1", 8, 8, 2, Repeat(SolidDxt1Block(255, 255, 255), 4)));
    EXPECT_TRUE(DecodeNativeDDS(*static_cast<CNativeDDSImage*>(image), "a/b.dds"));  // again: not told again
    image->drop();
    EXPECT_EQ(fixture.log.Count("DDS file shorter than its levels (32 of 40 bytes), filled what it holds: a/b.dds"), 1u);
}

// The bytes are a std::string because DDS data contains zeros; log is the text looked for in the
// log and may be just part of the line.
struct RefusedCase {
    const char* name;
    std::string bytes;
    const char* log;
};

class NativeDDSRefusedTest : public NativeDDSTest, public ::testing::WithParamInterface<RefusedCase> {};

// However often the file is decoded, its one line for the run.
TEST_P(NativeDDSRefusedTest, GivesNoTextureAndOneLogLine) {
    IImage* image = Load(GetParam().bytes);
    // The image must load even for these files, since the refusal under test belongs to the
    // decoder.
    ASSERT_NE(image, nullptr);
    for (int decode = 0; decode < 2; ++decode)
        EXPECT_FALSE(DecodeNativeDDS(*static_cast<CNativeDDSImage*>(image), "a/b.dds").has_value());
    image->drop();
    EXPECT_EQ(fixture.log.Count(GetParam().log), 1u);
}

// HugeSize has no data either, yet reports its size, so the size is judged before the data length.
// OnlyHeader expects 2048 * 2048 blocks of 16 bytes, 67108864. FirstLevelCutShort has 3 of 4
// blocks, 24 of 32 bytes: an incomplete first level is refused, whereas a missing later one is
// tolerated.
INSTANTIATE_TEST_SUITE_P(
    BadFiles, NativeDDSRefusedTest,
    ::testing::Values(RefusedCase{"ZeroWidth", MakeDDS("DXT1", 0, 4, 1, ""), "DDS texture size 0 x 4 not supported"},
                      RefusedCase{"HugeSize", MakeDDS("DXT5", 100000, 4, 1, ""), "DDS texture size 100000 x 4 not supported"},
                      RefusedCase{"UncompressedFormat", MakeDDS(nullptr, 4, 4, 1, std::string(64, '\x7f')),
                                  "DDS pixel format is not DXT1 to DXT5, no texture: a/b.dds"},
                      RefusedCase{"OnlyHeader", MakeDDS("DXT3", 8192, 8192, 14, ""),
                                  "DDS file shorter than its first level (0 of 67108864 bytes), no texture: a/b.dds"},
                      RefusedCase{"FirstLevelCutShort", MakeDDS("DXT1", 8, 8, 1, Repeat(SolidDxt1Block(0, 0, 0), 3)),
                                  "DDS file shorter than its first level (24 of 32 bytes), no texture: a/b.dds"}),
    VE::Test::RowName());
