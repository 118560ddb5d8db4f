#include "game/scenes/CursorScene.h"

#include "scenery/Widget.h"

namespace VE {

void CCursorScene::SetCursor(std::string name) {
    CWidget* cursor = FindWidgetByName("cursor");
    if (!cursor) return;
    bool shown = false;
    for (IWidget* child : cursor->children) {
        const auto* picture = dynamic_cast<const CWidget*>(child);
        const bool match = picture && picture->GetId() == name;
        child->SetAlphaF(match ? 1.0f : 0.0f);
        shown = shown || match;
    }
    if (!shown && name != " " && m_namesWithoutPicture.insert(name).second)
        Log().BeginError() << "No picture for the cursor \"" << name << "\" in the widget \"cursor\" of " << GetId()
              << ": the pointer is hidden where it is asked for";
}

bool CCursorScene::OnSceneMouseMove(const irr::core::vector2df& position) {
    // Without its picture the move still reaches the layers below (a drag there follows it).
    if (CWidget* cursor = FindWidgetByName("cursor")) cursor->SetPosition(position);
    return CBaseScene::OnSceneMouseMove(position);
}

}  // namespace VE
