#include "app/Services.h"
#include "app/SceneLayer.h"
#include "core/LogWriter.h"
#include "core/data/GameDatabase.h"
#include "game/HiddenScene.h"
#include "game/TasklistWidget.h"
#include "platform/AsciiCase.h"
#include "resources/AlignType.h"
#include "scenery/BaseScene.h"
#include "scenery/Dependency.h"
#include "scenery/TextWidget.h"
#include "scenery/Widget.h"
#include "scenery/animator/DistortAnimator.h"
#include "scenery/animator/EnvelopeKeywords.h"
#include "scenery/animator/ParticleAnimator.h"
#include "scenery/animator/PathAnimator.h"
#include "scriptapi/SceneryClasses.h"
#include "scriptapi/ScriptLayer.h"
#include "scriptapi/ScriptModules.h"

#include <boost/python.hpp>

#include <memory>
#include <string>

namespace {

using namespace VE;
namespace bp = boost::python;

// "GetTextureUid": the uid text of the texture "tex/<file>" of the scene with that uid, the
// game scene on the SCENE layer for an empty text; "null" when there is no such scene or
// texture.
std::string GetTextureUid(const std::string& file, const std::string& sceneUid) {
    const CGameDatabase* database = GetDatabase();
    if (!database) return "null";
    TSceneGuid scene = StringToGuid<GUID_SCENE>(sceneUid);
    if (sceneUid.empty()) {
        const IScene* current = GetScene(int32_t(EApplicationSceneLayer::SCENE));
        if (!current || !current->IsGameScene()) return "null";
        scene = current->uid;
    }
    std::shared_ptr<TSceneInfoCacheItem> entry;
    if (!database->sceneList.TryGet(scene, entry) || !entry) return "null";
    TTextureGuid texture;
    if (!database->textures.FindUidByPath("data/locations/" + entry->name + "/tex/" + Platform::ToLowerAscii(file),
                                          texture))
        return "null";
    return GuidToString(texture);
}

// "QueryWidget": the first widget of that name in the scene of the layer; none.
CWidget* QueryWidget(int32_t layer, const std::string& name) {
    IApplication* application = GetApplication();
    IScene* scene = application ? application->GetScene(Scripting::CheckedLayer(layer)) : nullptr;
    if (!scene) return nullptr;
    IScene::TWidgetList found;
    scene->FindWidgetsByName(name, found);
    return found.empty() ? nullptr : dynamic_cast<CWidget*>(found.front());
}

// "AddParticles": scripts hold the scene base and the widget, not their interfaces.
void AddParticlesToWidget(CBaseScene* scene, CWidget* widget, const std::string& name, float x, float y,
                          uint64_t start, uint64_t duration, bool renderBefore, uint64_t prewarm) {
    AddParticles(scene, widget, name, x, y, start, duration, renderBefore, prewarm);
}

// "AddDistortAnimator": the widget owns the animator; the script gets a reference.
CDistortAnimator* AddDistortAnimatorToWidget(CWidget* widget, uint32_t rows, uint32_t columns) {
    return AddDistortAnimator(widget, rows, columns);
}

// Scene methods whose engine operations answer more than the script sees, or not at all.
Generated::SceneType SceneType(const CBaseScene& scene) { return scene.scenetype; }
std::string SceneId(const CBaseScene& scene) { return scene.GetId(); }
void StartDragByWidgetId(CBaseScene& scene, const std::string& id) { scene.StartDragByWidgetId(id); }
void SetFlag(CBaseScene& scene, const std::string& name, bool on) { scene.SetFlag(name, on); }
bool GetFlag(const CBaseScene& scene, const std::string& name) { return scene.GetFlag(name); }
void SetString(CBaseScene& scene, const std::string& key, const std::string& value) { scene.SetString(key, value); }
std::string GetString(const CBaseScene& scene, const std::string& key) { return scene.GetString(key); }
void SchedulerClear(CBaseScene& scene) { scene.GetScheduler().Clear(); }

// The list scene's queries answer none (0 for the count) while the scene has no game.
CTextWidget* GetFirstComplexHO(CHiddenScene& scene) {
    Internal::CHiddenObjectGame* game = scene.GetHiddenObjectGame();
    return game ? game->GetFirstEntryNeedingAction() : nullptr;
}
CWidget* GetFirstComplexHOKeyWidget(CHiddenScene& scene) {
    Internal::CHiddenObjectGame* game = scene.GetHiddenObjectGame();
    return game ? game->GetFirstLockedDragWidget(false) : nullptr;
}
CWidget* GetFirstComplexHOLockWidget(CHiddenScene& scene) {
    Internal::CHiddenObjectGame* game = scene.GetHiddenObjectGame();
    return game ? game->GetFirstLockedDragWidget(true) : nullptr;
}
int32_t GetCompletedHOCount(CHiddenScene& scene) {
    Internal::CHiddenObjectGame* game = scene.GetHiddenObjectGame();
    return game ? game->GetCompletedCount() : 0;
}

// "AddPathAnimator": the duration comes before the start. An empty path that the script then
// fills; the widget owns the animator. None for a None widget.
CPathAnimator* AddPathAnimator(CWidget* widget, uint64_t duration, uint64_t start) {
    if (!widget) return nullptr;
    auto animator = std::make_shared<CPathAnimator>();
    animator->duration = duration;
    animator->start = start;
    widget->AddAnimator(animator);
    return animator.get();
}
void AddPointsV(CPathAnimator& animator, const irr::core::vector2df& point, const irr::core::vector2df& tangent) {
    animator.Path().AddPointsV(point, tangent);
}
void AddPointsF(CPathAnimator& animator, float x, float y, float tangentX, float tangentY) {
    animator.Path().AddPointsF(x, y, tangentX, tangentY);
}

}  // namespace

// Registered in the module's fixed order; the names still missing arrive with the classes
// they bind.
BOOST_PYTHON_MODULE(scenery) {
    using namespace boost::python;
    VE::GetAppLog() << "[Script] Init python module SCENERY...";
    const auto reference = return_value_policy<reference_existing_object>();
    VE::Scripting::RegisterWidgetClass();
    enum_<EAlignType>("ALIGN").value("LEFT", LEFT).value("CENTER", CENTER).value("RIGH", RIGHT);
    class_<CDependency, std::shared_ptr<CDependency>>("Dependency", init<>());
    enum_<Generated::SceneType>("SCENETYPE")
        .value("GAME", Generated::SceneType::None)
        .value("CUTSCENE", Generated::SceneType::Comics)
        .value("MINIGAME", Generated::SceneType::Mg)
        .value("HIDDENOBJECT", Generated::SceneType::Ho)
        .value("CARDINAL_HIDDENOBJECT", Generated::SceneType::CardinalHo)
        .value("PAIR_HIDDENOBJECT", Generated::SceneType::PairHo)
        .value("POCKET", Generated::SceneType::Pocket)
        .value("TUTORIAL", Generated::SceneType::Tutorial)
        .value("UI", Generated::SceneType::Interface);
    enum_<EBlendingMode>("BLENDING")
        .value("LIGHTEN", EBlendingMode::Lighten)
        .value("DARKEN", EBlendingMode::Darken)
        .value("NORMAL", EBlendingMode::Normal);
    def("GetTextureUid", &GetTextureUid);
    class_<CBaseScene, std::shared_ptr<CBaseScene>, boost::noncopyable>("CScene", no_init)
        .add_property("SceneType", &SceneType)
        .def("GetScriptObject", &CBaseScene::GetScriptObject)
        .def("GetId", &SceneId)
        .def("GetUid", &CBaseScene::GetUidText)
        .def("GetTime", &CBaseScene::GetTime)
        .def("StartDragByWidgetId", &StartDragByWidgetId)
        .def("SetFlag", &SetFlag)
        .def("GetFlag", &GetFlag)
        .def("SetString", &SetString)
        .def("GetString", &GetString)
        .def("CallLater", &CBaseScene::CallLater)
        .def("ClearAnimatorsScene", &CBaseScene::ClearAnimatorsScene)
        .def("ClearRenderAnimatorsScene", &CBaseScene::ClearRenderAnimatorsScene)
        .def("SchedulerClear", &SchedulerClear)
        .def("CallLaterParam", &CBaseScene::CallLaterParam)
        .def("GetWidgetUnderCursor", &CBaseScene::GetWidgetUnderCursor, reference)
        .def("IsDragActive", &CBaseScene::IsDragActive)
        .def("GetDragId", &CBaseScene::GetDragId)
        .def("SetDragStart", &CBaseScene::SetDragStart)
        .def("SetGripPosition", &CBaseScene::SetGripPosition)
        .def("GetStoryline", &CBaseScene::GetLocationName)
        .def("AddAnimation", &CBaseScene::AddAnimation)
        .def("SetDragDropMode", &CBaseScene::SetDragDropMode)
        .def("SetDragDropByPivotMode", &CBaseScene::SetDragDropByPivotMode)
        .def("SetDragDropModeDistance", &CBaseScene::SetDragDropModeDistance)
        .def("GetListWidgetId", &CBaseScene::GetListWidgetId);
    def("QueryWidget", &QueryWidget, reference);
    enum_<EAnimatorField>("ANIMATORFIELD")
        .value("X", EAnimatorField::X)
        .value("Y", EAnimatorField::Y)
        .value("ANGLE", EAnimatorField::Angle)
        .value("WIDTH", EAnimatorField::Width)
        .value("HEIGHT", EAnimatorField::Height)
        .value("SCALE", EAnimatorField::Scale)
        .value("SCALE_X", EAnimatorField::ScaleX)
        .value("SCALE_Y", EAnimatorField::ScaleY)
        .value("ALPHA", EAnimatorField::Alpha)
        .value("RED", EAnimatorField::Red)
        .value("GREEN", EAnimatorField::Green)
        .value("BLUE", EAnimatorField::Blue);
    def("AddEnvelopeAnimator", &AddEnvelopeAnimator);
    def("AddDistortAnimator", &AddDistortAnimatorToWidget, reference);
    def("AddParticles", &AddParticlesToWidget);
    class_<CDistortAnimator, boost::noncopyable>("CDistortAnimator", no_init)
        .def("AddEmitter", &CDistortAnimator::AddEmitter);
    class_<CPathAnimator, std::shared_ptr<CPathAnimator>, boost::noncopyable>("CPathAnimator", no_init)
        .def("AddPointsV", &AddPointsV)
        .def("AddPointsF", &AddPointsF);
    def("AddPathAnimator", &AddPathAnimator, reference);
    class_<CTextWidget, bases<CWidget>, std::shared_ptr<CTextWidget>, boost::noncopyable>("CTextWidget", no_init);
    class_<CTasklistWidget, bases<CWidget>, std::shared_ptr<CTasklistWidget>, boost::noncopyable>("CTasklistWidget", no_init)
        .def("TaskDown", &CTasklistWidget::TaskDown)
        .def("TaskUp", &CTasklistWidget::TaskUp)
        .def("SetBilinearFlag", &CTasklistWidget::SetBilinearFlag)
        .def("ResetScrollPos", &CTasklistWidget::ResetScrollPos);
    class_<CHiddenScene, bases<CBaseScene>, std::shared_ptr<CHiddenScene>, boost::noncopyable>("CHiddenScene", no_init)
        .def("GetFirstComplexHO", &GetFirstComplexHO, reference)
        .def("GetFirstComplexHOKeyWidget", &GetFirstComplexHOKeyWidget, reference)
        .def("GetFirstComplexHOLockWidget", &GetFirstComplexHOLockWidget, reference)
        .def("GetCompletedHOCount", &GetCompletedHOCount);
}
