#pragma once
// The MT19937 generator and the one process-wide generator every random choice draws from.
// The application creates it at start (InitRandomGenerator); drawing before that throws.

#include <cstddef>
#include <cstdint>

namespace VE {

class TMersenneTwister {
public:
    static constexpr int kStateSize = 624;

    void Seed(uint32_t seed);
    // The reference init_by_array.
    void SeedByArray(const uint32_t* key, size_t length);
    uint32_t Next();
    // Bytes up to the first 4-byte-aligned address from one draw, aligned words from one draw
    // each (little-endian), the tail from one more draw; every draw is used lowest byte first.
    void FillBytes(uint8_t* buffer, size_t length);

private:
    void Regenerate();

    uint32_t m_words[kStateSize] = {};
    int32_t m_index = kStateSize;
};

void SeedRandomFromTickCount(TMersenneTwister& generator);
void InitRandomGenerator();
uint32_t RandomUInt32();
// Next draw times 2^-32 in single precision: [0, 1], the 128 largest draws give exactly 1.
float RandomFloat01(TMersenneTwister& generator);
float RandomFloat01();
// Next draw divided by 2^32 - 1 in extended precision: [0, 1].
long double RandomDouble01(TMersenneTwister& generator);
long double RandomDouble01();

}  // namespace VE
