#pragma once
// The widgets of the inventory items on the HUD's bar: one item's 70 x 70 picture over its
// optional "_sh" shadow, drawn only while its cell lies inside the bar's window (or while it
// flies there, or is dragged), with the item's title in the HUD's tooltip while the pointer
// is over it. A group item's widget also prints how many of its parts were found.
//
// Ownership: the inventory makes them as children of the HUD's bar, which owns them; the
// item definition belongs to the game database's item tree. Main thread only.

#include "data/InventoryItem.h"
#include "scenery/Widget.h"

#include <memory>
#include <string>

namespace VE {

class COneLineTextPrinter;

class CInventoryItemWidget : public CWidget {
public:
    static constexpr float kPictureSide = 70.0f;

    CInventoryItemWidget(IScene* scene, const std::string& subclassName, const CInventoryItem* itemDefinition = nullptr)
        : CWidget(scene, subclassName), item(itemDefinition) {}

    // Draws the item while IsDrawn.
    void Render(uint64_t time) override;
    // Inside the bar's window, flying, or dragged.
    bool IsDrawn();
    // A finished flight or drag shows the shadow again and ends the free flight.
    void OnAnimatorsFinished() override;
    // The item's title in the HUD's "tooltip" above the item (not while animated).
    void OnMouseEnter() override;
    void OnMouseLeave() override;
    // The shadow on the quad of the picture, under it.
    void OnPreDraw() override;
    // Item widgets take their pictures from the item textures.
    std::shared_ptr<CTextureInfo> FindTexture(const GuidT<GUID_TEXTURE>& uid) const override;

    // The shadow of the picture's texture path + "_sh", when the item textures declare it.
    virtual void CreateShadow();
    // Whether the item's landing cell lies wholly inside the bar's window.
    virtual bool IsVisibleInInventory();
    // A group part's cell: the bar scrolls (without animation) until it shows.
    virtual void ScrollIntoView();
    // 70 over the larger side.
    virtual float GetFitScale() const;

    void SetShadowSprite(std::shared_ptr<ISprite> shadow) { m_shadow = std::move(shadow); }
    ISprite* GetShadowSprite() const { return m_shadow.get(); }

    // None for a widget that shows no item.
    const CInventoryItem* item = nullptr;
    // Set while the HUD flies the widget to its cell: drawn anywhere, no count label.
    bool flying = false;
    // Off while the widget is dragged.
    bool dropShadow = true;

private:
    std::shared_ptr<ISprite> m_shadow;
};

// A group item's widget: "found/total" under the picture.
class CNumericInvItemWidget : public CInventoryItemWidget {
public:
    CNumericInvItemWidget(IScene* scene, const std::string& subclassName, const CInventoryItem* itemDefinition = nullptr);
    ~CNumericInvItemWidget() override;

    // The label twice, its shadow one pixel to the right (not while flying or dragged).
    void DrawContent() override;
    virtual void SetCountText(const std::string& text);
    virtual void UpdateCountText(int32_t count, int32_t total);
    std::string GetCountText() const;

private:
    std::unique_ptr<COneLineTextPrinter> m_countPrinter;
};

}  // namespace VE
