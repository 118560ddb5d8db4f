/*
 * Keeps the list of held items in step with the quest engine and the HUD's bar. A slot stores its
 * item's GUID, and definitions and parents are looked up in the database's item tree. Adding an
 * item inserts its slot, tells the quests, schedules a delayed fold and asks the HUD for a widget.
 * The fold first turns complete sets of parts into composite items, then replaces the parts of
 * groups by a group item with a counter. Both steps add and remove items themselves, so the slots
 * change while they run. Without a HUD the list still works, but group parts stay unfolded.
 */
#include "game/progress/Inventory.h"

#include "interfaces/Services.h"
#include "core/LogWriter.h"
#include "core/Scheduler.h"
#include "data/GameDatabase.h"
#include "interfaces/SceneLayer.h"
#include "interfaces/IInventoryView.h"
#include "game/progress/Quest.h"
#include "game/progress/QuestEngine.h"
#include "scene_interfaces/IScene.h"
#include "scene_interfaces/IWidget.h"

#include <algorithm>
#include <map>
#include <set>

namespace VE {

namespace {

using TItemGuidSet = std::set<GuidT<GUID_INVENTORY_ITEM>>;

// Null both without a database and for an item the tree does not have; callers treat the two
// alike.
TItemNode* FindNode(const GuidT<GUID_INVENTORY_ITEM>& item) {
    CGameDatabase* database = GetDatabase();
    return database ? database->items.GetRoot().Find(item) : nullptr;
}

// Accepts null, so the result of a lookup can be passed straight in.
bool IsOfType(const CInventoryItem* item, Generated::ItemType type) { return item && item->type == type; }

// The items of the node's children, in child order.
std::vector<CInventoryItem*> PartsOf(const TItemNode& node) {
    // Children without an item are left out, so the list can be shorter than the node's children.
    std::vector<CInventoryItem*> parts;
    for (const TItemNode* child : node.children)
        if (child->value) parts.push_back(child->value);
    return parts;
}

// Every item of the tree of that type, in GUID order.
std::map<GuidT<GUID_INVENTORY_ITEM>, TItemNode*> NodesOfType(Generated::ItemType type) {
    std::map<GuidT<GUID_INVENTORY_ITEM>, TItemNode*> found;
    CGameDatabase* database = GetDatabase();
    if (!database) return found;
    // A walk with its own stack instead of recursion. The visiting order does not show in the
    // result, because the map sorts by GUID.
    std::vector<TItemNode*> work{&database->items.GetRoot()};
    while (!work.empty()) {
        TItemNode* node = work.back();
        work.pop_back();
        if (IsOfType(node->value, type)) found.emplace(node->value->uid, node);
        work.insert(work.end(), node->children.begin(), node->children.end());
    }
    return found;
}

// The HUD's widget of the item; none without a HUD.
IWidget* ItemWidget(const GuidT<GUID_INVENTORY_ITEM>& item) {
    IInventoryView* view = GetInventoryView();
    return view ? view->FindItemWidget(item) : nullptr;
}

// False for null: an item without a widget counts as landed.
bool IsFlying(const IWidget* widget) {
    IInventoryView* view = GetInventoryView();
    return widget && view && view->IsFlying(*widget);
}

}  // namespace

// Null for an unknown item, for a node without a parent and for a parent node that carries no
// item.
CInventoryItem* FindParentItem(const GuidT<GUID_INVENTORY_ITEM>& item) {
    const TItemNode* node = FindNode(item);
    return node && node->parent ? node->parent->value : nullptr;
}

IInventoryView* GetInventoryView() { return SceneOn<IInventoryView>(EApplicationSceneLayer::UI); }

CInventorySlot::CInventorySlot(const GuidT<GUID_INVENTORY_ITEM>& itemGuid) : item(itemGuid) { MakePictures(); }

CInventoryItem* CInventorySlot::GetItem() const {
    const TItemNode* node = FindNode(item);
    return node ? node->value : nullptr;
}

const std::shared_ptr<ISprite>& CInventorySlot::GetSprite() {
    if (!m_picturesMade) MakePictures();
    return m_picture;
}

const std::shared_ptr<ISprite>& CInventorySlot::GetShadowSprite() {
    if (!m_picturesMade) MakePictures();
    return m_shadow;
}

// The picture of the item's texture and, when the item textures declare one, its "_sh" shadow.
void CInventorySlot::MakePictures() {
    // Set before the lookups, so a slot whose item or texture is missing does not try again at
    // each request for a picture.
    m_picturesMade = true;
    CGameDatabase* database = GetDatabase();
    const CInventoryItem* definition = GetItem();
    if (!database || !definition) return;
    const TTextureInfoPtr texture = definition->GetTextureInfo();
    if (!texture) return;
    m_picture = database->MakeSprite(texture);
    m_shadow = database->MakeSprite(database->itemTextures.FindByPath(texture->GetPath().AppendSuffix("_sh")));
}

// Delayed calls hold only a weak pointer to this token. It dies with the inventory, so a call that
// comes due later finds nothing to lock and does nothing.
CInventory::CInventory() : m_alive(std::make_shared<CInventory*>(this)) {}

CInventory::~CInventory() = default;

CInventorySlot* CInventory::FindSlot(const GuidT<GUID_INVENTORY_ITEM>& item) const {
    for (const auto& slot : slots)
        if (slot->item == item) return slot.get();
    return nullptr;
}

bool CInventory::Contains(const GuidT<GUID_INVENTORY_ITEM>& item) const { return FindSlot(item) != nullptr; }

// Null when the item is not held, and also when it is held but the database has no such item.
CInventoryItem* CInventory::FindItem(const GuidT<GUID_INVENTORY_ITEM>& item) const {
    const CInventorySlot* slot = FindSlot(item);
    return slot ? slot->GetItem() : nullptr;
}

bool CInventory::AddItem(const GuidT<GUID_INVENTORY_ITEM>& item, bool recordFound, bool playSound) {
    // An item is held at most once. A repeated or unknown one is refused before anything changes.
    if (Contains(item)) return false;
    const TItemNode* node = FindNode(item);
    if (!node || !node->value) return false;
    auto slot = std::make_unique<CInventorySlot>(item);
    auto at = slots.end();
    if (IsOfType(node->value, Generated::ItemType::Group)) {
        // A group goes in front of its first held part: adding it to key, partA, lamp gives key,
        // group, partA, lamp. With no part held it goes to the end.
        at = std::find_if(slots.begin(), slots.end(), [&](const auto& other) {
            const CInventoryItem* parent = FindParentItem(other->item);
            return parent && parent->uid == item;
        });
    }
    slots.insert(at, std::move(slot));
    // The slot is already in the list, so quest code that runs from this event sees the item as
    // held.
    if (recordFound)
        if (Quest::CQuestEngine* quests = Quest::GetQuestEngine()) quests->EventItemFound(item, playSound);
    IApplication* application = GetApplication();
    if (application && GetInventoryView() && !IsGroupPart(item)) {
        // The view is asked for again when the delay is over, since the HUD may have gone in the
        // meantime.
        application->GetScheduler().Schedule(kScrollDelay, [] {
            if (IInventoryView* view = GetInventoryView()) view->ScrollToEnd();
        });
    }
    if (application) {
        // Composites are built before groups are counted.
        application->GetScheduler().Schedule(kFoldDelay, [alive = std::weak_ptr<CInventory*>(m_alive)] {
            if (const auto inventory = alive.lock()) {
                (*inventory)->BuildCompositeItems();
                (*inventory)->SyncGroupItems();
            }
        });
    }
    GetAppLog() << "New item by guid added: " << GuidToString(item);
    AddItemWidget(*node->value);
    return true;
}

// The order matters: whether the bar could scroll is read before the widget goes, the widget goes
// while the slot still gives its cell, and the type is read before the slot is erased.
bool CInventory::RemoveItem(const GuidT<GUID_INVENTORY_ITEM>& item) {
    const auto found = std::find_if(slots.begin(), slots.end(), [&](const auto& slot) { return slot->item == item; });
    if (found == slots.end()) return false;
    IInventoryView* view = GetInventoryView();
    const bool couldScroll = view && view->CanScroll();
    if (view) view->RemoveItemWidget(*this, item);
    const bool group = IsOfType((*found)->GetItem(), Generated::ItemType::Group);
    slots.erase(std::find_if(slots.begin(), slots.end(), [&](const auto& slot) { return slot->item == item; }));
    if (group) {
        // A group takes the slots of its held parts with it. The GUID passed in must not be a
        // reference into the item's own slot, which is already destroyed when it is compared here.
        slots.erase(std::remove_if(slots.begin(), slots.end(),
                                   [&](const auto& slot) {
                                       const CInventoryItem* parent = FindParentItem(slot->item);
                                       return parent && parent->uid == item;
                                   }),
                    slots.end());
    }
    // The view is not null here, since couldScroll is true only with one.
    if (couldScroll) view->ScrollToFill();
    return true;
}

// A failure costs only a log line: the slot stays, and a later rebuild of the widgets can still
// show the item.
void CInventory::AddItemWidget(const CInventoryItem& item) {
    IInventoryView* view = GetInventoryView();
    if (!view || !view->AddItemWidget(*this, item))
        GetAppLog().SetColor(4) << "CInventory::AddItemWidget: can't get ui scene";
}

// Goes by the item tree alone, whether or not the group or the item is held.
bool CInventory::IsGroupPart(const GuidT<GUID_INVENTORY_ITEM>& item) const {
    return IsOfType(FindParentItem(item), Generated::ItemType::Group);
}

// A part is hidden only while its group is held too; until then it takes a cell of its own.
bool CInventory::IsHidden(const CInventorySlot& slot) const {
    const CInventoryItem* parent = FindParentItem(slot.item);
    return IsOfType(parent, Generated::ItemType::Group) && Contains(parent->uid);
}

irr::core::vector2df CInventory::GetItemCellPosition(const GuidT<GUID_INVENTORY_ITEM>& item) const {
    int32_t counter = 0;
    for (const auto& slot : slots) {
        // Counts the visible slots ahead. With key, group, partA, lamp and partA hidden, lamp has
        // 2 ahead of it and sits at two pitches plus 1.
        if (slot->item == item) return {float(counter) * kCellPitch + 1.0f, 1.0f};
        if (!IsHidden(*slot)) ++counter;
    }
    // An item not held. No held item gets this position, as cells start at (1, 1).
    return {0.0f, 0.0f};
}

int32_t CInventory::GetVisibleCount() const {
    return int32_t(std::count_if(slots.begin(), slots.end(), [&](const auto& slot) { return !IsHidden(*slot); }));
}

bool CInventory::AreAllPartsFound(const GuidT<GUID_INVENTORY_ITEM>& item) const {
    const TItemNode* node = FindNode(item);
    const Quest::CQuestEngine* quests = Quest::GetQuestEngine();
    // An unknown item or a missing quest engine counts as complete, as does an item without parts.
    if (!node || !quests) return true;
    for (const CInventoryItem* part : PartsOf(*node))
        if (!quests->IsItemFound(part->uid)) return false;
    return true;
}

void CInventory::SyncGroupItems() {
    const Quest::CQuestEngine* quests = Quest::GetQuestEngine();
    if (!quests) return;
    // The loop runs over its own map of the tree, so the additions and removals below do not
    // disturb it.
    for (const auto& [group, node] : NodesOfType(Generated::ItemType::Group)) {
        // A group already used up must not come back because its parts still count as found.
        if (quests->IsItemUsedUp(group)) continue;
        // A part still flying to its cell counts once it has landed.
        int32_t found = 0;
        for (const CInventoryItem* part : PartsOf(*node))
            if (quests->IsItemFound(part->uid) && !IsFlying(ItemWidget(part->uid))) ++found;
        if (found == 0) continue;
        // One landed part is enough to bring the group in. AddItem also makes its widget, which
        // the counter text below needs.
        if (!Contains(group)) {
            AddItem(group, true, false);
            GetAppLog() << "Main group item added: " << node->value->Id;
        }
        IInventoryView* view = GetInventoryView();
        // The count comes from the quest engine, not from the slots, so it does not drop when the
        // parts are removed below: 2 found of 5 stays 2 of 5.
        if (!view || !view->ShowGroupCount(group, found, int32_t(node->children.size()))) continue;
        std::set<GuidT<GUID_INVENTORY_ITEM>> parts;
        for (const CInventoryItem* part : PartsOf(*node)) parts.insert(part->uid);
        for (const GuidT<GUID_INVENTORY_ITEM>& part : parts) {
            const IWidget* widget = ItemWidget(part);
            // A part still in flight keeps its slot and widget until a later call finds it landed.
            if (!widget || IsFlying(widget)) continue;
            GetAppLog() << "Part of group item deleted: " << widget->id;
            // The removal moves the widgets of the bar: an item in hand goes back to its cell
            // first. A scene's own drag goes on.
            if (IApplication* application = GetApplication()) application->ReleaseDraggedItem(false);
            RemoveItem(part);
        }
    }
}

void CInventory::BuildCompositeItems() {
    // Held parts are gathered under their composite first, because removing and adding items while
    // walking the slots would break the walk.
    std::map<TItemNode*, TItemGuidSet> present;
    for (const auto& slot : slots) {
        TItemNode* node = FindNode(slot->item);
        if (node && node->parent && IsOfType(node->parent->value, Generated::ItemType::Compo))
            present[node->parent].insert(slot->item);
    }
    bool built = false;
    for (const auto& [node, parts] : present) {
        // Every part must be held: with 3 children, 2 held parts wait for the third.
        if (parts.size() < node->children.size()) continue;
        for (const GuidT<GUID_INVENTORY_ITEM>& part : parts) RemoveItem(part);
        // A composite that is itself part of another is not in the map gathered above. The fold
        // this call schedules picks it up.
        AddItem(node->value->uid, true, false);
        GetAppLog() << "Composite item built: " << node->value->Id;
        built = true;
    }
    if (built) SyncItemWidgets();
}

// Without a HUD the missing awards are still given: they wait for no widget.
void CInventory::SyncItemWidgets() {
    if (IInventoryView* view = GetInventoryView()) view->RebuildItemWidgets(*this);
    const Quest::CQuestEngine* quests = Quest::GetQuestEngine();
    if (!quests) return;
    // A copy, since AddItem reports the award to the quest engine, which may change its set during
    // the loop.
    const Quest::TQuestGuidSet completed = quests->completedQuests;
    for (const GuidT<GUID_QUEST>& key : completed) {
        const Quest::CQuest* quest = Quest::CQuestEngine::FindQuest(key);
        if (!quest || quest->obj != Generated::ObjectiveType::MsgBox || quest->award == GuidT<GUID_INVENTORY_ITEM>())
            continue;
        // An award once found is not given again even if it is no longer held, so repeated calls
        // hand out nothing twice.
        if (!quests->IsItemFound(quest->award) && !Contains(quest->award)) AddItem(quest->award, true, true);
    }
}

}  // namespace VE
