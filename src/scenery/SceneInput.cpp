// The scene's answer to the application's input events: its script handlers first, then the
// drop of a dragged widget or the click search over its widget tree.

#include "interfaces/IApplication.h"
#include "resources/InputReceiver.h"
#include "scenery/BaseScene.h"
#include "scene_interfaces/IWidget.h"
#include "scenery/Widget.h"
#include "script/RunningScript.h"
#include "script/ScriptError.h"

namespace VE {

namespace {

// The handler's truth; false when unbound or when it raised (reported with the context).
bool AskHandler(const CScriptCallback& handler, const boost::python::object& scriptObject, const char* context,
                const irr::core::vector2df& position) {
    if (!handler.IsBound()) return false;
    bool answer = false;
    GuardScriptCall(context, [&] { answer = handler.CallBool(scriptObject, boost::python::object(position)); });
    return answer;
}

// Shares of the widgets, taken before the walk: a handler that removes widgets cannot pull
// them out from under it.
std::vector<std::shared_ptr<IWidget>> Shares(const std::vector<IWidget*>& widgets) {
    std::vector<std::shared_ptr<IWidget>> shares;
    shares.reserve(widgets.size());
    // Null entries and widgets no longer held by a shared pointer are left out; the others keep
    // their order, which the click search relies on.
    for (IWidget* widget : widgets)
        if (std::shared_ptr<IWidget> share = widget ? widget->weak_from_this().lock() : nullptr)
            shares.push_back(std::move(share));
    return shares;
}

}  // namespace

// Per input event. What the event runs is this scene's code.
bool CBaseScene::HandleInput(AppInputEvent& event) {
    // A local of the whole function, so it covers every handler and click script run by the cases
    // below and ends with the event.
    const CRunningScriptObject running(m_scripts.scriptObject.ptr());
    const irr::core::vector2df position(event.x, event.y);
    const boost::python::object& self = m_scripts.scriptObject;
    switch (event.type) {
    case AppInputEvent::LEFT_DOWN:
        return LMouseDown(position);
    case AppInputEvent::LEFT_UP:
        return AskHandler(m_scripts.slots[LMOUSE_UP_HANDLER], self, "BaseScene.LMouseUp", position);
    case AppInputEvent::RIGHT_DOWN:
        return RMouseDown(position);
    case AppInputEvent::RIGHT_UP:
        return AskHandler(m_scripts.slots[RMOUSE_UP_HANDLER], self, "BaseScene.RMouseUp", position);
    case AppInputEvent::MOVE:
        return OnSceneMouseMove(position);
    case AppInputEvent::KEY: {
        // The answer never takes the key: the layers below see it too.
        const CScriptCallback& handler = m_scripts.slots[KEY_DOWN_HANDLER];
        if (handler.IsBound())
            GuardScriptCall("BaseScene.KeyDown", [&] {
                handler.Call(self, boost::python::object(event.key), boost::python::object(event.character));
            });
        return false;
    }
    default:
        return false;
    }
}

// Handles a press in three stages: the script handler, the drop of a dragged widget, then the
// click search. True means that the press was taken; false means that nothing in this scene wanted
// it.
bool CBaseScene::LMouseDown(const irr::core::vector2df& position) {
    // Stored before the handler runs, so a script asking for the last click position gets this
    // press and not the one before.
    if (m_application) m_application->SetLastClickPosition(position);
    // A handler that ended the visit took the press.
    if (AskHandler(m_scripts.slots[LMOUSE_DOWN_HANDLER], m_scripts.scriptObject, "BaseScene.LMouseDown", position) ||
        IsVisitEnded())
        return true;
    // While a drag is active a press means a drop. Its answer is final, so no widget is clicked by
    // the same press.
    if (IsDragActive()) return DropDraggedWidget();
    const std::vector<std::shared_ptr<IWidget>> roots = Shares(m_widgetTree.GetRoots());
    // Walks from the back: with roots A, B, C the press is offered to C, then B, then A, and the
    // first that takes it ends the search.
    for (auto root = roots.rbegin(); root != roots.rend(); ++root)
        if (TryClickWidget(root->get())) return true;
    return false;
}

// Depth-first search that asks the children, last one first, before the widget itself. An
// invisible widget closes off its whole subtree, while one that is merely not clickable still lets
// its children be tried. When OnWidgetClick answers false, the search goes on with the next
// sibling or the parent.
bool CBaseScene::TryClickWidget(IWidget* widget) {
    if (!widget || !widget->GetVisible()) return false;
    const std::vector<std::shared_ptr<IWidget>> children = Shares(widget->children);
    for (auto child = children.rbegin(); child != children.rend(); ++child)
        if (TryClickWidget(child->get())) return true;
    // The hit test uses the application's current mouse position, not the position of the event;
    // without an application it falls back to (0, 0).
    const irr::core::vector2df mouse = m_application ? m_application->GetMousePos() : irr::core::vector2df();
    if (!widget->GetClickable() || !widget->InScreenArea(mouse.X, mouse.Y, false)) return false;
    return OnWidgetClick(widget);
}

// Works like the left press up to the handler, but then its only remaining use is to cancel a
// drag, and the answer is that of CancelDrag.
bool CBaseScene::RMouseDown(const irr::core::vector2df& position) {
    if (m_application) m_application->SetLastClickPosition(position);
    if (AskHandler(m_scripts.slots[RMOUSE_DOWN_HANDLER], m_scripts.scriptObject, "BaseScene.RMouseDown", position) ||
        IsVisitEnded())
        return true;
    return CancelDrag(EDragCancel::ENGINE);
}

bool CBaseScene::OnSceneMouseMove(const irr::core::vector2df& position) {
    // Keeps the point where the widget was gripped under the cursor: with the mouse at (300, 200)
    // and a grip offset of (10, 5) the widget goes to (290, 195). It moves before the handler
    // runs, so a script sees the new place.
    if (IWidget* dragged = GetDraggedWidget()) dragged->SetPosition(position - m_gripOffset);
    const CScriptCallback& handler = m_scripts.slots[MOUSE_MOVE_HANDLER];
    if (handler.IsBound())
        GuardScriptCall("BaseScene.OnSceneMouseMove",
                        [&] { handler.Call(m_scripts.scriptObject, boost::python::object(position)); });
    return false;
}

// Passes one result pointer through all roots in list order without stopping early, so each root
// receives what the earlier ones found. The caller must initialise it, as GetWidgetUnderCursor
// does with null.
void CBaseScene::FindWidgetUnderCursor(IWidget*& result, bool ignoreVisibility) {
    for (const std::shared_ptr<IWidget>& root : Shares(m_widgetTree.GetRoots()))
        root->FindWidgetUnderCursor(result, ignoreVisibility);
}

// Null both when nothing is found and when the found widget is not a CWidget. The pointer carries
// no ownership.
CWidget* CBaseScene::GetWidgetUnderCursor(bool ignoreVisibility) {
    IWidget* found = nullptr;
    FindWidgetUnderCursor(found, ignoreVisibility);
    return dynamic_cast<CWidget*>(found);
}

// True says that a handler is bound, not that it succeeded: its return value is ignored, and a
// handler that raised still gives true.
bool CBaseScene::MultiItemUsed(std::string itemId, std::string widgetId) {
    const CScriptCallback& handler = m_scripts.slots[MULTI_USE_HANDLER];
    if (!handler.IsBound()) return false;
    GuardScriptCall("BaseScene.MultiItemUsed", [&] {
        handler.Call(m_scripts.scriptObject, boost::python::object(itemId), boost::python::object(widgetId));
    });
    return true;
}

}  // namespace VE
