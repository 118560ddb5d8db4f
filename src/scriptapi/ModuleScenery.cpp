#include "app/IApplication.h"
#include "app/SceneLayer.h"
#include "core/LogWriter.h"
#include "core/data/GameDatabase.h"
#include "platform/AsciiCase.h"
#include "resources/AlignType.h"
#include "scenery/BaseScene.h"
#include "scenery/Dependency.h"
#include "scenery/Widget.h"
#include "scenery/animator/EnvelopeKeywords.h"
#include "scenery/animator/ParticleAnimator.h"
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
// scene on the SCENE layer for an empty text; "null" when there is no such scene or texture.
std::string GetTextureUid(const std::string& file, const std::string& sceneUid) {
    IApplication* application = GetApplication();
    if (!application) return "null";
    const CGameDatabase* database = &application->GetDatabase();
    TSceneGuid scene = StringToGuid<GUID_SCENE>(sceneUid);
    if (sceneUid.empty()) {
        const IScene* current = application->GetScene(int32_t(EApplicationSceneLayer::SCENE));
        if (!current) return "null";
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

// Scene methods whose engine operations answer more than the script sees, or not at all.
Generated::SceneType SceneType(const CBaseScene& scene) { return scene.scenetype; }
std::string SceneId(const CBaseScene& scene) { return scene.GetId(); }
void StartDragByWidgetId(CBaseScene& scene, const std::string& id) { scene.StartDragByWidgetId(id); }
void SetFlag(CBaseScene& scene, const std::string& name, bool on) { scene.SetFlag(name, on); }
bool GetFlag(const CBaseScene& scene, const std::string& name) { return scene.GetFlag(name); }
void SetString(CBaseScene& scene, const std::string& key, const std::string& value) { scene.SetString(key, value); }
std::string GetString(const CBaseScene& scene, const std::string& key) { return scene.GetString(key); }
void SchedulerClear(CBaseScene& scene) { scene.GetScheduler().Clear(); }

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
    def("AddParticles", &AddParticlesToWidget);
}
