// The video animator without a rendering device: what it reads from a file, what it refuses,
// and its colour conversion.

#include "VideoTestSupport.h"
#include "scenery/WidgetTestSupport.h"
#include "scenery/animator/VideoPlayerAnimator.h"
#include "scenery/animator/YuvConversion.h"

#include <array>

using namespace VE;
using namespace VE::Test;

namespace {

// Puts a file's bytes in the pack under one fixed path and plays them on a root widget. The tests
// then look at the animator's state, the log and the widget's animator count, never at pixels.
class VideoPlayerAnimatorTest : public WidgetTest {
protected:
    void SetUp() override { widget = Root(1, "screen"); }
    std::shared_ptr<CVideoPlayerAnimator> Play(const std::string& bytes) {
        // The bytes must be in the pack before the animator is added, since the tests read the
        // stream's state straight after.
        pack.Add("data/video/clip.ogv", bytes);
        auto video = std::make_shared<CVideoPlayerAnimator>(TPathTemplate("data/video/clip.ogv"), 1);
        widget->AddRenderAnimator(video);
        return video;
    }
    std::shared_ptr<CWidget> widget;
};

struct TRate {
    // Serves both as the fixture's file name and as the test's name suffix, so it may hold only
    // letters, digits and underscores.
    const char* name;
    uint64_t period;
};

class FramePeriodTest : public VideoPlayerAnimatorTest, public ::testing::WithParamInterface<TRate> {};

TEST_P(FramePeriodTest, IsTheRatesInverseInWholeMilliseconds) {
    const auto video = Play(VideoFixture(GetParam().name));
    EXPECT_TRUE(video->HasStream());
    EXPECT_EQ(video->GetFramePeriod(), GetParam().period);
    EXPECT_EQ(widget->GetRenderAnimatorCount(), 1u);
}

// 1000 / 25 is 40. At 30000/1001 frames a second the period is 1000 * 1001 / 30000 = 33.37, cut to
// 33.
INSTANTIATE_TEST_SUITE_P(Videos, FramePeriodTest,
                         ::testing::Values(TRate{"halves_25", 40}, TRate{"halves_ntsc", 33},
                                           TRate{"halves_sound", 40}),  // the Vorbis track is dropped
                         [](const auto& info) { return std::string(info.param.name); });

struct TInert {
    const char* name;
    // A function and not the bytes themselves, so fixture files are read when the test runs and
    // not while the suites are being registered at program start.
    std::function<std::string()> bytes;
};

class InertVideoTest : public VideoPlayerAnimatorTest, public ::testing::WithParamInterface<TInert> {};

// A file without a playable Theora stream is no error to the caller: it is logged, there is no
// sprite, and Update keeps answering true, so the widget keeps the animator.
TEST_P(InertVideoTest, DrawsNothingAndStays) {
    const auto video = Play(GetParam().bytes());
    EXPECT_FALSE(video->HasStream());
    EXPECT_EQ(video->GetFrameSprite(), nullptr);
    EXPECT_TRUE(video->Update(1000));
    EXPECT_EQ(widget->GetRenderAnimatorCount(), 1u);
    EXPECT_TRUE(Logged({true, "VideoPlayer: no Theora video to play in data/video/clip.ogv"}));
}

// The last two rows change only the frame rate. ChangePage sets the page checksum again, so the
// page still reads as valid Ogg and the rate is what gets refused: a zero on either side leaves no
// usable frame period.
INSTANTIATE_TEST_SUITE_P(
    Files, InertVideoTest,
    ::testing::Values(TInert{"Empty", [] { return std::string(); }},
                      TInert{"VorbisOnly",
                             [] { return ReadFileBytes(std::string(VE_SOUND_FIXTURES_DIR) + "/tone_100ms.ogg"); }},
                      TInert{"NotOgg", [] { return std::string(3000, 'x'); }},
                      TInert{"ZeroNumerator", [] { return WithFrameRate(VideoFixture("halves_25"), 0, 1); }},
                      TInert{"ZeroDenominator", [] { return WithFrameRate(VideoFixture("halves_25"), 25, 0); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A file that is not in the pack does not throw either; the animator stays without a stream.
TEST_F(VideoPlayerAnimatorTest, MissingFileIsInert) {
    auto video = std::make_shared<CVideoPlayerAnimator>(TPathTemplate("data/video/none.ogv"), 1);
    widget->AddRenderAnimator(video);
    EXPECT_FALSE(video->HasStream());
    EXPECT_TRUE(video->Update(40));
}

struct TBroken {
    const char* name;
    std::function<std::string()> bytes;
    // The whole text of the exception, compared exactly.
    const char* error;
};

class BrokenHeaderTest : public VideoPlayerAnimatorTest, public ::testing::WithParamInterface<TBroken> {};

// Unlike a file with no video, a Theora stream with broken headers throws. The exception has to
// pass through PlayVideo to its caller, and the widget must be left without an animator.
TEST_P(BrokenHeaderTest, ReachesWhoeverPlaysIt) {
    pack.Add("data/video/clip.ogv", GetParam().bytes());
    try {
        widget->PlayVideo("clip");
        FAIL() << "no header error";
    } catch (const XVideoHeaderError& error) {
        EXPECT_STREQ(error.what(), GetParam().error);
    }
    EXPECT_EQ(widget->GetRenderAnimatorCount(), 0u);
}

// 200 bytes keep the first header page and cut off what follows, so the search for the other
// headers runs out of file. The damaged row changes a byte of the second page's signature; with
// the checksum made right again Ogg accepts the page and the Theora parser is the one that rejects
// it.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenHeaderTest,
    ::testing::Values(TBroken{"CutInTheSecondHeader", [] { return VideoFixture("halves_25").substr(0, 200); },
                              "End of file while searching for codec headers"},
                      TBroken{"CommentHeaderDamaged",
                              [] {
                                  return ChangePage(VideoFixture("halves_25"), 1,
                                                    [](unsigned char* body) { body[1] = 'x'; });
                              },
                              "Parsing Theora stream headers - corrupt stream? #2"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VideoPlayerAnimatorTest, PlayVideoPlaysTheNamedFileOfTheVideoFolder) {
    pack.Add("data/video/clip.ogv", VideoFixture("halves_25"));
    // The bare name becomes data/video/clip.ogv: the folder and the extension are added by
    // PlayVideo.
    widget->PlayVideo("clip");
    EXPECT_EQ(widget->GetRenderAnimatorCount(), 1u);
}

// A decoder that fails on every picture.
class FailingVideo : public CVideoPlayerAnimator {
public:
    using CVideoPlayerAnimator::CVideoPlayerAnimator;

protected:
    // Only the picture read is replaced, so the headers of a good file are still parsed and the
    // failure comes at the first frame.
    bool ReadPicture(yuv_buffer&) override { return false; }
};

TEST_F(VideoPlayerAnimatorTest, PictureDecodeErrorEndsTheGameAsAFailure) {
    pack.Add("data/video/clip.ogv", VideoFixture("halves_25"));
    auto video = std::make_shared<FailingVideo>(TPathTemplate("data/video/clip.ogv"), 1);
    widget->AddRenderAnimator(video);
    // The first picture is due one period in, at 40 ms. At 39 nothing is decoded yet, so no
    // failure is counted; at 40 the read fails, is logged and asks the application to quit once.
    video->Update(39);
    EXPECT_EQ(app.failureQuits, 0);
    video->Update(40);
    EXPECT_TRUE(Logged({true, "VideoPlayer.CopyFrame: Decode YUV error"}));
    EXPECT_EQ(app.failureQuits, 1);
}

TEST(VideoCannotBeCopied, CloneThrows) {
    // Needs no widget or pack, as the animator is never attached and the file never has to exist.
    const CVideoPlayerAnimator video(TPathTemplate("data/video/clip.ogv"), 1);
    EXPECT_THROW(video.Clone(), XAbstractMethodCall);
}

struct TPixelCase {
    const char* name;
    uint8_t y, u, v;
    // In memory order: blue, green, red, alpha.
    std::array<uint8_t, 4> bgra;
};

class YuvConversionTest : public ::testing::TestWithParam<TPixelCase> {};

TEST_P(YuvConversionTest, GivesBlueGreenRedAndOpaqueAlpha) {
    const TPixelCase c = GetParam();
    // One U and one V sample serve the whole 2 x 2 block, so the four pixels must come out equal.
    // The pitch of 8 is two pixels of four bytes.
    unsigned char y[4] = {c.y, c.y, c.y, c.y}, u[1] = {c.u}, v[1] = {c.v};
    yuv_buffer picture{2, 2, 2, 1, 1, 1, y, u, v};
    std::array<uint8_t, 16> out{};
    ConvertYuvToBgra(picture, 2, 2, out.data(), 8);
    for (size_t pixel = 0; pixel < 4; ++pixel)
        EXPECT_EQ((std::array<uint8_t, 4>{out[pixel * 4], out[pixel * 4 + 1], out[pixel * 4 + 2], out[pixel * 4 + 3]}),
                  c.bgra)
            << "pixel " << pixel;
}

// For Red the rule further down gives blue (298 * 81 + 516 * 90 - 70688) >> 8 = -1, clamped to 0,
// green 2 >> 8 = 0, and red 65306 >> 8 = 255.
INSTANTIATE_TEST_SUITE_P(Colours, YuvConversionTest,
                         ::testing::Values(TPixelCase{"Black", 16, 128, 128, {0, 0, 0, 255}},
                                           TPixelCase{"White", 235, 128, 128, {255, 255, 255, 255}},
                                           TPixelCase{"BelowBlackClampsToZero", 0, 128, 128, {0, 0, 0, 255}},
                                           TPixelCase{"Red", 81, 90, 240, {0, 0, 255, 255}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(YuvConversion, StopsAtThePlanesAndThePitch) {
    unsigned char y[4] = {235, 235, 235, 235}, u[1] = {128}, v[1] = {128};
    yuv_buffer picture{2, 2, 2, 1, 1, 1, y, u, v};
    // Room for two rows of 16 bytes only: converting the third and fourth rows asked for would
    // write past the end.
    std::array<uint8_t, 32> out{};
    ConvertYuvToBgra(picture, 4, 4, out.data(), 16);  // asks for more than the planes hold
    EXPECT_EQ(out[4], 255);   // row 0, column 1
    EXPECT_EQ(out[8], 0);     // row 0, column 2: beyond the planes
    EXPECT_EQ(out[16], 255);  // row 1 starts a pitch further
}

}  // namespace

namespace {

// Rows converted eight pixels at a time and their tails give the rule's values everywhere.
TEST(YuvConversion, EveryPixelOfAWideRowFollowsTheRule) {
    // 19 is two groups of eight and a tail of three. Being odd, it needs 10 chroma samples, the
    // last one used by a single column.
    constexpr uint32_t kWidth = 19, kHeight = 2;
    unsigned char y[kWidth * kHeight], u[10], v[10];
    // The products wrap at 256, which spreads the samples over the range, so that both clamped and
    // unclamped results occur.
    for (uint32_t i = 0; i < kWidth * kHeight; ++i) y[i] = uint8_t(i * 37 + 5);
    for (uint32_t i = 0; i < 10; ++i) {
        u[i] = uint8_t(i * 53 + 20);
        v[i] = uint8_t(255 - i * 41);
    }
    yuv_buffer picture{int(kWidth), int(kHeight), int(kWidth), 10, 1, 10, y, u, v};
    std::array<uint8_t, kWidth * kHeight * 4> out{};
    ConvertYuvToBgra(picture, kWidth, kHeight, out.data(), kWidth * 4);
    const auto clamp = [](int value) { return value < 0 ? 0 : value > 255 ? 255 : value; };
    for (uint32_t row = 0; row < kHeight; ++row)
        for (uint32_t x = 0; x < kWidth; ++x) {
            // Two neighbouring columns share a chroma sample, and both rows share the one chroma
            // row.
            const int Y = y[row * kWidth + x], U = u[x / 2], V = v[x / 2];
            const uint8_t* pixel = &out[(row * kWidth + x) * 4];
            // The shift comes before the clamp. For the first pixel Y = 5, U = 20 and V = 255:
            // blue and green come out negative and become 0, red is 48793 >> 8 = 190.
            EXPECT_EQ(pixel[0], clamp((298 * Y + 516 * U - 70688) >> 8)) << row << ", " << x;
            EXPECT_EQ(pixel[1], clamp((298 * Y - 100 * U - 208 * V + 34784) >> 8)) << row << ", " << x;
            EXPECT_EQ(pixel[2], clamp((298 * Y + 409 * V - 56992) >> 8)) << row << ", " << x;
            EXPECT_EQ(pixel[3], 255) << row << ", " << x;
        }
}

}  // namespace
