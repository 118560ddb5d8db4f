// Polygon clipping, ear clipping, area and point tests over arbitrary vertex lists: the
// first byte splits the floats between subject and clip polygon.

#include "core/LineClipping.h"
#include "core/Polygon.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const size_t floats = (size - 1) / sizeof(float);
    const size_t points = floats / 2;
    if (points > 64) return 0;  // clipping is quadratic in the edges; widget areas are small
    const size_t split = points ? data[0] % (points + 1) : 0;
    VE::CPolygon subject, clip;
    for (size_t i = 0; i < points; ++i) {
        float xy[2];
        std::memcpy(xy, data + 1 + i * sizeof(xy), sizeof(xy));
        (i < split ? subject : clip).AddVertex({xy[0], xy[1]});
    }
    VE::CPolygon result = VE::ClipPolygons(subject, clip);
    result.Triangulate();
    for (uint16_t index : result.indices) {
        if (index >= result.vertices.size()) __builtin_trap();
    }
    (void)result.GetArea();
    subject.Triangulate();
    if (!clip.vertices.empty()) {
        (void)VE::PointInCPolygon(subject, {clip.vertices[0].Pos.X, clip.vertices[0].Pos.Y});
        irr::core::vector2df p1(clip.vertices[0].Pos.X, clip.vertices[0].Pos.Y);
        irr::core::vector2df p2(clip.vertices.back().Pos.X, clip.vertices.back().Pos.Y);
        VE::ClipLineToRect(p1, p2, irr::core::rectf(0, 0, 1024, 768));
    }
    return 0;
}
