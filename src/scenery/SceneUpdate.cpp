#include "interfaces/SceneLayer.h"
#include "interfaces/Services.h"
#include "data/GameDatabase.h"
#include "resources/QuadBatch.h"
#include "scenery/BaseScene.h"
#include "scenery/HudScene.h"
#include "scenery/Widget.h"
#include "scenery/animator/TextureSequencer.h"
#include "script/RunningScript.h"

namespace VE {

// Per update: the due delayed calls run inside, as this scene's code. A dialog stops the
// layers below it.
bool CBaseScene::Update(uint64_t elapsed) {
    const CRunningScriptObject running(m_scripts.scriptObject.ptr());
    m_scheduler.Advance(elapsed);
    return m_layer != int32_t(EApplicationSceneLayer::DIALOG);
}

// Per frame: every animator runs against the scene clock, which drawing never moves, then
// the roots are drawn in list order, in one batch so that consecutive roots sharing texture
// and material go to the driver together. Indexes, not iterators: an animator may add a root.
void CBaseScene::Render() {
    const uint64_t now = GetTime();
    TWidgetList& roots = m_widgetTree.GetRoots();
    for (size_t i = 0; i < roots.size(); ++i) roots[i]->UpdateAnimators(now);
    CQuadBatch::TScope batch;
    for (size_t i = 0; i < roots.size(); ++i) roots[i]->Render(now);
}

size_t CBaseScene::FindWidgetsByName(const std::string& name, TWidgetList& list) {
    m_widgetTree.FindWidgetsByName(name, list);
    return list.size();
}

CWidget* CBaseScene::FindWidgetByName(const std::string& name) {
    TWidgetList found;
    FindWidgetsByName(name, found);
    return found.empty() ? nullptr : dynamic_cast<CWidget*>(found.front());
}

void CBaseScene::ShowWidgetTooltip(const IWidget& widget) {
    IScene* hud = GetHudScene();
    CGameDatabase* database = GetDatabase();
    if (!hud || !database) return;
    const CIntlString::TEntry* tooltip = database->strings.FindString(widget.uid, "TOOLTIP");
    if (!tooltip || tooltip->text.empty() || !widget.GetClickable()) return;
    hud->ShowTooltip("upper_tooltip", false, true, tooltip->text);
    hud->HideTooltip("upper_tooltip", kWidgetTooltipTime);
}

void CBaseScene::TryShowTooltipForWidget(const std::string& id) {
    if (const CWidget* widget = FindWidgetByName(id)) ShowWidgetTooltip(*widget);
}

void CBaseScene::ClearAnimatorsScene() {
    for (IWidget* root : m_widgetTree.GetRoots()) root->ClearAnimators();
}

void CBaseScene::ClearRenderAnimatorsScene() {
    for (const auto& [uid, widget] : m_widgetTree.GetIndex()) widget->ClearRenderAnimators();
}

boost::python::list CBaseScene::GetListWidgetId() const {
    boost::python::list ids;
    for (const auto& [uid, widget] : m_widgetTree.GetIndex()) ids.append(widget->id);
    return ids;
}

// The keywords are read in the order of the table the scripts were written against; the
// integers are unsigned 32-bit, so a negative one is a conversion error. Allocates.
void CBaseScene::AddAnimation(const boost::python::dict& keywords) {
    namespace py = boost::python;
    const auto read = [&](const char* key) { return keywords[key]; };
    TSequencerParams params;
    params.path = TPathTemplate(py::extract<std::string>(read("path"))());
    params.delays = {uint64_t(py::extract<uint32_t>(read("delays"))())};
    params.loop = py::extract<bool>(read("loop"));
    params.forward = py::extract<bool>(read("forward"));
    params.pingpong = py::extract<bool>(read("pingpong"));
    params.start = int32_t(py::extract<uint32_t>(read("start"))());
    params.smooth = py::extract<bool>(read("smooth"));
    params.smooth_part = py::extract<float>(read("smooth_part"));
    params.leave_last = py::extract<bool>(read("leave_last"));
    if (keywords.has_key("framerate")) params.framerate = py::extract<float>(read("framerate"));
    params.startTime = GetTime() + uint64_t(py::extract<uint32_t>(read("starttime"))());
    const uint64_t duration = py::extract<uint32_t>(read("duration"))();
    params.endTime = params.startTime + (duration == 0 ? 1000 : duration);
    const std::string widgetName = py::extract<std::string>(read("widget"));
    CWidget* widget = FindWidgetByName(widgetName);
    if (!widget) {
        PyErr_SetString(PyExc_KeyError, ("AddAnimation: no widget " + widgetName).c_str());
        py::throw_error_already_set();
    }
    widget->AddRenderAnimator(std::make_shared<CTextureSequencer>(params));
}

}  // namespace VE
