/*
 * Checks ComputeSha1, Internal::SHA1 and Sha1DigestsEqual against known results. Digest hashes a
 * string and StoredHex prints the five words low byte first, so each group of eight digits is
 * byte-reversed from the usual SHA-1 notation.
 */
#include "resources/Sha1.h"

#include <gtest/gtest.h>

#include <string>

using namespace VE;

namespace {

// The stored 20 bytes: each word least significant byte first.
std::string StoredHex(const uint32_t words[5]) {
    std::string hex;
    char byte[3];
    for (int w = 0; w < 5; ++w)
        for (int b = 0; b < 4; ++b) {
            // For "abc" the first word is 0xa9993e36; b = 0 to 3 gives 36, 3e, 99, a9, so the text
            // starts 363e99a9.
            snprintf(byte, sizeof byte, "%02x", (words[w] >> (8 * b)) & 0xFF);
            hex += byte;
        }
    return hex;
}

std::string Digest(const std::string& text) {
    uint32_t words[5];
    EXPECT_TRUE(ComputeSha1(reinterpret_cast<const uint8_t*>(text.data()), uint32_t(text.size()), words));
    return StoredHex(words);
}

}  // namespace

TEST(Sha1, StoresWordsLeastSignificantByteFirst) {
    EXPECT_EQ(Digest("abc"), "363e99a96a81064771253eba6cc250789dd8d09c");
    EXPECT_EQ(Digest(""), "eea339da0d4b6b5eefbf5532901860950907d8af");
}

// In a 64-byte block 56 bytes leave no room for the end marker and the 8-byte length (56 + 1 + 8 =
// 65).
TEST(Sha1, PaddingAcrossBlockBoundaries) {
    // The standard's two-block message (56 bytes) and one million 'a's.
    EXPECT_EQ(Digest("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "443e98846ed23b1ca14aaebae52951f9f17046e5");
    EXPECT_EQ(Digest(std::string(1000000, 'a')), "3c97aa34a4dac4d42beb1ef63127addb6f013465");
}

TEST(Sha1, AppendingAfterTheDigestCorruptsTheState) {
    Internal::SHA1 sha;
    const uint8_t a = 'a';
    sha.Append(&a, 1);
    // The preset values differ from the digest, so the later match shows that again was written.
    uint32_t first[5], again[5] = {1, 2, 3, 4, 5};
    ASSERT_TRUE(sha.GetDigest(first));
    sha.Append(&a, 0);  // an empty append changes nothing
    ASSERT_TRUE(sha.GetDigest(again));
    EXPECT_TRUE(Sha1DigestsEqual(first, again));
    sha.Append(&a, 1);
    uint32_t untouched[5] = {7, 7, 7, 7, 7};
    EXPECT_FALSE(sha.GetDigest(untouched));
    EXPECT_EQ(untouched[0], 7u);
}

TEST(Sha1, DigestsEqualComparesEveryWord) {
    uint32_t a[5] = {1, 2, 3, 4, 5};
    EXPECT_TRUE(Sha1DigestsEqual(a, a));
    for (int w = 0; w < 5; ++w)
        for (int b = 0; b < 4; ++b) {
            uint32_t changed[5] = {1, 2, 3, 4, 5};
            // Flips one bit in each of the 20 bytes in turn, so none can drop out of the
            // comparison.
            changed[w] ^= 1u << (8 * b);
            EXPECT_FALSE(Sha1DigestsEqual(a, changed));
            EXPECT_FALSE(Sha1DigestsEqual(changed, a));
        }
}
