/*
 * Scrolls the inventory bar by moving the bar itself: a cell index, zero at the start and falling
 * by one per cell toward the end, times the cell pitch gives its X. Entries are read from the
 * current saved game at each call, so no inventory pointer outlives a change of game here. Drawing
 * and hit-testing share one scene check, so a bar that is not drawn gives no item to a press.
 */
#include "game/hud/InventoryWidget.h"

#include "interfaces/SceneLayer.h"
#include "interfaces/Services.h"
#include "game/progress/Inventory.h"
#include "game/hud/InventoryItemWidget.h"
#include "game/progress/SavedGame.h"
#include "game/hud/UIScene.h"
#include "scenery/BaseGameScene.h"
#include "scenery/animator/EnvelopeAnimator.h"

#include <algorithm>

namespace VE {

namespace {

using SceneKind = Generated::SceneType;

// Null when there is no saved game or it is of another class; callers must test it.
const CInventory* CurrentInventory() {
    const CSavedGame* game = dynamic_cast<CSavedGame*>(GetSavedGame());
    return game ? &game->inventory : nullptr;
}

int32_t ShownEntries() {
    const CInventory* inventory = CurrentInventory();
    return inventory ? inventory->GetVisibleCount() : 0;
}

}  // namespace

void CInventoryWidget::Render(uint64_t time) {
    if (IsDrawnOverTheScene()) CWidget::Render(time);
}

CInventoryItemWidget* CInventoryWidget::FindItemAt(const irr::core::vector2df& point) {
    if (!IsDrawnOverTheScene()) return nullptr;
    for (const IWidget* widget = this; widget; widget = widget->GetParent())
        if (!widget->GetVisible()) return nullptr;
    // Later children lie on top, so the search runs backwards and the first hit wins.
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        auto* item = dynamic_cast<CInventoryItemWidget*>(*child);
        if (item && item->GetClickable() && !item->ignoremmov && item->IsDrawn() && item->InScreenArea(point.X, point.Y, false))
            return item;
    }
    return nullptr;
}

bool CInventoryWidget::IsDrawnOverTheScene() const {
    // An empty layer also fails the cast and counts as not drawn.
    const auto* scene = dynamic_cast<const CBaseGameScene*>(VE::GetScene(EApplicationSceneLayer::SCENE));
    if (!scene) return false;
    const SceneKind kind = scene->scenetype;
    return kind == SceneKind::None || kind == SceneKind::Mg || kind == SceneKind::Pocket;
}

// The cast drops a partly shown cell: a width of 650 gives 7.47, so 7.
int32_t CInventoryWidget::GetVisibleCellCount() const { return int32_t(GetWidth() / kCellPitch); }

bool CInventoryWidget::CanScroll() const { return ShownEntries() > GetVisibleCellCount(); }

bool CInventoryWidget::ScrollLeft(bool animated) {
    m_cellIndex = std::min(m_cellIndex + 1, 0);
    m_offset = float(m_cellIndex) * kCellPitch;
    MoveToOffset(m_offset, animated);
    return true;
}

bool CInventoryWidget::ScrollRight(bool animated) {
    // The lower limit puts the last entry in the last whole cell: with 10 entries and 7 cells the
    // index stops at -3, X -261.
    m_cellIndex = std::max(m_cellIndex - 1, GetVisibleCellCount() - ShownEntries());
    m_offset = float(m_cellIndex) * kCellPitch;
    MoveToOffset(m_offset, animated);
    return true;
}

void CInventoryWidget::ScrollToEnd(bool animated) {
    const int32_t count = ShownEntries();
    // Compares with the unrounded width: at 650 the limit is 6.47, so 6 entries leave the bar
    // alone and 7 move it to index 0.
    if (float(count) < GetWidth() / kCellPitch - 1.0f) return;
    m_cellIndex = GetVisibleCellCount() - count;
    m_offset = float(m_cellIndex) * kCellPitch;
    MoveToOffset(m_offset, animated);
}

void CInventoryWidget::MoveToOffset(float x, bool animated) {
    if (!animated) {
        SetX(x);
        return;
    }
    auto slide = std::make_shared<CEnvelopeAnimator>();
    slide->animatorfield = EAnimatorField::X;
    slide->envelope = Generated::EnvelopeType::Linear;
    slide->start = 0;
    slide->duration = kSlideTime;
    slide->a_start = 0.0f;
    slide->a_end = 1.0f;
    slide->p_end = x;
    slide->auto_p_s = true;
    AddAnimator(slide);
}

CInventoryItemWidget* CInventoryWidget::FindSiblingItemWidget(const GuidT<GUID_INVENTORY_ITEM>& item) const {
    const CInventory* inventory = CurrentInventory();
    const CInventoryItem* parent = FindParentItem(item);
    // Without the parent test, two items outside any group would match as null equals null.
    if (!inventory || !parent) return nullptr;
    for (const auto& slot : inventory->slots) {
        const CInventoryItem* other = FindParentItem(slot->item);
        if (slot->item == item || !slot->GetItem() || other != parent) continue;
        // The first matching part decides, even if it has no widget.
        return FindHudItemWidget(slot->item);
    }
    return nullptr;
}

irr::core::vector2df CInventoryWidget::GetAppendCellPosition(const CInventoryItem& item) const {
    const CInventory* inventory = CurrentInventory();
    int32_t shown = 0;
    if (inventory) {
        for (const auto& slot : inventory->slots) {
            if (!FindHudItemWidget(slot->item)) continue;
            const CInventoryItem* group = FindParentItem(slot->item);
            const bool part = inventory->IsGroupPart(slot->item);
            // A part takes a cell of its own only while its group is not in the inventory, and the
            // item being placed is not counted if it is such a part. The group is read only for
            // parts, as other items may have none.
            if (!part || (!inventory->Contains(group->uid) && slot->item != item.uid)) ++shown;
        }
    }
    // Three counted entries give X 262, one pixel inside the fourth cell.
    return {float(shown) * kCellPitch + 1.0f, 1.0f};
}

}  // namespace VE
