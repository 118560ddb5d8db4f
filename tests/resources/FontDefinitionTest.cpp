/*
 * Checks the text steps below the font parser one by one. A line is split into pieces at a
 * separator, a key is looked up among the pieces, and its value is read as a number. The lookup
 * takes pieces and not a raw line, so its cases go through SplitAt first.
 */
#include "resources/FontDefinition.h"
#include "support/RowName.h"

#include <gtest/gtest.h>

using namespace VE;
using Internal::ReadFontNumber;
using Internal::SplitAt;

struct KeyCase {
    const char* name;
    const char* line;
    const char* key;
    // Empty when the key is absent. A key that is there without a value gives its name and an
    // empty value, so the two can be told apart.
    const char* foundName;
    const char* value;
};

class FindKey : public ::testing::TestWithParam<KeyCase> {};

TEST_P(FindKey, AnswersNameAndValue) {
    const KeyCase& c = GetParam();
    const auto [name, value] = FindFontKeyValue(SplitAt(c.line, ' '), c.key);
    EXPECT_EQ(name, c.foundName);
    EXPECT_EQ(value, c.value);
}

// The first piece is the line's kind, so a pair standing there is not found.
INSTANTIATE_TEST_SUITE_P(
    Cases, FindKey,
    ::testing::Values(KeyCase{"Plain", "char id=65 x=3", "x", "x", "3"},
                      KeyCase{"PrefixOfLongerKeyDoesNotMatch", "char xoffset=4 x=3", "x", "x", "3"},
                      KeyCase{"LongerKeyAloneIsAbsent", "char xoffset=4", "x", "", ""},
                      KeyCase{"FirstTokenIsNeverAPair", "x=1 y=2", "x", "", ""},
                      KeyCase{"SingleTokenLine", "x=1", "x", "", ""},
                      KeyCase{"QuotesRemoved", "page id=0 file=\"font_0.png\"", "file", "file", "font_0.png"},
                      KeyCase{"CarriageReturnTrimmed", "kerning amount=-2\r", "amount", "amount", "-2"},
                      KeyCase{"LoneQuoteBecomesEmpty", "page file=\"", "file", "file", ""},
                      KeyCase{"EmptyValue", "page file=", "file", "file", ""},
                      KeyCase{"SplitAtFirstEquals", "info face=a=b", "face", "face", "a=b"},
                      KeyCase{"CaseSensitive", "char ID=3", "id", "", ""},
                      KeyCase{"FirstMatchWins", "char x=1 x=2", "x", "x", "1"}),
    VE::Test::RowName());

struct NumberCase {
    const char* name;
    const char* text;
    int32_t value;
};

class ReadNumber : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ReadNumber, ReadsLikeAtolWithinInt32) { EXPECT_EQ(ReadFontNumber(GetParam().text), GetParam().value); }

// The huge values do not even fit 64 bits and still stop at the 32-bit limits.
INSTANTIATE_TEST_SUITE_P(Cases, ReadNumber,
                         ::testing::Values(NumberCase{"Plain", "42", 42}, NumberCase{"Negative", "-7", -7},
                                           NumberCase{"Plus", "+7", 7}, NumberCase{"LeadingSpace", " \t12", 12},
                                           NumberCase{"StopsAtOtherCharacter", "12px", 12},
                                           NumberCase{"NoDigits", "abc", 0}, NumberCase{"Empty", "", 0},
                                           NumberCase{"HugeIsHeld", "99999999999999999999", 2147483647},
                                           NumberCase{"HugeNegativeIsHeld", "-99999999999999999999", -2147483647 - 1}),
                         VE::Test::RowName());

TEST(FontDefSplit, AdjacentSeparatorsGiveEmptyPieces) {
    EXPECT_EQ(SplitAt("a  b", ' '), (std::vector<std::string>{"a", "", "b"}));
    // Empty text gives one empty piece, not an empty list.
    EXPECT_EQ(SplitAt("", ' '), (std::vector<std::string>{""}));
}
