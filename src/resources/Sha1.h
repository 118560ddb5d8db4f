#pragma once
// SHA-1 of the saved game's body. The stored 20-byte value is the five chaining words
// H0..H4, each least significant byte first (not the standard's big-endian byte string).

#include <cstdint>

namespace VE {
namespace Internal {

class SHA1 {
public:
    SHA1() { Begin(); }
    virtual ~SHA1() = default;

    void Begin();
    void Append(const uint8_t* bytes, uint32_t length);
    // False, words untouched, when the state is corrupted; the padding is applied once.
    bool GetDigest(uint32_t words[5]);

private:
    void Compress();
    void Finish();

    uint32_t m_h[5];
    uint32_t m_lengthLow;
    uint32_t m_lengthHigh;
    uint8_t m_block[64];
    int32_t m_blockFill;
    bool m_computed;
    bool m_corrupted;
};

}  // namespace Internal

bool ComputeSha1(const uint8_t* bytes, uint32_t length, uint32_t digest[5]);
bool Sha1DigestsEqual(const uint32_t a[5], const uint32_t b[5]);

}  // namespace VE
