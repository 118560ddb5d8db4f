/*
 * Steps the texture sequencer with chosen times and checks the frame it shows and the quads that
 * recording sprites note, so no picture is ever read back from a device. A test sets params and
 * adds its textures first, then calls Attached, which builds the sequencer and hands it to the
 * widget. From there most tests call Update directly with a time in milliseconds and read the
 * index or the drawn alphas. The start time test goes through the widget's Render instead, because
 * it checks which of the picture and the sequence gets drawn.
 */
#include "scenery/WidgetTestSupport.h"
#include "scenery/animator/TextureSequencer.h"

#include <gmock/gmock.h>

using namespace VE;
using namespace VE::Test;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

class TextureSequencerTest : public WidgetTest {
protected:
    TextureSequencerTest() {
        // Member initialisers run before this body, so the widget already exists here.
        widget->SetWidth(40);
        widget->SetHeight(20);
        widget->SetColor({255, 255, 255, 255});
        params.path = TPathTemplate("data/tex/x##");
        // Far beyond the latest time a test steps to (10000), so a run ends by its frames and not
        // by its duration.
        params.endTime = 1000000;
    }
    // Frames x01 to x<count> as scene textures.
    void AddFrames(int count) {
        // Numbers are padded to the two marks of the pattern: 1 gives x01, 10 gives x10.
        for (int n = 1; n <= count; ++n) AddTexture(uint32_t(n), n < 10 ? "x0" + std::to_string(n) : "x" + std::to_string(n));
    }
    std::shared_ptr<CTextureSequencer> Attached() {
        auto sequencer = std::make_shared<CTextureSequencer>(params);
        widget->AddRenderAnimator(sequencer);
        return sequencer;
    }
    // The shown index after each of the steps, one frame time apart.
    std::vector<int32_t> ShownIndices(CTextureSequencer& sequencer, int steps) {
        std::vector<int32_t> shown;
        for (int i = 1; i <= steps; ++i) {
            // Times start one frame in, so at 66 ms a frame the steps fall at 66, 132, 198. The
            // answer of Update is ignored: a sequence that is over is stepped on and its index
            // still read.
            sequencer.Update(uint64_t(i) * sequencer.GetFrameTime());
            shown.push_back(sequencer.GetShownIndex());
        }
        return shown;
    }
    // The alpha of every quad the frame's sprite drew.
    std::vector<uint32_t> Drawn(const std::string& frame) {
        std::vector<uint32_t> alphas;
        // The sprite keeps its quads across updates, so the list grows over a test, oldest draw
        // first.
        for (const RecordingSprite::TQuad& quad : SpriteOf(frame)->quads) alphas.push_back(quad.colour.getAlpha());
        return alphas;
    }

    std::shared_ptr<CWidget> widget = Root(1);
    TSequencerParams params;
};

TEST_F(TextureSequencerTest, FrameTimeComesFromTheRate) {
    // 1000 / 15 is cut to 66. Zero and negative rates give the same 66, and a rate so small that
    // its period does not fit 64 bits gives the largest value.
    for (const auto& [rate, ms] : {std::pair<float, uint64_t>{0, 66}, {15, 66}, {10, 100}, {-3, 66}, {1e-30f, UINT64_MAX}}) {
        params.framerate = rate;
        EXPECT_EQ(CTextureSequencer(params).GetFrameTime(), ms) << rate;
    }
}

TEST_F(TextureSequencerTest, FramesStopAtTheFirstGap) {
    AddFrames(5);
    // x06 is absent, so x07 must not be counted although it exists. The sound update count matches
    // the five frames found.
    AddTexture(7, "x07");
    auto sequencer = Attached();
    EXPECT_EQ(sequencer->GetFrameCount(), 5u);
    EXPECT_EQ(app.soundUpdates, 5);
}

TEST_F(TextureSequencerTest, PatternWithoutMarkIsOnePicture) {
    AddTexture(1, "still");
    params.path = TPathTemplate("data/tex/still");
    EXPECT_EQ(Attached()->GetFrameCount(), 1u);
}

TEST_F(TextureSequencerTest, OneWayRunStopsOnItsLastFrame) {
    AddFrames(5);
    params.smooth = false;
    auto sequencer = Attached();
    // Indices run from 0 to 4 and the sequence starts on 0, so the fourth step reaches the last
    // frame and the fifth has nowhere to go.
    EXPECT_THAT(ShownIndices(*sequencer, 5), ElementsAre(1, 2, 3, 4, 4));
    EXPECT_FALSE(sequencer->Update(10000));  // over: the widget drops it
}

TEST_F(TextureSequencerTest, LeaveLastKeepsDrawingTheLastFrame) {
    AddFrames(3);
    params.smooth = false;
    params.leave_last = true;
    auto sequencer = Attached();
    ShownIndices(*sequencer, 4);
    // Counted after the four steps, so the one extra quad can come only from the update at 10000.
    const size_t before = SpriteOf("x03")->quads.size();
    EXPECT_TRUE(sequencer->Update(10000));
    EXPECT_EQ(SpriteOf("x03")->quads.size(), before + 1);
}

TEST_F(TextureSequencerTest, PingPongTurnsAtBothEnds) {
    AddFrames(5);
    params.pingpong = true;
    auto sequencer = Attached();
    // The end frames are not repeated at a turn: 3, 4, 3 at the top and 1, 0, 1 at the bottom.
    EXPECT_THAT(ShownIndices(*sequencer, 10), ElementsAre(1, 2, 3, 4, 3, 2, 1, 0, 1, 2));
}

TEST_F(TextureSequencerTest, BackwardLoopStartsBeyondTheLastFrame) {
    AddFrames(5);
    params.forward = false;
    params.loop = true;
    params.endTime = 0;  // looping ignores the end
    auto sequencer = Attached();
    // Index 5 is one past the last of five frames, so there is no frame to show until the first
    // step brings 4. After 0 the loop goes to 4 again.
    EXPECT_EQ(sequencer->GetShownIndex(), 5);
    EXPECT_EQ(sequencer->GetShownFrame(), nullptr);
    EXPECT_EQ(sequencer->GetNextIndex(), 4);
    EXPECT_THAT(ShownIndices(*sequencer, 7), ElementsAre(4, 3, 2, 1, 0, 4, 3));
}

TEST_F(TextureSequencerTest, FirstFrameKeepsItsOwnDelay) {
    AddFrames(2);
    params.delays = {500};
    params.loop = true;
    params.start = 1;
    auto sequencer = Attached();  // shows 1, next 0
    EXPECT_EQ(sequencer->GetFrameDelay(0), 500u);
    EXPECT_EQ(sequencer->GetFrameDelay(1), 66u);
    // Frame 1 has the ordinary 66 ms, then frame 0 holds for its own 500: shown from 66, it is
    // still there at 565 and gives way at 66 + 500 = 566.
    sequencer->Update(66);
    EXPECT_EQ(sequencer->GetShownIndex(), 0);
    sequencer->Update(565);
    EXPECT_EQ(sequencer->GetShownIndex(), 0);
    sequencer->Update(566);
    EXPECT_EQ(sequencer->GetShownIndex(), 1);
}

TEST_F(TextureSequencerTest, CrossFadeSharesTheWidgetsAlpha) {
    AddFrames(3);
    params.framerate = 10;  // 100 ms a frame
    auto sequencer = Attached();  // shows 0, next 1
    widget->SetAlpha(128);
    sequencer->Update(50);
    EXPECT_THAT(Drawn("x01"), ElementsAre(128 * 255 / 256));
    EXPECT_TRUE(Drawn("x02").empty());  // below the fade-in share
    sequencer->Update(95);
    // 127 is left from the update at 50 and 63 is the new draw at 95: the outgoing frame fades
    // while the next one comes in.
    EXPECT_THAT(Drawn("x01"), ElementsAre(127, 63));
    EXPECT_THAT(Drawn("x02"), ElementsAre(107));
    // Drawn on the widget's corners clockwise from the top left.
    const RecordingSprite::TQuad& quad = SpriteOf("x02")->quads.back();
    EXPECT_EQ(quad.corners[2], irr::core::vector3df(40, 20, 500));
    EXPECT_EQ(quad.corners[3], irr::core::vector3df(0, 20, 500));
}

TEST_F(TextureSequencerTest, VeryShortFramesShowOnlyTheNextOne) {
    AddFrames(3);
    params.framerate = 100;  // 10 ms a frame
    auto sequencer = Attached();
    widget->SetAlpha(255);
    sequencer->Update(5);
    EXPECT_TRUE(Drawn("x01").empty());
    // 255 * 255 / 256 is 254 in whole numbers, the same scaling as in the cross-fade test.
    EXPECT_THAT(Drawn("x02"), ElementsAre(254));
}

TEST_F(TextureSequencerTest, FaintWidgetDrawsNothingButKeepsStepping) {
    AddFrames(3);
    params.smooth = false;
    auto sequencer = Attached();
    widget->SetAlpha(4);
    // Only the drawing depends on the alpha; the indices advance as they would for a visible
    // widget.
    EXPECT_THAT(ShownIndices(*sequencer, 2), ElementsAre(1, 2));
    for (const char* frame : {"x01", "x02", "x03"}) EXPECT_TRUE(Drawn(frame).empty()) << frame;
}

TEST_F(TextureSequencerTest, WithoutFramesTheFirstStepEndsIt) {
    auto sequencer = Attached();
    EXPECT_EQ(sequencer->GetFrameCount(), 0u);
    EXPECT_FALSE(sequencer->Update(100));
}

TEST_F(TextureSequencerTest, WaitsForItsStartTimeAndDrawsInsteadOfThePicture) {
    AddFrames(2);
    // The picture is recorded through vertexDraws and the frames through quads, so the two kinds
    // of drawing can be told apart.
    widget->SetImage(AddTexture(50, "picture"));
    params.startTime = 300;
    params.smooth = false;
    auto sequencer = Attached();
    EXPECT_EQ(sequencer->GetStart(), 300u);
    EXPECT_EQ(sequencer->GetAnimatorType(), EAnimatorType::Sequencer);
    scene.time = 100;
    widget->Render(100);
    EXPECT_EQ(SpriteOf("picture")->vertexDraws, 1);  // not started: the picture shows
    EXPECT_TRUE(Drawn("x01").empty());
    scene.time = 300;
    widget->Render(300);
    EXPECT_EQ(SpriteOf("picture")->vertexDraws, 1);
    // The first frame is skipped because the scene has already run for 300 ms, longer than the
    // frame's 66.
    EXPECT_THAT(Drawn("x02"), ElementsAre(255));
    EXPECT_THROW(sequencer->Clone(), XAbstractMethodCall);
}

}  // namespace
