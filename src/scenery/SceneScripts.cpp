#include "platform/AsciiCase.h"
#include "scenery/BaseScene.h"
#include "scene_interfaces/IWidget.h"
#include "script/ScriptEngine.h"
#include "script/RunningScript.h"
#include "script/ScriptError.h"

#include <algorithm>
#include <utility>

namespace VE {

namespace {

// The fixed handler slots this scene base binds, by name; slot 3 belongs to the pocket scenes.
constexpr std::pair<ESceneHandler, const char*> kHandlerNames[] = {
    {SCENE_SETUP_HANDLER, "SCENE_SETUP"},
    {AFTER_SCENE_SETUP_HANDLER, "AFTER_SCENE_SETUP"},
    {SCENE_UNLOAD_HANDLER, "SCENE_UNLOAD"},
    {MOUSE_MOVE_HANDLER, "MOUSE_MOVE"},
    {LMOUSE_DOWN_HANDLER, "LMOUSE_DOWN"},
    {LMOUSE_UP_HANDLER, "LMOUSE_UP"},
    {RMOUSE_DOWN_HANDLER, "RMOUSE_DOWN"},
    {RMOUSE_UP_HANDLER, "RMOUSE_UP"},
    {KEY_DOWN_HANDLER, "KEY_DOWN"},
    {MULTI_USE_HANDLER, "MULTI_USE"},
    {CLOSE_POCKET_HANDLER, "CLOSE_POCKET"},
    {CANCEL_DRAG_HANDLER, "CANCEL_DRAG"},
    {SET_SYSTEM_PARTICLE_HANDLER, "SET_SYSTEM_PARTICLE"},
    {CLEAR_SYSTEM_PARTICLE_HANDLER, "CLEAR_SYSTEM_PARTICLE"},
};

// Letters, digits and "_", not beginning with a digit: the name goes into a script text.
bool IsModuleIdentifier(const std::string& name) {
    if (name.empty() || (name[0] >= '0' && name[0] <= '9')) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

}  // namespace

std::string CBaseScene::GetScriptModuleName() const {
    std::string module = m_name;
    std::replace(module.begin(), module.end(), '/', '_');
    return Platform::ToUpperAscii(module);
}

// Once per scene, from the load step. The module's code and the class's __init__ are this
// scene's code, though its script object is not there yet. I/O: the module is read again from
// disk.
void CBaseScene::LoadScripts() {
    const CRunningScriptObject making(this);
    const std::string module = GetScriptModuleName();
    if (IsModuleIdentifier(module)) {
        CScriptEngine::Exec("import " + module + "\nreload(" + module + ")");
        m_scripts.module = CScriptEngine::ImportModule(module);
    } else {
        Log().BeginError() << "Scene.LoadScripts: no script module can be named " << module;
    }
    GuardScriptCall("Scene.LoadScripts", [&] {
        m_scripts.scriptClass = m_scripts.module.attr(module.c_str());
        m_scripts.scriptObject = m_scripts.scriptClass(m_layer);
    });
    for (const auto& [uid, widget] : m_widgetTree.GetIndex()) widget->BindScripts();
    for (const auto& [slot, name] : kHandlerNames) m_scripts.slots[slot].Bind(m_scripts.scriptObject, name);
    for (const auto& rule : m_dragDropRules) rule->GenerateMethods(m_scripts.scriptClass);
    for (const auto& rule : m_itemDropRules) rule->GenerateMethods(m_scripts.scriptClass);
}

}  // namespace VE
