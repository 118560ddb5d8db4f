/*
 * Selects the cursor picture by opacity alone and moves the parent widget with the mouse. The
 * "cursor" widget is looked up anew in each call, so nothing here holds a pointer to it.
 */
#include "game/CursorScene.h"

#include "scenery/Widget.h"

namespace VE {

void CCursorScene::SetCursor(std::string name) {
    CWidget* cursor = FindWidgetByName("cursor");
    if (!cursor) return;
    for (IWidget* child : cursor->children) {
        const auto* picture = dynamic_cast<const CWidget*>(child);
        // A child that is not a CWidget has no name to compare and is made transparent as well.
        child->SetAlphaF(picture && picture->GetId() == name ? 1.0f : 0.0f);
    }
}

bool CCursorScene::OnSceneMouseMove(const irr::core::vector2df& position) {
    CWidget* cursor = FindWidgetByName("cursor");
    // Returns before the base class is called, so its own mouse handling runs only when the widget
    // exists.
    if (!cursor) return true;
    cursor->SetPosition(position);
    return CBaseScene::OnSceneMouseMove(position);
}

}  // namespace VE
