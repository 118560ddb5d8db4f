/*
 * Computes the icon pixel by pixel from plain geometry, with no picture file. Shapes are laid out
 * on a 32 x 32 grid and scaled to the side asked for; each pixel takes the colour of the topmost
 * shape over its centre, or 0, fully transparent. Edges are not smoothed.
 */
#include "ProgramIcon.h"

#include <algorithm>
#include <cmath>

namespace VE {

namespace {

constexpr uint32_t kFrame = 0xFF6B4A1Fu;   // dark gold rim and handle
constexpr uint32_t kGlass = 0xB0BFE3F2u;   // pale blue, half transparent
constexpr uint32_t kObject = 0xFFD9A521u;  // the thing found under the glass

// Distance of point p from the segment a-b.
float SegmentDistance(float px, float py, float ax, float ay, float bx, float by) {
    const float dx = bx - ax, dy = by - ay;
    // t is the nearest point's place along the segment, clamped to its ends, which rounds the
    // handle's tips. The ends must differ, or this divides by zero.
    const float t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

}  // namespace

std::vector<uint32_t> MakeProgramIcon(int32_t side) {
    std::vector<uint32_t> pixels(size_t(side) * size_t(side), 0u);
    const float unit = float(side) / 32.0f;
    const float cx = 13 * unit, cy = 13 * unit, radius = 10 * unit, rim = 2.2f * unit;
    for (int32_t y = 0; y < side; ++y) {
        for (int32_t x = 0; x < side; ++x) {
            const float px = float(x) + 0.5f, py = float(y) + 0.5f;
            const float distance = std::hypot(px - cx, py - cy);
            uint32_t colour = 0;
            // The handle starts about 9.9 units from the lens centre, just inside the radius of
            // 10. The lens tests come afterwards and overwrite the part that reaches under it.
            if (SegmentDistance(px, py, 20 * unit, 20 * unit, 29 * unit, 29 * unit) < 2.4f * unit) colour = kFrame;
            if (distance < radius - rim) {
                colour = std::hypot(px - 11 * unit, py - 14 * unit) < 3.5f * unit ? kObject : kGlass;
            } else if (distance < radius) {
                colour = kFrame;
            }
            pixels[size_t(y) * size_t(side) + size_t(x)] = colour;
        }
    }
    return pixels;
}

}  // namespace VE
