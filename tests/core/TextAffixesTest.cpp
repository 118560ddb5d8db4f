/*
 * Checks the prefix and suffix tests on one table of text and affix pairs, each row giving the
 * expected answer of both functions.
 */
#include "core/TextAffixes.h"
#include "support/RowName.h"

#include <gtest/gtest.h>

using namespace VE;

namespace {

struct AffixCase {
    const char* name;
    const char* text;
    const char* affix;
    bool starts;
    bool ends;
};

class TextAffixes : public ::testing::TestWithParam<AffixCase> {};

TEST_P(TextAffixes, AreComparedByteForByte) {
    EXPECT_EQ(StartsWith(GetParam().text, GetParam().affix), GetParam().starts);
    EXPECT_EQ(EndsWith(GetParam().text, GetParam().affix), GetParam().ends);
}

// An empty affix matches at both ends, and a text is its own prefix and suffix. An affix longer
// than the text must give false, even where the text is the affix's own ending, as with ".png" and
// "a.png".
INSTANTIATE_TEST_SUITE_P(Rows, TextAffixes,
                         ::testing::Values(AffixCase{"EmptyAffix", "font.png", "", true, true},
                                           AffixCase{"Whole", "font.png", "font.png", true, true},
                                           AffixCase{"Ending", "font.png", ".png", false, true},
                                           AffixCase{"Beginning", "arrow_up", "arrow_", true, false},
                                           AffixCase{"LongerThanTheText", ".png", "a.png", false, false},
                                           AffixCase{"OtherCase", "FONT.PNG", ".png", false, false},
                                           AffixCase{"EmptyText", "", "x", false, false}),
                         VE::Test::RowName());

}  // namespace
