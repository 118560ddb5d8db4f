#pragma once
// The player's carried items, inside the saved game. Only the item of each slot is saved;
// the pictures are the inventory's own business, the widgets of the HUD's bar the HUD's, which
// the inventory tells through IInventoryView.
//
// Group items (type group) stand for their parts (the children of their item-tree node): once
// a part is found the group enters with a "found/total" count and the parts' entries fold into
// it. A composite item (type compo) replaces its parts once all of them are carried. An entry
// is hidden while its item is a part of a group item that is carried too.
//
// Ownership: the inventory owns its slots; deleting it deletes them. Delayed calls it
// schedules check that it still exists (a player change replaces it). Main thread only.

#include "core/Guid.h"
#include "data/InventoryItem.h"

#include <vector2d.h>

#include <memory>
#include <vector>

namespace VE {

class IInventoryView;
class ISprite;

struct CInventorySlot {
    CInventorySlot() = default;
    explicit CInventorySlot(const GuidT<GUID_INVENTORY_ITEM>& itemGuid);

    // The definition from the item tree; none.
    CInventoryItem* GetItem() const;
    // Made on first use for slots read from a save file.
    const std::shared_ptr<ISprite>& GetSprite();
    const std::shared_ptr<ISprite>& GetShadowSprite();

    GuidT<GUID_INVENTORY_ITEM> item;

private:
    void MakePictures();

    std::shared_ptr<ISprite> m_picture;
    std::shared_ptr<ISprite> m_shadow;
    bool m_picturesMade = false;
};

class CInventory {
public:
    static constexpr float kCellPitch = 87.0f;
    static constexpr uint64_t kScrollDelay = 100;
    static constexpr uint64_t kFoldDelay = 1500;

    CInventory();
    ~CInventory();
    CInventory(const CInventory&) = delete;
    CInventory& operator=(const CInventory&) = delete;

    bool Contains(const GuidT<GUID_INVENTORY_ITEM>& item) const;
    // The item's definition, only while it is carried.
    CInventoryItem* FindItem(const GuidT<GUID_INVENTORY_ITEM>& item) const;
    CInventorySlot* FindSlot(const GuidT<GUID_INVENTORY_ITEM>& item) const;
    // Adds an item of the item tree (a group item in front of its first carried part), records
    // it as found when asked, and 1500 ms later folds group items and builds composites. False
    // for an item already carried (nothing recorded) or outside the item tree.
    // With a HUD, the bar scrolls to its end 100 ms later (not for a group part) and the item
    // gets its widget on the bar; without a bar that is logged.
    bool AddItem(const GuidT<GUID_INVENTORY_ITEM>& item, bool recordFound, bool playSound);
    // Removes the item (a group item with its parts) and its widget; false when it is not
    // carried. The bar scrolls back when it shows fewer items than cells and could scroll.
    bool RemoveItem(const GuidT<GUID_INVENTORY_ITEM>& item);
    // Empties the inventory (the widgets wait for SyncItemWidgets).
    void Clear() { slots.clear(); }

    // Rebuilds the HUD's item widgets, then gives again the missing awards of completed
    // message-box quests.
    void SyncItemWidgets();
    void SyncGroupItems();
    // Both, as after a player change, a load or the HUD's load.
    void SyncWidgetsAndGroups() {
        SyncItemWidgets();
        SyncGroupItems();
    }
    void BuildCompositeItems();

    // (shown entries before it x 87 + 1, 1); (0, 0) when the item is not carried.
    irr::core::vector2df GetItemCellPosition(const GuidT<GUID_INVENTORY_ITEM>& item) const;
    int32_t GetVisibleCount() const;
    // The item's parent item is a group item.
    bool IsGroupPart(const GuidT<GUID_INVENTORY_ITEM>& item) const;
    // Every part has been found (true for an item without parts or outside the item tree).
    bool AreAllPartsFound(const GuidT<GUID_INVENTORY_ITEM>& item) const;

    // In inventory order.
    std::vector<std::unique_ptr<CInventorySlot>> slots;

private:
    bool IsHidden(const CInventorySlot& slot) const;
    // The item's widget on the HUD's bar; without a bar, logged.
    void AddItemWidget(const CInventoryItem& item);

    // Watched by the delayed calls: gone with the inventory.
    std::shared_ptr<CInventory*> m_alive;
};

// The parent item of the item's node; none.
CInventoryItem* FindParentItem(const GuidT<GUID_INVENTORY_ITEM>& item);

// The HUD's view of the inventory: the UI layer's scene when it shows one; none.
IInventoryView* GetInventoryView();

}  // namespace VE
