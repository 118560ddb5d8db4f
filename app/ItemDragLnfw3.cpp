#include "ItemDragLnfw3.h"

#include "game/hud/InventoryItemWidget.h"
#include "game/hud/UIScene.h"
#include "scenery/animator/ParticleAnimator.h"

namespace VE {

namespace {

// One of the HUD's particle effects on the widget, at that point of its own, for as long as
// the widget keeps it.
void AddHudEffect(IWidget& widget, const char* effect, float x, float y) {
    AddParticles(GetHud(), &widget, effect, x, y, 0, 0, false, 0);
}

}  // namespace

void CItemDragLnfw3::BeginDragItem(CInventoryItemWidget* item, const irr::core::vector2df& start,
                                   const std::shared_ptr<CDragDropInventoryInfo>& rule) {
    if (item) {
        item->ClearRenderAnimators();
        AddHudEffect(*item, "ItemDrag", item->GetWidth() * 0.5f, item->GetHeight() * 0.5f);
    }
    CItemDrag::BeginDragItem(item, start, rule);
}

void CItemDragLnfw3::ShowDragHalo(IWidget& widget) {
    const float x = widget.GetWidth() * 0.5f;
    const float y = widget.GetHeight() * 0.5f;
    AddHudEffect(widget, "Halo2_1", x, y - 30.0f);
    AddHudEffect(widget, "Halo2_2", x - 25.0f, y);
    AddHudEffect(widget, "Halo2_3", x + 5.0f, y + 30.0f);
    AddHudEffect(widget, "Halo2_4", x + 35.0f, y);
    CItemDrag::ShowDragHalo(widget);
}

}  // namespace VE
