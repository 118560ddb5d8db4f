// Text widgets drawn on the real OpenGL device and read back by screenshot. "blocks" draws
// every glyph as a solid white 8 x 12 block 1 right of and 2 below the pen, so a text at
// (20, 30) fills x 21..28, y 32..43, and its shade's black copy lies 1.25 further down-right.

#include "SceneRenderTest.h"
#include "resources/FontFixtures.h"
#include "scenery/TextWidget.h"
#include "support/RowName.h"

#include <optional>

using namespace VE;
using namespace VE::Test;
using irr::video::SColor;

namespace {

const SColor kGrey(255, 128, 128, 128);

class TextWidgetDrawTest : public SceneRenderTest {
protected:
    void SetUp() override {
        SceneRenderTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        LoadBlockFont(fixture, "blocks");
    }
    void TearDown() override {
        CFontManager::Clear();
        SpriteRenderTest::TearDown();
    }
    // An opaque white "a" in a box 100 wide, left-aligned (or as `align` says, none: the
    // widget's own), at (20, 30) or 40 below its parent.
    template <class TWidget>
    std::shared_ptr<TWidget> Text(const char* kind, bool shade, IWidget* parent = nullptr,
                                  std::optional<EAlignType> align = LEFT) {
        auto widget = std::make_shared<TWidget>(&scene, kind);
        if (parent)
            parent->AddChild(widget);
        else
            scene.AddRoot(widget);
        widget->SetPosition(parent ? irr::core::vector2df(0, 40) : irr::core::vector2df(20, 30));
        widget->SetWidth(100);
        widget->SetHeight(20);
        widget->SetColor({255, 255, 255, 255});
        if (align) widget->SetTextAlign(*align);
        widget->SetShade(shade);
        widget->SetText("a", "blocks");
        return widget;
    }
    void DrawScene() { DrawRoots(kGrey); }
};

TEST_F(TextWidgetDrawTest, ShadeIsABlackCopyOneAndAQuarterDownRight) {
    Text<CTextWidget>("text", true);
    DrawScene();
    EXPECT_COLOUR_NEAR(Pixel(21, 32), 254, 254, 254);  // the text's first pixel, over the shade
    EXPECT_COLOUR_NEAR(Pixel(28, 43), 254, 254, 254);
    EXPECT_COLOUR_NEAR(Pixel(29, 44), 0, 0, 0);  // the shade beyond the text's corner
    EXPECT_COLOUR_NEAR(Pixel(25, 44), 0, 0, 0);
    EXPECT_COLOUR_NEAR(Pixel(20, 31), 128, 128, 128);
    EXPECT_COLOUR_NEAR(Pixel(31, 47), 128, 128, 128);
}

TEST_F(TextWidgetDrawTest, UnshadedTextHasNoCopy) {
    Text<CTextWidget>("text", false);
    DrawScene();
    EXPECT_COLOUR_NEAR(Pixel(21, 32), 254, 254, 254);
    EXPECT_COLOUR_NEAR(Pixel(29, 44), 128, 128, 128);
}

TEST_F(TextWidgetDrawTest, TooltipAtAlphaZeroDrawsNothingChildrenIncluded) {
    auto tooltip = Text<CTooltipWidget>("tooltip", false);
    Text<CTextWidget>("text", false, tooltip.get());

    DrawScene();
    EXPECT_COLOUR_NEAR(Pixel(21, 32), 254, 254, 254);
    EXPECT_COLOUR_NEAR(Pixel(21, 72), 254, 254, 254);  // the child

    tooltip->SetAlpha(0);
    DrawScene();
    EXPECT_COLOUR_NEAR(Pixel(21, 32), 128, 128, 128);
    EXPECT_COLOUR_NEAR(Pixel(21, 72), 128, 128, 128);

    // A plain text widget at alpha 0 still lets its children draw.
    auto text = Text<CTextWidget>("text", false);
    text->SetY(130);
    Text<CTextWidget>("text", false, text.get());
    text->SetAlpha(0);
    DrawScene();
    EXPECT_COLOUR_NEAR(Pixel(21, 132), 128, 128, 128);
    EXPECT_COLOUR_NEAR(Pixel(21, 172), 254, 254, 254);
}

// A text widget's line lies at the top of its box, centred in the box's width unless
// SetTextAlign says otherwise. The glyph's block is 8 wide.
struct TAlignRow {
    const char* name;
    std::optional<EAlignType> align;  // none: the widget's own
    int textX;                        // inside the block
    int emptyX;                       // where the left-aligned block would be, or the centred one
};

class TextAlignDrawTest : public TextWidgetDrawTest, public ::testing::WithParamInterface<TAlignRow> {};

TEST_P(TextAlignDrawTest, PlacesTheLineInTheBoxsWidth) {
    const TAlignRow& row = GetParam();
    // A box taller than the line: a line placed in its middle would miss the text's row.
    Text<CTextWidget>("text", false, nullptr, row.align)->SetHeight(60);
    DrawScene();
    EXPECT_COLOUR_NEAR(Pixel(row.textX, 37), 254, 254, 254);
    EXPECT_COLOUR_NEAR(Pixel(row.emptyX, 37), 128, 128, 128);
}

INSTANTIATE_TEST_SUITE_P(Rows, TextAlignDrawTest,
                         ::testing::Values(TAlignRow{"Default", std::nullopt, 70, 24},
                                           TAlignRow{"Left", LEFT, 24, 70},
                                           TAlignRow{"Centre", CENTER, 70, 24},
                                           TAlignRow{"Right", RIGHT, 115, 70}),
                         RowName());

}  // namespace
