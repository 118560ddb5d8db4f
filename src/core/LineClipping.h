#pragma once
// Cohen-Sutherland clipping of a segment to a rectangle whose right and bottom edges are
// exclusive (the last inside column and row are right - 1 and bottom - 1).

#include <rect.h>
#include <vector2d.h>

namespace VE {

enum : int { OUT_LEFT = 1, OUT_RIGHT = 2, OUT_TOP = 4, OUT_BOTTOM = 8 };

int ComputeOutCode(const irr::core::rectf& rect, float x, float y);
// 0 when the segment now lies inside (it was clipped or was inside already); -1 when it lies
// wholly outside, the points left as far as they were moved.
int ClipLineToRect(irr::core::vector2df& p1, irr::core::vector2df& p2, const irr::core::rectf& rect);

}  // namespace VE
