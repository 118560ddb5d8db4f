/*
 * Shows the wanted cursor picture by setting the alpha of the children of "cursor", and moves that
 * widget with the mouse. A name without a picture is remembered together with its asker, which
 * keeps a request repeated frame after frame from filling the log.
 */
#include "game/scenes/CursorScene.h"

#include "scenery/Widget.h"

namespace VE {

void CCursorScene::SetCursor(const std::string& name, const IWidget* asker) {
    CWidget* cursor = FindWidgetByName("cursor");
    if (!cursor) return;
    bool shown = false;
    for (IWidget* child : cursor->children) {
        const auto* picture = dynamic_cast<const CWidget*>(child);
        const bool match = picture && picture->GetId() == name;
        // The loop goes on after a match, because the pictures behind it must still be made
        // transparent.
        child->SetAlphaF(match ? 1.0f : 0.0f);
        shown = shown || match;
    }
    if (shown || name == " ") return;
    const auto* widget = dynamic_cast<const CWidget*>(asker);
    const std::string askedBy = widget ? widget->AuthorDescription() : std::string();
    // The second member is false for a pair already in the set: one widget asking a hundred times
    // gives one entry, two widgets asking for the same name give two.
    if (!m_namesWithoutPicture.emplace(name, askedBy).second) return;
    Log().BeginError() << "No picture for the cursor \"" << name << "\" in the widget \"cursor\" of " << GetId()
                       << (askedBy.empty() ? "" : ", asked for by " + askedBy)
                       << ": the pointer is hidden where it is asked for";
}

bool CCursorScene::OnSceneMouseMove(const irr::core::vector2df& position) {
    // Without its picture the move still reaches the layers below (a drag there follows it).
    if (CWidget* cursor = FindWidgetByName("cursor")) cursor->SetPosition(position);
    return CBaseScene::OnSceneMouseMove(position);
}

}  // namespace VE
