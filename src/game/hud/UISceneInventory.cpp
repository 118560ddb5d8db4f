// The HUD as the inventory's view: the item widgets of its bar, made, moved, found and removed
// as the inventory changes, the bar's scrolling and the flights of items into it.

#include "game/hud/UIScene.h"

#include "interfaces/Services.h"
#include "core/LogWriter.h"
#include "data/GameDatabase.h"
#include "game/progress/Inventory.h"
#include "game/hud/InventoryItemWidget.h"
#include "game/hud/InventoryWidget.h"
#include "game/scenes/RuntimeWidgetUid.h"
#include "scenery/CursorNames.h"
#include "scenery/WidgetTree.h"
#include "scenery/animator/PathAnimator.h"

#include <vector>

namespace VE {

namespace {

using irr::core::vector2df;

// Every item widget of the HUD's tree, bar's children or not.
std::vector<CInventoryItemWidget*> ItemWidgetsOf(CUIScene& hud) {
    // The result is a snapshot of bare pointers, so a caller must finish with it before it
    // destroys any widget of the tree.
    std::vector<CInventoryItemWidget*> widgets;
    for (const auto& [uid, widget] : hud.GetWidgetTree().GetIndex())
        if (auto* item = dynamic_cast<CInventoryItemWidget*>(widget)) widgets.push_back(item);
    return widgets;
}

// Searches the whole tree at each call and gives the first match in index order, passing over
// widgets that have no item. Null when none shows the item.
CInventoryItemWidget* ItemWidgetOf(CUIScene& hud, const GuidT<GUID_INVENTORY_ITEM>& item) {
    for (CInventoryItemWidget* widget : ItemWidgetsOf(hud))
        if (widget->item && widget->item->uid == item) return widget;
    return nullptr;
}

// Edges that touch count as inside: a box from 0 to 70 is inside a frame from 0 to 70, one ending
// at 71 is not.
bool InsideBox(const irr::core::rectf& inner, const irr::core::rectf& outer) {
    return inner.UpperLeftCorner.X >= outer.UpperLeftCorner.X && inner.UpperLeftCorner.Y >= outer.UpperLeftCorner.Y &&
           inner.LowerRightCorner.X <= outer.LowerRightCorner.X && inner.LowerRightCorner.Y <= outer.LowerRightCorner.Y;
}

// Item widgets wholly inside the bar's window.
int32_t CountItemWidgetsInView(CUIScene& hud) {
    CInventoryWidget* bar = hud.GetInventoryBar();
    IWidget* window = bar ? bar->GetParent() : nullptr;
    if (!window) return 0;
    // Both boxes are compared in screen coordinates, so the bar's scrolling is already in the
    // result.
    const irr::core::rectf frame = window->GetScreenBoundingBox();
    int32_t inside = 0;
    for (CInventoryItemWidget* widget : ItemWidgetsOf(hud))
        if (InsideBox(widget->GetScreenBoundingBox(), frame)) ++inside;
    return inside;
}

}  // namespace

// For callers that hold no HUD. Null means either that there is no HUD or that it has no widget
// for the item.
CInventoryItemWidget* FindHudItemWidget(const GuidT<GUID_INVENTORY_ITEM>& item) {
    CUIScene* hud = GetHud();
    return hud ? ItemWidgetOf(*hud, item) : nullptr;
}

// The place in the bar an item heads for, the first that applies: its own cell when it is no group
// part, the cell of its group when that is held, the end of a sibling part's flight, and last the
// cell a new widget would be appended in.
vector2df GetItemTargetPosition(const CInventory& inventory, const GuidT<GUID_INVENTORY_ITEM>& item) {
    if (!inventory.IsGroupPart(item)) return inventory.GetItemCellPosition(item);
    // Not null here: IsGroupPart has just found this parent and seen that it is a group.
    const CInventoryItem* group = FindParentItem(item);
    if (inventory.Contains(group->uid)) return inventory.GetItemCellPosition(group->uid);
    CUIScene* hud = GetHud();
    CInventoryWidget* bar = hud ? hud->GetInventoryBar() : nullptr;
    if (!bar) return inventory.GetItemCellPosition(item);
    // The group is not held yet, but another of its parts may be on its way. This part then gets
    // the end of that path, less 35 on each axis: a last point of (106, 36) gives (71, 1).
    if (const CInventoryItemWidget* sibling = bar->FindSiblingItemWidget(item))
        if (const CPathAnimator* path = sibling->FindAnimatorOfClass<CPathAnimator>(); path && !path->points.empty())
            return path->points.back() - vector2df(35.0f, 35.0f);
    // A group part is a node of the item tree.
    const CInventoryItem* definition = GetDatabase()->items.GetRoot().Find(item)->value;
    return bar->GetAppendCellPosition(*definition);
}

// The item's slot has to be in the inventory before this call, since both the pictures and the
// cell position come from it. False only when there is no bar.
bool CUIScene::AddItemWidget(CInventory& inventory, const CInventoryItem& item) {
    CInventoryWidget* bar = GetInventoryBar();
    if (!bar) return false;
    std::shared_ptr<CInventoryItemWidget> widget;
    // A group needs the counting widget: ShowGroupCount looks for that class and fails on a plain
    // item widget.
    if (item.type == Generated::ItemType::Group)
        widget = std::make_shared<CNumericInvItemWidget>(this, std::string(), &item);
    else
        widget = std::make_shared<CInventoryItemWidget>(this, std::string(), &item);
    widget->uid = FreeRuntimeWidgetUid(GetWidgetTree(), uint32_t(bar->children.size()));
    GetAppLog() << "New inventory widget guid generated: " << GuidToString(widget->uid) << " for item "
                << GuidToString(item.uid);
    // RemoveItemWidget compares these ids to tell the widgets of the removed item from those that
    // have to move up.
    widget->id = item.Id + " ItemWidget";
    widget->SetVisible(true);
    widget->SetClickable(true);
    if (CInventorySlot* slot = inventory.FindSlot(item.uid)) {
        widget->SetMainSprite(slot->GetSprite());
        widget->SetShadowSprite(slot->GetShadowSprite());
    }
    widget->SetWidth(CInventoryItemWidget::kPictureSide);
    widget->SetHeight(CInventoryItemWidget::kPictureSide);
    // The pivot is the middle of the picture, which FlyItemFromScreenPoint relies on to centre the
    // widget on a point.
    widget->SetPivotXY(CInventoryItemWidget::kPictureSide * 0.5f, CInventoryItemWidget::kPictureSide * 0.5f);
    widget->SetPosition(inventory.GetItemCellPosition(item.uid));
    widget->i_alpha = true;
    widget->SetColor({255, 255, 255, 255});
    widget->SetCursor(CursorName::kHand);
    bar->AddChild(widget);
    return true;
}

// Call it while the item still has its slot. Without one the cell position is (0, 0), and every
// widget with a positive X would move, not just those after the gap.
bool CUIScene::RemoveItemWidget(const CInventory& inventory, const GuidT<GUID_INVENTORY_ITEM>& item) {
    CInventoryItemWidget* widget = ItemWidgetOf(*this, item);
    if (!widget) return false;
    const float cellX = inventory.GetItemCellPosition(item).X;
    for (CInventoryItemWidget* other : ItemWidgetsOf(*this)) {
        if (other == widget || other->id == widget->id || other->GetX() <= cellX) continue;
        // Closes the gap by one scaled width: with a width of 70 at scale 1, a widget at X 141
        // goes to 71.
        other->SetPosition({other->GetX() - other->GetWidth() * other->GetScaleX(), 0.0f});
    }
    // Destroyed only after the loop, which still compares against this widget and its id.
    GetWidgetTree().DestroyWidget(widget);
    return true;
}

void CUIScene::RebuildItemWidgets(CInventory& inventory) {
    CInventoryWidget* bar = GetInventoryBar();
    if (!bar) return;
    GetAppLog() << "Item widgets syncronization";
    // The bar is emptied first, so no item ends up with two widgets. The new ones follow slot
    // order, and a slot whose item the database does not know gets none.
    bar->RemoveAllChildren();
    for (const auto& slot : inventory.slots)
        if (const CInventoryItem* definition = slot->GetItem()) AddItemWidget(inventory, *definition);
}

IWidget* CUIScene::FindItemWidget(const GuidT<GUID_INVENTORY_ITEM>& item) { return ItemWidgetOf(*this, item); }

// False for a widget that is not an item's, so any widget may be asked about.
bool CUIScene::IsFlying(const IWidget& itemWidget) const {
    const auto* widget = dynamic_cast<const CInventoryItemWidget*>(&itemWidget);
    return widget && widget->flying;
}

// False when the group has no widget or its widget is not a counter. SyncGroupItems then leaves
// the group's parts in the inventory.
bool CUIScene::ShowGroupCount(const GuidT<GUID_INVENTORY_ITEM>& group, int32_t found, int32_t total) {
    auto* counter = dynamic_cast<CNumericInvItemWidget*>(ItemWidgetOf(*this, group));
    if (!counter) return false;
    counter->UpdateCountText(found, total);
    return true;
}

bool CUIScene::CanScroll() const {
    const CInventoryWidget* bar = GetInventoryBar();
    return bar && bar->CanScroll();
}

void CUIScene::ScrollToEnd() {
    if (CInventoryWidget* bar = GetInventoryBar()) bar->ScrollToEnd(true);
}

void CUIScene::ScrollToFill() {
    CInventoryWidget* bar = GetInventoryBar();
    // Scrolls only when a cell in view is left empty: 4 widgets wholly inside a window of 5 cells
    // scroll the bar, 5 do not.
    if (bar && CountItemWidgetsInView(*this) < bar->GetVisibleCellCount()) bar->ScrollToEnd(true);
}

void CUIScene::ResetScroll() {
    if (CInventoryWidget* bar = GetInventoryBar()) bar->ResetX();
}

void CUIScene::FlyItemFromScreenCentre(const GuidT<GUID_INVENTORY_ITEM>& item) {
    FlyItemFromScreenCentre(ItemWidgetOf(*this, item));
}

void CUIScene::FlyItemFromScreenPoint(const GuidT<GUID_INVENTORY_ITEM>& item, const vector2df& point) {
    CInventoryItemWidget* widget = ItemWidgetOf(*this, item);
    CInventoryWidget* bar = GetInventoryBar();
    if (!widget || !bar) return;
    // The point comes in screen coordinates, while widget positions are relative to the bar.
    const vector2df from = bar->ScreenToLocal(point);
    // Puts the pivot on the point: a local point of (200, 50) with a pivot of (35, 35) places the
    // corner at (165, 15). The flight itself is given the point, not the corner.
    widget->SetPosition(from - widget->GetPivot());
    FlyItemFromPoint(widget, from);
}

}  // namespace VE
