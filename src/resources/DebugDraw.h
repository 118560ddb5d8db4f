#pragma once
// Debug lines (the Bezier path builder's), drawn at depth 15 with the sprites' shared
// material. Sprite quads gathered in a batch are drawn first, so the order stays. Per frame
// when debug drawing is on.

#include <SColor.h>
#include <vector2d.h>

namespace irr::video {
class IVideoDriver;
}

namespace VE {

void DrawDebugLine(irr::video::IVideoDriver* driver, float x1, float y1, float x2, float y2,
                   irr::video::SColor color);
// Four lines through the application's video driver; nothing before the device exists.
void DrawRectOutline(float x1, float y1, float x2, float y2, irr::video::SColor color);
// A white square outline 6 units wide around the point, to mark it while debugging.
void DrawPointMarker(const irr::core::vector2df& point);

}  // namespace VE
