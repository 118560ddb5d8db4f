#pragma once
// Widget outlines on the screen and how much two of them overlap.

#include "core/Polygon.h"

namespace VE {

class IWidget;

// The widget's screen outline as of its last transform rebuild: its click area when its model
// has one, else its drawn quad (white, no texture coordinates). No duplicate test, no indices.
CPolygon WidgetOutline(const IWidget& widget);
// The overlap of the two widgets' outlines; empty when either is none.
CPolygon IntersectWidgets(const IWidget* a, const IWidget* b);
// Whether the overlap's area exceeds the fraction of the smaller widget's area; false for a
// missing widget and for two widgets without area.
bool WidgetIntersection(const IWidget* a, const IWidget* b, float fraction);

}  // namespace VE
