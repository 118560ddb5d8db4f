#include "game/hud/ItemDrag.h"

#include "game/hud/BadDropHints.h"
#include "game/progress/QuestFunctions.h"

#include "interfaces/IApplication.h"
#include "interfaces/SceneLayer.h"
#include "interfaces/Services.h"
#include "core/AbstractMethodCall.h"
#include "core/LogWriter.h"
#include "data/GameDatabase.h"
#include "game/progress/SavedGame.h"
#include "resources/InputReceiver.h"
#include "scene_interfaces/IScene.h"
#include "game/hud/InventoryItemWidget.h"
#include "game/hud/InventoryWidget.h"
#include "game/hud/UIScene.h"
#include "scenery/BaseScene.h"
#include "scenery/animator/EnvelopeAnimator.h"
#include "script/RunningScript.h"
#include "script/ScriptError.h"
#include "sound/SoundFunctions.h"

namespace VE {

namespace {

using Layer = EApplicationSceneLayer;
using TItemDropRules = IScene::TItemDropRules;

// Boxes that only touch overlap.
bool BoxesOverlap(const irr::core::rectf& a, const irr::core::rectf& b) {
    return !(a.LowerRightCorner.X < b.UpperLeftCorner.X || a.UpperLeftCorner.X > b.LowerRightCorner.X ||
             a.LowerRightCorner.Y < b.UpperLeftCorner.Y || a.UpperLeftCorner.Y > b.LowerRightCorner.Y);
}

// The scene's item-drop rules; none for a scene that keeps no widget tree.
const TItemDropRules* ItemDropRules(const IScene* scene) {
    if (!scene) return nullptr;
    try {
        return &scene->GetItemDropRules();
    } catch (const XAbstractMethodCall&) {
        return nullptr;
    }
}

}  // namespace

CItemDrag::CItemDrag(IApplication& application, TSavedGameSource savedGame)
    : m_application(application), m_savedGame(std::move(savedGame)) {}

bool CItemDrag::IsDragActive() const {
    if (GetDraggedItem()) return true;
    for (int32_t layer = 0; layer < kSceneLayerCount; ++layer) {
        const IScene* scene = m_application.GetScene(layer);
        if (scene && scene->IsDragActive()) return true;
    }
    return false;
}

bool CItemDrag::MinigameBelow() const {
    const IScene* scene = m_application.GetScene(int32_t(Layer::SCENE));
    return scene && scene->IsGameScene() && scene->scenetype == Generated::SceneType::Mg;
}

bool CItemDrag::IsExternalDragActive() const { return (m_itemCarryFlag || m_carryDeclared) && MinigameBelow(); }

bool CItemDrag::IsHandBusy() const { return IsDragActive() || (m_carryDeclared && MinigameBelow()); }

void CItemDrag::SetExternalDragActive(bool active) {
    if (active && m_carryDeclared) return;
    m_carryDeclared = active;
    m_carryDeclarer = active ? DeclaringScene() : nullptr;
}

// A scene stays on its layer until its unload is over: what that declares is its own too. It
// is on its layer as its load makes its script object, which runs as the scene itself.
const IScene* CItemDrag::DeclaringScene() const {
    if (const void* running = CRunningScriptObject::Current()) {
        for (Layer layer : {Layer::SUBPOCKET, Layer::POCKET, Layer::SCENE}) {
            const auto* scene = dynamic_cast<const CBaseScene*>(m_application.GetScene(int32_t(layer)));
            if (scene && (scene->GetScriptObjectRef().ptr() == running || scene == running)) return scene;
        }
    }
    return m_application.GetScene(int32_t(Layer::SCENE));
}

// The bottom scene's end ends every declared carry, whoever declared it (the close-ups that go
// with it have ended theirs before).
void CItemDrag::OnSceneUnloaded(const IScene& scene, int32_t layer) {
    if (m_carryDeclarer == &scene || layer == int32_t(Layer::SCENE)) SetExternalDragActive(false);
}

bool CItemDrag::OnDropLayerEvent(const AppInputEvent& event, IScene& scene, const TWidgetRef& clicked) {
    if (event.type == AppInputEvent::LEFT_DOWN) return !PressOpensCloseUp(clicked) && TryDropItem(&scene, true);
    if (event.type == AppInputEvent::RIGHT_DOWN) CancelDrag(true);
    return false;
}

// The press has already reached the scenes, which recorded the widget it was offered to.
bool CItemDrag::PressOpensCloseUp(const TWidgetRef& clicked) const {
    const IScene* target = ItemTargetScene();
    const std::shared_ptr<IWidget> widget = clicked.Resolve();
    Generated::MNavLink link;
    if (target && widget && target->FindLinkByWidget(*widget, link)) {
        std::shared_ptr<TSceneInfoCacheItem> end;
        if (m_application.GetDatabase().sceneList.TryGet(link.enduid, end) && end &&
            end->scenetype == int32_t(Generated::SceneType::Pocket))
            return true;
    }
    const IScene* pocket = m_application.GetScene(int32_t(Layer::POCKET));
    return pocket && pocket->IsClosing();
}

IScene* CItemDrag::ItemTargetScene() const {
    for (Layer layer : {Layer::SUBPOCKET, Layer::POCKET}) {
        IScene* pocket = m_application.GetScene(int32_t(layer));
        if (pocket && pocket->IsPocketScene()) return pocket;
    }
    IScene* scene = m_application.GetScene(int32_t(Layer::SCENE));
    return scene && scene->IsGameScene() ? scene : nullptr;
}

void CItemDrag::OnCloseUpGone() {
    if (CInventoryItemWidget* item = GetDraggedItem()) StartInventoryItemDrag(ItemTargetScene(), item);
}

bool CItemDrag::TryPickInventoryItem(IScene* scene) {
    // The hand is busy: what it carries follows the pointer over the bar, and the press is its
    // drop.
    if (IsHandBusy()) return false;
    CUIScene* hud = GetHud();
    CInventoryWidget* bar = hud ? hud->GetInventoryBar() : nullptr;
    if (!dynamic_cast<CBaseScene*>(scene) || !bar) return false;
    // Where the pointer is now: a move that came in this frame, with the press, is not yet
    // in the widget the last frame found under the pointer.
    CInventoryItemWidget* item = bar->FindItemAt(m_application.GetMousePos());
    if (!item || !item->item || item->flying) return false;
    StartInventoryItemDrag(scene, item);
    item->BringToFront();
    return true;
}

void CItemDrag::StartInventoryItemDrag(IScene* scene, CInventoryItemWidget* item) {
    if (!item || !item->item) return;
    std::shared_ptr<CDragDropInventoryInfo> rule;
    if (const TItemDropRules* rules = ItemDropRules(scene)) {
        for (const auto& candidate : *rules)
            if (candidate->draguid == item->item->uid) {
                rule = candidate;
                break;
            }
    }
    if (rule) item->BringToFront();
    BeginDragItem(item, item->GetPosition(), rule);
}

// Without the HUD's inventory bar the item is placed in its parent's coordinates.
void CItemDrag::BeginDragItem(CInventoryItemWidget* item, const irr::core::vector2df& start,
                              const std::shared_ptr<CDragDropInventoryInfo>& rule) {
    CUIScene* hud = GetHud();
    if (!item || !hud) return;
    const std::shared_ptr<IWidget> share = item->weak_from_this().lock();
    if (!share) return;
    hud->HideTooltip("tooltip", 0);
    const irr::core::vector2df mouse = m_application.GetMousePos();
    item->SetScale({1.5f, 1.5f});
    const irr::core::vector2df grip = mouse - item->GetSize() * 0.5f;
    IWidget* bar = hud->GetInventoryBar();
    if (!bar) bar = item->GetParent();
    item->SetPosition(bar ? bar->ScreenToLocal(grip) : grip);
    item->SetVisible(true);
    item->dropShadow = false;
    m_draggedItem = std::static_pointer_cast<CInventoryItemWidget>(share);
    m_itemGripOffset = mouse - start;
    m_itemDropRule = rule;
    m_itemCarryFlag = true;
    GetAppLog() << "Begin Drag: Item " << item->id;
}

bool CItemDrag::TryDropItem(IScene* scene, bool showHint) {
    const TItemDropRules* rules = ItemDropRules(scene);
    const std::shared_ptr<CInventoryItemWidget> item = m_draggedItem.lock();
    if (!rules || !item) return false;
    m_itemCarryFlag = false;
    if (m_itemDropRule && item->item && IsActiveQuestTarget(m_itemDropRule->draguid)) {
        const CSavedGame* game = m_savedGame ? m_savedGame() : nullptr;
        for (const auto& rule : *rules) {
            if (rule->draguid != item->item->uid) continue;
            const std::shared_ptr<IWidget> target = scene->FindWidget(rule->dropuid);
            if (!target || !target->GetClickable()) continue;
            if (item->item->type == Generated::ItemType::Group &&
                (!game || !game->inventory.AreAllPartsFound(item->item->uid)))
                continue;
            if (!BoxesOverlap(target->GetScreenBoundingBox(), item->GetScreenBoundingBox())) continue;
            const CInventoryItem* carried = game ? game->inventory.FindItem(item->item->uid) : nullptr;
            if (carried && !carried->consume) return DropReusableItem(*item, *carried, *target);
            DropItem(target.get());
            return true;
        }
    }
    BadDropItem(true);
    item->SetVisible(true);
    m_draggedItem.reset();
    m_itemDropRule.reset();
    CUIScene* hud = GetHud();
    if (!hud) return false;
    if (showHint) {
        hud->ShowTooltip("upper_tooltip", false, true, GetRandomBadDropHint());
        hud->HideTooltip("upper_tooltip", CUIScene::kUpperTooltipTime);
    }
    return true;
}

// An item that is not used up stays in hand while it fades in, and serves its target once; a
// scene's multi-use handler takes it instead of the quests.
bool CItemDrag::DropReusableItem(CInventoryItemWidget& item, const CInventoryItem& carried, IWidget& target) {
    if (item.GetAlphaF() <= 0.99f) return false;
    target.SetClickable(false);
    if (CBaseScene* used = dynamic_cast<CBaseScene*>(ItemTargetScene()); used && used->MultiItemUsed(carried.Id, target.id))
        return false;
    if (!carried.multiquest) return false;
    DropItem(&target);
    return true;
}

void CItemDrag::DropItem(IWidget* target) {
    CInventoryItemWidget* item = GetDraggedItem();
    if (!item) return;
    const GuidT<GUID_INVENTORY_ITEM> used = item->item ? item->item->uid : GuidT<GUID_INVENTORY_ITEM>();
    // The carry is over, also when a script ended it: the flag its pick-up raised falls, before
    // the drop method, which may declare a carry of its own.
    m_itemCarryFlag = false;
    const auto* scene = dynamic_cast<const CBaseScene*>(ItemTargetScene());
    const ISavedGame* game = GetSavedGame();
    if (const std::shared_ptr<CDragDropInventoryInfo> rule = m_itemDropRule; rule && scene) {
        const boost::python::object self = scene->GetScriptObjectRef();
        GuardScriptCall("App.DropItem.Drop", [&] { rule->dropMethod.Call(self); });
        // A drop method that changed the player ended the carry with the old visit: the item
        // is not used in the new game.
        if (!scene->GoesOnIn(game)) return;
    }
    Quest::ItemUsed(used, target ? &target->uid : nullptr);
    m_draggedItem.reset();
    m_itemDropRule.reset();
    if (CUIScene* hud = GetHud()) hud->HideTooltip("upper_tooltip", 0);
}

void CItemDrag::BadDropItem(bool fly) {
    ReturnItemToInventory(fly);
    SoundEvent("use_bad");
    const IScene* scene = ItemTargetScene();
    if (const std::shared_ptr<CDragDropInventoryInfo> rule = m_itemDropRule; rule && scene) {
        const boost::python::object self = scene->GetScriptObjectRef();
        GuardScriptCall("App.BadDropItem.Drop", [&] { rule->badDropMethod.Call(self); });
    }
}

void CItemDrag::ReturnItemToInventory(bool fly) {
    CInventoryItemWidget* item = GetDraggedItem();
    CUIScene* hud = GetHud();
    const CSavedGame* game = m_savedGame ? m_savedGame() : nullptr;
    if (!item || !hud || !game || !item->item) return;
    item->ScrollIntoView();
    const irr::core::vector2df cell = game->inventory.GetItemCellPosition(item->item->uid);
    if (!fly) {
        item->SetPosition(cell);
        item->SetScaleXY(item->GetFitScale(), item->GetFitScale());
        return;
    }
    const irr::core::vector2df from = item->GetPosition() + item->GetPivot();
    const irr::core::vector2df to = cell + irr::core::vector2df(35.0f, 35.0f);
    hud->FlyItem(item, from, to, 0);
    GetAppLog() << "Item fly from " << from.X << "; " << from.Y << ", to " << to.X << "; " << to.Y;
}

void CItemDrag::PutItemBack(bool fly) {
    if (CInventoryItemWidget* item = GetDraggedItem()) {
        ReturnItemToInventory(fly);
        item->SetVisible(true);
        m_draggedItem.reset();
    }
    // Also when the item went with its scene.
    m_itemDropRule.reset();
}

// A script's carry goes on: it is no share of the item's.
void CItemDrag::ReleaseDraggedItem(bool fly) {
    PutItemBack(fly);
    m_itemCarryFlag = false;
}

// The item's share of the flag stands until the scenes have ended their carries: a minigame
// answers the cancel of an item carried over it too ("CANCEL_DRAG"), once the item is back.
void CItemDrag::CancelDrag(bool fly, EDragCancel by) {
    PutItemBack(fly);
    for (int32_t layer = kSceneLayerCount - 1; layer >= 0; --layer)
        if (IScene* scene = m_application.GetScene(layer)) scene->CancelDrag(by);
    m_itemCarryFlag = false;
    SetExternalDragActive(false);
}

IWidget* CItemDrag::FindObjectWidget(IScene* scene, const GuidT<GUID_INVENTORY_ITEM>& item) const {
    return FindItemDropTarget(scene, item);
}

IWidget* FindItemDropTarget(IScene* scene, const GuidT<GUID_INVENTORY_ITEM>& item) {
    const auto* base = dynamic_cast<const CBaseScene*>(scene);
    return base ? base->FindObjectWidget(item) : nullptr;
}

bool CItemDrag::IsActiveQuestTarget(const GuidT<GUID_INVENTORY_ITEM>& item) const {
    const CSavedGame* game = m_savedGame ? m_savedGame() : nullptr;
    if (!game) return false;
    CGameDatabase& database = m_application.GetDatabase();
    for (const GuidT<GUID_QUEST>& key : game->questState.activeQuests) {
        Generated::MQuest* quest = nullptr;
        if (!database.quests.TryGetByKey(key, quest) || !quest) continue;
        if (quest->obj != Generated::ObjectiveType::UseItem) continue;
        if (StringToGuid<GUID_INVENTORY_ITEM>(quest->objparam) == item) return true;
    }
    return false;
}

// The item is shown again once the animator's one millisecond after the delay has run.
void CItemDrag::DragWStopRender(uint64_t time) {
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
