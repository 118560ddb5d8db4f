// The application's input dispatch and the dragging of inventory items.
//
// Every input event is offered to the scenes from the top layer down until one takes it or
// a modal layer (POPUPS, DIALOG, SUBPOCKET, POCKET) ends the offer. A left press that the
// first SCENE, POCKET or SUBPOCKET scene it reaches does not take plays "mouse_misclick".
// While an inventory item is dragged, a left press on those layers drops it by the scene's
// item-drop rules instead, and a right press cancels every drag; a bad drop plays "use_bad".
//
// A good drop reports the use to the quests and updates the inventory. What the HUD does
// around an item drag waits for it: picking an item from the HUD's bar, the HUD's tooltips
// and bad-drop hints, the item's flight back to its cell, and the glow of the item under the
// pointer.

#include "app/Application.h"

#include "core/LogWriter.h"
#include "game/PocketScene.h"
#include "game/QuestFunctions.h"
#include "game/SavedGame.h"
#include "scenery/BaseGameScene.h"
#include "scenery/InventoryItemWidget.h"
#include "scenery/animator/EnvelopeAnimator.h"
#include "script/ScriptError.h"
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

// Boxes that only touch overlap.
bool BoxesOverlap(const irr::core::rectf& a, const irr::core::rectf& b) {
    return !(a.LowerRightCorner.X < b.UpperLeftCorner.X || a.UpperLeftCorner.X > b.LowerRightCorner.X ||
             a.LowerRightCorner.Y < b.UpperLeftCorner.Y || a.UpperLeftCorner.Y > b.LowerRightCorner.Y);
}

}  // namespace

// Per input event.
void CApplication::HandleInput(AppInputEvent& event) {
    if (IsInputBlocked() || !IsWindowUsable() || m_crossfade.HasState()) return;
    switch (event.type) {
    case AppInputEvent::KEY:
        OnKeyDown(event);
        break;
    case AppInputEvent::MOVE:
        m_mousePosition.set(event.x, event.y);
        break;
    case AppInputEvent::LEFT_UP:
        m_dragBusy = IsDragActive();
        break;
    default:
        break;
    }
    for (int32_t layer = kSceneLayerCount - 1; layer >= 0; --layer) {
        if (layer == int32_t(Layer::COMMON_ANIM)) continue;
        // Held for the offer: a handler may request changes, which wait for the next draw.
        std::shared_ptr<IScene> scene;
        if (!m_layers.TryGet(Layer(layer), scene) || !scene) continue;
        const bool handled = scene->HandleInput(event);
        if (GetDraggedItem() && IsDropLayer(layer)) {
            if (event.type == AppInputEvent::LEFT_DOWN && !PressOpensCloseUp() && TryDropItem(scene.get(), true)) break;
            if (event.type == AppInputEvent::RIGHT_DOWN) CancelDrag(true);
        } else if (!handled && event.type == AppInputEvent::LEFT_DOWN && IsDropLayer(layer)) {
            // The layers below never see it: a pocket layer is modal and SCENE the last.
            SoundEvent("mouse_misclick");
        }
        if (handled || IsModalLayer(layer)) break;
    }
    if (event.type == AppInputEvent::LEFT_DOWN) m_dragBusy = IsDragActive();
}

// The press has already reached the scenes, which recorded the widget it was offered to.
bool CApplication::PressOpensCloseUp() {
    CBaseScene* target = ItemTargetScene();
    const std::shared_ptr<IWidget> clicked = m_lastClicked.Resolve();
    Generated::MNavLink link;
    if (target && clicked && target->FindLinkByWidget(*clicked, link)) {
        std::shared_ptr<TSceneInfoCacheItem> end;
        if (m_database.sceneList.TryGet(link.enduid, end) && end && end->scenetype == int32_t(Generated::SceneType::Pocket))
            return true;
    }
    const auto* pocket = dynamic_cast<const CPocketScene*>(GetScene(int32_t(Layer::POCKET)));
    return pocket && pocket->IsClosing();
}

bool CApplication::IsDragActive() {
    if (GetDraggedItem()) return true;
    for (int32_t layer = 0; layer < kSceneLayerCount; ++layer) {
        const auto* scene = dynamic_cast<const CBaseScene*>(GetScene(layer));
        if (scene && scene->IsDragActive()) return true;
    }
    return false;
}

bool CApplication::IsInputBlocked() { return GetTime() < m_inputBlockedUntil; }

bool CApplication::IsMouseBusy() { return m_dragBusy || m_externalDragActive; }

void CApplication::SetLastClickedWidget(const IWidget& widget) { m_lastClicked.Assign(&widget); }

bool CApplication::IsExternalDragActive() {
    const IScene* scene = GetScene(int32_t(Layer::SCENE));
    return m_externalDragActive && dynamic_cast<const CBaseGameScene*>(scene) &&
           scene->scenetype == Generated::SceneType::Mg;
}

CBaseScene* CApplication::ItemTargetScene() {
    for (Layer layer : {Layer::SUBPOCKET, Layer::POCKET})
        if (auto* pocket = dynamic_cast<CPocketScene*>(GetScene(int32_t(layer)))) return pocket;
    return dynamic_cast<CBaseGameScene*>(GetScene(int32_t(Layer::SCENE)));
}

void CApplication::StartInventoryItemDrag(IScene* scene, CInventoryItemWidget* item) {
    if (!item || !item->item) return;
    std::shared_ptr<CDragDropInventoryInfo> rule;
    if (const auto* base = dynamic_cast<const CBaseScene*>(scene)) {
        for (const auto& candidate : base->GetItemDropRules())
            if (candidate->draguid == item->item->uid) {
                rule = candidate;
                break;
            }
    }
    if (rule) item->BringToFront();
    BeginDragItem(item, item->GetPosition(), rule);
}

// Without the HUD's inventory bar the item is placed in its parent's coordinates.
void CApplication::BeginDragItem(CInventoryItemWidget* item, const irr::core::vector2df& start,
                                 const std::shared_ptr<CDragDropInventoryInfo>& rule) {
    if (!item) return;
    const std::shared_ptr<IWidget> share = item->weak_from_this().lock();
    if (!share) return;
    item->SetScale({1.5f, 1.5f});
    const irr::core::vector2df grip = m_mousePosition - item->GetSize() * 0.5f;
    IWidget* parent = item->GetParent();
    item->SetPosition(parent ? parent->ScreenToLocal(grip) : grip);
    item->SetVisible(true);
    item->dropShadow = false;
    m_draggedItem = std::static_pointer_cast<CInventoryItemWidget>(share);
    m_itemGripOffset = m_mousePosition - start;
    m_itemDropRule = rule;
    m_externalDragActive = true;
    GetAppLog() << "Begin Drag: Item " << item->id;
}

bool CApplication::TryDropItem(IScene* scene, bool /*showHint*/) {
    auto* base = dynamic_cast<CBaseScene*>(scene);
    const std::shared_ptr<CInventoryItemWidget> item = m_draggedItem.lock();
    if (!base || !item) return false;
    m_externalDragActive = false;
    if (m_itemDropRule && item->item && IsActiveQuestTarget(m_itemDropRule->draguid)) {
        for (const auto& rule : base->GetItemDropRules()) {
            if (rule->draguid != item->item->uid) continue;
            const std::shared_ptr<IWidget> target = base->FindWidget(rule->dropuid);
            if (!target || !target->GetClickable()) continue;
            target->SetCursor("");
            if (!BoxesOverlap(target->GetScreenBoundingBox(), item->GetScreenBoundingBox())) continue;
            DropItem(target.get());
            return true;
        }
    }
    BadDropItem(true);
    item->SetVisible(true);
    m_draggedItem.reset();
    // The HUD that takes the press and shows a bad-drop hint is not there.
    return false;
}

void CApplication::DropItem(IWidget* target) {
    CInventoryItemWidget* item = GetDraggedItem();
    if (!item) return;
    const GuidT<GUID_INVENTORY_ITEM> used = item->item ? item->item->uid : GuidT<GUID_INVENTORY_ITEM>();
    CBaseScene* scene = ItemTargetScene();
    if (const std::shared_ptr<CDragDropInventoryInfo> rule = m_itemDropRule; rule && scene) {
        const boost::python::object self = scene->GetScriptObjectRef();
        GuardScriptCall("App.DropItem.Drop", [&] { rule->dropMethod.Call(self); });
    }
    Quest::ItemUsed(used, target ? &target->uid : nullptr);
    m_draggedItem.reset();
}

void CApplication::BadDropItem(bool /*fly*/) {
    SoundEvent("use_bad");
    CBaseScene* scene = ItemTargetScene();
    if (const std::shared_ptr<CDragDropInventoryInfo> rule = m_itemDropRule; rule && scene) {
        const boost::python::object self = scene->GetScriptObjectRef();
        GuardScriptCall("App.BadDropItem.Drop", [&] { rule->badDropMethod.Call(self); });
    }
}

void CApplication::ReleaseDraggedItem(bool /*fly*/) {
    if (CInventoryItemWidget* item = GetDraggedItem()) {
        item->SetVisible(true);
        m_draggedItem.reset();
    }
}

void CApplication::CancelDrag(bool fly) {
    ReleaseDraggedItem(fly);
    for (int32_t layer = kSceneLayerCount - 1; layer >= 0; --layer) {
        std::shared_ptr<IScene> scene;
        if (m_layers.TryGet(Layer(layer), scene) && scene) scene->CancelDrag();
    }
    m_externalDragActive = false;
}

IWidget* CApplication::FindObjectWidget(IScene* scene, const GuidT<GUID_INVENTORY_ITEM>& item) {
    const auto* base = dynamic_cast<const CBaseScene*>(scene);
    if (!base) return nullptr;
    for (const auto& rule : base->GetItemDropRules()) {
        if (rule->draguid != item) continue;
        const std::shared_ptr<IWidget> target = base->FindWidget(rule->dropuid);
        if (target && target->GetClickable()) return target.get();
    }
    return nullptr;
}

bool CApplication::IsActiveQuestTarget(const GuidT<GUID_INVENTORY_ITEM>& item) {
    if (!m_savedGame) return false;
    for (const GuidT<GUID_QUEST>& key : m_savedGame->questState.activeQuests) {
        Generated::MQuest* quest = nullptr;
        if (!m_database.quests.TryGetByKey(key, quest) || !quest) continue;
        if (quest->obj != Generated::ObjectiveType::UseItem) continue;
        if (StringToGuid<GUID_INVENTORY_ITEM>(quest->objparam) == item) return true;
    }
    return false;
}

// The item is shown again once the animator's one millisecond after the delay has run.
void CApplication::DragWStopRender(uint64_t time) {
    CInventoryItemWidget* item = GetDraggedItem();
    if (!item) return;
    item->SetAlpha(0);
    auto show = std::make_shared<CEnvelopeAnimator>();
    show->animatorfield = EAnimatorField::Alpha;
    show->start = time;
    show->duration = 1;
    show->p_start = 0.0f;
    show->p_end = 1.0f;
    show->a_start = 0.0f;
    show->a_end = 1.0f;
    show->envelope = Generated::EnvelopeType::Linear;
    show->SetLoop(false);
    item->AddAnimator(show);
}

}  // namespace VE
