#pragma once
// The game's item drag: the engine's, with the trail of a dragged inventory item. The trail
// itself (the HUD's particle effect "ItemDrag") waits for the HUD's particle effects.

#include "game/ItemDrag.h"
#include "game/InventoryItemWidget.h"

#include <memory>
#include <utility>

namespace VE {

class CItemDragLnfw3 : public CItemDrag {
public:
    CItemDragLnfw3(IApplication& application, TSavedGameSource savedGame)
        : CItemDrag(application, std::move(savedGame)) {}

    // The item's render animators (a glow still running among them) are removed first.
    void BeginDragItem(CInventoryItemWidget* item, const irr::core::vector2df& start,
                       const std::shared_ptr<CDragDropInventoryInfo>& rule) override {
        if (item) item->ClearRenderAnimators();
        CItemDrag::BeginDragItem(item, start, rule);
    }
};

}  // namespace VE
