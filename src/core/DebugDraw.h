#pragma once
// Debug lines of the Bezier path builder, drawn at depth 15 with the sprites' shared material
// (which the sprite code owns and passes in). Per-frame when debug drawing is on.

#include <SColor.h>
#include <vector2d.h>

namespace irr::video {
class IVideoDriver;
class SMaterial;
}  // namespace irr::video

namespace VE {

void DrawDebugLine(irr::video::IVideoDriver* driver, const irr::video::SMaterial& material, float x1, float y1,
                   float x2, float y2, irr::video::SColor color);
// Four lines through the application's video driver; nothing before the device exists.
void DrawRectOutline(const irr::video::SMaterial& material, float x1, float y1, float x2, float y2,
                     irr::video::SColor color);
// A white square outline 6 units wide around the point, to mark it while debugging.
void DrawPointMarker(const irr::video::SMaterial& material, const irr::core::vector2df& point);

}  // namespace VE
