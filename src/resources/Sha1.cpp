/*
 * Computes SHA-1 over bytes handed in piece by piece. Append collects them in a 64-byte block and
 * has Compress fold each full block into the five chaining words; GetDigest pads the last block
 * through Finish on its first call and copies the words out. Once a digest was taken, more bytes
 * corrupt the state until Begin resets it.
 */
#include "resources/Sha1.h"

namespace VE {
namespace Internal {

namespace {
// The bit count must be 1 to 31, as a shift by 32 is undefined.
constexpr uint32_t Rotl(uint32_t value, int bits) { return (value << bits) | (value >> (32 - bits)); }
}  // namespace

void SHA1::Begin() {
    m_h[0] = 0x67452301u;
    m_h[1] = 0xEFCDAB89u;
    m_h[2] = 0x98BADCFEu;
    m_h[3] = 0x10325476u;
    m_h[4] = 0xC3D2E1F0u;
    m_lengthLow = m_lengthHigh = 0;
    m_blockFill = 0;
    m_computed = m_corrupted = false;
}

void SHA1::Append(const uint8_t* bytes, uint32_t length) {
    if (length == 0) return;
    if (m_computed || m_corrupted) {
        m_corrupted = true;
        return;
    }
    for (uint32_t i = 0; i < length && !m_corrupted; ++i) {
        m_block[m_blockFill++] = bytes[i];
        m_lengthLow += 8;
        // The length counts bits in two words. Steps of 8 make the low word wrap to exactly 0,
        // after 536870912 bytes, and that is the carry.
        if (m_lengthLow == 0 && ++m_lengthHigh == 0) m_corrupted = true;
        if (m_blockFill == 64) Compress();
    }
}

void SHA1::Compress() {
    uint32_t w[80];
    for (int t = 0; t < 16; ++t)
        w[t] = uint32_t(m_block[t * 4]) << 24 | uint32_t(m_block[t * 4 + 1]) << 16 |
               uint32_t(m_block[t * 4 + 2]) << 8 | uint32_t(m_block[t * 4 + 3]);
    for (int t = 16; t < 80; ++t) w[t] = Rotl(w[t - 3] ^ w[t - 8] ^ w[t - 14] ^ w[t - 16], 1);

    uint32_t a = m_h[0], b = m_h[1], c = m_h[2], d = m_h[3], e = m_h[4];
    for (int t = 0; t < 80; ++t) {
        uint32_t f, k;
        if (t < 20) { f = (b & c) | (~b & d); k = 0x5A827999u; }
        else if (t < 40) { f = b ^ c ^ d; k = 0x6ED9EBA1u; }
        else if (t < 60) { f = (b & c) | (b & d) | (c & d); k = 0x8F1BBCDCu; }
        else { f = b ^ c ^ d; k = 0xCA62C1D6u; }
        const uint32_t temp = Rotl(a, 5) + f + e + w[t] + k;
        e = d;
        d = c;
        c = Rotl(b, 30);
        b = a;
        a = temp;
    }
    m_h[0] += a;
    m_h[1] += b;
    m_h[2] += c;
    m_h[3] += d;
    m_h[4] += e;
    m_blockFill = 0;
}

void SHA1::Finish() {
    // There is room for this byte, as Append compresses a block once it is full. After 3 bytes the
    // fill becomes 4 and the length, 24 bits, ends the same block as 0x18; after 60 bytes it
    // becomes 61, so the length needs a second block.
    m_block[m_blockFill++] = 0x80;
    if (m_blockFill > 56) {
        while (m_blockFill < 64) m_block[m_blockFill++] = 0;
        Compress();
    }
    while (m_blockFill < 56) m_block[m_blockFill++] = 0;
    for (int i = 0; i < 4; ++i) {
        m_block[56 + i] = uint8_t(m_lengthHigh >> (24 - 8 * i));
        m_block[60 + i] = uint8_t(m_lengthLow >> (24 - 8 * i));
    }
    Compress();
    m_computed = true;
}

bool SHA1::GetDigest(uint32_t words[5]) {
    if (m_corrupted) return false;
    if (!m_computed) Finish();
    for (int i = 0; i < 5; ++i) words[i] = m_h[i];
    return true;
}

}  // namespace Internal

bool ComputeSha1(const uint8_t* bytes, uint32_t length, uint32_t digest[5]) {
    Internal::SHA1 sha;
    sha.Append(bytes, length);
    return sha.GetDigest(digest);
}

bool Sha1DigestsEqual(const uint32_t a[5], const uint32_t b[5]) {
    for (int i = 0; i < 5; ++i)
        if (a[i] != b[i]) return false;
    return true;
}

}  // namespace VE
