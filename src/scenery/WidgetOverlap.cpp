/*
 * Measures how far two widgets cover each other on the screen. Each widget is first reduced to a
 * bare polygon, the two polygons are clipped against each other, and the area of the result is
 * compared with the smaller outline. The transforms are not rebuilt here, so the answer is as old
 * as the widgets' last rebuild.
 */
#include "scenery/WidgetOverlap.h"

#include "scene_interfaces/IWidget.h"

namespace VE {

CPolygon WidgetOutline(const IWidget& widget) {
    CPolygon polygon;
    const auto add = [&polygon](const irr::core::vector3df& position) {
        irr::video::S3DVertex2TCoords& vertex = polygon.vertices.emplace_back();
        vertex.Pos = position;
        vertex.Normal.set(0, 0, -1);
        vertex.Color = irr::video::SColor(0xFFFFFFFF);
    };
    if (!widget.area.empty()) {
        for (const irr::core::vector2df& point : widget.GetScreenArea()) add({point.X, point.Y, CPolygon::kVertexDepth});
    } else {
        for (const irr::video::S3DVertex2TCoords& drawn : widget.GetScreenPolygon().vertices) add(drawn.Pos);
    }
    return polygon;
}

CPolygon IntersectWidgets(const IWidget* a, const IWidget* b) {
    if (!a || !b) return CPolygon();
    return ClipPolygons(WidgetOutline(*a), WidgetOutline(*b));
}

bool WidgetIntersection(const IWidget* a, const IWidget* b, float fraction) {
    if (!a || !b) return false;
    const float areaA = WidgetOutline(*a).GetArea(), areaB = WidgetOutline(*b).GetArea();
    if (areaA + areaB == 0) return false;
    const float smaller = areaA > areaB ? areaB : areaA;
    // With areas 100 and 400 and a fraction of 0.5, the overlap must be larger than 50; exactly 50
    // is not enough.
    return fraction * smaller < IntersectWidgets(a, b).GetArea();
}

}  // namespace VE
