/*
 * Draws debug shapes straight through the video driver: the marker is built on the outline and the
 * outline on four single lines. Each line flushes the quad batch and sets the material itself, so
 * callers need no set-up.
 */
#include "resources/DebugDraw.h"

#include "interfaces/Services.h"
#include "resources/QuadBatch.h"
#include "resources/SpriteBase.h"

#include <IVideoDriver.h>

namespace VE {

void DrawDebugLine(irr::video::IVideoDriver* driver, float x1, float y1, float x2, float y2,
                   irr::video::SColor color) {
    // The outline relies on this check, as it passes on the driver untested.
    if (!driver) return;
    CQuadBatch::Flush();
    driver->setMaterial(CSpriteBase::GetSharedMaterial());
    driver->draw3DLine({x1, y1, 15.0f}, {x2, y2, 15.0f}, color);
}

void DrawRectOutline(float x1, float y1, float x2, float y2, irr::video::SColor color) {
    irr::video::IVideoDriver* driver = GetVideoDriver();
    DrawDebugLine(driver, x1, y1, x2, y1, color);
    DrawDebugLine(driver, x2, y1, x2, y2, color);
    DrawDebugLine(driver, x2, y2, x1, y2, color);
    DrawDebugLine(driver, x1, y2, x1, y1, color);
}

void DrawPointMarker(const irr::core::vector2df& point) {
    DrawRectOutline(point.X - 3, point.Y - 3, point.X + 3, point.Y + 3, irr::video::SColor(0xFFFFFFFF));
}

}  // namespace VE
