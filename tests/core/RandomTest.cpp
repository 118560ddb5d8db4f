#include "core/Random.h"
#include "core/VectorHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace VE;

TEST(MersenneTwister, MatchesTheReferenceSequence) {
    TMersenneTwister mt;
    mt.Seed(5489);
    EXPECT_EQ(mt.Next(), 3499211612u);
    for (int i = 2; i < 10000; ++i) mt.Next();
    EXPECT_EQ(mt.Next(), 4123659995u);
}

TEST(MersenneTwister, SeedByArrayMatchesTheReferenceInit) {
    // The reference program's init_by_array({0x123, 0x234, 0x345, 0x456}) output begins so.
    const uint32_t key[] = {0x123, 0x234, 0x345, 0x456};
    TMersenneTwister mt;
    mt.SeedByArray(key, 4);
    EXPECT_EQ(mt.Next(), 1067595299u);
    EXPECT_EQ(mt.Next(), 955945823u);
    EXPECT_EQ(mt.Next(), 477289528u);
}

TEST(MersenneTwister, SeedByArrayWithAnEmptyKeyReadsNothing) {
    // An empty key mixes in zeros, as the one-word key {0} does.
    const uint32_t zero[] = {0};
    TMersenneTwister empty, single;
    empty.SeedByArray(nullptr, 0);
    single.SeedByArray(zero, 1);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(empty.Next(), single.Next());
}

TEST(MersenneTwister, FillBytesWritesEveryByteLowestFirst) {
    TMersenneTwister reference;
    reference.Seed(1);
    const uint32_t first = reference.Next();
    const uint32_t second = reference.Next();

    alignas(4) uint8_t buffer[8];
    buffer[7] = 0xEE;
    TMersenneTwister mt;
    mt.Seed(1);
    mt.FillBytes(buffer, 7);
    for (int b = 0; b < 4; ++b) EXPECT_EQ(buffer[b], uint8_t(first >> (8 * b)));
    for (int b = 0; b < 3; ++b) EXPECT_EQ(buffer[4 + b], uint8_t(second >> (8 * b)));
    EXPECT_EQ(buffer[7], 0xEE);

    // From an unaligned start the bytes up to the aligned word come from one draw.
    mt.Seed(1);
    mt.FillBytes(buffer + 1, 3);
    for (int b = 0; b < 3; ++b) EXPECT_EQ(buffer[1 + b], uint8_t(first >> (8 * b)));
}

TEST(ProcessRandom, DrawsAfterInitAndStayInRange) {
    InitRandomGenerator();
    std::set<uint32_t> draws;
    for (int i = 0; i < 1000; ++i) {
        draws.insert(RandomUInt32());
        const float f = RandomFloat01();
        EXPECT_GE(f, 0.0f);
        EXPECT_LE(f, 1.0f);
    }
    EXPECT_GT(draws.size(), 990u);
}

TEST(ProcessRandom, LargestDrawsRoundToExactlyOne) {
    // The second draw of this seed is 2^32 - 15, among the 128 largest; the first is not.
    TMersenneTwister generator;
    generator.Seed(2180022);
    EXPECT_LT(RandomFloat01(generator), 1.0f);
    EXPECT_EQ(RandomFloat01(generator), 1.0f);
}

TEST(VectorHelpers, AnglesAndRotation) {
    EXPECT_NEAR(Vec2f::GetAngle({0, 1}).GetRadians(), 1.5707964f, 1e-6f);
    EXPECT_NEAR(Vec2f::GetAngle({-1, 0}).GetRadians(), 3.1415927f, 1e-6f);
    EXPECT_EQ(Vec2f::GetAngle({0, 0}).GetRadians(), 0.0f);
    EXPECT_NEAR(TAngle(float(M_PI)).GetDegrees(), 180.0f, 1e-4f);

    irr::core::vector2df v(1, 0);
    Vec2f::Rotate(v, TAngle(float(M_PI / 2)));
    EXPECT_NEAR(v.X, 0.0f, 1e-6f);
    EXPECT_NE(v.X, 0.0f);  // cos(pi/2) in float leaves a trace
    EXPECT_NEAR(v.Y, 1.0f, 1e-6f);
}
