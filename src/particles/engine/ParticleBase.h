#pragma once
// The particle layer's common vocabulary: 3D vectors, the twelve parameters a particle can
// carry, and the layer's own random numbers.
//
// The layer simulates in 3D and draws in 2D: x and y are window pixels (y downwards), z only
// takes part in the simulation and in the drawing order of sorted groups.

#include <vector3d.h>

#include <cstdint>

namespace SPK {

using Vector3D = irr::core::vector3df;

// Indexed as the bits of a model's flag sets: bit 0 is red.
enum class EParam : int32_t {
    Red,
    Green,
    Blue,
    Alpha,
    Size,
    Mass,
    Angle,  // radians, clockwise on the screen
    TextureIndex,
    RotationSpeed,
    Custom0,
    Custom1,
    Custom2
};
constexpr int kParamCount = 12;
constexpr uint32_t kAllParamFlags = (1u << kParamCount) - 1;
constexpr uint32_t FlagOf(EParam param) { return 1u << uint32_t(param); }

// Uniform in [min, max]. The layer draws from a generator of its own: how many particles a
// frame emits must not shift the game's random sequence.
float RandomFloat(float min, float max);
// A unit vector, uniform over the sphere.
Vector3D RandomUnitVector();
// The vector scaled to length 1, or a random unit vector when it has no length (or is not
// a finite vector).
Vector3D NormalizeOrRandomize(const Vector3D& vector);
// Length 1, or `fallback` when it has no length.
Vector3D NormalizeOr(const Vector3D& vector, const Vector3D& fallback);

}  // namespace SPK
