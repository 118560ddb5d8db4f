#pragma once
// The game's item drag: the engine's, with two effects of the HUD's particle file: a glow of
// four sparkles around an item under the pointer and a trail behind a dragged item.

#include "game/hud/ItemDrag.h"

#include <memory>
#include <utility>

namespace VE {

class CItemDragLnfw3 : public CItemDrag {
public:
    CItemDragLnfw3(IApplication& application, TSavedGameSource savedGame)
        : CItemDrag(application, std::move(savedGame)) {}

    // The item's render animators (a glow still running among them) give way to the trail
    // "ItemDrag" at its centre.
    void BeginDragItem(CInventoryItemWidget* item, const irr::core::vector2df& start,
                       const std::shared_ptr<CDragDropInventoryInfo>& rule) override;
    // "Halo2_1" to "Halo2_4" around the widget's centre, until they are removed.
    void ShowDragHalo(IWidget& widget) override;
};

}  // namespace VE
