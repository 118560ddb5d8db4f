/*
 * Checks which file the picture loader picks for a path, how it joins a colour JPEG with its alpha
 * picture, and what it does with damaged data. Files are made in memory by encoding plain pictures
 * or building DDS bytes, put into the fixture's pack, and read back through _LoadImage. A path
 * without a known extension is tried as .dds, then .png, then .j with an optional .aj for alpha.
 * Results are judged by size, colour format, pixels and log lines. An image that comes back is the
 * caller's to drop.
 */
#include "resources/ImageLoader.h"
#include "support/ImageTestFixture.h"
#include "support/RowName.h"

#include <gtest/gtest.h>

using namespace irr;
using namespace irr::video;
using namespace VE;
using namespace VE::Test;

namespace {

class ImageLoaderTest : public ::testing::Test {
protected:
    // GoogleTest skips the test body after a fatal failure in SetUp, so the tests can use the
    // driver without checking it.
    void SetUp() override { ASSERT_TRUE(fixture.Start(EDT_NULL)); }

    // Each kind has its own size, so a result tells which file was read.
    void AddPng(const std::string& path) { AddSolid(path, "a.png", 8, SColor(255, 0, 255, 0)); }
    void AddJpeg(const std::string& path, u32 side = 16, SColor colour = SColor(255, 200, 40, 40)) {
        AddSolid(path, "a.jpg", side, colour);
    }
    // 4 x 4 is exactly one DXT1 block, so a single block is the whole picture.
    void AddDds(const std::string& path) { fixture.pack.Add(path, MakeDDS("DXT1", 4, 4, 1, SolidDxt1Block(255, 0, 0))); }
    // `writer` is a file name whose extension picks the encoder, separately from `path`; that is
    // how JPEG data gets stored under ".j". The local image is dropped once its encoded bytes are
    // in the pack.
    void AddSolid(const std::string& path, const char* writer, u32 side, SColor colour) {
        IImage* image = SolidImage(fixture.driver, ECF_R8G8B8, side, side, colour);
        fixture.AddImage(path, image, writer);
        image->drop();
    }

    ImageTestFixture fixture;
};

// `files` is what the pack holds and `path` is what is asked for. A side of 0 expects both no
// image and a negative answer from PictureFileExists.
struct PreferenceCase {
    const char* name;
    std::vector<std::string> files;
    const char* path;
    u32 expectedSide;  // 4 DDS, 8 PNG, 16 JPEG, 0 none
    const char* log;
};

class ImageLoaderPreferenceTest : public ImageLoaderTest, public ::testing::WithParamInterface<PreferenceCase> {};

TEST_P(ImageLoaderPreferenceTest, ChoosesTheFileByExtensionAndExistence) {
    for (const std::string& file : GetParam().files) {
        // The length test comes first because size() - 4 would wrap around for a shorter name and
        // make compare throw. The match is case-sensitive, so "a/b.DDS" ends in the last branch
        // and holds JPEG data.
        if (file.size() > 4 && file.compare(file.size() - 4, 4, ".dds") == 0) AddDds(file);
        else if (file.size() > 4 && file.compare(file.size() - 4, 4, ".png") == 0) AddPng(file);
        else AddJpeg(file);
    }
    // The question whether a file is there, asked first, finds what the loader then reads,
    // and says nothing.
    EXPECT_EQ(PictureFileExists(GetParam().path), GetParam().expectedSide != 0);
    IImage* image = _LoadImage(GetParam().path);
    if (GetParam().expectedSide == 0) {
        EXPECT_EQ(image, nullptr);
    } else {
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->getDimension().Width, GetParam().expectedSide);
        image->drop();
    }
    // A row without a log text expects no error at all. Otherwise the count covers the whole test,
    // so a line from PictureFileExists would make it 2 and fail.
    if (*GetParam().log) EXPECT_EQ(fixture.log.Count(GetParam().log), 1u) << fixture.log.Text();
    else EXPECT_EQ(fixture.log.Count("[ERROR]"), 0u) << fixture.log.Text();
}

INSTANTIATE_TEST_SUITE_P(
    Files, ImageLoaderPreferenceTest,
    ::testing::Values(
        PreferenceCase{"DdsBeforePng", {"a/b.dds", "a/b.png", "a/b.j"}, "a/b", 4, ""},
        PreferenceCase{"PngBeforeJpegPair", {"a/b.png", "a/b.j"}, "a/b", 8, ""},
        PreferenceCase{"JpegPairLast", {"a/b.j"}, "a/b", 16, ""},
        PreferenceCase{"ExplicitPngIgnoresDds", {"a/b.dds", "a/b.png"}, "a/b.png", 8, ""},
        PreferenceCase{"ExplicitDds", {"a/b.dds", "a/b.png"}, "a/b.dds", 4, ""},
        PreferenceCase{"MissingPngTriesNothingElse", {"a/b.dds"}, "a/b.png", 0, "_LoadImage: Can't open: a/b.png"},
        PreferenceCase{"NothingFound", {"a/c.png"}, "a/b", 0, "_LoadImage: PNG and JPG versions not found: a/b"},
        PreferenceCase{"UpperCaseExtensionIsAName", {"a/b.DDS"}, "a/b.DDS", 0,
                       "_LoadImage: PNG and JPG versions not found: a/b.DDS"}),
    VE::Test::RowName());

TEST_F(ImageLoaderTest, DdsFileStaysCompressedInItsImage) {
    AddDds("a/b.dds");
    IImage* image = _LoadImage("a/b");
    ASSERT_NE(image, nullptr);
    // A decoded picture would report a plain format such as ECF_R8G8B8 here.
    EXPECT_EQ(image->getColorFormat(), ECOLOR_FORMAT(10));
    image->drop();
}

TEST_F(ImageLoaderTest, ColourJpegAloneHasNoAlpha) {
    AddJpeg("a/b.j");
    IImage* image = _LoadImage("a/b");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getColorFormat(), ECF_R8G8B8);
    image->drop();
}

// The .aj file is grey, with red, green and blue all 90, and that value becomes the alpha of the
// result.
TEST_F(ImageLoaderTest, AlphaComesFromTheGreyPicture) {
    AddJpeg("a/b.j", 16, SColor(255, 200, 40, 40));
    AddJpeg("a/b.aj", 16, SColor(255, 90, 90, 90));
    IImage* image = _LoadImage("a/b");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getColorFormat(), ECF_A8R8G8B8);
    const SColor pixel = image->getPixel(5, 7);
    // JPEG is lossy, hence the tolerance of 3. The pictures have one colour throughout, so which
    // pixel is read does not matter.
    EXPECT_NEAR(pixel.getAlpha(), 90, 3);
    EXPECT_NEAR(pixel.getRed(), 200, 3);
    EXPECT_NEAR(pixel.getGreen(), 40, 3);
    EXPECT_NEAR(pixel.getBlue(), 40, 3);
    image->drop();
}

// Works on raw bytes instead of JPEG files, so the results are exact. The alpha bytes beside the
// middle one differ from it, which would expose a read of the wrong channel.
TEST_F(ImageLoaderTest, CombinedPixelTakesColourBytesAndSecondAlphaByte) {
    IImage* colour = fixture.driver->createImage(ECF_R8G8B8, core::dimension2d<u32>(2, 1));
    IImage* alpha = fixture.driver->createImage(ECF_R8G8B8, core::dimension2d<u32>(2, 1));
    const u8 colourBytes[6] = {10, 20, 30, 1, 2, 3};
    const u8 alphaBytes[6] = {0, 200, 0, 9, 99, 9};
    std::memcpy(colour->lock(), colourBytes, 6);
    std::memcpy(alpha->lock(), alphaBytes, 6);
    IImage* combined = Internal::CombineColourAndAlpha(fixture.driver, colour, alpha);
    ASSERT_NE(combined, nullptr);
    const u8* out = static_cast<const u8*>(combined->lock());
    // A8R8G8B8 lies in memory as blue, green, red, alpha on a little-endian machine. The first
    // pixel turns 10, 20, 30 with alpha 200 into 30, 20, 10, 200; the second turns 1, 2, 3 with 99
    // into 3, 2, 1, 99.
    EXPECT_EQ(std::vector<u8>(out, out + 8), (std::vector<u8>{30, 20, 10, 200, 3, 2, 1, 99}));
    combined->drop();
    colour->drop();
    alpha->drop();
}

TEST_F(ImageLoaderTest, ColourFileIsRecognisedByContent) {
    // No loader claims ".j": Irrlicht 1.8 recognises the JPEG by its start marker, with or
    // without the "JFIF" block; other data is not decoded.
    AddJpeg("a/b.j");
    TResourceBuffer buffer;
    uint32_t size = 0;
    fixture.pack.GetResource("a/b.j", buffer, size);
    std::string bytes(reinterpret_cast<const char*>(buffer.get()), size);
    // The start marker, the APP0 marker and its length take two bytes each, which puts the JFIF
    // name at offset 6. This makes sure that the bytes overwritten next are the right ones.
    ASSERT_EQ(bytes.substr(6, 4), "JFIF");
    fixture.pack.Add("a/b.j", bytes.replace(6, 4, "ABCD"));
    IImage* image = _LoadImage("a/b");
    ASSERT_NE(image, nullptr);
    image->drop();

    fixture.pack.Add("a/c.j", "GIF89a, not a JPEG");
    EXPECT_EQ(_LoadImage("a/c"), nullptr);
    // The file was found, so the message differs from the one for absent files.
    EXPECT_EQ(fixture.log.Count("Font texture page found but not loaded: a/c.j"), 1u);
}

// `add` is a function because the table is built before a test has a driver to make pictures with.
struct BadAlphaCase {
    const char* name;
    void (*add)(ImageTestFixture&);
};

class ImageLoaderBadAlphaTest : public ImageLoaderTest, public ::testing::WithParamInterface<BadAlphaCase> {};

// An unsuitable alpha picture must not cost the colour picture: it comes back at its own size and
// without alpha, and one log line names the .aj file.
TEST_P(ImageLoaderBadAlphaTest, ColourPictureIsUsedAlone) {
    AddJpeg("a/b.j", 16);
    GetParam().add(fixture);
    IImage* image = _LoadImage("a/b");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getColorFormat(), ECF_R8G8B8);
    EXPECT_EQ(image->getDimension().Width, 16u);
    image->drop();
    EXPECT_EQ(fixture.log.Count("_LoadImage: alpha picture does not fit its colour picture, colour used alone: a/b.aj"), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, ImageLoaderBadAlphaTest,
    ::testing::Values(BadAlphaCase{"SmallerAlpha",
                                   [](ImageTestFixture& f) {
                                       // 8 x 8 against the 16 x 16 colour picture; the next row
                                       // errs the other way with 32 x 32.
                                       IImage* image = SolidImage(f.driver, ECF_R8G8B8, 8, 8, SColor(255, 90, 90, 90));
                                       f.AddImage("a/b.aj", image, "a.jpg");
                                       image->drop();
                                   }},
                      BadAlphaCase{"LargerAlpha",
                                   [](ImageTestFixture& f) {
                                       IImage* image = SolidImage(f.driver, ECF_R8G8B8, 32, 32, SColor(255, 90, 90, 90));
                                       f.AddImage("a/b.aj", image, "a.jpg");
                                       image->drop();
                                   }},
                      BadAlphaCase{"OneBytePerPixelAlpha",  // a DDS file's image reports one byte per pixel
                                   [](ImageTestFixture& f) {
                                       // 16 x 16 pixels are 4 x 4 = 16 DXT1 blocks, so the size
                                       // fits the colour picture and only the pixel layout is
                                       // wrong.
                                       f.pack.Add("a/b.aj", MakeDDS("DXT1", 16, 16, 1, Repeat(SolidDxt1Block(0, 0, 0), 16)));
                                   }}),
    VE::Test::RowName());

// `bytes` builds the damaged file inside the running test, since the encoders need the device.
// `log` may be just part of the expected line.
struct BrokenFileCase {
    const char* name;
    const char* path;
    std::string (*bytes)(ImageTestFixture&);
    const char* log;
};

// Gives a complete PNG, which the rows then shorten or alter.
std::string EncodedPng(ImageTestFixture& f) {
    IImage* image = SolidImage(f.driver, ECF_A8R8G8B8, 64, 64, SColor(255, 1, 2, 3));
    std::string bytes = EncodeImage(f.device, image, "a.png");
    image->drop();
    return bytes;
}

std::string EncodedJpeg(ImageTestFixture& f) {
    IImage* image = SolidImage(f.driver, ECF_R8G8B8, 64, 64, SColor(255, 1, 2, 3));
    std::string bytes = EncodeImage(f.device, image, "a.jpg");
    image->drop();
    return bytes;
}

class ImageLoaderBrokenFileTest : public ImageLoaderTest, public ::testing::WithParamInterface<BrokenFileCase> {};

// Its lines are said at the first load only, however often the picture is asked for.
TEST_P(ImageLoaderBrokenFileTest, GivesNoImageAndItsLogLinesOnce) {
    fixture.pack.Add(GetParam().path, GetParam().bytes(fixture));
    EXPECT_EQ(_LoadImage("a/b"), nullptr);
    EXPECT_EQ(fixture.log.Count(GetParam().log), 1u) << fixture.log.Text();
    // The total is compared, not just the row's own line, so a second load that reports a
    // different error fails too.
    const size_t errors = fixture.log.ErrorCount();
    EXPECT_EQ(_LoadImage("a/b"), nullptr);
    EXPECT_EQ(fixture.log.ErrorCount(), errors) << fixture.log.Text();
}

// The cut PNG keeps its signature and header chunk, 8 + 25 = 33 bytes, and ends within what
// follows. The lying one has width and height overwritten, four big-endian bytes each from offset
// 16: 0x1f00 is the 7936 in the message. The string there needs its explicit length of 8 because
// it contains zero bytes. A DDS header with its magic takes 128 bytes, so 100 end inside it.
INSTANTIATE_TEST_SUITE_P(
    Files, ImageLoaderBrokenFileTest,
    ::testing::Values(
        BrokenFileCase{"PngCutShort", "a/b.png", [](ImageTestFixture& f) { return EncodedPng(f).substr(0, 60); },
                       "_LoadImage: PNG data cut short: a/b.png"},
        BrokenFileCase{"PngLyingSize", "a/b.png",
                       [](ImageTestFixture& f) { return EncodedPng(f).replace(16, 8, std::string("\0\0\x1f\0\0\0\x1f\0", 8)); },
                       "_LoadImage: size 7936 x 7936 larger than its"},
        BrokenFileCase{"PngNotAPicture", "a/b.png", [](ImageTestFixture&) { return std::string("not a picture"); },
                       "Font texture page found but not loaded: a/b.png"},
        BrokenFileCase{"EmptyPng", "a/b.png", [](ImageTestFixture&) { return std::string(); },
                       "Font texture page found but not loaded: a/b.png"},
        BrokenFileCase{"JpegCutShort", "a/b.j", [](ImageTestFixture& f) { return EncodedJpeg(f).substr(0, 300); },
                       "_LoadImage: JPEG data cut short: a/b.j"},
        BrokenFileCase{"DdsShorterThanHeader", "a/b.dds",
                       [](ImageTestFixture&) { return MakeDDS("DXT1", 4, 4, 1, "").substr(0, 100); },
                       "DDS file shorter than its header: a/b.dds"}),
    VE::Test::RowName());

}  // namespace
