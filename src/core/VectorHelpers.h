#pragma once
// The two angle operations that scripts see on their 2D vector (`Vec2f`); the rest of the
// vector arithmetic is the 3D engine's vector2d.

#include "core/Angle.h"

#include <vector2d.h>

namespace VE::Vec2f {

// atan2(y, x), computed in double precision.
TAngle GetAngle(const irr::core::vector2df& v);
// Turns v in place; with y pointing down a positive angle turns it clockwise on screen.
void Rotate(irr::core::vector2df& v, TAngle angle);

}  // namespace VE::Vec2f
