#pragma once
// A widget's drawn quad or clipped screen polygon: a ring of two-texture-coordinate vertices
// (the outline, in order) and a 16-bit triangle index list for drawing.

#include <S3DVertex.h>
#include <SColor.h>
#include <vector2d.h>
#include <vector3d.h>

#include <cstdint>
#include <vector>

namespace VE {

class CPolygon {
public:
    // The depth every vertex of a screen polygon lies at.
    static constexpr float kVertexDepth = 500.0f;

    virtual ~CPolygon() = default;

    // A vertex at (x, y, 500) facing the viewer, white, zero texture coordinates; not added
    // when ContainsVertex finds its position already.
    bool AddVertex(const irr::core::vector2df& point);
    // Within 0.000001 in each of x, y and z.
    bool ContainsVertex(const irr::core::vector3df& position) const;
    void SetVertexColor(irr::video::SColor color);
    void CopyTo(CPolygon& other) const;
    // Shoelace area, either orientation.
    float GetArea() const;
    // Rebuilds the indices by ear clipping; accepts rings running clockwise on the screen
    // (y downwards). Allocates the working list; O(n^3) at worst.
    void Triangulate();

    std::vector<irr::video::S3DVertex2TCoords> vertices;
    std::vector<uint16_t> indices;
};

// Crossing rule: each edge covers its y range without its lower end and with its upper end;
// horizontal edges never count. An empty polygon gives outside.
bool PointInPolygon(uint32_t count, const irr::core::vector2df* points, const irr::core::vector2df& point);
bool PointInCPolygon(const CPolygon& polygon, const irr::core::vector2df& point);

// Intersection outline of two simple polygons running either way round, clockwise on the
// screen (vertices only, the caller triangulates), traced from where the subject's outline
// first enters the clip polygon; or a copy of the polygon lying wholly inside the other or
// along its outline (reversed when it ran counter-clockwise, then without indices); or an
// empty polygon where they share no area (apart, or touching at corners or along edges).
// Outlines meet where they come within 0.001 of each other. Of an intersection in several
// parts, the part the trace starts in. Polygons without area give an empty polygon. Works in
// a stack arena: allocates the result, and working lists only for long outlines.
CPolygon ClipPolygons(const CPolygon& subject, const CPolygon& clip);

}  // namespace VE
