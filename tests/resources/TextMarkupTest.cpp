/*
 * Checks how text becomes lines, words and coloured runs. A string goes through Parse, which hands
 * it to ParseMarkupRuns with a style, and the resulting TextRun list is compared word by word,
 * often through Words. A tag such as "[[item:" switches a colour on and "]]" ends it, while line
 * ends and blanks are kept as data on the runs. The table-driven cases pin the colour of each tag
 * for both styles.
 */
#include "resources/TextMarkup.h"
#include "support/RowName.h"

#include <gtest/gtest.h>

using namespace VE;
using Internal::ParseMarkupRuns;

namespace {

std::vector<TextRun> Parse(const std::string& text, int32_t style = 0) {
    std::vector<TextRun> runs;
    ParseMarkupRuns(text, style, runs);
    return runs;
}

std::vector<std::string> Words(const std::vector<TextRun>& runs) {
    std::vector<std::string> words;
    for (const TextRun& run : runs) words.push_back(run.word);
    return words;
}

}  // namespace

TEST(SplitTextLines, EachBreakCharacterSeparates) {
    // Carriage return and line feed each count as a break of their own, so "\r\n" leaves an empty
    // line between "a" and "b".
    EXPECT_EQ(SplitTextLines("a\r\nb"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(SplitTextLines(""), (std::vector<std::string>{""}));
    EXPECT_EQ(SplitTextLines("a\n"), (std::vector<std::string>{"a", ""}));
}

TEST(SplitLineWords, TrimsThenSplitsAtBlanks) {
    // Outer blanks and tabs go first, then every inner blank splits, so the two blanks in "a  b"
    // leave an empty word between them. A line of blanks alone still gives one empty word, not an
    // empty list.
    EXPECT_EQ(SplitLineWords("  a  b\t"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(SplitLineWords(" \t "), (std::vector<std::string>{""}));
}

TEST(Markup, ItemWordsTakeTheItemColour) {
    const auto runs = Parse("Find the [[item:golden key]] now");
    // This must stop the test on a mismatch, because the loop below indexes a five-element array
    // by run.
    ASSERT_EQ(Words(runs), (std::vector<std::string>{"Find", "the", "golden", "key", "now"}));
    const bool coloured[] = {false, false, true, true, false};
    for (size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].coloured, coloured[i]) << i;
        if (coloured[i]) {
            EXPECT_EQ(runs[i].colour, 0xFF006612u);
        }
        EXPECT_EQ(runs[i].lineEnd, i == 4) << i;
        // The last word has a blank after it as well, so lineEnd, not blanksAfter, tells where a
        // line stops.
        EXPECT_FLOAT_EQ(runs[i].blanksAfter, 1.0f);
    }
}

struct TagCase {
    const char* name;
    const char* text;
    int32_t style;
    const char* word;
    uint32_t colour;
};

class MarkupTag : public ::testing::TestWithParam<TagCase> {};

TEST_P(MarkupTag, ColoursTheWordByStyle) {
    const auto runs = Parse(GetParam().text, GetParam().style);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].word, GetParam().word);
    EXPECT_TRUE(runs[0].coloured);
    EXPECT_EQ(runs[0].colour, GetParam().colour);
}

// Colours are 0xAARRGGBB. The later rows cover the edges: a second opening tag replaces the first
// without nesting, a comma with no blank before it stays in the coloured word, and a style outside
// 0 to 1 is clamped, so 7 reads as 1 and -3 as 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, MarkupTag,
    ::testing::Values(TagCase{"Item0", "[[item:key]]", 0, "key", 0xFF006612},
                      TagCase{"Item1", "[[item:key]]", 1, "key", 0xFF006612},
                      TagCase{"Ui0", "[[ui:menu]]", 0, "menu", 0xFFFF66CC},
                      TagCase{"Ui1", "[[ui:menu]]", 1, "menu", 0xFF6600CC},
                      TagCase{"Location0", "[[location:hall]]", 0, "hall", 0xFFFF8070},
                      TagCase{"Location1", "[[location:hall]]", 1, "hall", 0xFFC02020},
                      TagCase{"Character0", "[[character:Ann]]", 0, "Ann", 0xFF80C0FF},
                      TagCase{"Character1", "[[character:Ann]]", 1, "Ann", 0xFF2020C0},
                      TagCase{"Cho0", "[[cho:yes]]", 0, "yes", 0xFFFF3300},
                      TagCase{"Cho1", "[[cho:yes]]", 1, "yes", 0xFF330000},
                      TagCase{"ChoAfterItemWins", "[[item:[[cho:x]]", 0, "x", 0xFFFF3300},
                      TagCase{"CommaAfterClosingKept", "[[item:key]],", 0, "key,", 0xFF006612},
                      TagCase{"StyleAboveRangeIsStyleOne", "[[ui:menu]]", 7, "menu", 0xFF6600CC},
                      TagCase{"NegativeStyleIsStyleZero", "[[ui:menu]]", -3, "menu", 0xFFFF66CC}),
    VE::Test::RowName());

TEST(Markup, ClosingWithoutOpeningOnlyLosesTheBrackets) {
    const auto runs = Parse("plain]] word");
    ASSERT_EQ(Words(runs), (std::vector<std::string>{"plain", "word"}));
    EXPECT_FALSE(runs[0].coloured);
    EXPECT_FALSE(runs[1].coloured);
}

TEST(Markup, UnclosedTagColoursTheRestOfTheText) {
    // The open colour survives the line break: "d" stands on the second line and is still
    // coloured.
    const auto runs = Parse("a [[location:b c\nd");
    ASSERT_EQ(Words(runs), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_FALSE(runs[0].coloured);
    for (size_t i = 1; i < runs.size(); ++i) EXPECT_TRUE(runs[i].coloured) << i;
}

TEST(Markup, LastClosingPairIsRemoved) {
    // With two closing pairs in one word, only the last is taken out; the earlier one stays as
    // text.
    EXPECT_EQ(Parse("[[item:a]]b]]")[0].word, "a]]b");
}

TEST(Markup, MalformedTagsStayText) {
    // A tag needs a known lower-case name directly followed by a colon. The lone "]]" is still
    // removed, which leaves the empty third word.
    EXPECT_EQ(Words(Parse("[[item [[ ]] [[ITEM:x [[:")),
              (std::vector<std::string>{"[[item", "[[", "", "[[ITEM:x", "[[:"}));
}

TEST(Markup, TwoBlanksGiveAnEmptyRun) {
    EXPECT_EQ(Words(Parse("a  b")), (std::vector<std::string>{"a", "", "b"}));
}

TEST(Markup, CarriageReturnAndLineFeedGiveThreeLines) {
    const auto runs = Parse("one\r\ntwo");
    ASSERT_EQ(Words(runs), (std::vector<std::string>{"one", "", "two"}));
    for (const TextRun& run : runs) EXPECT_TRUE(run.lineEnd);
}

TEST(Markup, EmptyTextIsOneEmptyLine) {
    const auto runs = Parse("");
    // Even empty text yields a run, so a line end is there to be counted.
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_TRUE(runs[0].word.empty());
    EXPECT_TRUE(runs[0].lineEnd);
}
