/*
 * Checks how 128-bit ids, held as four 32-bit words, are read from text, written back, ordered and
 * turned into handler names. Two readers are covered: ParseCanonicalGuid, which accepts only the
 * full hyphenated form and reports failure, and StringToGuid, which is lenient and gives zero for
 * the parts it cannot use. ReadGuid takes one token from a stream and keeps stream failure apart
 * from malformed text. The id types differ only in their template tag.
 */
#include "core/Guid.h"
#include "support/RowName.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <sstream>
#include <string>

using namespace VE;

using SceneGuid = GuidT<GUID_SCENE>;

// The first group is w0. Groups two and three are the high and low halves of w1, group four is the
// high half of w2, and the last group gives the low half of w2 and then all of w3.
TEST(Guid, TextFormMapsGroupsToWords) {
    const SceneGuid g = StringToGuid<GUID_SCENE>("2b4f08d7-d2fe-4933-ac68-3970718dd7d7");
    EXPECT_EQ(g, SceneGuid(0x2B4F08D7, 0xD2FE4933, 0xAC683970, 0x718DD7D7));
    EXPECT_EQ(GuidToString(g), "2b4f08d7-d2fe-4933-ac68-3970718dd7d7");
}

TEST(Guid, RoundTripsEveryWordPattern) {
    // The samples have zeros at the front of words and halves, where a writer that did not pad
    // would lose digits: the third must come out as 00000001-0002-0003-0004-000000000005.
    const SceneGuid samples[] = {SceneGuid(), SceneGuid(0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF),
                                 SceneGuid(1, 0x00020003, 0x00040000, 5), SceneGuid(0x80000000, 0, 0xFFFF, 1)};
    for (const SceneGuid& g : samples) EXPECT_EQ(StringToGuid<GUID_SCENE>(GuidToString(g)), g) << GuidToString(g);
    EXPECT_EQ(GuidToString(SceneGuid()), "00000000-0000-0000-0000-000000000000");
}

// Every byte value at digit places of each word, on both sides of each hyphen: only the 22
// hexadecimal digits are taken, each as its value; at a hyphen's place only the hyphen.
TEST(Guid, WrittenFormTakesExactlyTheHexadecimalDigits) {
    const std::string zero = "00000000-0000-0000-0000-000000000000";
    // Each row gives a text index, the word that digit belongs to and its bit position there.
    // Index 12 ends the second group, so its digit lands at bit 16 of w1: 'd' gives 0x000D0000.
    const struct {
        size_t at;
        int word, shift;
    } places[] = {{0, 0, 28},  {7, 0, 0},   {9, 1, 28},  {12, 1, 16}, {14, 1, 12}, {16, 1, 4}, {17, 1, 0},
                  {19, 2, 28}, {22, 2, 16}, {24, 2, 12}, {27, 2, 0},  {28, 3, 28}, {35, 3, 0}};
    for (const auto& place : places) {
        for (int byte = 0; byte < 256; ++byte) {
            std::string text = zero;
            // Bytes from 128 up turn negative where char is signed, and the parser has to refuse
            // those too.
            text[place.at] = char(byte);
            const int digit = std::isxdigit(byte) ? std::stoi(std::string(1, char(byte)), nullptr, 16) : -1;
            // Starts from sevens so that a word the parser failed to write would show up as a
            // wrong value.
            TGuidWords words{7, 7, 7, 7};
            ASSERT_EQ(ParseCanonicalGuid(text, words), digit >= 0) << place.at << " " << byte;
            // After a refusal the words are not checked, so callers cannot rely on their content.
            if (digit < 0) continue;
            const uint32_t got[] = {words.w0, words.w1, words.w2, words.w3};
            for (int w = 0; w < 4; ++w) EXPECT_EQ(got[w], w == place.word ? uint32_t(digit) << place.shift : 0u);
        }
    }
    // A hexadecimal digit in a hyphen's place is refused as well, although the text still has 36
    // characters.
    for (size_t hyphen : {8, 13, 18, 23}) {
        for (int byte = 0; byte < 256; ++byte) {
            std::string text = zero;
            text[hyphen] = char(byte);
            TGuidWords words;
            EXPECT_EQ(ParseCanonicalGuid(text, words), byte == '-') << hyphen << " " << byte;
        }
    }
}

struct ParseCase {
    const char* name;
    const char* text;
    uint32_t w0, w1, w2, w3;
};

class GuidParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(GuidParse, ReadsTheWordsThePartsGive) {
    const ParseCase& c = GetParam();
    EXPECT_EQ(StringToGuid<GUID_WIDGET>(c.text), GuidT<GUID_WIDGET>(c.w0, c.w1, c.w2, c.w3)) << c.text;
}

// Any count of groups other than five gives a null id; the semicolon list has nine. With five
// groups, each is read by itself, so a bad one does not spoil the others. Group 12345 keeps
// 0x2345, the high half of w1. The last group 1234567890abcd keeps its low 48 bits, split into
// 0x3456 and 0x7890abcd. A group stops at its first non-hex character: 12g4 reads as 0x12, and the
// opening brace makes the first group zero while the closing one does no harm.
INSTANTIATE_TEST_SUITE_P(
    Cases, GuidParse,
    ::testing::Values(
        ParseCase{"UpperCase", "2B4F08D7-D2FE-4933-AC68-3970718DD7D7", 0x2B4F08D7, 0xD2FE4933, 0xAC683970, 0x718DD7D7},
        ParseCase{"Empty", "", 0, 0, 0, 0},
        ParseCase{"WhiteSpace", "  \t ", 0, 0, 0, 0},
        ParseCase{"FourGroups", "2b4f08d7-d2fe-4933-ac683970718dd7d7", 0, 0, 0, 0},
        ParseCase{"SixGroups", "2b4f08d7-d2fe-4933-ac68-3970718dd7d7-", 0, 0, 0, 0},
        ParseCase{"ShortGroupsRightAligned", "1-2-3-4-5", 1, 0x00020003, 0x00040000, 5},
        ParseCase{"WideMiddleGroupKeepsLow16Bits", "0-12345-0-0-0", 0, 0x23450000, 0, 0},
        ParseCase{"LastGroupLosesBitsAbove47", "0-0-0-0-1234567890abcd", 0, 0, 0x3456, 0x7890abcd},
        ParseCase{"LastGroupOver16DigitsIsZero", "1-0-0-7-11234567890abcdef", 1, 0, 0x00070000, 0},
        ParseCase{"FirstGroupOver8DigitsIsZero", "123456789-1-1-1-1", 0, 0x00010001, 0x00010000, 1},
        ParseCase{"Braces", "{2b4f08d7-d2fe-4933-ac68-3970718dd7d7}", 0, 0xD2FE4933, 0xAC683970, 0x718DD7D7},
        ParseCase{"NonHexStopsTheGroup", "1-12g4-0-0-0", 1, 0x00120000, 0, 0},
        ParseCase{"TrailingTextIgnored", "1-2-3-4-5 trailing words", 1, 0x00020003, 0x00040000, 5},
        ParseCase{"SemicolonListIsOneToken", "1-2-3-4-5;1-2-3-4-5", 0, 0, 0, 0}),
    VE::Test::RowName());

// The id starts out non-null to show that it is overwritten even when the stream holds no token.
// With "a-b-c" a token was read, so the stream stays good and only the null id tells of the bad
// text.
TEST(Guid, ReadGuidFailsTheStreamOnlyWithoutAToken) {
    GuidT<GUID_SCENE> g(1, 2, 3, 4);
    std::istringstream none("   ");
    ReadGuid(none, g);
    EXPECT_TRUE(none.fail());
    EXPECT_TRUE(g.IsNull());

    std::istringstream bad("a-b-c");
    ReadGuid(bad, g);
    EXPECT_FALSE(bad.fail());
    EXPECT_TRUE(g.IsNull());
}

TEST(Guid, OrdersWordByWordUnsigned) {
    EXPECT_LT(SceneGuid(0x7FFFFFFF, 9, 9, 9), SceneGuid(0x80000000, 0, 0, 0));
    // The third word decides here, 1 against 2, before the fourth is looked at.
    EXPECT_LT(SceneGuid(1, 1, 1, 2), SceneGuid(1, 1, 2, 0));
    std::set<SceneGuid> sorted;
    std::set<std::string> texts;
    for (uint32_t w : {0xF0000000u, 0x1u, 0x80000000u, 0x7FFFFFFFu}) {
        sorted.insert(SceneGuid(w, w, 0, 0));
        texts.insert(GuidToString(SceneGuid(w, w, 0, 0)));
    }
    // Both sets are walked in step. Fixed-width lower-case hex sorts like the unsigned words,
    // because digits precede letters in ASCII, so id order and text order must agree.
    auto t = texts.begin();
    for (const SceneGuid& g : sorted) EXPECT_EQ(GuidToString(g), *t++);
}

// The compact text is the usual form without its hyphens, 32 digits in lower case.
TEST(Guid, RecordHandlerNameIsPrefixPlusCompactText) {
    const auto g = StringToGuid<GUID_WIDGET>("2b4f08d7-d2fe-4933-ac68-3970718dd7d7");
    EXPECT_EQ(MakeRecordHandlerName(g, "WIDGETCLICK_"), "WIDGETCLICK_2b4f08d7d2fe4933ac683970718dd7d7");
}
