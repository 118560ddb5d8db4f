// The video animator on the real OpenGL device: frames step at the video's rate and show
// their colours over the widget.

#include "VideoTestSupport.h"
#include "scenery/SceneRenderTest.h"
#include "scenery/WidgetTestSupport.h"
#include "scenery/animator/VideoPlayerAnimator.h"

using namespace VE;
using namespace VE::Test;
using irr::video::SColor;

namespace {

// Black, so a place where nothing is drawn reads as zero in each colour.
const SColor kNoPicture(255, 0, 0, 0);

class VideoDrawTest : public SceneRenderTest {
protected:
    void SetUp() override {
        SceneRenderTest::SetUp();
        // A skip or failure in the base SetUp only returns from that call, so it has to be checked
        // before anything is built on the device.
        if (IsSkipped() || HasFatalFailure()) return;
        widget = std::make_shared<CWidget>(&scene, "");
        widget->uid = WidgetUid(1);
        widget->SetPosition({20, 10});
        widget->SetWidth(128);  // the 64 x 32 video at twice its size
        widget->SetHeight(64);
        widget->SetColor(TColor_t{255, 255, 255, 255});
        scene.AddRoot(widget);
        // The file is in the pack before the animator is made and added to the widget.
        fixture.pack.Add("data/video/halves.ogv", VideoFixture("halves_25"));
        video = std::make_shared<CVideoPlayerAnimator>(TPathTemplate("data/video/halves.ogv"), 1);
        widget->AddRenderAnimator(video);
    }
    void TearDown() override {
        // The test's own references go before the tree destroys the root and the base class tears
        // down. After a skipped SetUp both are null and there is no root, hence the check below.
        video.reset();
        widget.reset();
        if (!scene.tree.GetRoots().empty()) scene.tree.DestroyWidget(scene.tree.GetRoots().front());
        SceneRenderTest::TearDown();
    }
    void DrawAt(uint64_t time) {
        scene.time = time;
        Render(kNoPicture, [&] { widget->Render(time); });
    }
    const CVideoPlayerAnimator& Video() const { return *video; }
    void ExpectHalves() {
        // The widget spans x from 20 to 148 and its halves meet at 84, so 50 lies in the left one,
        // 120 in the right one and 160 outside.
        const SColor left = Pixel(50, 40), right = Pixel(120, 40);
        // The video is lossy and passes through a YUV conversion, so the colours are compared with
        // a margin.
        EXPECT_NEAR(int(left.getRed()), 200, 12);
        EXPECT_NEAR(int(left.getGreen()), 60, 12);
        EXPECT_NEAR(int(left.getBlue()), 40, 12);
        EXPECT_NEAR(int(right.getRed()), 40, 12);
        EXPECT_NEAR(int(right.getGreen()), 80, 12);
        EXPECT_NEAR(int(right.getBlue()), 200, 12);
        EXPECT_COLOUR_NEAR(Pixel(160, 40), 0, 0, 0);  // beside the widget
    }

    std::shared_ptr<CWidget> widget;
    std::shared_ptr<CVideoPlayerAnimator> video;
};

TEST_F(VideoDrawTest, FramesStepOnePeriodApartFromOnePeriodIn) {
    // Five frames: at 40, 80, 120, 160 and 200 ms; the step at 240 finds the end.
    for (uint64_t time = 0; time < 240; time += 10) widget->RunRenderAnimators(false, time);
    EXPECT_EQ(Video().GetPlayFlag(), 1);
    widget->RunRenderAnimators(false, 240);
    EXPECT_EQ(Video().GetPlayFlag(), 0);
}

TEST_F(VideoDrawTest, FirstFrameShowsTheVideosColoursOverTheWidget) {
    DrawAt(40);
    ExpectHalves();
}

TEST_F(VideoDrawTest, LastPictureStaysAfterTheEnd) {
    // Runs well past the end at 240, so the draw at 2000 shows a picture kept from before. The
    // animator also stays on the widget.
    for (uint64_t time = 0; time <= 400; time += 40) widget->RunRenderAnimators(false, time);
    ASSERT_EQ(Video().GetPlayFlag(), 0);
    DrawAt(2000);
    ExpectHalves();
    EXPECT_EQ(widget->GetRenderAnimatorCount(), 1u);
}

TEST_F(VideoDrawTest, AlphaFourHidesAndFiveShows) {
    DrawAt(40);
    widget->SetAlpha(4);
    // 41 and 42 lie within the first frame's period, 40 to 80, so the alpha is all that changes
    // between the draws.
    DrawAt(41);
    EXPECT_EQ(Pixel(50, 40).getRed(), 0u);
    widget->SetAlpha(5);
    DrawAt(42);
    // 200 * 5 / 255 is just under 4; the bound of 2 leaves room for rounding and the lossy colour.
    EXPECT_GE(Pixel(50, 40).getRed(), 2u);  // 5/255 of the red
}

}  // namespace
