#pragma once
// The HUD's inventory bar: a row of 87-pixel cells holding one item widget per shown entry of
// the inventory, seen through its parent (the bar's window), sliding by whole cells. It draws
// only over a game, minigame or close-up scene on the SCENE layer.
//
// Ownership: a widget of the HUD's tree (widget-file subclass "Inventory"); it owns its item
// widgets as children. Main thread only.

#include "core/Guid.h"
#include "scenery/Widget.h"

#include <cstdint>
#include <string>

namespace VE {

class CInventoryItem;
class CInventoryItemWidget;

class CInventoryWidget : public CWidget {
public:
    static constexpr float kCellPitch = 87.0f;
    static constexpr uint64_t kSlideTime = 500;

    CInventoryWidget(IScene* scene, const std::string& subclassName) : CWidget(scene, subclassName) {}

    // Nothing unless the SCENE layer holds a game (0), minigame (2) or close-up (5) scene.
    void Render(uint64_t time) override;
    // The item the bar shows at the screen point, as a press there finds it: the topmost
    // visible, clickable item drawn there (not one left of its window) whose area holds the
    // point, in a bar drawn with all its parents; none.
    CInventoryItemWidget* FindItemAt(const irr::core::vector2df& point);

    // Whole cells of 87 across the bar's width.
    int32_t GetVisibleCellCount() const;
    // More shown entries than cells.
    bool CanScroll() const;
    // One cell toward the start (at most back to it); true.
    bool ScrollLeft(bool animated);
    // One cell toward the end (down to the last cells); true.
    bool ScrollRight(bool animated);
    // Shows the last cells, unless the entries fit with a cell to spare.
    void ScrollToEnd(bool animated);
    // Back to X 0; the cell index stays.
    void ResetX() { SetX(0.0f); }
    // Slides there in 500 ms, or moves at once.
    void MoveToOffset(float x, bool animated);
    // The widget of another carried part of the item's group; none.
    CInventoryItemWidget* FindSiblingItemWidget(const GuidT<GUID_INVENTORY_ITEM>& item) const;
    // The cell after the shown entries that have widgets.
    irr::core::vector2df GetAppendCellPosition(const CInventoryItem& item) const;

    int32_t GetCellIndex() const { return m_cellIndex; }

private:
    // Over a game, minigame or close-up scene on the SCENE layer.
    bool IsDrawnOverTheScene() const;

    int32_t m_cellIndex = 0;
    float m_offset = 0.0f;
};

}  // namespace VE
