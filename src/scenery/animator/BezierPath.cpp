/*
 * Evaluates a chain of cubic Bezier segments and builds two-point flights that stay within a
 * rectangle. Points and tangents are parallel lists: the adding methods extend both together, and
 * GetPoint reads them by the same index. BuildFlightPath empties both and adds its two ends
 * through the clipping method, which leaves one segment for t from 0 to 1.
 */
#include "scenery/animator/BezierPath.h"

#include "core/LineClipping.h"
#include "core/Random.h"

#include <algorithm>
#include <cmath>

namespace VE {

using irr::core::vector2df;

namespace {

constexpr float kFlightLowStart = 550.0f;
constexpr float kEndTolerance = 0.00001f;

vector2df Lerp(const vector2df& a, const vector2df& b, float u) { return a + (b - a) * u; }

}  // namespace

CBezierPath::TSample CBezierPath::GetPoint(float t) const {
    // Lists of unequal length are read only as far as the shorter one.
    const size_t n = std::min(points.size(), tangents.size());
    if (n == 0) return {};
    if (n == 1) return {points[0], 0.0f};
    const int last = int(n) - 2;
    int i = int(std::floor(t));
    if (i < 0) i = 0;
    if (i > last) i = last;
    // With three points, t = 1.25 is segment 1 at u = 0.25, while t = 2.4 stays on segment 1 with
    // u cut to 1. There is no lower cut, so a negative t extrapolates.
    const float u = std::min(t - float(i), 1.0f);

    const vector2df& p0 = points[size_t(i)];
    const vector2df& p1 = points[size_t(i) + 1];
    const vector2df c1 = i == 0 ? p0 + tangents[0] : p0 - tangents[size_t(i)];
    const vector2df c2 = p1 + tangents[size_t(i) + 1];
    // De Casteljau's construction: each round of interpolation leaves one point fewer, and the
    // line from b1 to b2 is the curve's tangent at u.
    const vector2df a1 = Lerp(p0, c1, u), a2 = Lerp(c1, c2, u), a3 = Lerp(c2, p1, u);
    const vector2df b1 = Lerp(a1, a2, u), b2 = Lerp(a2, a3, u);

    vector2df direction = b2 - b1;
    if (u < kEndTolerance)
        direction = tangents[size_t(i)];
    else if (u >= 1.0f - kEndTolerance)
        direction = tangents[size_t(i) + 1];
    return {Lerp(b1, b2, u), std::atan2(direction.Y, direction.X)};
}

void CBezierPath::AddPointsV(const vector2df& point, const vector2df& tangent) {
    points.push_back(point);
    tangents.push_back(tangent);
}

void CBezierPath::AddClippedPoint(const vector2df& point, const vector2df& tangent, const irr::core::rectf& rectangle) {
    vector2df a = point, b = point + tangent;
    ClipLineToRect(a, b, rectangle);
    // Clipping can move either end, so the handle is taken anew from the clipped points.
    AddPointsV(a, b - a);
}

void CBezierPath::BuildFlightPath(const vector2df& from, const vector2df& to, const irr::core::rectf& rectangle) {
    points.clear();
    tangents.clear();
    // The handles grow with the distance between the ends, so long flights bend more widely than
    // short ones before clipping.
    const float length = (to - from).getLength();
    if (from.Y >= kFlightLowStart) {
        AddClippedPoint(from, {0.0f, -length}, rectangle);
        AddClippedPoint(to, {-length, -length}, rectangle);
    } else if (RandomUInt32() % 2 == 1) {
        AddClippedPoint(from, {0.0f, length}, rectangle);
        AddClippedPoint(to, {0.0f, -length}, rectangle);
    } else {
        AddClippedPoint(from, {length, 0.0f}, rectangle);
        AddClippedPoint(to, {0.0f, -200.0f}, rectangle);
    }
}

}  // namespace VE
