#include "core/LineClipping.h"

namespace VE {

int ComputeOutCode(const irr::core::rectf& rect, float x, float y) {
    int code = 0;
    if (x < rect.UpperLeftCorner.X) code += OUT_LEFT;
    if (x > rect.LowerRightCorner.X - 1) code += OUT_RIGHT;
    if (y < rect.UpperLeftCorner.Y) code += OUT_TOP;
    if (y > rect.LowerRightCorner.Y - 1) code += OUT_BOTTOM;
    return code;
}

int ClipLineToRect(irr::core::vector2df& p1, irr::core::vector2df& p2, const irr::core::rectf& rect) {
    const float left = rect.UpperLeftCorner.X, top = rect.UpperLeftCorner.Y;
    const float right = rect.LowerRightCorner.X - 1, bottom = rect.LowerRightCorner.Y - 1;
    int o1 = ComputeOutCode(rect, p1.X, p1.Y), o2 = ComputeOutCode(rect, p2.X, p2.Y);
    // Each pass settles one side of one point; a segment that still has not settled after
    // every side of both points was tried is treated as outside.
    for (int pass = 0; o1 != 0 || o2 != 0; ++pass) {
        if ((o1 & o2) != 0 || pass >= 16) return -1;
        const bool first = o1 != 0;
        irr::core::vector2df& p = first ? p1 : p2;
        const int o = first ? o1 : o2;
        // A zero divisor means the moved point met the other end of a degenerate slope:
        // that part of the move is left out rather than making NaN coordinates.
        const float dx = p1.X - p2.X, dy = p1.Y - p2.Y;
        if ((o & OUT_LEFT) && dx != 0) {
            p.Y += dy * (left - p.X) / dx;
            p.X = left;
        } else if ((o & OUT_RIGHT) && dx != 0) {
            p.Y = (right - p.X) * dy / dx + p.Y;
            p.X = right;
        }
        const float dx2 = p1.X - p2.X, dy2 = p1.Y - p2.Y;
        if ((o & OUT_TOP) && dy2 != 0) {
            p.X += dx2 * (top - p.Y) / dy2;
            p.Y = top;
        } else if ((o & OUT_BOTTOM) && dy2 != 0) {
            p.X = (bottom - p.Y) * dx2 / dy2 + p.X;
            p.Y = bottom;
        }
        (first ? o1 : o2) = ComputeOutCode(rect, p.X, p.Y);
    }
    return 0;
}

}  // namespace VE
