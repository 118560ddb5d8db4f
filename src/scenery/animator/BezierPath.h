#pragma once
// The run-time Bezier path: a chain of cubic segments through its points, evaluated at t from
// 0 to the number of points minus 1. The first point's tangent is its outgoing handle, every
// later point's tangent its incoming one (the outgoing handle is its mirror). Reading and
// writing are its model's; a copyable value.

#include "generated/MBezierPath.h"

#include <rect.h>
#include <vector2d.h>

namespace VE {

class CBezierPath : public Generated::MBezierPath {
public:
    struct TSample {
        irr::core::vector2df point;
        float angle = 0.0f;  // radians, of the direction of travel
    };

    // t below 0 extrapolates the first segment; beyond the last point gives the last point.
    TSample GetPoint(float t) const;
    void AddPointsV(const irr::core::vector2df& point, const irr::core::vector2df& tangent);
    void AddPointsF(float x, float y, float tangentX, float tangentY) { AddPointsV({x, y}, {tangentX, tangentY}); }
    // The point with its handle clipped to the rectangle (right and bottom exclusive).
    void AddClippedPoint(const irr::core::vector2df& point, const irr::core::vector2df& tangent,
                         const irr::core::rectf& rectangle);
    // Replaces the path by a two-point flight from one point to another, its handles kept
    // inside the rectangle: from low on the screen it rises and turns in; from higher up it
    // takes one of two shapes at random.
    void BuildFlightPath(const irr::core::vector2df& from, const irr::core::vector2df& to,
                         const irr::core::rectf& rectangle);
};

}  // namespace VE
