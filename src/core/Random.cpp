/*
 * Produces pseudo-random numbers from a 624-word state. Seeding fills the state, Next hands out
 * one tempered word at a time and regenerates the whole block when it is used up, and the byte and
 * fraction functions are built on Next. The versions without a generator argument share one
 * process-wide generator, so each draw shifts the sequence for all its later users.
 */
#include "core/Random.h"

#include "platform/Clock.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace VE {

namespace {

std::unique_ptr<TMersenneTwister> g_generator;

TMersenneTwister& ProcessGenerator() {
    if (!g_generator) throw std::logic_error("random generator drawn from before InitRandomGenerator");
    return *g_generator;
}

// Joins the top bit of one word to the low 31 bits of the next, then mixes the result into a word
// further along.
constexpr uint32_t Twist(uint32_t upper, uint32_t lower, uint32_t far) {
    const uint32_t y = (upper & 0x80000000u) | (lower & 0x7FFFFFFFu);
    return far ^ (y >> 1) ^ ((y & 1u) ? 0x9908B0DFu : 0u);
}

}  // namespace

void TMersenneTwister::Seed(uint32_t seed) {
    m_words[0] = seed;
    for (int i = 1; i < kStateSize; ++i)
        m_words[i] = 1812433253u * (m_words[i - 1] ^ (m_words[i - 1] >> 30)) + uint32_t(i);
    // Marks the block as used up, so the first Next regenerates before drawing.
    m_index = kStateSize;
}

void TMersenneTwister::SeedByArray(const uint32_t* key, size_t length) {
    Seed(19650218u);
    size_t i = 1, j = 0;
    // Enough rounds to reach every key word, even when the key is longer than the state.
    for (size_t k = std::max<size_t>(kStateSize, length); k > 0; --k) {
        // An empty key mixes in nothing rather than reading past it.
        const uint32_t word = length > 0 ? key[j] : 0u;
        m_words[i] = (m_words[i] ^ ((m_words[i - 1] ^ (m_words[i - 1] >> 30)) * 1664525u)) + word + uint32_t(j);
        ++i;
        ++j;
        if (i >= size_t(kStateSize)) {
            // Word 0 takes the last word's value so that the chain through m_words[i - 1]
            // continues at i = 1.
            m_words[0] = m_words[kStateSize - 1];
            i = 1;
        }
        if (j >= length) j = 0;
    }
    for (size_t k = kStateSize - 1; k > 0; --k) {
        m_words[i] = (m_words[i] ^ ((m_words[i - 1] ^ (m_words[i - 1] >> 30)) * 1566083941u)) - uint32_t(i);
        ++i;
        if (i >= size_t(kStateSize)) {
            m_words[0] = m_words[kStateSize - 1];
            i = 1;
        }
    }
    // A set top bit guarantees that the state is not all zero, from which only zeros would follow.
    m_words[0] = 0x80000000u;
}

void TMersenneTwister::Regenerate() {
    int i = 0;
    for (; i < kStateSize - 397; ++i) m_words[i] = Twist(m_words[i], m_words[i + 1], m_words[i + 397]);
    // From i = 227 on, the partner 397 ahead wraps round to i - 227, a word already renewed in
    // this pass; the order matters.
    for (; i < kStateSize - 1; ++i) m_words[i] = Twist(m_words[i], m_words[i + 1], m_words[i - 227]);
    m_words[kStateSize - 1] = Twist(m_words[kStateSize - 1], m_words[0], m_words[396]);
    m_index = 0;
}

uint32_t TMersenneTwister::Next() {
    if (m_index >= kStateSize) Regenerate();
    uint32_t y = m_words[m_index++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    return y;
}

void TMersenneTwister::FillBytes(uint8_t* buffer, size_t length) {
    size_t pos = 0;
    const size_t misalignment = reinterpret_cast<uintptr_t>(buffer) % 4;
    // An address 3 past a multiple of 4 needs a head of 1 byte. The split depends on the address,
    // so the same seed can fill differently aligned buffers with different bytes.
    const size_t head = std::min(length, misalignment ? 4 - misalignment : size_t(0));
    if (head > 0) {
        const uint32_t draw = Next();
        for (; pos < head; ++pos) buffer[pos] = uint8_t(draw >> (8 * pos));
    }
    for (; pos + 4 <= length; pos += 4) {
        const uint32_t draw = Next();
        for (size_t b = 0; b < 4; ++b) buffer[pos + b] = uint8_t(draw >> (8 * b));
    }
    if (pos < length) {
        const uint32_t draw = Next();
        for (size_t b = 0; pos < length; ++pos, ++b) buffer[pos] = uint8_t(draw >> (8 * b));
    }
}

void SeedRandomFromTickCount(TMersenneTwister& generator) {
    generator.Seed(uint32_t(Platform::GetTickCount64Ms()));
}

void InitRandomGenerator() {
    // Seeded before it is installed; a second call replaces the generator and restarts the
    // sequence.
    auto generator = std::make_unique<TMersenneTwister>();
    SeedRandomFromTickCount(*generator);
    g_generator = std::move(generator);
}

uint32_t RandomUInt32() { return ProcessGenerator().Next(); }

// The product is exact in double; only the cast to float can round up to 1.
float RandomFloat01(TMersenneTwister& generator) { return float(double(generator.Next()) * (1.0 / 4294967296.0)); }

float RandomFloat01() { return RandomFloat01(ProcessGenerator()); }

long double RandomDouble01(TMersenneTwister& generator) {
    return static_cast<long double>(generator.Next()) / 4294967295.0L;
}

long double RandomDouble01() { return RandomDouble01(ProcessGenerator()); }

}  // namespace VE
