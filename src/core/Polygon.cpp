/*
 * Builds and measures a ring of screen vertices, cuts it into triangles for drawing and tests
 * points against it. AddVertex grows the ring and Triangulate derives the index list from it, so
 * after a change to the ring the indices stay as they were until Triangulate runs again. Both
 * point tests run the same crossing count over their own kind of point.
 */
#include "core/Polygon.h"

#include <cmath>
#include <limits>

namespace VE {

namespace {

constexpr float kSamePosition = 0.000001f;

// Cross product of (b - a) and (c - b) in the screen plane, with the depth difference of the
// two points weighed in as the drawn vertices carry it.
float CornerTurn(const irr::core::vector3df& a, const irr::core::vector3df& b, const irr::core::vector3df& c) {
    // Positive for a clockwise corner with y downwards: (0,0), (10,0), (10,10) gives 10 * 10 - 0 *
    // 0 = 100. The depth term is zero between vertices from AddVertex, which share one depth.
    return float((b.X - a.X) * (c.Y - b.Y) - (b.Y - a.Y) * (c.X - b.X) + CPolygon::kVertexDepth * (c.Z - b.Z));
}

// Which side of the edge from `from` to `to` the point w lies on.
float EdgeSide(const irr::core::vector3df& from, const irr::core::vector3df& to, const irr::core::vector3df& w) {
    return float((to.X - from.X) * (w.Y - from.Y) - (to.Y - from.Y) * (w.X - from.X) + CPolygon::kVertexDepth * (w.Z - from.Z));
}

// Counts the edges crossed to the right of p; an odd count means inside. In the square from (0,0)
// to (10,10), the point (5,5) crosses only the right edge, since 5 - 10 < 0.
template <class GetPoint>
bool CrossingRule(size_t count, GetPoint point, const irr::core::vector2df& p) {
    bool inside = false;
    for (size_t i = 0; i < count; ++i) {
        const irr::core::vector2df a = point(i), b = point((i + 1) % count);
        // The half-open range counts a corner shared by a rising pair of edges once, and keeps the
        // division below from meeting b.Y == a.Y.
        if ((p.Y > a.Y && p.Y <= b.Y) || (p.Y <= a.Y && p.Y > b.Y)) {
            if (p.X - a.X - (p.Y - a.Y) * (b.X - a.X) / (b.Y - a.Y) < 0) inside = !inside;
        }
    }
    return inside;
}

}  // namespace

bool CPolygon::AddVertex(const irr::core::vector2df& point) {
    const irr::core::vector3df position(point.X, point.Y, kVertexDepth);
    // Compared with the whole ring, not just the last vertex, so a closing point equal to the
    // first is dropped too.
    if (ContainsVertex(position)) return false;
    vertices.emplace_back(position, irr::core::vector3df(0, 0, -1.0f), irr::video::SColor(0xFFFFFFFF),
                          irr::core::vector2df(0, 0), irr::core::vector2df(0, 0));
    return true;
}

bool CPolygon::ContainsVertex(const irr::core::vector3df& position) const {
    for (const auto& vertex : vertices) {
        if (std::fabs(vertex.Pos.X - position.X) <= kSamePosition && std::fabs(vertex.Pos.Y - position.Y) <= kSamePosition &&
            std::fabs(vertex.Pos.Z - position.Z) <= kSamePosition)
            return true;
    }
    return false;
}

void CPolygon::SetVertexColor(irr::video::SColor color) {
    for (auto& vertex : vertices) vertex.Color = color;
}

void CPolygon::CopyTo(CPolygon& other) const {
    other.vertices = vertices;
    other.indices = indices;
}

float CPolygon::GetArea() const {
    float sum = 0;
    const size_t n = vertices.size();
    for (size_t i = 0; i < n; ++i) {
        const auto& a = vertices[i].Pos;
        const auto& b = vertices[(i + 1) % n].Pos;
        // Twice the signed area under the edge; the sign depends on the direction of the ring,
        // hence the fabs below.
        sum += (b.Y + a.Y) * (b.X - a.X);
    }
    return std::fabs(sum / 2);
}

void CPolygon::Triangulate() {
    indices.clear();
    // Indices are 16 bits wide: a longer ring cannot be drawn, so it gets no triangles.
    if (vertices.empty() || vertices.size() > size_t(std::numeric_limits<uint16_t>::max()) + 1) return;

    // The working ring holds vertex numbers, so cutting ears leaves the vertices themselves
    // untouched.
    std::vector<uint16_t> ring(vertices.size());
    for (size_t i = 0; i < ring.size(); ++i) ring[i] = uint16_t(i);
    size_t start = 0, failures = 0;
    while (ring.size() > 3) {
        // Every corner has been tried since the last cut and none is an ear: stop, keeping the
        // triangles found so far.
        if (failures > ring.size()) return;
        const size_t n = ring.size();
        const size_t ia = start, ib = (start + 1) % n, ic = (start + 2) % n;
        const auto &a = vertices[ring[ia]].Pos, &b = vertices[ring[ib]].Pos, &c = vertices[ring[ic]].Pos;
        // Zero is accepted, so a straight corner is cut off as a flat triangle.
        bool ear = CornerTurn(a, b, c) >= 0;
        for (size_t k = 0; ear && k < n; ++k) {
            if (k == ia || k == ib || k == ic) continue;
            const auto& w = vertices[ring[k]].Pos;
            // Strict tests: a vertex lying on an edge of the triangle does not block the ear.
            if (EdgeSide(a, b, w) > 0 && EdgeSide(b, c, w) > 0 && EdgeSide(c, a, w) > 0) ear = false;
        }
        if (!ear) {
            ++failures;
            start = (start + 1) % n;
            continue;
        }
        indices.insert(indices.end(), {ring[ia], ring[ib], ring[ic]});
        ring.erase(ring.begin() + std::ptrdiff_t(ib));
        // When start was the last position, the erase leaves it one past the end; this wraps it to
        // 0.
        start %= ring.size();
        failures = 0;
    }
    // A ring of one or two vertices gets no triangle.
    if (ring.size() == 3) indices.insert(indices.end(), ring.begin(), ring.end());
}

bool PointInPolygon(uint32_t count, const irr::core::vector2df* points, const irr::core::vector2df& point) {
    if (count == 0 || !points) return false;
    return CrossingRule(count, [points](size_t i) { return points[i]; }, point);
}

bool PointInCPolygon(const CPolygon& polygon, const irr::core::vector2df& point) {
    const auto& v = polygon.vertices;
    return CrossingRule(v.size(), [&v](size_t i) { return irr::core::vector2df(v[i].Pos.X, v[i].Pos.Y); }, point);
}

}  // namespace VE
