// Text drawn through Irrlicht's OpenGL driver, checked by colours at known places of a
// screenshot. "blocks" draws every glyph as a solid 8 x 12 block, so places are exact.

#include "FontFixtures.h"
#include "SpriteRenderTest.h"

#include "resources/BitmapFont.h"
#include "resources/TextPrinters.h"
#include "support/RowName.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using namespace VE;
using irr::video::SColor;

namespace {

struct TPixel {
    int32_t x, y;
    uint8_t r, g, b;
};

constexpr uint8_t kWhite = 254;  // alpha 255 at opacity 255 draws with 254

// Supplies the "blocks" font. With a pen at x = 20, a block covers columns 21 to 28 (offset 1,
// width 8) and the next pen stands at 30, which leaves two dark columns between neighbours.
class FontDrawTest : public VE::Test::SpriteRenderTest {
protected:
    void SetUp() override {
        SpriteRenderTest::SetUp();
        // A skip or fatal failure in the base class leaves only its own SetUp, so it has to be
        // asked for here before the driver is used.
        if (IsSkipped() || HasFatalFailure()) return;
        // The page image is added before the definition that names it is loaded.
        AddBlockPage("data/fonts/blocks_0.png", SColor(255, 255, 255, 255));
        std::string def = "info size=16\ncommon scaleW=32 scaleH=32\npage id=0 file=\"blocks_0.png\"\n"
                          "char id=32 x=0 y=0 width=0 height=0 xadvance=5\n";
        for (int code : {int('A'), int('V'), int('a'), int('b'), int('?'), 0x20AC})
            def += "char id=" + std::to_string(code) + " x=1 y=1 width=8 height=12 xoffset=1 yoffset=2 xadvance=10\n";
        // The source place lies far outside the 32 x 32 page, yet the advance of 10 is valid.
        def += "char id=90 x=600 y=-40 width=8 height=12 xoffset=1 yoffset=2 xadvance=10\n";  // Z: off the page
        def += "kerning first=65 second=86 amount=-2\n";
        VE::Test::LoadTestFont(fixture, "blocks", def);
        ASSERT_EQ(CFontManager::FindFont("blocks")->GetPageCount(), 1);
    }
    // A 32 x 32 page, clear but for one 8 x 12 block of the colour at (1, 1).
    void AddBlockPage(const std::string& path, SColor block) {
        irr::video::IImage* page = fixture.driver->createImage(irr::video::ECF_A8R8G8B8, {32, 32});
        // Alpha 0 keeps everything around the block invisible.
        page->fill(SColor(0, 255, 255, 255));
        for (irr::u32 y = 1; y < 13; ++y)
            for (irr::u32 x = 1; x < 9; ++x) page->setPixel(x, y, block);
        fixture.AddImage(path, page, "page.png");
        // createImage hands over a reference, which is given back here.
        page->drop();
    }
    void TearDown() override {
        CFontManager::Clear();  // the pages go while the device lives
        SpriteRenderTest::TearDown();
    }

    // Every pixel within the tolerance of its colour (tight enough to tell 254 from 255).
    void ExpectPixels(const std::vector<TPixel>& pixels, int tolerance = 2) {
        for (const TPixel& p : pixels) {
            const SColor c = Pixel(irr::u32(p.x), irr::u32(p.y));
            EXPECT_LE(std::abs(int(c.getRed()) - p.r), tolerance) << "red at " << p.x << "," << p.y;
            EXPECT_LE(std::abs(int(c.getGreen()) - p.g), tolerance) << "green at " << p.x << "," << p.y;
            EXPECT_LE(std::abs(int(c.getBlue()) - p.b), tolerance) << "blue at " << p.x << "," << p.y;
        }
    }
};

TPixel White(int32_t x, int32_t y) { return {x, y, kWhite, kWhite, kWhite}; }
TPixel Black(int32_t x, int32_t y) { return {x, y, 0, 0, 0}; }

struct DrawCase {
    const char* name;
    const char* text;
    std::vector<TPixel> pixels;  // drawn at (20, 30): glyph rows 32 to 43
};

class FontDrawRun : public FontDrawTest, public ::testing::WithParamInterface<DrawCase> {};

// The height starts at -1 so that it must come from Draw. One line counts 16, the size in the
// definition.
TEST_P(FontDrawRun, PutsGlyphsWhereMeasuringSays) {
    COneLineTextPrinter printer("blocks");
    printer.SetText(GetParam().text);
    float height = -1.0f;
    Render(SColor(255, 0, 0, 0), [&] { height = printer.Draw(20.0f, 30.0f); });
    EXPECT_FLOAT_EQ(height, 16.0f);
    ExpectPixels(GetParam().pixels);
}

// In "a b" the blank moves the pen from 30 to 35, so b covers columns 36 to 43 and 33 stays dark.
// Z shows nothing but advances 10, which puts b at 31 to 38. The euro text is written as two
// literals because the letter b would otherwise be read as part of the hex escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, FontDrawRun,
    ::testing::Values(
        // Without the pair the V would start at 31 and leave column 30 dark.
        DrawCase{"KerningPullsTheSecondGlyphLeft", "AV", {White(25, 38), White(30, 38), Black(37, 38), Black(20, 38)}},
        DrawCase{"Utf8Run", "a\xE2\x82\xAC" "b", {White(25, 38), Black(30, 38), White(35, 38), Black(40, 38), White(45, 38)}},
        DrawCase{"CutShortSequenceDrawsQuestionMark", "a\xE2\x82", {White(25, 38), White(35, 38), Black(45, 38)}},
        DrawCase{"StrayByteDrawsQuestionMark", "\x80", {White(25, 38), Black(35, 38)}},
        DrawCase{"BlankMovesThePenOnly", "a b", {White(25, 38), Black(33, 38), White(40, 38)}},
        DrawCase{"GlyphRowsFromTheOffset", "a", {Black(25, 31), White(25, 32), White(25, 43), Black(25, 44)}},
        DrawCase{"GlyphOffThePageShowsNothingAndAdvances", "Zb", {Black(25, 38), White(35, 38)}}),
    VE::Test::RowName());

struct MarkupCase {
    const char* name;
    int32_t style;
    SColor background;
    std::vector<TPixel> pixels;  // the three words' glyph centres
};

class FontDrawMarkup : public FontDrawTest, public ::testing::WithParamInterface<MarkupCase> {};

TEST_P(FontDrawMarkup, ColoursMarkedWordsByStyle) {
    COneLineTextPrinter printer("blocks");
    printer.SetStyle(GetParam().style);
    // The marks take no room: only the words and blanks move the pen. The three blocks start at
    // columns 21, 36 and 51, so 25, 40 and 55 lie well inside them.
    printer.SetText("A [[item:A]] [[ui:A]]");
    Render(GetParam().background, [&] { printer.Draw(20.0f, 30.0f); });
    ExpectPixels(GetParam().pixels);
}

// The style changes the plain text and the "ui" colour but not the "item" colour. Style 1 writes
// plain text in black, which could not be seen on a black background, hence the grey one.
INSTANTIATE_TEST_SUITE_P(
    Cases, FontDrawMarkup,
    ::testing::Values(MarkupCase{"Style0", 0, SColor(255, 0, 0, 0),
                                 {White(25, 38), TPixel{40, 38, 0, 101, 18}, TPixel{55, 38, 254, 101, 203}}},
                      MarkupCase{"Style1", 1, SColor(255, 128, 128, 128),
                                 {Black(25, 38), TPixel{40, 38, 0, 101, 18}, TPixel{55, 38, 101, 0, 203}}}),
    VE::Test::RowName());

struct OpacityCase {
    const char* name;
    uint8_t opacity;
    uint8_t grey;
};

class FontDrawOpacity : public FontDrawTest, public ::testing::WithParamInterface<OpacityCase> {};

// White over black shows the alpha itself as grey: opacity 128 gives about 127.
TEST_P(FontDrawOpacity, MultipliesTheAlpha) {
    COneLineTextPrinter printer("blocks");
    printer.opacity = GetParam().opacity;
    printer.SetText("a");
    Render(SColor(255, 0, 0, 0), [&] { printer.Draw(20.0f, 30.0f); });
    const uint8_t g = GetParam().grey;
    ExpectPixels({{25, 38, g, g, g}}, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, FontDrawOpacity,
                         ::testing::Values(OpacityCase{"Full", 255, 254}, OpacityCase{"Half", 128, 127},
                                           OpacityCase{"None", 0, 0}),
                         VE::Test::RowName());

TEST_F(FontDrawTest, ShadowIsBlackButMarkedWordsKeepTheirColour) {
    COneLineTextPrinter printer("blocks");
    printer.SetText("a [[item:b]]");
    // The shadow lies 3 to the right and 3 down and is drawn first: column 25, row 38 belongs to
    // both the letter and its shadow, and shows white. The marked word's shadow is green as well,
    // as the pixel at 45, 45 shows.
    Render(SColor(255, 128, 128, 128), [&] { printer.DrawShadowed(20.0f, 30.0f, 3.0f); });
    // "a" at columns 21-28, its shadow at 24-31 and rows 35-46; "b" at 36-43, shadow 39-46.
    ExpectPixels({White(25, 38), Black(30, 45), TPixel{22, 33, kWhite, kWhite, kWhite},
                  TPixel{33, 38, 128, 128, 128}, TPixel{45, 45, 0, 101, 18}, TPixel{40, 38, 0, 101, 18}});
    // Drawing the black shadow must not leave the printer's own colour changed.
    EXPECT_EQ(printer.colour, 0xFFFFFFFFu);
}

// Fails if glyphs are gathered by page. Column 31 belongs to the first "b" and the second "a";
// drawing all of page 1 after page 0 would turn it red instead of white.
TEST_F(FontDrawTest, GlyphsOfTwoPagesOverlapInTheOrderDrawn) {
    AddBlockPage("data/fonts/blocks_1.png", SColor(255, 255, 0, 0));
    // "a" white on page 0, "b" red on page 1, each 8 wide and advancing 4: every glyph
    // covers the right half of the one before.
    VE::Test::LoadTestFont(fixture, "pages",
                           "info size=16\ncommon scaleW=32 scaleH=32\npage id=0 file=\"blocks_0.png\"\n"
                           "page id=1 file=\"blocks_1.png\"\n"
                           "char id=97 x=1 y=1 width=8 height=12 xoffset=1 yoffset=2 xadvance=4 page=0\n"
                           "char id=98 x=1 y=1 width=8 height=12 xoffset=1 yoffset=2 xadvance=4 page=1\n");
    ASSERT_EQ(CFontManager::FindFont("pages")->GetPageCount(), 2);
    COneLineTextPrinter printer("pages");
    printer.SetText("abab");
    Render(SColor(255, 0, 0, 0), [&] { printer.Draw(20.0f, 30.0f); });
    // Glyphs at columns 21-28, 25-32, 29-36 and 33-40.
    ExpectPixels({White(23, 38), TPixel{27, 38, 255, 0, 0}, White(31, 38), TPixel{35, 38, 255, 0, 0},
                  TPixel{39, 38, 255, 0, 0}, Black(42, 38)});
}

struct AlignDrawCase {
    const char* name;
    int32_t alignment;
    int32_t firstLit, darkBefore;  // columns at row 38, the text drawn from x = 10
};

class FontDrawAlign : public FontDrawTest, public ::testing::WithParamInterface<AlignDrawCase> {};

// The recorded 35 is what counts on the right: the pen starts at 10 + 200 - 35 = 175 and the block
// at 176, so 174 is dark and 178 lit. With the full 40 the block would cover 171 to 178 and light
// column 174.
TEST_P(FontDrawAlign, PlacesTheLineInsideTheWidth) {
    CWordWrapTextPrinter printer("blocks");
    printer.alignment = GetParam().alignment;
    printer.SetMaxWidth(200.0f);
    printer.SetText("aaaa");  // 40 wide, recorded as 35
    Render(SColor(255, 0, 0, 0), [&] { printer.Draw(10.0f, 30.0f); });
    ExpectPixels({White(GetParam().firstLit, 38), Black(GetParam().darkBefore, 38)});
}

INSTANTIATE_TEST_SUITE_P(Cases, FontDrawAlign,
                         ::testing::Values(AlignDrawCase{"Left", LEFT, 12, 10},
                                           // (200 - 40 + 5) / 2 = 82.5: the first block starts at 93.5
                                           AlignDrawCase{"Centre", CENTER, 95, 92},
                                           AlignDrawCase{"Right", RIGHT, 178, 174}),
                         VE::Test::RowName());

TEST_F(FontDrawTest, WrappedLinesAreCentredOneByOne) {
    CWordWrapTextPrinter printer("blocks");
    printer.alignment = CENTER;
    printer.SetMaxWidth(60.0f);
    // All three words would need 70, more than the 60 allowed, so the last one wraps.
    printer.SetText("aa aa aa");  // lines "aa aa" (45) and "aa" (15)
    float height = 0.0f;
    Render(SColor(255, 0, 0, 0), [&] { height = printer.Draw(10.0f, 10.0f); });
    // Two lines of 16 each.
    EXPECT_FLOAT_EQ(height, 32.0f);
    // Line 0 starts at 10 + 7.5, line 1 at 10 + 22.5 and 16 lower.
    ExpectPixels({Black(17, 18), White(20, 18), Black(31, 33), White(35, 33)});
}

TEST_F(FontDrawTest, SampleFontDrawsInsideItsMeasuredBox) {
    VE::Test::AddSampleFonts(fixture);
    CFontManager::LoadFont("serif_28_euro", "data/fonts/serif_28_euro.fnt");
    CWordWrapTextPrinter printer("serif_28_euro");
    printer.SetText("Hello, [[item:w\xC3\xB6rld]] \xE2\x82\xAC");
    COneLineTextPrinter plain("serif_28_euro");
    // The same words without marks, so that the measured width is that of the visible text alone.
    plain.SetText("Hello, w\xC3\xB6rld \xE2\x82\xAC");
    const float width = plain.GetWidth() + 2.0f;  // a glyph may overhang its advance a little
    Render(SColor(255, 0, 0, 0), [&] { printer.Draw(10.0f, 20.0f); });
    // Lit pixels only right of the pen start and inside the run; some green in the marked word.
    int lit = 0, green = 0, outside = 0;
    for (irr::u32 y = 0; y < 80; ++y) {
        for (irr::u32 x = 0; x < 256; ++x) {
            const SColor c = Pixel(x, y);
            // Skips dark pixels, among them faint glyph edges. The marked word has hardly any red,
            // so green alone is enough to count as lit.
            if (c.getRed() < 64 && c.getGreen() < 64) continue;
            ++lit;
            if (c.getGreen() > c.getRed() + 40) ++green;
            // The box starts at the pen, 10 and 20, and is as high as the font size of 28 plus 10
            // for parts that hang lower.
            if (x < 10 || float(x) > 10.0f + width || y < 20 || y >= 20 + 28 + 10) ++outside;
        }
    }
    // Without these lower limits an empty screenshot would pass, since nothing would lie outside
    // the box.
    EXPECT_GT(lit, 300);
    EXPECT_GT(green, 50);
    EXPECT_EQ(outside, 0);
}

}  // namespace
