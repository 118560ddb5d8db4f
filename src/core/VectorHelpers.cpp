/*
 * Measures a vector's angle and rotates it in place, computing the trigonometry in double
 * precision and narrowing to float.
 */
#include "core/VectorHelpers.h"

#include <cmath>

namespace VE::Vec2f {

TAngle GetAngle(const irr::core::vector2df& v) {
    return TAngle(float(std::atan2(double(v.Y), double(v.X))));
}

void Rotate(irr::core::vector2df& v, TAngle angle) {
    const float c = float(std::cos(double(angle.GetRadians())));
    const float s = float(std::sin(double(angle.GetRadians())));
    // Both results are computed before v changes, because y still needs the old X.
    const float x = v.X * c - v.Y * s;
    const float y = v.X * s + v.Y * c;
    v.X = x;
    v.Y = y;
}

}  // namespace VE::Vec2f
