#pragma once
// The dragging of inventory items over the scenes: its start under the scene's item-drop
// rule, the item following the pointer, the drop decision on a drop layer's scene (a good
// drop on the rule's target while a use-item quest waits for the item, else a bad drop), the
// return of the item and the cancel of every drag. It also keeps the input's drag flags: the
// busy flag of the last left press or release, and the external-drag flag, whose two shares
// stand apart: the item drag's own, raised while an item is carried, and the carry a script
// declares, which belongs to the game scene whose code declared it (the bottom scene's, for
// the code of any other scene or of none) and which only the script, that scene's end (or the
// bottom scene's), a cancel or a change of game lowers. It answers whether the hand is busy,
// which every start of a carry asks.
//
// Ownership: the application owns the one item drag. The dragged item belongs to the HUD's
// widget tree and is watched, not owned; the rule is shared with the scene that read it and
// holds that scene's script methods. Main thread only.

#include "core/Guid.h"
#include "interfaces/DragCancel.h"
#include "scenery/DragDropInfo.h"
#include "scenery/WidgetRef.h"

#include <vector2d.h>

#include <cstdint>
#include <functional>
#include <memory>

namespace VE {

struct AppInputEvent;
class CInventoryItem;
class CInventoryItemWidget;
class CSavedGame;
class IApplication;
class IScene;
class IWidget;

class CItemDrag {
public:
    using TSavedGameSource = std::function<CSavedGame*()>;

    // The drag over the application's layers; the source gives the current saved game (none
    // before the first), whose active quests decide the drops.
    CItemDrag(IApplication& application, TSavedGameSource savedGame);
    virtual ~CItemDrag() = default;
    CItemDrag(const CItemDrag&) = delete;
    CItemDrag& operator=(const CItemDrag&) = delete;

    // ---- the input's flags
    // Drag busy or an external drag (either share, in any scene).
    bool IsMouseBusy() const { return m_dragBusy || m_itemCarryFlag || m_carryDeclared; }
    // Drag busy := whether a drag is active (at a left press and a left release).
    void UpdateDragBusy() { m_dragBusy = IsDragActive(); }
    // No drag busy: at a change of game, where every carry has ended or is ending.
    void ClearDragBusy() { m_dragBusy = false; }
    // An item or some layer's widget is being dragged.
    bool IsDragActive() const;
    // Either share of the flag, but only while the SCENE layer holds a minigame.
    bool IsExternalDragActive() const;
    // The share a script declares: raised, it is the declaring scene's (DeclaringScene); raised
    // again while it stands, it stays the scene's that raised it.
    void SetExternalDragActive(bool active);
    // The scene on the layer has ended its visit and unloaded: the carry it declared, also in
    // its unload, ends with it, one of a scene beneath goes on. The bottom scene's end ends
    // every declared carry (also one no scene holds).
    void OnSceneUnloaded(const IScene& scene, int32_t layer);
    // One carry at a time: an item or some layer's widget is carried, or the minigame on the
    // SCENE layer declared a carry of its own.
    bool IsHandBusy() const;

    // ---- the drag
    // A left press on a drop layer's scene picks up the HUD's item under the pointer (the
    // bar's FindItemAt), unless it is still flying to its cell or the hand is busy. True when
    // the drag began: the scene does not see the press.
    bool TryPickInventoryItem(IScene* scene);
    // A drop layer's share of an event while an item is dragged, after the scene had it: a
    // left press drops the item on the scene unless it only opens a close-up (the widget it
    // was offered to, clicked, leads into one, or the close-up is closing); a right press
    // cancels every drag. True when the press was a drop the scene took, which ends the offer.
    bool OnDropLayerEvent(const AppInputEvent& event, IScene& scene, const TWidgetRef& clicked);
    // The item's first drop rule in the scene, then the drag; nothing for a widget without an
    // item record.
    void StartInventoryItemDrag(IScene* scene, CInventoryItemWidget* item);
    // A close-up has gone: the item carried in it goes on as it began beneath, under the rule
    // of the scene it is now used in.
    void OnCloseUpGone();
    // The item, enlarged, follows the mouse from the start position under the rule; nothing
    // without a HUD.
    virtual void BeginDragItem(CInventoryItemWidget* item, const irr::core::vector2df& start,
                               const std::shared_ptr<CDragDropInventoryInfo>& rule);
    // The drop on the scene: a good drop on the first target of the rules the item lies on
    // while an active use-item quest waits for it, else a bad drop with a hint in the HUD.
    // True when taken; a reusable item may stay in hand (false). The targets keep their cursors:
    // "gears" stays for the visit however the quest was completed, by this drop or by a script.
    bool TryDropItem(IScene* scene, bool showHint);
    // A good drop: the external-drag flag down, the rule's drop method, the use told to the
    // quests, the item gone when used up; script "FinalizeItemUse".
    void DropItem(IWidget* target);
    // A bad drop: the item back to its cell, the rule's bad-drop method.
    void BadDropItem(bool fly);
    // The item back to its cell on the HUD's bar, flying there or at once; nothing without a
    // HUD.
    void ReturnItemToInventory(bool fly);
    // Ends the item drag: the item returns to its cell and stays shown; the item's share of the
    // external-drag flag falls.
    void ReleaseDraggedItem(bool fly);
    // Ends every drag: the item's and every layer's scene's (the engine's own cancels, unless
    // a script asks); both shares of the external-drag flag fall.
    void CancelDrag(bool fly, EDragCancel by = EDragCancel::ENGINE);
    // The drop target of the scene's first rule for the item whose target is clickable.
    IWidget* FindObjectWidget(IScene* scene, const GuidT<GUID_INVENTORY_ITEM>& item) const;
    // Whether an active use-item quest of the current saved game waits for the item.
    bool IsActiveQuestTarget(const GuidT<GUID_INVENTORY_ITEM>& item) const;
    // Script "DragWStopRender": the dragged item hidden for that many ms.
    void DragWStopRender(uint64_t time);
    // The glow around an item under the pointer: none in the engine.
    virtual void ShowDragHalo(IWidget& /*widget*/) {}

    CInventoryItemWidget* GetDraggedItem() const { return m_draggedItem.lock().get(); }
    const std::shared_ptr<CDragDropInventoryInfo>& GetItemDropRule() const { return m_itemDropRule; }

private:
    // The close-up of SUBPOCKET, else of POCKET, else the game scene of SCENE: the scene an
    // item is used in.
    IScene* ItemTargetScene() const;
    // The drop of an item that is not used up on its target (see TryDropItem).
    bool DropReusableItem(CInventoryItemWidget& item, const CInventoryItem& carried, IWidget& target);
    // Whether a left press on a drop layer only opens or closes a close-up.
    bool PressOpensCloseUp(const TWidgetRef& clicked) const;
    // The SCENE layer holds a minigame, where the external-drag flag counts.
    bool MinigameBelow() const;
    // The item back to its cell, shown, the drag and its rule gone.
    void PutItemBack(bool fly);
    // The game scene (SCENE, POCKET, SUBPOCKET) whose code runs; the bottom scene for the code
    // of another scene (the HUD, a box) or of none (a quest's script in the periodic pass);
    // none without a bottom scene.
    const IScene* DeclaringScene() const;

    IApplication& m_application;
    TSavedGameSource m_savedGame;
    bool m_dragBusy = false;
    bool m_itemCarryFlag = false;
    bool m_carryDeclared = false;
    // Whose declared carry it is; compared only, and forgotten at that scene's end.
    const IScene* m_carryDeclarer = nullptr;
    std::weak_ptr<CInventoryItemWidget> m_draggedItem;
    std::shared_ptr<CDragDropInventoryInfo> m_itemDropRule;
    irr::core::vector2df m_itemGripOffset{0.0f, 0.0f};
};

// The drop target of the scene's first item-drop rule for the item whose target is
// clickable; none.
IWidget* FindItemDropTarget(IScene* scene, const GuidT<GUID_INVENTORY_ITEM>& item);

}  // namespace VE
