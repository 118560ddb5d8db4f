/*
 * Checks the layout and measuring of the one-line and the word-wrapping text printer. SetText
 * stores the text and lays it out into runs, and the wrapping printer also records line widths,
 * from which GetLineOffset works out the alignment. Font, style and colour can be changed
 * separately, and several tests pin which of those changes wait for the next layout. Expected
 * sizes follow from the simple metrics of the "mono" font loaded in SetUp.
 */
#include "FontFixtures.h"

#include "resources/BitmapFont.h"
#include "resources/TextPrinters.h"
#include "support/RowName.h"

#include <gtest/gtest.h>

using namespace VE;
using VE::Test::MonoFontDef;

namespace {

// With "mono": words of n letters measure 10 n, the blank 5, line height 20.
class TextPrinterTest : public VE::Test::FontTest {
protected:
    void SetUp() override {
        FontTest::SetUp();
        LoadFont("mono", MonoFontDef());
    }

    // Reduces the layout to one flag per run, so a test can state where lines break without
    // listing the words.
    static std::vector<bool> LineEnds(const CBaseTextPrinter& printer) {
        std::vector<bool> ends;
        for (const TextRun& run : printer.runs) ends.push_back(run.lineEnd);
        return ends;
    }
};

}  // namespace

TEST_F(TextPrinterTest, ConstructionDefaults) {
    CWordWrapTextPrinter printer("mono");
    EXPECT_EQ(printer.GetFont(), CFontManager::FindFont("mono"));
    EXPECT_EQ(printer.styleIndex, 0);
    EXPECT_EQ(printer.colour, 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(printer.textScale, 1.0f);
    EXPECT_FLOAT_EQ(printer.maxWidth, 2000.0f);
    EXPECT_EQ(printer.opacity, 255);
    EXPECT_EQ(printer.alignment, LEFT);
    EXPECT_EQ(COneLineTextPrinter("").GetFont(), nullptr);
}

TEST_F(TextPrinterTest, UnknownFontMeasuresNothingAndDrawsNothing) {
    CWordWrapTextPrinter printer("no_such_font");
    EXPECT_EQ(printer.GetFont(), nullptr);
    printer.SetMaxWidth(30.0f);
    printer.SetText("some [[item:words]] here\nand more");
    // Parsing does not depend on a font: some, words, here, and, more are five runs, although each
    // measurement below is zero.
    EXPECT_EQ(printer.runs.size(), 5u);
    EXPECT_FLOAT_EQ(printer.GetWidth(), 0.0f);
    EXPECT_FLOAT_EQ(printer.GetHeight(), 0.0f);
    EXPECT_FLOAT_EQ(printer.Draw(10.0f, 10.0f), 0.0f);
    EXPECT_FLOAT_EQ(printer.DrawShadowed(10.0f, 10.0f, 2.0f), 0.0f);
    EXPECT_FLOAT_EQ(printer.GetLineOffset(0), 0.0f);
}

TEST_F(TextPrinterTest, SetFontChangesNoLayout) {
    COneLineTextPrinter printer("");
    printer.SetText("ab cd");
    printer.SetFont("mono");
    // The text was set before the font, yet it measures 45 (20 + 5 + 20), so the width is taken
    // with the font held at the time of the call.
    EXPECT_FLOAT_EQ(printer.GetWidth(), 45.0f);
    printer.SetFont("");
    EXPECT_EQ(printer.GetFont(), nullptr);
}

TEST_F(TextPrinterTest, WidthMeasuresTheWholeStoredText) {
    COneLineTextPrinter printer("mono");
    // The tag is measured as plain text too: the six letters of "item" and "ab" give 60.
    printer.SetText("[[item:ab]]");
    // "[" and "]" have no glyph; ":" neither: only the letters count.
    EXPECT_FLOAT_EQ(printer.GetWidth(), 60.0f);
    EXPECT_FLOAT_EQ(printer.GetTextWidth(), 60.0f);
}

TEST_F(TextPrinterTest, HeightCountsLineEndsAtLeastOne) {
    COneLineTextPrinter printer("mono");
    EXPECT_FLOAT_EQ(printer.GetHeight(), 20.0f);
    printer.SetText("a\nb\r\nc");
    printer.textScale = 2.0f;
    printer.extraLineSpacing = 3.0f;
    // The breaks are "\n", "\r" and "\n", which makes four lines. Each is 20 * 2 + 3 = 43 high, so
    // the extra spacing is added after scaling and is not scaled itself.
    EXPECT_FLOAT_EQ(printer.GetHeight(), 4 * 43.0f);
}

TEST_F(TextPrinterTest, StyleSetsTheDefaultColourAndStaysInRange) {
    COneLineTextPrinter printer("mono");
    // SetStyle overwrites the printer's colour: opaque black for style 1 and opaque white for
    // style 0.
    printer.SetStyle(1);
    EXPECT_EQ(printer.colour, 0xFF000000u);
    printer.SetStyle(5);
    EXPECT_EQ(printer.styleIndex, 1);
    printer.SetStyle(-2);
    EXPECT_EQ(printer.styleIndex, 0);
    EXPECT_EQ(printer.colour, 0xFFFFFFFFu);
}

TEST_F(TextPrinterTest, StyleReachesMarkupOnlyAtTheNextLayout) {
    COneLineTextPrinter printer("mono");
    printer.SetText("[[ui:menu]]");
    printer.SetStyle(1);
    // Runs keep the colour they were given at layout, so the new style does not show yet. Setting
    // the same text again lays it out afresh and picks it up.
    EXPECT_EQ(printer.runs[0].colour, 0xFFFF66CCu);
    printer.SetText(printer.GetText());
    EXPECT_EQ(printer.runs[0].colour, 0xFF6600CCu);
    printer.styleIndex = 9;  // set directly, out of range: read as style 1
    printer.SetText(printer.GetText());
    EXPECT_EQ(printer.runs[0].colour, 0xFF6600CCu);
}

TEST_F(TextPrinterTest, OneLinePrinterIgnoresMaxWidthAndAlignment) {
    COneLineTextPrinter printer("mono");
    printer.alignment = CENTER;
    printer.SetMaxWidth(10.0f);
    printer.SetText("aaaa bbbb cccc");
    // The line is 130 wide without its final blank, far above the 10 allowed, yet the only line
    // end is the one closing the text.
    EXPECT_EQ(LineEnds(printer), (std::vector<bool>{false, false, true}));
    EXPECT_FLOAT_EQ(printer.GetLineOffset(0), 0.0f);
}

TEST_F(TextPrinterTest, WrapBreaksBeforeTheWordThatReachesTheWidth) {
    CWordWrapTextPrinter printer("mono");
    printer.SetMaxWidth(90.0f);
    printer.SetText("aaaa bbbb cccc");
    // "aaaa bbbb" takes 40 + 5 + 40 = 85 and fits below 90; with its blank it is at 90, so "cccc"
    // moves down. The flag sits on the last word of the finished line, not on the word that moved.
    EXPECT_EQ(LineEnds(printer), (std::vector<bool>{false, true, true}));
    // The break records the line without its trailing blank; the last line loses two blanks.
    EXPECT_EQ(printer.lineWidths, (std::vector<float>{85.0f, 35.0f}));
}

TEST_F(TextPrinterTest, WordWiderThanTheWidthStandsAlone) {
    CWordWrapTextPrinter printer("mono");
    printer.SetMaxWidth(25.0f);
    printer.SetText("abcdef gh");
    EXPECT_EQ(LineEnds(printer), (std::vector<bool>{true, true}));
    // The six-letter word is 60 wide against a limit of 25 and is neither cut nor preceded by an
    // empty line. The last line, "gh", is recorded as 20 + 5 - 10 = 15.
    EXPECT_EQ(printer.lineWidths, (std::vector<float>{60.0f, 15.0f}));
}

TEST_F(TextPrinterTest, OwnLineBreaksKeepTheirEndsButRecordNoWidth) {
    CWordWrapTextPrinter printer("mono");
    printer.SetText("ab\ncd");
    EXPECT_EQ(LineEnds(printer), (std::vector<bool>{true, true}));
    // The two lines give a single entry: both words with their blanks make 25 + 25, less two
    // blanks is 40. Code reading lineWidths can't assume one entry for each line end.
    EXPECT_EQ(printer.lineWidths, (std::vector<float>{40.0f}));
}

TEST_F(TextPrinterTest, GluedWordNeverBreaks) {
    CWordWrapTextPrinter printer("mono");
    printer.SetMaxWidth(30.0f);
    // The character \x01 after "ab" ties it to the next word: its blank counts as zero and no
    // break may follow, although "ab" and "cd" together make 40 against a limit of 30. The space
    // after the escape also ends it; without the space the compiler would read "cd" as further hex
    // digits.
    printer.SetText("ab\x01 cd ef");
    ASSERT_EQ(printer.runs.size(), 3u);
    EXPECT_FALSE(printer.runs[0].lineEnd);
    EXPECT_FLOAT_EQ(printer.runs[0].blanksAfter, 0.0f);
    EXPECT_TRUE(printer.runs[1].lineEnd);
}

TEST_F(TextPrinterTest, MaxWidthWithinATenthChangesNothing) {
    CWordWrapTextPrinter printer("mono");
    printer.SetText("aaaa bbbb");
    printer.SetMaxWidth(2000.05f);
    EXPECT_FLOAT_EQ(printer.maxWidth, 2000.0f);
    printer.SetMaxWidth(50.0f);
    EXPECT_FLOAT_EQ(printer.maxWidth, 50.0f);
    // SetMaxWidth lays the stored text out again by itself, since no SetText came after the change
    // to 50.
    EXPECT_EQ(LineEnds(printer), (std::vector<bool>{true, true}));
}

struct AlignCase {
    const char* name;
    int32_t alignment;
    float maxWidth;
    float offset;
};

class TextPrinterAlign : public TextPrinterTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextPrinterAlign, OffsetsTheLineInsideTheWidth) {
    CWordWrapTextPrinter printer("mono");
    printer.alignment = GetParam().alignment;
    printer.SetMaxWidth(GetParam().maxWidth);
    printer.SetText("abcd");  // width 40, recorded as 35
    EXPECT_FLOAT_EQ(printer.GetLineOffset(0), GetParam().offset);
    // An index past the last recorded line gives 0, whatever the alignment.
    EXPECT_FLOAT_EQ(printer.GetLineOffset(1), 0.0f);
}

// The free space is the width less the recorded 35: 300 - 35 = 265 for right, and half of it,
// 132.5, for centre. At width 20 it would be -15, which is held at 0 so that a long line doesn't
// start left of its origin.
INSTANTIATE_TEST_SUITE_P(Cases, TextPrinterAlign,
                         ::testing::Values(AlignCase{"Left", LEFT, 300.0f, 0.0f},
                                           AlignCase{"Centre", CENTER, 300.0f, 132.5f},
                                           AlignCase{"Right", RIGHT, 300.0f, 265.0f},
                                           AlignCase{"UnknownIsLeft", 7, 300.0f, 0.0f},
                                           AlignCase{"NeverNegative", RIGHT, 20.0f, 0.0f}),
                         VE::Test::RowName());

TEST_F(TextPrinterTest, LineOffsetRecordsTheMissingWidth) {
    CWordWrapTextPrinter printer("mono");
    printer.text = "abc";  // set directly: no layout ran
    printer.alignment = RIGHT;
    printer.maxWidth = 100.0f;
    // With no recorded widths, GetLineOffset measures the text and stores the result, so this
    // getter changes the printer. The stored value is the full 30 with no blank taken off, hence
    // 100 - 30 = 70.
    EXPECT_FLOAT_EQ(printer.GetLineOffset(0), 70.0f);
    EXPECT_EQ(printer.lineWidths, (std::vector<float>{30.0f}));
}

TEST_F(TextPrinterTest, CopyTakesTheLayout) {
    CWordWrapTextPrinter printer("mono");
    printer.SetMaxWidth(90.0f);
    printer.SetText("aaaa bbbb cccc");
    const CWordWrapTextPrinter copy(printer);
    // The copy is ready to draw: runs, widths, font and limit come over without another SetText.
    EXPECT_EQ(copy.runs.size(), 3u);
    EXPECT_EQ(copy.lineWidths, printer.lineWidths);
    EXPECT_EQ(copy.GetFont(), printer.GetFont());
    EXPECT_FLOAT_EQ(copy.maxWidth, 90.0f);
}
