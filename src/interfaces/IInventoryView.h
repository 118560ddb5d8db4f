#pragma once
// What the player's inventory and quests ask of the HUD that shows the inventory: the item
// widgets of its bar, the bar's scrolling and the flights of items into it. The HUD scene
// (CUIScene) implements it; the inventory finds it as the scene of the UI layer
// (GetInventoryView, game/progress/Inventory.h), so without a HUD only the inventory changes.

#include "core/Guid.h"

#include <vector2d.h>

#include <cstdint>

namespace VE {

class CInventory;
class CInventoryItem;
class IWidget;

class IInventoryView {
public:
    // The item's widget on the bar at its cell; false when the HUD has no bar.
    virtual bool AddItemWidget(CInventory& inventory, const CInventoryItem& item) = 0;
    // The item's widget goes and the widgets right of it move left by a widget's width; false
    // without a widget.
    virtual bool RemoveItemWidget(const CInventory& inventory, const GuidT<GUID_INVENTORY_ITEM>& item) = 0;
    // The bar's item widgets made again from the inventory's slots; nothing without a bar.
    virtual void RebuildItemWidgets(CInventory& inventory) = 0;
    // The item's widget on the bar; none.
    virtual IWidget* FindItemWidget(const GuidT<GUID_INVENTORY_ITEM>& item) = 0;
    // The item widget is still flying to its cell.
    virtual bool IsFlying(const IWidget& itemWidget) const = 0;
    // The group item's widget shows "found/total"; false when it has no counting widget.
    virtual bool ShowGroupCount(const GuidT<GUID_INVENTORY_ITEM>& group, int32_t found, int32_t total) = 0;

    // More shown entries than cells; false without a bar.
    virtual bool CanScroll() const = 0;
    // The bar slides to its last cells (unless the entries fit with a cell to spare).
    virtual void ScrollToEnd() = 0;
    // The same when the bar shows fewer item widgets than cells: after a removal from a bar
    // that could scroll.
    virtual void ScrollToFill() = 0;
    // The bar back at its first cell.
    virtual void ResetScroll() = 0;

    // The item's widget flies into the bar from the screen's centre, or from that point of the
    // screen; nothing without the widget or the bar.
    virtual void FlyItemFromScreenCentre(const GuidT<GUID_INVENTORY_ITEM>& item) = 0;
    virtual void FlyItemFromScreenPoint(const GuidT<GUID_INVENTORY_ITEM>& item, const irr::core::vector2df& point) = 0;

protected:
    IInventoryView() = default;
    ~IInventoryView() = default;
};

}  // namespace VE
