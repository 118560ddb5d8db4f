/*
 * Computes the random start points, inside tests, border crossings and outward normals of the zone
 * shapes. The crossing tests treat a particle's step as from + d * t with t between 0 and 1:
 * Sphere solves a quadratic, AABox clips against slabs, and Plane and Ring share CrossPlane.
 * IsCrossing then decides whether t counts, and hit is written only when the answer is true. The
 * constructors bring their input into order (sizes without sign, unit normals, sorted radii), and
 * the other methods rely on that without checking again.
 */
#include "particles/engine/Zone.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace SPK {

namespace {

// A crossing exactly at the start of a step is where the previous step left the particle
// (an obstacle puts it on the border): it does not count again.
constexpr float kMinCrossing = 1e-6f;
const Vector3D kScreenNormal(0.0f, 0.0f, 1.0f);

// Open at the start of the step and closed at its end, so a particle that stops exactly on the
// border has crossed it. A NaN fails both comparisons.
bool IsCrossing(float t) { return t > kMinCrossing && t <= 1.0f; }

// The plane through `origin` with unit normal `normal`: where the segment crosses it.
bool CrossPlane(const Vector3D& origin, const Vector3D& normal, const Vector3D& from, const Vector3D& to, float& t) {
    const float d0 = (from - origin).dotProduct(normal);
    const float d1 = (to - origin).dotProduct(normal);
    // The distances must have opposite signs, or the step must end on the plane; a start on the
    // plane (d0 == 0) is no crossing. This also keeps d0 - d1 from being zero below. With d0 = 2
    // and d1 = -6, t is 2 / 8 = 0.25.
    if (!((d0 < 0.0f && d1 >= 0.0f) || (d0 > 0.0f && d1 <= 0.0f))) return false;
    t = d0 / (d0 - d1);
    return std::isfinite(t);
}

float& Axis(Vector3D& v, int axis) { return axis == 0 ? v.X : axis == 1 ? v.Y : v.Z; }
float Axis(const Vector3D& v, int axis) { return axis == 0 ? v.X : axis == 1 ? v.Y : v.Z; }

}  // namespace

Vector3D Point::ComputeNormal(const Vector3D& point) const { return NormalizeOrRandomize(point - m_position); }

Sphere::Sphere(const Vector3D& position, float radius) : Zone(position), m_radius(std::fabs(radius)) {}

Vector3D Sphere::GeneratePosition() const {
    // The volume within a radius grows with its cube, so the cube root spreads the points evenly:
    // a random 0.125 lands at half the radius. Without it they would crowd the centre.
    return m_position + RandomUnitVector() * (m_radius * std::cbrt(RandomFloat(0.0f, 1.0f)));
}

bool Sphere::Contains(const Vector3D& point) const {
    return (point - m_position).getLengthSQ() <= m_radius * m_radius;
}

bool Sphere::Intersects(const Vector3D& from, const Vector3D& to, TZoneHit& hit) const {
    const Vector3D d = to - from, f = from - m_position;
    const float a = d.dotProduct(d);
    // A step of almost no length would divide by zero below; the negated test also turns away NaN.
    if (!(a > 1e-12f)) return false;
    const float b = 2.0f * f.dotProduct(d);
    const float c = f.dotProduct(f) - m_radius * m_radius;
    // Roots of |f + d * t|^2 = radius^2. With radius 1 and a step from x = -3 to x = 1: a = 16, b
    // = -24, c = 8, the discriminant is 64, and t1 = 0.5 puts the entry at x = -1.
    const float discriminant = b * b - 4.0f * a * c;
    if (!(discriminant >= 0.0f)) return false;
    const float root = std::sqrt(discriminant);
    const float t1 = (-b - root) / (2.0f * a), t2 = (-b + root) / (2.0f * a);
    // t1 is the entry and t2 the exit. From inside the sphere t1 lies behind the start, so the
    // exit is taken.
    const float t = IsCrossing(t1) ? t1 : t2;
    if (!IsCrossing(t)) return false;
    hit.point = from + d * t;
    hit.normal = NormalizeOrRandomize(hit.point - m_position);
    return true;
}

Vector3D Sphere::ComputeNormal(const Vector3D& point) const { return NormalizeOrRandomize(point - m_position); }

AABox::AABox(const Vector3D& position, const Vector3D& dimension)
    : Zone(position), m_dimension(std::fabs(dimension.X), std::fabs(dimension.Y), std::fabs(dimension.Z)) {}

Vector3D AABox::GeneratePosition() const {
    const Vector3D half = m_dimension * 0.5f;
    return m_position + Vector3D(RandomFloat(-half.X, half.X), RandomFloat(-half.Y, half.Y), RandomFloat(-half.Z, half.Z));
}

bool AABox::Contains(const Vector3D& point) const {
    const Vector3D q = point - m_position, half = m_dimension * 0.5f;
    return std::fabs(q.X) <= half.X && std::fabs(q.Y) <= half.Y && std::fabs(q.Z) <= half.Z;
}

bool AABox::Intersects(const Vector3D& from, const Vector3D& to, TZoneHit& hit) const {
    // Slabs: the segment is inside the box between its latest entry and its earliest exit.
    const Vector3D d = to - from, half = m_dimension * 0.5f;
    float tNear = -INFINITY, tFar = INFINITY;
    int nearAxis = 0, farAxis = 0;
    for (int axis = 0; axis < 3; ++axis) {
        const float low = Axis(m_position, axis) - Axis(half, axis), high = Axis(m_position, axis) + Axis(half, axis);
        const float start = Axis(from, axis), step = Axis(d, axis);
        // Parallel to this pair of faces: the division would give infinity or NaN. The segment
        // either misses the slab entirely or is not limited by it.
        if (std::fabs(step) < 1e-12f) {
            if (start < low || start > high) return false;
            continue;
        }
        float t0 = (low - start) / step, t1 = (high - start) / step;
        // A step towards negative values meets the high face first.
        if (t0 > t1) std::swap(t0, t1);
        // The strict comparison keeps the earlier axis on a tie, so a hit on an edge gets the
        // normal of X before Y before Z.
        if (t0 > tNear) tNear = t0, nearAxis = axis;
        if (t1 < tFar) tFar = t1, farAxis = axis;
    }
    // One slab is left before another is entered, so the line passes the box by.
    if (!(tNear <= tFar)) return false;
    Vector3D normal(0.0f, 0.0f, 0.0f);
    float t;
    if (IsCrossing(tNear)) {
        t = tNear;
        // Entering: the outward normal faces against the movement. On leaving, below, it points
        // along the movement, so both cases give the outward side.
        Axis(normal, nearAxis) = Axis(d, nearAxis) > 0.0f ? -1.0f : 1.0f;
    } else if (IsCrossing(tFar)) {
        t = tFar;
        Axis(normal, farAxis) = Axis(d, farAxis) > 0.0f ? 1.0f : -1.0f;
    } else {
        return false;
    }
    hit.point = from + d * t;
    hit.normal = normal;
    return true;
}

Vector3D AABox::ComputeNormal(const Vector3D& point) const {
    const Vector3D q = point - m_position, half = m_dimension * 0.5f;
    int best = -1;
    float bestRatio = 0.0f;
    for (int axis = 0; axis < 3; ++axis) {
        const float distance = std::fabs(Axis(q, axis)), extent = Axis(half, axis);
        // Distances are measured relative to the half size, so the proportions of the box matter:
        // with half sizes (4, 1, 1) and an offset of (2, 0.9, 0) the ratios are 0.5, 0.9 and 0,
        // and Y wins. An axis of size 0 wins as soon as the point is off it.
        const float ratio = extent > 0.0f ? distance / extent : (distance > 0.0f ? INFINITY : 0.0f);
        if (ratio > bestRatio) best = axis, bestRatio = ratio;
    }
    // No ratio exceeded 0, as at the centre, where no face is preferred.
    if (best < 0) return RandomUnitVector();
    Vector3D normal(0.0f, 0.0f, 0.0f);
    Axis(normal, best) = Axis(q, best) > 0.0f ? 1.0f : -1.0f;
    return normal;
}

Plane::Plane(const Vector3D& position, const Vector3D& normal)
    : Zone(position), m_normal(NormalizeOr(normal, kScreenNormal)) {}

// Strict: a point on the plane itself is not inside.
bool Plane::Contains(const Vector3D& point) const { return (point - m_position).dotProduct(m_normal) < 0.0f; }

bool Plane::Intersects(const Vector3D& from, const Vector3D& to, TZoneHit& hit) const {
    float t;
    if (!CrossPlane(m_position, m_normal, from, to, t) || !IsCrossing(t)) return false;
    hit.point = from + (to - from) * t;
    hit.normal = m_normal;
    return true;
}

Ring::Ring(const Vector3D& position, const Vector3D& normal, float minRadius, float maxRadius)
    : Zone(position), m_normal(NormalizeOr(normal, kScreenNormal)),
      m_minRadius(std::fabs(minRadius)), m_maxRadius(std::fabs(maxRadius)) {
    // GeneratePosition and Intersects both need the smaller radius first.
    if (m_minRadius > m_maxRadius) std::swap(m_minRadius, m_maxRadius);
    // The helper axis must not be nearly parallel to the normal, or the cross product would shrink
    // to nothing and could not be normalised.
    const Vector3D other = std::fabs(m_normal.X) < 0.9f ? Vector3D(1, 0, 0) : Vector3D(0, 1, 0);
    m_axisU = m_normal.crossProduct(other).normalize();
    // Already of unit length, being the product of two perpendicular unit vectors.
    m_axisV = m_normal.crossProduct(m_axisU);
}

Vector3D Ring::GeneratePosition() const {
    // Uniform over the ring's area.
    const float radius = std::sqrt(RandomFloat(m_minRadius * m_minRadius, m_maxRadius * m_maxRadius));
    const float angle = RandomFloat(0.0f, 6.2831853f);
    return m_position + m_axisU * (radius * std::cos(angle)) + m_axisV * (radius * std::sin(angle));
}

bool Ring::Intersects(const Vector3D& from, const Vector3D& to, TZoneHit& hit) const {
    float t;
    if (!CrossPlane(m_position, m_normal, from, to, t) || !IsCrossing(t)) return false;
    const Vector3D point = from + (to - from) * t;
    const float distance = (point - m_position).getLength();
    if (distance < m_minRadius || distance > m_maxRadius) return false;
    hit.point = point;
    hit.normal = m_normal;
    return true;
}

Line::Line(const Vector3D& bound1, const Vector3D& bound2)
    : Zone((bound1 + bound2) * 0.5f), m_halfSpan((bound2 - bound1) * 0.5f) {}

Vector3D Line::GeneratePosition() const { return m_position + m_halfSpan * RandomFloat(-1.0f, 1.0f); }

Vector3D Line::ComputeNormal(const Vector3D& point) const {
    const Vector3D q = point - m_position;
    const float spanSQ = m_halfSpan.getLengthSQ();
    // The nearest point of the segment, counted in half spans from the middle and clamped to the
    // bounds. With a half span of (2, 0, 0) and q = (3, 1, 0), 6 / 4 is clamped to 1 and the
    // direction is that of (1, 1, 0), away from the bound. A segment of no length acts as a point.
    const float along = spanSQ > 0.0f ? std::clamp(q.dotProduct(m_halfSpan) / spanSQ, -1.0f, 1.0f) : 0.0f;
    return NormalizeOrRandomize(q - m_halfSpan * along);
}

}  // namespace SPK
