// A script's picture sequence (CScene.AddAnimation builds it) drawn on the real OpenGL device:
// which picture shows when. The pictures x01, x02 and x03 are red, green and blue; each row
// draws the widget at the scene times given and reads the colour it shows at each.

#include "scenery/SceneRenderTest.h"
#include "scenery/Widget.h"
#include "scenery/animator/TextureSequencer.h"
#include "support/RowName.h"

#include <string>
#include <vector>

using namespace VE;
using namespace VE::Test;
using irr::video::SColor;

namespace {

const SColor kGrey(255, 128, 128, 128);

enum class EShown { Red, Green, Blue, Nothing };

struct TSequenceRow {
    const char* name;
    TSequencerParams params;
    std::vector<std::pair<uint64_t, EShown>> shownAt;  // scene time, picture drawn then
};

// Frames of 66 ms (15 a second), drawn without the cross-fade, from 1000 ms after the start.
TSequencerParams Params(uint64_t startTime, bool loop = false) {
    TSequencerParams params;
    params.path = TPathTemplate("data/tex/x##");
    params.smooth = false;
    params.loop = loop;
    params.startTime = startTime;
    params.endTime = startTime + 1000;
    return params;
}

TSequencerParams WithDelay(TSequencerParams params, uint64_t firstDelay) {
    params.delays = {firstDelay};
    return params;
}

TSequencerParams LeavingTheLast(TSequencerParams params) {
    params.leave_last = true;
    return params;
}

class SequenceDraw : public SceneRenderTest, public ::testing::WithParamInterface<TSequenceRow> {
protected:
    void SetUp() override {
        SceneRenderTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        const SColor colours[] = {SColor(255, 255, 0, 0), SColor(255, 0, 255, 0), SColor(255, 0, 0, 255)};
        for (uint32_t n = 1; n <= 3; ++n) {
            const std::string file = "x0" + std::to_string(n);
            AddPicture("data/tex/" + file + ".png", 8, 8, colours[n - 1]);
            auto definition = std::make_shared<CTextureInfo>(TPathTemplate("data/tex"));
            definition->uid = GuidT<GUID_TEXTURE>(0x5e000000, 0, 0, n);
            definition->file = file;
            definition->rawsz = {8, 8};
            definition->format = Generated::Format::Jpg24Alpha8;
            database.textures.Set(definition->uid, definition);
        }
        widget = std::make_shared<CWidget>(&scene, "");
        widget->uid = GuidT<GUID_WIDGET>(0x5e000000, 0, 0, 1);
        widget->SetWidth(40);
        widget->SetHeight(20);
        widget->SetColor({255, 255, 255, 255});
        scene.AddRoot(widget);
    }
    void TearDown() override {
        widget.reset();
        if (!scene.tree.GetRoots().empty()) scene.tree.DestroyWidget(scene.tree.GetRoots().front());
        SceneRenderTest::TearDown();
    }
    EShown DrawnAt(uint64_t time) {
        scene.time = time;
        Render(kGrey, [&] { widget->Render(time); });
        const SColor c = Pixel(20, 10);
        if (c.getRed() > 200 && c.getGreen() < 50 && c.getBlue() < 50) return EShown::Red;
        if (c.getGreen() > 200 && c.getRed() < 50 && c.getBlue() < 50) return EShown::Green;
        if (c.getBlue() > 200 && c.getRed() < 50 && c.getGreen() < 50) return EShown::Blue;
        return EShown::Nothing;
    }

    std::shared_ptr<CWidget> widget;
};

}  // namespace

TEST_P(SequenceDraw, ShowsThePictureOfItsTime) {
    const TSequenceRow& row = GetParam();
    scene.time = row.params.startTime;  // the call's scene time
    widget->AddRenderAnimator(std::make_shared<CTextureSequencer>(row.params));
    for (const auto& [time, shown] : row.shownAt) EXPECT_EQ(DrawnAt(time), shown) << "at " << time;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SequenceDraw,
    ::testing::Values(
        // A scene that has run for longer than the first picture's delay skips it at once.
        TSequenceRow{"FirstPictureSkippedInASceneThatRanLonger", Params(1000), {{1000, EShown::Green}}},
        TSequenceRow{"FirstPictureShownAtTheScenesStart", Params(0), {{0, EShown::Red}, {66, EShown::Green}}},
        // "delays" holds the first picture only: the others keep the frame rate.
        TSequenceRow{"DelayTimesOnlyTheFirstPicture",
                     WithDelay(Params(0, true), 500),
                     {{0, EShown::Red}, {499, EShown::Red}, {500, EShown::Green}, {566, EShown::Blue},
                      {632, EShown::Red}, {1131, EShown::Red}, {1132, EShown::Green}}},
        // A loop never ends, whatever the duration.
        TSequenceRow{"LoopIgnoresTheDuration", Params(0, true), {{0, EShown::Red}, {5000, EShown::Green}}},
        // Once past its last picture a sequence that does not loop shows it for that one
        // frame; the next drops it.
        TSequenceRow{"LastPictureForOneFrame",
                     Params(0),
                     {{66, EShown::Green}, {132, EShown::Blue}, {133, EShown::Nothing}, {900, EShown::Nothing}}},
        TSequenceRow{"LeaveLastKeepsIt",
                     LeavingTheLast(Params(0)),
                     {{66, EShown::Green}, {132, EShown::Blue}, {133, EShown::Blue}, {5000, EShown::Blue}}}),
    RowName());
