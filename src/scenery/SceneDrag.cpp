// Widget dragging: a press on a widget that a drag-and-drop rule drags picks it up, the
// widget follows the mouse, and the next left press drops it on the first rule's target it
// lies on (a good drop) or sends it back to where it was picked up (a bad drop).
//
// A press that offers a widget shows its tooltip and, when an open use-item quest of this
// scene wants its item dropped on that widget, the quest's hint. A widget whose drag-drop quest
// among the scene's quests is completed is not picked up again; a good drop completes the
// first drag-drop quest for the widget among those active when the drop began.

#include "interfaces/IApplication.h"
#include "interfaces/SceneLayer.h"
#include "interfaces/Services.h"
#include "data/GameDatabase.h"
#include "interfaces/ISavedGame.h"
#include "scenery/BaseScene.h"
#include "scenery/HudScene.h"
#include "scene_interfaces/IWidget.h"
#include "script/ScriptError.h"

#include <cmath>
#include <utility>

namespace VE {

namespace {

// Boxes that only touch overlap.
bool BoxesOverlap(const irr::core::rectf& a, const irr::core::rectf& b) {
    return !(a.LowerRightCorner.X < b.UpperLeftCorner.X || a.UpperLeftCorner.X > b.LowerRightCorner.X ||
             a.LowerRightCorner.Y < b.UpperLeftCorner.Y || a.UpperLeftCorner.Y > b.LowerRightCorner.Y);
}

irr::core::vector2df CentreOnScreen(IWidget& widget) {
    return widget.GetScreenPos() + irr::core::vector2df(widget.GetWidth() * 0.5f, widget.GetHeight() * 0.5f);
}

// The first of the scene's drag-drop quests that names the widget is completed.
bool DragQuestDone(const GuidT<GUID_SCENE>& scene, const IWidget& widget) {
    const CGameDatabase* database = GetDatabase();
    const ISavedGame* game = GetSavedGame();
    if (!database || !game) return false;
    const std::string uid = GuidToString(widget.uid);
    for (const Generated::MQuest* quest : database->quests.GetSceneQuests(scene))
        if (quest->obj == Generated::ObjectiveType::DragDrop && quest->objparam == uid)
            return game->IsQuestCompleted(quest->uid);
    return false;
}

}  // namespace

IWidget* CBaseScene::GetDraggedWidget() const { return m_draggedWidget.lock().get(); }

std::shared_ptr<CDragDropWidgetInfo> CBaseScene::FindDragDropRule(const GuidT<GUID_WIDGET>& widget) const {
    for (const std::shared_ptr<CDragDropWidgetInfo>& rule : m_dragDropRules)
        if (rule->draguid == widget) return rule;
    return nullptr;
}

IWidget* CBaseScene::FindObjectWidget(const GuidT<GUID_INVENTORY_ITEM>& item) const {
    for (const auto& rule : m_itemDropRules) {
        if (rule->draguid != item) continue;
        const std::shared_ptr<IWidget> target = m_widgetTree.FindWidget(rule->dropuid);
        if (target && target->GetClickable()) return target.get();
    }
    return nullptr;
}

bool CBaseScene::ShowUseItemHint(const IWidget& widget, const TQuestGuidSet& quests) {
    IScene* hud = GetHudScene();
    if ((m_application && m_application->GetDraggedItem()) || !hud) return false;
    for (const GuidT<GUID_QUEST>& key : quests) {
        const Generated::MQuest* quest = IsQuestCompletedInGame(key) ? nullptr : FindQuestRecord(key);
        const auto item = quest ? UseItemOfQuest(*quest) : std::nullopt;
        if (!item || CountItemDropRules(*item, widget.uid) == 0) continue;
        if (m_application) m_application->SetTooltipOwner(widget);
        if (const std::string* text = GetLocalizedString(quest->uid, "TOOLTIP"); text && !text->empty())
            hud->ShowTooltip("upper_tooltip", false, true, *text);
        // A minigame keeps its hint up while it is played.
        if (scenetype != Generated::SceneType::Mg) hud->HideTooltip("upper_tooltip", kWidgetTooltipTime);
        return true;
    }
    return false;
}

bool CBaseScene::TryStartDrag(IWidget* widget) {
    if (!widget || IsDragActive()) return false;
    ShowWidgetTooltip(*widget);
    if (const ISavedGame* game = GetSavedGame(); game && !ShowUseItemHint(*widget, game->GetQuestSet(EQuestSet::PENDING)))
        ShowUseItemHint(*widget, game->GetQuestSet(EQuestSet::ACTIVE));
    if (DragQuestDone(uid, *widget)) return false;
    const std::shared_ptr<CDragDropWidgetInfo> rule = FindDragDropRule(widget->uid);
    // One carry at a time, whoever started the one under way.
    if (!rule || (m_application && m_application->IsHandBusy())) return false;
    const std::shared_ptr<IWidget> share = widget->weak_from_this().lock();
    if (!share) return false;
    widget->ClearRenderAnimators();
    widget->ClearAnimators();
    m_draggedWidget = share;
    m_dragStart = widget->GetPosition();
    m_gripOffset = (m_application ? m_application->GetMousePos() : irr::core::vector2df()) - m_dragStart;
    m_dragRule = rule;
    widget->CenterPivot();
    widget->SetRenderAfterUi(true);
    ReduceMisclickCount();
    if (rule->dragHook) rule->dragHook();
    GuardScriptCall("Scene.MouseDown.Drag", [&] { rule->dragMethod.Call(m_scripts.scriptObject); });
    return true;
}

bool CBaseScene::StartDragByWidgetId(const std::string& id) {
    TWidgetList found;
    FindWidgetsByName(id, found);
    return !found.empty() && TryStartDrag(found.front());
}

std::string CBaseScene::GetDragId() const {
    const IWidget* dragged = GetDraggedWidget();
    return dragged ? dragged->id : std::string();
}

void CBaseScene::SetDragStart(float x, float y) {
    if (IsDragActive()) m_dragStart.set(x, y);
}

void CBaseScene::SetGripPosition(float x, float y) {
    if (IsDragActive()) m_gripOffset.set(x, y);
}

bool CBaseScene::DropMatches(IWidget& dragged, IWidget& target) {
    if (!dragdropmode) return BoxesOverlap(target.GetScreenBoundingBox(), dragged.GetScreenBoundingBox());
    const irr::core::vector2df from =
        dragdropbypivotmode ? dragged.LocalToScreen(dragged.GetPivot()) : CentreOnScreen(dragged);
    const irr::core::vector2df to = dragdropbypivotmode ? target.LocalToScreen(target.GetPivot()) : CentreOnScreen(target);
    return from.getDistanceFrom(to) <= dragdropmodedistance;
}

// Hooks and scripts may remove widgets: the dragged widget and the rule are held meanwhile.
bool CBaseScene::DropDraggedWidget() {
    const std::shared_ptr<IWidget> dragged = m_draggedWidget.lock();
    if (!dragged) return false;
    // The drop's hooks and scripts may start and complete quests: the quest this drop answers
    // is one that was waiting before them.
    const ISavedGame* game = GetSavedGame();
    const TQuestGuidSet active = game ? game->GetQuestSet(EQuestSet::ACTIVE) : TQuestGuidSet();
    std::shared_ptr<CDragDropWidgetInfo> match;
    for (const auto& rule : m_dragDropRules) {
        if (rule->draguid != dragged->uid) continue;
        const std::shared_ptr<IWidget> target = m_widgetTree.FindWidget(rule->dropuid);
        if (!target || (rule->dropclickable && !target->GetClickable())) continue;
        if (!DropMatches(*dragged, *target)) continue;
        dragged->SetPosition(target->GetPosition());
        match = rule;
        break;
    }
    if (!match) {
        BadDrop();
        return true;
    }
    dragged->SetClickable(false);
    dragged->ClearAnimators();
    dragged->SetRotation(0.0f);
    dragged->SetRenderAfterUi(false);
    ReduceMisclickCount();
    const bool cancelled = RunDragEnd(false, [&] {
        if (match->dropHook) match->dropHook();
        if (GoesOnIn(game))
            GuardScriptCall("Scene.MouseDown.Drop", [&] { match->dropMethod.Call(m_scripts.scriptObject); });
    });
    // A script's cancel from the drop's scripts (CancelDrag) sends the widget back as a bad
    // drop once they are over; the drop still counts. The engine's own cancels (the walk out of
    // a scene the drop completed) leave it dropped, and so does a change of player: the rest
    // of the old visit's drop does not run in the new game.
    if (cancelled && GoesOnIn(game)) BadDrop();
    // The drag ends before the quest completes: an award that leads out of the scene cancels
    // every drag, and this one must not come back as a bad drop.
    m_draggedWidget.reset();
    // A drop whose scripts changed the player answers no quest: they were the old game's.
    if (GoesOnIn(game)) CompleteDropQuest(active, *dragged);
    return true;
}

void CBaseScene::CompleteDropQuest(const TQuestGuidSet& quests, const IWidget& widget) {
    const std::string uid = GuidToString(widget.uid);
    for (const GuidT<GUID_QUEST>& key : quests) {
        const Generated::MQuest* quest = FindQuestRecord(key);
        if (!quest || quest->obj != Generated::ObjectiveType::DragDrop || quest->objparam != uid) continue;
        if (ISavedGame* game = GetSavedGame()) game->CompleteQuest(key);
        return;
    }
}

// A carry ends once: a script its end runs may end every carry again (a script's CancelDrag,
// the walk out of a completed scene, a change of player), and finds this one ending; it then
// runs only the cancel handler the end still owes, in the game the carry belongs to.
bool CBaseScene::RunDragEnd(bool owesCancelHandler, const std::function<void()>& end) {
    m_dragEnding = true;
    m_cancelHandlerOwed = owesCancelHandler;
    m_scriptCancelledWhileEnding = false;
    struct TLower {
        CBaseScene& scene;
        ~TLower() { scene.m_dragEnding = scene.m_cancelHandlerOwed = scene.m_scriptCancelledWhileEnding = false; }
    } lower{*this};
    end();
    return m_scriptCancelledWhileEnding;
}

void CBaseScene::RunOwedCancelHandler() {
    if (std::exchange(m_cancelHandlerOwed, false)) CallCancelDragHandler();
}

void CBaseScene::BadDrop() {
    const std::shared_ptr<CDragDropWidgetInfo> rule = m_dragRule;
    RunDragEnd(true, [&] {
        if (rule && rule->badDropHook) rule->badDropHook();
        if (rule) GuardScriptCall("Scene.MouseDown.BadDrop", [&] { rule->badDropMethod.Call(m_scripts.scriptObject); });
        // Unless a bad-drop method that changed the player had the change run it, in the old
        // game.
        RunOwedCancelHandler();
    });
    if (const std::shared_ptr<IWidget> dragged = m_draggedWidget.lock()) {
        dragged->ClearAnimators();
        dragged->SetRotation(0.0f);
        dragged->SetPosition(m_dragStart);
        dragged->SetRenderAfterUi(false);
    }
    // Only list, pair and single-widget scenes show it, and a change of game that the bad-drop
    // method made has ended their visit: nothing of it is drawn again.
    ShowPointParticle();
    m_draggedWidget.reset();
}

void CBaseScene::CallCancelDragHandler() {
    const CScriptCallback& handler = m_scripts.slots[CANCEL_DRAG_HANDLER];
    if (!handler.IsBound()) return;
    const irr::core::vector2df mouse = m_application ? m_application->GetMousePos() : irr::core::vector2df();
    GuardScriptCall("Scene.CancelDrag", [&] { handler.Call(m_scripts.scriptObject, boost::python::object(mouse)); });
}

bool CBaseScene::CancelDrag(EDragCancel by) {
    if (m_dragEnding) {
        if (by == EDragCancel::SCRIPT) m_scriptCancelledWhileEnding = true;
        RunOwedCancelHandler();
        return true;
    }
    if (IsDragActive()) {
        BadDrop();
        return true;
    }
    if (CarriesExternalDrag()) {
        RunDragEnd(false, [&] { CallCancelDragHandler(); });
        return true;
    }
    return false;
}

// The flag counts only under a minigame, whose script declares such carries: no scene above
// it started one, so a right press there is no cancel and goes on down. An item in hand is
// the item drag's carry, which a right press on a drop layer cancels, every scene's drag
// with it: the minigame's "CANCEL_DRAG" runs then, once the item is back.
bool CBaseScene::CarriesExternalDrag() const {
    return m_application && m_application->IsExternalDragActive() && !m_application->GetDraggedItem() &&
           m_application->GetScene(int32_t(EApplicationSceneLayer::SCENE)) == this;
}

}  // namespace VE
