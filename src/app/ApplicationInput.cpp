// The application's input dispatch.
//
// Every input event is offered to the scenes from the top layer down until one takes it or
// a modal layer (POPUPS, DIALOG, SUBPOCKET, POCKET) ends the offer. A left press that the
// first SCENE, POCKET or SUBPOCKET scene it reaches does not take plays "mouse_misclick";
// over an item of the HUD's bar the press picks the item up before that scene sees it, unless
// the hand is busy with a carry (CItemDrag::IsHandBusy).
// While an inventory item is dragged, those layers' share of an event goes to the item drag
// (game/hud/ItemDrag.h) instead: a left press drops the item, a right press cancels every drag.

#include "app/Application.h"

#include "game/hud/InventoryItemWidget.h"
#include "resources/InputReceiver.h"
#include "scene_interfaces/IScene.h"
#include "sound/SoundFunctions.h"

namespace VE {

namespace {

using Layer = EApplicationSceneLayer;

bool IsDropLayer(int32_t layer) {
    return layer == int32_t(Layer::SCENE) || layer == int32_t(Layer::POCKET) || layer == int32_t(Layer::SUBPOCKET);
}

bool IsModalLayer(int32_t layer) {
    return layer == int32_t(Layer::POPUPS) || layer == int32_t(Layer::DIALOG) || layer == int32_t(Layer::SUBPOCKET) ||
           layer == int32_t(Layer::POCKET);
}

}  // namespace

// Per input event. A press is hit-tested where the pointer last moved: only moves move the
// mouse position. The position follows the pointer even while input is ignored, so that the
// first press after a fade or a punishment lands where the player sees the pointer.
void CApplication::HandleInput(AppInputEvent& event) {
    if (event.type == AppInputEvent::MOVE) m_mousePosition.set(event.x, event.y);
    if (IsInputBlocked() || !IsWindowUsable() || m_crossfade.HasState()) return;
    switch (event.type) {
    case AppInputEvent::KEY:
        OnKeyDown(event);
        break;
    case AppInputEvent::LEFT_UP:
        m_itemDrag->UpdateDragBusy();
        break;
    default:
        break;
    }
    for (int32_t layer = kSceneLayerCount - 1; layer >= 0; --layer) {
        if (layer == int32_t(Layer::COMMON_ANIM)) continue;
        // Held for the offer: a handler may request changes, which wait for the next draw.
        std::shared_ptr<IScene> scene;
        if (!m_layers.TryGet(Layer(layer), scene) || !scene) continue;
        if (event.type == AppInputEvent::LEFT_DOWN && IsDropLayer(layer) && TryPickInventoryItem(scene.get()))
            break;
        const bool handled = scene->HandleInput(event);
        if (m_itemDrag->GetDraggedItem() && IsDropLayer(layer)) {
            if (m_itemDrag->OnDropLayerEvent(event, *scene, m_lastClicked)) break;
        } else if (!handled && event.type == AppInputEvent::LEFT_DOWN && IsDropLayer(layer)) {
            // The layers below never see it: a pocket layer is modal and SCENE the last.
            SoundEvent("mouse_misclick");
        }
        if (handled || IsModalLayer(layer)) break;
    }
    if (event.type == AppInputEvent::LEFT_DOWN) m_itemDrag->UpdateDragBusy();
}

bool CApplication::TryPickInventoryItem(IScene* scene) { return m_itemDrag->TryPickInventoryItem(scene); }

bool CApplication::IsInputBlocked() { return GetTime() < m_inputBlockedUntil; }

bool CApplication::IsMouseBusy() { return m_itemDrag->IsMouseBusy(); }

void CApplication::SetLastClickedWidget(const IWidget& widget) { m_lastClicked.Assign(&widget); }

bool CApplication::IsExternalDragActive() { return m_itemDrag->IsExternalDragActive(); }

void CApplication::SetExternalDragActive(bool active) { m_itemDrag->SetExternalDragActive(active); }

bool CApplication::IsHandBusy() { return m_itemDrag->IsHandBusy(); }

void CApplication::ReleaseDraggedItem(bool fly) { m_itemDrag->ReleaseDraggedItem(fly); }

void CApplication::CancelDrag(bool fly, EDragCancel by) { m_itemDrag->CancelDrag(fly, by); }

IWidget* CApplication::GetDraggedItem() { return m_itemDrag->GetDraggedItem(); }

void CApplication::StartInventoryItemDrag(IScene* scene, IWidget* item) {
    m_itemDrag->StartInventoryItemDrag(scene, dynamic_cast<CInventoryItemWidget*>(item));
}

void CApplication::ShowDragHalo(IWidget& widget) { m_itemDrag->ShowDragHalo(widget); }

}  // namespace VE
