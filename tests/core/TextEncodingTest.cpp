/*
 * Checks the conversion between UTF-8 and UTF-16 in both directions. Valid text must survive the
 * round trip, and malformed input must throw utf8::exception instead of being repaired or cut.
 */
#include "core/TextEncoding.h"
#include "support/RowName.h"

#include <gtest/gtest.h>
#include <utf8.h>

using namespace VE;

TEST(TextEncoding, RoundTripsAllPlanes) {
    const std::string samples[] = {"", "plain ascii", "Grüße, Привет", "\xF0\x9F\x98\x80 astral"};
    for (const std::string& s : samples) EXPECT_EQ(WideToUtf8(Utf8ToWide(s)), s);
}

// The bytes encode U+1F600. Less 0x10000 that is 0xF600, whose upper ten bits 0x3D give 0xD800 +
// 0x3D = 0xD83D and whose lower ten bits 0x200 give 0xDC00 + 0x200 = 0xDE00.
TEST(TextEncoding, AstralCharacterBecomesSurrogatePair) {
    const std::u16string wide = Utf8ToWide("\xF0\x9F\x98\x80");
    ASSERT_EQ(wide.size(), 2u);
    EXPECT_EQ(wide[0], 0xD83D);
    EXPECT_EQ(wide[1], 0xDE00);
}

struct BadUtf8 {
    const char* name;
    std::string bytes;
};

class InvalidUtf8 : public ::testing::TestWithParam<BadUtf8> {};

TEST_P(InvalidUtf8, Throws) { EXPECT_THROW(Utf8ToWide(GetParam().bytes), utf8::exception); }

// The last three rows are well formed by bit pattern but name forbidden values: C0 AF is "/" in
// two bytes instead of one, ED A0 80 is U+D800, and F4 90 80 80 is U+110000, one past the last
// code point.
INSTANTIATE_TEST_SUITE_P(Cases, InvalidUtf8,
                         ::testing::Values(BadUtf8{"BadLead", "a\xFF"}, BadUtf8{"BadTrail", "\xC3\x28"},
                                           BadUtf8{"CutShort", "ab\xE2\x82"}, BadUtf8{"Overlong", "\xC0\xAF"},
                                           BadUtf8{"Surrogate", "\xED\xA0\x80"},
                                           BadUtf8{"AboveMax", "\xF4\x90\x80\x80"}),
                         VE::Test::RowName());

struct BadUtf16 {
    const char* name;
    std::u16string units;
};

class InvalidUtf16 : public ::testing::TestWithParam<BadUtf16> {};

TEST_P(InvalidUtf16, Throws) { EXPECT_THROW(WideToUtf8(GetParam().units), utf8::exception); }

INSTANTIATE_TEST_SUITE_P(Cases, InvalidUtf16,
                         ::testing::Values(BadUtf16{"LoneTrail", std::u16string{u'a', char16_t(0xDC00)}},
                                           BadUtf16{"LeadThenLetter", std::u16string{char16_t(0xD800), u'a'}},
                                           BadUtf16{"LeadAtEnd", std::u16string{u'a', char16_t(0xD800)}}),
                         VE::Test::RowName());
