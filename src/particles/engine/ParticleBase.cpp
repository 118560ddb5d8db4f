/*
 * Draws random numbers from one generator state and scales vectors to length 1. The seed is fixed
 * and each draw advances the state, so the same order of calls gives the same numbers.
 */
#include "particles/engine/ParticleBase.h"

#include <cmath>

namespace SPK {

namespace {

// xorshift32: fast, and good enough for where a particle starts and how it flies.
uint32_t g_state = 0x9E3779B9u;

// The state must not be 0, which would map to itself for good; a non-zero seed never gets there.
uint32_t NextRandom() {
    g_state ^= g_state << 13;
    g_state ^= g_state >> 17;
    g_state ^= g_state << 5;
    return g_state;
}

bool IsFinite(const Vector3D& v) { return std::isfinite(v.X) && std::isfinite(v.Y) && std::isfinite(v.Z); }

}  // namespace

float RandomFloat(float min, float max) {
    // 24 bits fit a float exactly, which keeps unit below 1.
    const float unit = float(NextRandom() >> 8) * (1.0f / 16777216.0f);
    return min + (max - min) * unit;
}

Vector3D RandomUnitVector() {
    const float z = RandomFloat(-1.0f, 1.0f);
    const float angle = RandomFloat(0.0f, 6.2831853f);
    const float r = std::sqrt(1.0f - z * z);
    return {r * std::cos(angle), r * std::sin(angle), z};
}

namespace {

bool HasDirection(const Vector3D& vector, float& length) {
    // Finite but huge components can still overflow to an infinite length.
    length = vector.getLength();
    return length > 1e-12f && std::isfinite(length) && IsFinite(vector);
}

}  // namespace

Vector3D NormalizeOrRandomize(const Vector3D& vector) {
    float length;
    return HasDirection(vector, length) ? vector / length : RandomUnitVector();
}

Vector3D NormalizeOr(const Vector3D& vector, const Vector3D& fallback) {
    float length;
    return HasDirection(vector, length) ? vector / length : fallback;
}

}  // namespace SPK
