#pragma once
// The HUD: the scene "UI/INV" that stays on the UI layer. On top of the scene base it keeps
// the inventory bar and its scroll arrows current, shows the buttons the gameplay scene on the
// SCENE layer asks for, fades its two tooltips ("tooltip", "upper_tooltip") in and out, flies
// items into the bar, answers the task texts of the current scene, calls the four handlers
// the engine raises ("CHANGE_PLAYER", "GAME_SCENE_LOAD", "SKIP_STARTED", "HIDE_SKIP") and
// keeps the set of active scene-load scripts in the saved game ("active_scripts").
//
// It is the inventory's view (IInventoryView): it makes, moves and removes the item widgets of
// the bar as the inventory changes (UISceneInventory.cpp).
//
// Other scenes find it as the UI layer's scene (GetHud). Ownership and life as the scene base;
// the bar and the arrows belong to its widget tree and are only pointed at. Main thread only.

#include "interfaces/IInventoryView.h"
#include "scenery/BaseScene.h"
#include "script/ScriptCallback.h"

#include <vector2d.h>

#include <cstdint>
#include <memory>
#include <string>

namespace VE {

class CInventory;
class CInventoryItemWidget;
class CInventoryWidget;
class CTextWidget;

class CUIScene : public CBaseScene, public IInventoryView {
public:
    static constexpr uint64_t kUpperTooltipTime = 6000;
    static constexpr const char* kTooltipFont = "serif_28_euro";

    CUIScene(const std::string& name, int32_t layer);
    ~CUIScene() override;

    bool IsUIScene() const override { return true; }
    // The scroll arrows follow the bar, then the base drawing.
    void Render() override;
    // The base load, the bar, the buttons, the arrows, the handlers, the item widgets rebuilt
    // and the active load scripts run again.
    void OnSceneLoad() override;
    // A dragged item stays centred under the mouse, in the bar's coordinates.
    bool OnSceneMouseMove(const irr::core::vector2df& position) override;
    // The load's look-up of the bar and the arrows, with the gameplay scene's buttons between
    // them; the named widgets it misses are logged.
    void FindHudWidgets();

    void ShowTooltip(const std::string& name, bool autoWidth, bool autoHeight, const std::string& text) override;
    void HideTooltip(const std::string& name, uint64_t delay) override;
    // Script "ShowUpperTooltip": the localised text shows for 6 s; nothing without it.
    void ShowUpperTooltip(const std::string& groupGuidText, const std::string& key);
    void UpdateButtons() override;
    // "punish_arrow", its tip 6 px left of and 4 px above the pointer: a swing between -5 and
    // +5 degrees every 2 s and a pulse between 0.8 and 1.2 every second, until hidden.
    void ShowPunishArrow(const irr::core::vector2df& pointer) override;
    void HidePunishArrow() override;
    // Each arrow shows while the bar can scroll; when it cannot, the bar returns to its start.
    void UpdateScrollArrows();

    // The flight of an item widget into the bar (times from the delay d): path d + 200 to
    // d + 1000, growth and shrink to the fit scale d to d + 1000, a turn with the path, a fade,
    // and the "ItemFly" trail.
    void FlyItem(CInventoryItemWidget* widget, const irr::core::vector2df& from, const irr::core::vector2df& to,
                 uint64_t delay);
    // From that point (bar coordinates) to the item's landing cell, 200 ms later.
    void FlyItemFromPoint(CInventoryItemWidget* widget, const irr::core::vector2df& from);
    void FlyItemFromScreenCentre(CInventoryItemWidget* widget);

    // Script methods over the active quests of the current scene shown in the task list.
    int32_t GetTaskCount() const;
    // The i-th of those with a "TASK" text; "" when there is none.
    std::string GetTaskText(int32_t index) const;

    void OnChangePlayer();
    void OnGameSceneLoad() override;
    void StartSkipCharging() override;
    void Hide_Skip();

    void StoreActiveLoadScripts() override;
    void RestoreActiveLoadScripts(const GuidT<GUID_SCENE>& scene) override;

    // The first widget of the name when it is of that kind; none.
    CTextWidget* FindTextWidget(const std::string& name);
    CInventoryWidget* FindInventoryWidget(const std::string& name);

    CInventoryWidget* GetInventoryBar() const;

    // ---- the inventory's view (UISceneInventory.cpp)
    bool AddItemWidget(CInventory& inventory, const CInventoryItem& item) override;
    bool RemoveItemWidget(const CInventory& inventory, const GuidT<GUID_INVENTORY_ITEM>& item) override;
    void RebuildItemWidgets(CInventory& inventory) override;
    IWidget* FindItemWidget(const GuidT<GUID_INVENTORY_ITEM>& item) override;
    bool IsFlying(const IWidget& itemWidget) const override;
    bool ShowGroupCount(const GuidT<GUID_INVENTORY_ITEM>& group, int32_t found, int32_t total) override;
    bool CanScroll() const override;
    void ScrollToEnd() override;
    void ScrollToFill() override;
    void ResetScroll() override;
    void FlyItemFromScreenCentre(const GuidT<GUID_INVENTORY_ITEM>& item) override;
    void FlyItemFromScreenPoint(const GuidT<GUID_INVENTORY_ITEM>& item, const irr::core::vector2df& point) override;

private:
    CScriptCallback m_onChangePlayer;
    CScriptCallback m_onGameSceneLoad;
    CScriptCallback m_onSkipStarted;
    CScriptCallback m_onHideSkip;
    std::weak_ptr<IWidget> m_bar;
    std::weak_ptr<IWidget> m_leftArrow;
    std::weak_ptr<IWidget> m_rightArrow;
};

// The HUD on the UI layer; none.
CUIScene* GetHud();

// The HUD's widget of the item; none.
CInventoryItemWidget* FindHudItemWidget(const GuidT<GUID_INVENTORY_ITEM>& item);
// Where a widget flying to the bar lands: a group part on its group's or its flying sibling's
// cell, or after the shown entries.
irr::core::vector2df GetItemTargetPosition(const CInventory& inventory, const GuidT<GUID_INVENTORY_ITEM>& item);

}  // namespace VE
