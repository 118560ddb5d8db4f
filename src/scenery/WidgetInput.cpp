// The widget's hit testing, click, enter and leave handlers.

#include "scenery/Widget.h"

#include "interfaces/Services.h"
#include "core/AuthorNotices.h"
#include "core/LogWriter.h"
#include "script/ScriptAnswer.h"
#include "script/ScriptEngine.h"
#include "script/ScriptError.h"
#include "scene_interfaces/IScene.h"

namespace VE {

namespace {

// A null scene becomes Python's None, since a default-constructed object is None, so a handler of
// a widget without a scene still receives one argument.
boost::python::object ScriptObjectOf(const IScene* scene) {
    return scene ? scene->GetScriptObjectRef() : boost::python::object();
}

}  // namespace

bool CWidget::InScreenRect(float x, float y, bool ignoreVisibility) {
    if (!ignoreVisibility && !GetVisible()) return false;
    // The screen polygon is only as fresh as the last transform rebuild, so the matrix is updated
    // before the test reads it.
    UpdateMatrix();
    return PointInCPolygon(m_screenPolygon, {x, y});
}

bool CWidget::InScreenArea(float x, float y, bool ignoreVisibility) {
    if (!ignoreVisibility && !GetVisible()) return false;
    UpdateMatrix();
    // Both the area and its screen form must hold points; otherwise the drawn quad decides,
    // through InScreenRect.
    if (!area.empty() && !m_screenArea.empty())
        return PointInPolygon(uint32_t(m_screenArea.size()), m_screenArea.data(), {x, y});
    return InScreenRect(x, y, ignoreVisibility);
}

// Visits the widget before its children and overwrites the result on every hit, so the last hit in
// tree order wins: a child over its parent, a later sibling over an earlier one. Children are
// asked even when this widget is missed or not clickable. Without a hit the result is left as it
// was, so the caller must initialise it.
void CWidget::FindWidgetUnderCursor(IWidget*& result, bool ignoreVisibility) {
    const irr::core::vector2df mouse = GetMousePosition();
    if (GetClickable() && InScreenArea(mouse.X, mouse.Y, ignoreVisibility)) result = this;
    for (size_t i = 0; i < children.size(); ++i) children[i]->FindWidgetUnderCursor(result, ignoreVisibility);
}

bool CWidget::OnClick() {
    bool handled = false;
    // A result that is no truth value raises to the caller.
    for (const std::string& expression : clickScripts)
        handled = AnswerToBool(CallScript(CScriptEngine::GetStartupModule(), expression)) || handled;
    // The call stands to the left of the "or", so it runs even when an earlier handler has already
    // answered true.
    for (const auto& call : clickCalls) handled = call() || handled;
    // Kept so that a raising s_click method doesn't discard a true answer from the scripts and
    // calls before it.
    const bool before = handled;
    const bool called = GuardScriptCall("Widget.Click", [&] {
        handled = m_clickMethod.CallBool(ScriptObjectOf(m_scene)) || handled;
    });
    if (!called) SayScriptMistake("s_click", "raised the script error above (" + m_clickMethod.GetName() + ")");
    return called ? handled : before;
}

void CWidget::OnMouseEnter() {
    if (!GuardScriptCall("Widget.Enter", [&] { m_enterMethod.Call(ScriptObjectOf(m_scene)); }))
        SayScriptMistake("s_enter", "raised the script error above (" + m_enterMethod.GetName() + ")");
    // Written whether or not the handler raised; without a scene the title part is empty.
    GetAppLog() << (m_scene ? m_scene->_title : std::string()) << "." << id << ".OnMouseEnter";
}

void CWidget::OnMouseLeave() {
    if (!GuardScriptCall("Widget.Leave", [&] { m_leaveMethod.Call(ScriptObjectOf(m_scene)); }))
        SayScriptMistake("s_leave", "raised the script error above (" + m_leaveMethod.GetName() + ")");
    GetAppLog() << (m_scene ? m_scene->_title : std::string()) << "." << id << ".OnMouseLeave";
}

void CWidget::SayScriptMistake(const char* field, const std::string& what) const {
    if (!m_scene) return;
    SayAuthorMistakeOnce(field, WidgetsFile(), AuthorName(), "Widget '" + AuthorName() + "': its " + field + " text " + what);
}

// Turns the three handler texts into methods on the scene's script class, which the click, enter
// and leave handlers above then call.
void CWidget::BindScripts() {
    const boost::python::object scriptClass = m_scene ? m_scene->GetScriptClass() : boost::python::object();
    // The rows hold references, so Generate works directly on the widget's own method members, and
    // the table must not outlive this call.
    const struct {
        const char* field;
        const std::string& text;
        const char* prefix;
        CScriptMethod& method;
    } handlers[] = {{"s_click", s_click, "WIDGETCLICK_", m_clickMethod},
                    {"s_enter", s_enter, "WIDGETENTER_", m_enterMethod},
                    {"s_leave", s_leave, "WIDGETLEAVE_", m_leaveMethod}};
    for (const auto& handler : handlers) {
        if (handler.text.empty()) continue;
        // The prefix differs for each row, which keeps the three handlers of one uid from sharing
        // a name.
        handler.method.Generate(scriptClass, MakeRecordHandlerName(uid, handler.prefix), handler.text);
        if (!handler.method.Exists())
            SayScriptMistake(handler.field,
                             "could not be made into " + handler.method.GetName() + " (the script error above)");
    }
}

}  // namespace VE
