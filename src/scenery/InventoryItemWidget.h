#pragma once
// The widget of one inventory item on the HUD's inventory bar, as far as the application's
// item dragging needs it: the item's record, whether the HUD is flying it to its cell, and
// whether it casts its drop shadow (not while it is dragged). Its shadow drawing, tooltip and
// cell placement arrive with the inventory.

#include "generated/MItem.h"
#include "scenery/Widget.h"

#include <memory>
#include <string>

namespace VE {

class CInventoryItemWidget : public CWidget {
public:
    CInventoryItemWidget(IScene* scene, const std::string& subclassName) : CWidget(scene, subclassName) {}

    // None for a widget that shows no item.
    std::shared_ptr<Generated::MItem> item;
    bool flying = false;
    bool dropShadow = true;
};

}  // namespace VE
