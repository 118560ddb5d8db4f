#pragma once
// The player's carried items, inside the saved game. Only the item of each slot is saved;
// the pictures and the bar's widgets are the inventory's own business.
//
// Ownership: the inventory owns its slots; deleting it deletes them.

#include "core/Guid.h"

#include <memory>
#include <vector>

namespace VE {

struct CInventorySlot {
    CInventorySlot() = default;
    explicit CInventorySlot(const GuidT<GUID_INVENTORY_ITEM>& itemGuid) : item(itemGuid) {}

    GuidT<GUID_INVENTORY_ITEM> item;
};

struct CInventory {
    // In inventory order.
    std::vector<std::unique_ptr<CInventorySlot>> slots;
};

}  // namespace VE
