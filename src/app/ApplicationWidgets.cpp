#include "app/Application.h"
#include "game/hud/UIScene.h"
#include "scene_interfaces/IScene.h"
#include "scene_interfaces/IWidget.h"
#include "scenery/WidgetKinds.h"

namespace VE {

std::shared_ptr<IWidget> CApplication::CreateWidget(IScene* scene, IWidget* parent, const std::string& subclass) {
    return MakeWidgetOfKind(scene, parent, subclass);
}

void CApplication::SetCursorName(const std::string& name, const IWidget* asker) {
    m_cursorName = name;
    m_cursorAsker = asker ? asker->weak_from_this() : std::weak_ptr<const IWidget>();
}

void CApplication::SetHoverWidget(const IWidget& widget) { m_hover.Assign(&widget); }

void CApplication::SetTooltipOwner(const IWidget& widget) { m_tooltipOwner.Assign(&widget); }

// While a dialog game scene is shown only its own widgets hear the mouse come and go. A
// widget entered while it fades in or out hears nothing, not even once it is opaque. The
// pointer leaving the tooltip's owner takes the tooltip away.
void CApplication::SendHoverEvents() {
    if (m_hover == m_previousHover) return;
    IScene* dialog = GetScene(int32_t(EApplicationSceneLayer::DIALOG));
    if (dialog && !dialog->IsGameScene()) dialog = nullptr;
    if (const std::shared_ptr<IWidget> left = m_previousHover.Resolve()) {
        if (m_previousHover == m_tooltipOwner) {
            if (CUIScene* hud = GetHud()) hud->HideTooltip("tooltip", 0);
            m_tooltipOwner.Reset();
        }
        if (!dialog || left->GetScene() == dialog) left->OnMouseLeave();
    }
    if (const std::shared_ptr<IWidget> entered = m_hover.Resolve()) {
        const float alpha = entered->GetAlphaF();
        if (alpha >= 0.9999f && alpha <= 1.0001f && (!dialog || entered->GetScene() == dialog)) entered->OnMouseEnter();
    }
}

void CApplication::ResetHoverReferences() {
    m_hover.Reset();
    m_previousHover.Reset();
    m_tooltipOwner.Reset();
}

void CApplication::RenderAfterUi(const IWidget& widget) { m_afterUiQueue.push_back(TWidgetRef().Assign(&widget)); }

// Per frame; a queued widget that is gone by now is skipped.
void CApplication::RenderAfterUiQueue() {
    for (const TWidgetRef& queued : m_afterUiQueue)
        if (const std::shared_ptr<IWidget> widget = queued.Resolve()) widget->Render(0);
    m_afterUiQueue.clear();
}

// Keeps the streams fed while a long loading step holds up the main loop.
void CApplication::UpdateSound() { m_soundEngine.Update(); }

}  // namespace VE
