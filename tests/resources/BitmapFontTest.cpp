/*
 * Feeds small font definitions to a CBitmapFont and checks what it holds and measures afterwards.
 * The definition text goes through ParseFontDef, and the result is read back by FindGlyph,
 * GetKerning and GetSize, or used through MeasureText and DrawText. The fixture gives each test a
 * fresh font and a printer, which carries settings such as the text scale into the measuring.
 * Parameterised suites cover lines that must leave no trace and page lines that must raise an
 * error.
 */
#include "FontFixtures.h"

#include "resources/BitmapFont.h"
#include "resources/TextPrinters.h"
#include "support/RowName.h"

#include <gtest/gtest.h>

using namespace VE;
using VE::Test::MonoFontDef;

namespace {

class BitmapFontParse : public VE::Test::FontTest {
protected:
    BitmapFontParse() : font("$test"), printer("") {}

    // Compares field by field so that a failure names the field that differs. The null check
    // leaves just this helper, so the calling test goes on with its later checks.
    void ExpectGlyph(int32_t code, const TGlyph& expected) {
        const TGlyph* glyph = font.FindGlyph(code);
        ASSERT_NE(glyph, nullptr) << code;
        EXPECT_EQ(glyph->x, expected.x);
        EXPECT_EQ(glyph->y, expected.y);
        EXPECT_EQ(glyph->width, expected.width);
        EXPECT_EQ(glyph->height, expected.height);
        EXPECT_EQ(glyph->xoffset, expected.xoffset);
        EXPECT_EQ(glyph->yoffset, expected.yoffset);
        EXPECT_EQ(glyph->xadvance, expected.xadvance);
        EXPECT_EQ(glyph->page, expected.page);
    }

    CBitmapFont font;
    COneLineTextPrinter printer;
};

}  // namespace

TEST_F(BitmapFontParse, ReadsSizeGlyphsAndKerning) {
    font.ParseFontDef(
        "info face=\"Small\" size=18\n"
        "common lineHeight=22 base=15 scaleW=128 scaleH=64 pages=1\n"
        "chars count=2\n"
        "char id=65   x=3 y=4 width=9 height=11 xoffset=-1 yoffset=5 xadvance=10 page=0 chnl=15\n"
        "char id=8364 x=20 y=0 width=7 height=12 xoffset=0 yoffset=3 xadvance=8 page=2\n"
        "kernings count=1\n"
        "kerning first=65 second=8364 amount=-3\n");
    EXPECT_EQ(font.GetSize(), 18);
    // TGlyph values stand in the order x, y, width, height, xoffset, yoffset, xadvance, page.
    ExpectGlyph(65, TGlyph{3, 4, 9, 11, -1, 5, 10, 0});
    ExpectGlyph(8364, TGlyph{20, 0, 7, 12, 0, 3, 8, 2});
    EXPECT_EQ(font.GetKerning(65, 8364), -3);
    // A pair has a direction: the reversed order was not defined and gives 0.
    EXPECT_EQ(font.GetKerning(8364, 65), 0);
    EXPECT_EQ(font.FindGlyph(66), nullptr);
}

TEST_F(BitmapFontParse, CarriageReturnLineEndsReadLikeLineFeeds) {
    // Holds an empty line as well, and each line's last value is directly followed by the carriage
    // return, which must not spoil the number. Width, height, offsets and page are not given and
    // read as 0.
    font.ParseFontDef("info size=18\r\n\r\nchar id=65 x=3 y=4 xadvance=10\r\nkerning first=65 second=65 amount=-1\r\n");
    EXPECT_EQ(font.GetSize(), 18);
    ExpectGlyph(65, TGlyph{3, 4, 0, 0, 0, 0, 10, 0});
    EXPECT_EQ(font.GetKerning(65, 65), -1);
}

TEST_F(BitmapFontParse, LaterLinesReplaceEarlierOnes) {
    font.ParseFontDef(
        "info size=18\ninfo size=30\n"
        "char id=65 x=1 y=1 xadvance=4\nchar id=65 x=2 y=2 xadvance=6\n"
        "kerning first=65 second=65 amount=-1\nkerning first=65 second=65 amount=-4\n");
    EXPECT_EQ(font.GetSize(), 30);
    ExpectGlyph(65, TGlyph{2, 2, 0, 0, 0, 0, 6, 0});
    EXPECT_EQ(font.GetKerning(65, 65), -4);
}

struct IgnoredLineCase {
    const char* name;
    const char* line;
};

class BitmapFontIgnoredLine : public BitmapFontParse, public ::testing::WithParamInterface<IgnoredLineCase> {};

TEST_P(BitmapFontIgnoredLine, AddsNoGlyphAndNoKerning) {
    font.ParseFontDef(GetParam().line);
    EXPECT_EQ(font.FindGlyph(65), nullptr);
    // A missing id must not be taken as 0 and leave a glyph under that code.
    EXPECT_EQ(font.FindGlyph(0), nullptr);
    EXPECT_EQ(font.GetKerning(65, 86), 0);
    EXPECT_EQ(font.GetSize(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BitmapFontIgnoredLine,
    ::testing::Values(IgnoredLineCase{"CharWithoutId", "char x=1 y=2 xadvance=3"},
                      IgnoredLineCase{"CharWithoutX", "char id=65 y=2 xadvance=3"},
                      IgnoredLineCase{"CharWithoutY", "char id=65 x=1 xadvance=3"},
                      IgnoredLineCase{"CharWithEmptyX", "char id=65 x= y=2"},
                      IgnoredLineCase{"KerningWithoutAmount", "kerning first=65 second=86"},
                      IgnoredLineCase{"KerningWithEmptyFirst", "kerning first=\"\" second=86 amount=2"},
                      IgnoredLineCase{"LeadingBlank", " char id=65 x=1 y=2"},
                      IgnoredLineCase{"KindIsCaseSensitive", "Char id=65 x=1 y=2"},
                      IgnoredLineCase{"TabIsNoSeparator", "char\tid=65 x=1 y=2"}),
    VE::Test::RowName());

struct PageErrorCase {
    const char* name;
    const char* line;
};

class BitmapFontPageError : public BitmapFontParse, public ::testing::WithParamInterface<PageErrorCase> {};

TEST_P(BitmapFontPageError, RaisesThePngError) {
    try {
        // The size line before it is valid, so the error can come just from the page line.
        font.ParseFontDef(std::string("info size=10\n") + GetParam().line + "\n");
        FAIL() << "no error";
    } catch (const XFontLoadingError& error) {
        EXPECT_STREQ(error.what(), "Font texture must be in PNG format");
    }
}

// Upper-case PNG is refused too, so the ending is compared with case. Lines are split at blanks
// even inside quotes, so "my font.png" is cut to a name without the ending.
INSTANTIATE_TEST_SUITE_P(Cases, BitmapFontPageError,
                         ::testing::Values(PageErrorCase{"Dds", "page id=0 file=\"font_0.dds\""},
                                           PageErrorCase{"UpperCasePng", "page id=0 file=font_0.PNG"},
                                           PageErrorCase{"NoFile", "page id=0"},
                                           PageErrorCase{"BlankInQuotedName", "page id=0 file=\"my font.png\""}),
                         VE::Test::RowName());

TEST_F(BitmapFontParse, HostileNumbersAreHeldAndNeverDrawn) {
    font.ParseFontDef(
        "info size=-99999999999\ncommon scaleW=0 scaleH=-5\n"
        "char id=65 x=-5 y=99999999999 width=-3 height=2147483647 xoffset=7 yoffset=0 xadvance=-2147483648 page=-1\n"
        "char id=66 x=0 y=0 width=4 height=4 xadvance=3 page=99999\n"
        "kerning first=-1 second=999999 amount=99999999999\n");
    // Numbers beyond 32 bits stop at the nearest limit instead of wrapping. The lowest value is
    // written as a difference because 2147483648 does not fit an int.
    EXPECT_EQ(font.GetSize(), -2147483647 - 1);
    ExpectGlyph(65, TGlyph{-5, 2147483647, -3, 2147483647, 7, 0, -2147483647 - 1, -1});
    // The lookup narrows -1 to 65535 and 999999 to 16959, and finds no pair there.
    EXPECT_EQ(font.GetKerning(-1, 999999), 0);  // looked up by the low 16 bits only
    // Neither glyph has a page: nothing is drawn and the pen stays.
    EXPECT_FLOAT_EQ(font.DrawText(10.0f, 0.0f, "AB", 0xFFFFFFFF, printer), 10.0f);
    // Measuring does not ask for the page: "B" still counts its advance of 3, although drawing it
    // moved nothing.
    EXPECT_FLOAT_EQ(font.MeasureText("B", printer), 3.0f);
}

TEST_F(BitmapFontParse, MeasuresAdvancesAndKerningAtTheScale) {
    font.ParseFontDef(MonoFontDef());
    // The pair A, V takes 2 off the advances; V, A has no pair and keeps the full 20.
    EXPECT_FLOAT_EQ(font.MeasureText("AV", printer), 18.0f);
    EXPECT_FLOAT_EQ(font.MeasureText("VA", printer), 20.0f);
    EXPECT_FLOAT_EQ(font.MeasureText("a b", printer), 25.0f);
    printer.textScale = 1.5f;
    // Kerning is scaled along with the advances: 18 * 1.5 = 27.
    EXPECT_FLOAT_EQ(font.MeasureText("AV", printer), 27.0f);
}

TEST_F(BitmapFontParse, MeasuresUtf8RunsByCharacter) {
    font.ParseFontDef(MonoFontDef() + "char id=8364 x=0 y=0 width=9 height=12 xadvance=12\n"
                                      "char id=233 x=0 y=0 width=9 height=12 xadvance=7\n");
    // The bytes decode to 8364 and 233, so the width is 12 + 7 = 19.
    EXPECT_FLOAT_EQ(font.MeasureText("\xE2\x82\xAC\xC3\xA9", printer), 19.0f);
    // A stray continuation byte and a sequence cut short at the end each count as "?".
    EXPECT_FLOAT_EQ(font.MeasureText("\x80", printer), 10.0f);
    // The two leftover bytes make one "?" together, not one each: 10 + 10 = 20.
    EXPECT_FLOAT_EQ(font.MeasureText("a\xE2\x82", printer), 20.0f);
}

TEST_F(BitmapFontParse, CharacterWithoutGlyphStillKernsWhenMeasured) {
    font.ParseFontDef(MonoFontDef() + "kerning first=200 second=86 amount=-4\n");
    // The missing glyph adds no advance but still counts as the character before V: 10 - 4 = 6.
    EXPECT_FLOAT_EQ(font.MeasureText("\xC3\x88V", printer), 6.0f);  // U+00C8 has no glyph
}

TEST_F(BitmapFontParse, KerningIsFoundByTheLow16BitsOfTheCodes) {
    font.AddKerning(65, 86, -2);
    // 0x10000 and 0x20000 lie above the low 16 bits, so both codes fall back to 65 and 86.
    EXPECT_EQ(font.GetKerning(65 + 0x10000, 86 + 0x20000), -2);
    // Adding a pair again replaces its amount; a sum would give 1.
    font.AddKerning(65, 86, 3);
    EXPECT_EQ(font.GetKerning(65, 86), 3);
}
