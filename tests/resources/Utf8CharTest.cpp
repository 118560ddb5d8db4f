/*
 * Checks that decoding one UTF-8 character gives its code and the number of bytes used, also for
 * damaged or cut-off input.
 */
#include "resources/Utf8Char.h"
#include "support/RowName.h"

#include <gtest/gtest.h>

using namespace VE;

struct DecodeCase {
    const char* name;
    const char* bytes;
    int32_t code;
    int32_t length;
};

class DecodeUtf8 : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeUtf8, GivesCodeAndLength) {
    const TUtf8Char c = DecodeUtf8Char(GetParam().bytes);
    EXPECT_EQ(c.code, GetParam().code);
    EXPECT_EQ(c.length, GetParam().length);
}

// A byte after a lead isn't checked: for C3 41 the low bits 3 and 1 give (3 << 6) | 1 = 193. At
// the terminator decoding stops with '?', and the length counts just the bytes before it, so
// stepping by length can't pass the end. The literals are split because "A" is a hex digit and
// would join the escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecodeUtf8,
    ::testing::Values(DecodeCase{"Ascii", "A", 65, 1}, DecodeCase{"TwoBytes", "\xC3\xA9", 0xE9, 2},
                      DecodeCase{"ThreeBytes", "\xE2\x82\xAC", 0x20AC, 3},
                      DecodeCase{"FourBytes", "\xF0\x9F\x98\x80", 0x1F600, 4},
                      DecodeCase{"StrayContinuation", "\x80" "A", '?', 1}, DecodeCase{"ByteF8", "\xF8", '?', 1},
                      DecodeCase{"ContinuationTakenWhateverItHolds", "\xC3" "A", (3 << 6) | 1, 2},
                      DecodeCase{"CutShortAfterLead", "\xE2", '?', 1},
                      DecodeCase{"CutShortAfterTwo", "\xE2\x82", '?', 2},
                      DecodeCase{"FourByteCutAfterThree", "\xF0\x9F\x98", '?', 3}),
    VE::Test::RowName());
