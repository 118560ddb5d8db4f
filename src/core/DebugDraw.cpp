/*
 * Draws rectangle outlines as four separate lines, each setting the material again first, so
 * whatever the driver last used doesn't matter.
 */
#include "core/DebugDraw.h"

#include "app/Services.h"

#include <IVideoDriver.h>
#include <SMaterial.h>

namespace VE {

void DrawDebugLine(irr::video::IVideoDriver* driver, const irr::video::SMaterial& material, float x1, float y1,
                   float x2, float y2, irr::video::SColor color) {
    // DrawRectOutline passes on the driver it gets without checking it, so this test is what turns
    // an outline without a driver into nothing.
    if (!driver) return;
    driver->setMaterial(material);
    driver->draw3DLine({x1, y1, 15.0f}, {x2, y2, 15.0f}, color);
}

void DrawRectOutline(const irr::video::SMaterial& material, float x1, float y1, float x2, float y2,
                     irr::video::SColor color) {
    irr::video::IVideoDriver* driver = GetVideoDriver();
    DrawDebugLine(driver, material, x1, y1, x2, y1, color);
    DrawDebugLine(driver, material, x2, y1, x2, y2, color);
    DrawDebugLine(driver, material, x2, y2, x1, y2, color);
    DrawDebugLine(driver, material, x1, y2, x1, y1, color);
}

void DrawPointMarker(const irr::video::SMaterial& material, const irr::core::vector2df& point) {
    // A point at (10, 20) gives the corners (7, 17) and (13, 23).
    DrawRectOutline(material, point.X - 3, point.Y - 3, point.X + 3, point.Y + 3, irr::video::SColor(0xFFFFFFFF));
}

}  // namespace VE
