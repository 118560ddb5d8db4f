/*
 * Builds the "scenery" Python module, through which scripts reach scenes, widgets and animators.
 * Small free functions adapt engine calls into forms Python can take: they turn missing objects
 * into none, engine exceptions into Python ones, and pointers into script references. Objects the
 * engine holds go out through WatchRef, while objects made for a script go out through
 * TScriptRef::Own. SceneObject, which the "ve" module uses too, chooses the Python class of a
 * scene. The module body at the end registers base classes ahead of the classes that name them in
 * bases<>, and that order has to be kept.
 */
#include "interfaces/Services.h"
#include "interfaces/SceneLayer.h"
#include "core/LogWriter.h"
#include "data/GameDatabase.h"
#include "game/scenes/HiddenScene.h"
#include "game/hud/InventoryWidget.h"
#include "game/scenes/PocketScene.h"
#include "game/scenes/RecordHiddenScene.h"
#include "game/hud/TasklistWidget.h"
#include "game/hud/UIScene.h"
#include "platform/AsciiCase.h"
#include "resources/AlignType.h"
#include "scenery/BaseScene.h"
#include "scenery/Dependency.h"
#include "scenery/TextWidget.h"
#include "scenery/Widget.h"
#include "scenery/animator/AnimatorBase.h"
#include "scenery/BaseGameScene.h"
#include "scriptapi/SceneryClasses.h"
#include "scriptapi/MethodCalls.h"
#include "scriptapi/ScriptLayer.h"
#include "scriptapi/ScriptModules.h"
#include "scriptapi/ScriptRef.h"

#include <boost/python.hpp>

#include <memory>
#include <string>

namespace {

using namespace VE;
using VE::Scripting::TScriptRef;
using VE::Scripting::WatchRef;
namespace bp = boost::python;

// "GetTextureUid": the uid text of the texture "tex/<file>" of the scene with that uid, the
// game scene on the SCENE layer for an empty text; "null" when there is no such scene or
// texture.
std::string GetTextureUid(const std::string& file, const std::string& sceneUid) {
    // Each failure in this function comes back as the text "null", not as Python's None, so a
    // script has to compare strings.
    const CGameDatabase* database = GetDatabase();
    if (!database) return "null";
    // For an empty uid this parsed value is never used: the branch below either replaces it with
    // the current scene's uid or returns.
    TSceneGuid scene = StringToGuid<GUID_SCENE>(sceneUid);
    if (sceneUid.empty()) {
        // A cutscene or any other scene that does not call itself a game scene gives no default,
        // even when it occupies the SCENE layer.
        const IScene* current = GetScene(EApplicationSceneLayer::SCENE);
        if (!current || !current->IsGameScene()) return "null";
        scene = current->uid;
    }
    std::shared_ptr<TSceneInfoCacheItem> entry;
    // The pointer is tested as well as the lookup, because entry->name is read just below.
    if (!database->sceneList.TryGet(scene, entry) || !entry) return "null";
    TTextureGuid texture;
    // The lookup key is a full path with only the file part lowered. With a scene entry named
    // "attic" and the file "Lamp.PNG" it is "data/locations/attic/tex/lamp.png"; the scene's name
    // goes in exactly as the entry holds it.
    if (!database->textures.FindUidByPath("data/locations/" + entry->name + "/tex/" + Platform::ToLowerAscii(file),
                                          texture))
        return "null";
    return GuidToString(texture);
}

// "QueryWidget": the first widget of that name in the scene of the layer; none.
TScriptRef<CWidget> QueryWidget(int32_t layer, const std::string& name) {
    // CheckedLayer runs only when there is an application, so before that a bad layer number gives
    // none like any other.
    IApplication* application = GetApplication();
    IScene* scene = application ? application->GetScene(Scripting::CheckedLayer(layer)) : nullptr;
    if (!scene) return {};
    IScene::TWidgetList found;
    scene->FindWidgetsByName(name, found);
    // The emptiness test must come first, since front() of an empty list is undefined. The list
    // holds interface pointers; if the first one is not a CWidget the cast gives null and the
    // answer is none, without trying later matches.
    return found.empty() ? TScriptRef<CWidget>() : WatchRef(dynamic_cast<CWidget*>(found.front()));
}

// "CScene()": a scene of no folder or layer, owned by the script.
TScriptRef<CBaseScene> NewScene() {
    // The default bp::object is Python's None. Own is used in place of WatchRef because no engine
    // layer holds this scene: the script's reference is what keeps it alive.
    return TScriptRef<CBaseScene>::Own(std::make_shared<CBaseScene>(bp::object()));
}

// Scene methods whose engine operations answer more than the script sees, or not at all.
Generated::SceneType SceneType(const CBaseScene& scene) { return scene.scenetype; }
std::string SceneId(const CBaseScene& scene) { return scene.GetId(); }
void StartDragByWidgetId(CBaseScene& scene, const std::string& id) { scene.StartDragByWidgetId(id); }
void SetFlag(CBaseScene& scene, const std::string& name, bool on) { scene.SetFlag(name, on); }
bool GetFlag(const CBaseScene& scene, const std::string& name) { return scene.GetFlag(name); }
void SetString(CBaseScene& scene, const std::string& key, const std::string& value) { scene.SetString(key, value); }
std::string GetString(const CBaseScene& scene, const std::string& key) { return scene.GetString(key); }
// Lets a script clear the scheduler through the scene itself, with no scheduler object handed to
// Python.
void SchedulerClear(CBaseScene& scene) { scene.GetScheduler().Clear(); }
TScriptRef<CWidget> WidgetUnderCursor(CBaseScene& scene, bool ignoreVisibility) {
    return WatchRef(scene.GetWidgetUnderCursor(ignoreVisibility));
}

// "PlayerClickSkip" skips on the game scene of the SCENE layer, whichever scene it is called on.
void PlayerClickSkip(const CBaseScene& /*scene*/) {
    // The unused parameter has to stay: Python passes the instance as the first argument of a
    // method. When the SCENE layer holds no CBaseGameScene the call does nothing.
    if (auto* game = SceneOn<CBaseGameScene>(EApplicationSceneLayer::SCENE))
        game->PlayerClickSkip();
}

// "CopyAnimatorById": a copy the script owns; None for a name the scene lacks. A kind that
// cannot be copied raises NotImplementedError.
TScriptRef<CAnimatorBase> CopyAnimatorById(CBaseScene& scene, const std::string& name) {
    const CAnimatorBase* stored = scene.GetAnimator(name);
    if (!stored) return {};
    // Declared outside the try block so that the clone is still held when control reaches the
    // return.
    std::shared_ptr<CAnimatorBase> copy;
    try {
        // The clone goes under a shared_ptr before the cast, so a clone that is not a
        // CAnimatorBase is freed and copy stays null. When the cast succeeds, copy shares that
        // ownership and remains the sole owner once the temporary is gone.
        copy = std::dynamic_pointer_cast<CAnimatorBase>(std::shared_ptr<IWidgetAnimator>(stored->Clone()));
    } catch (const XAbstractMethodCall&) {
        const std::string text = "CopyAnimatorById: the animator '" + name + "' cannot be copied";
        // Python makes its own string from the text, so the local may go out of scope while the
        // exception travels.
        PyErr_SetString(PyExc_NotImplementedError, text.c_str());
        // This always throws, so the return below is reached only after a clone that raised
        // nothing. Boost.Python catches it at the call boundary and leaves the Python error set
        // above for the script.
        bp::throw_error_already_set();
    }
    return TScriptRef<CAnimatorBase>::Own(copy);
}

// The list scene's queries answer none (0 for the count) while the scene has no game.
TScriptRef<CTextWidget> GetFirstComplexHO(CHiddenScene& scene) {
    Internal::CHiddenObjectGame* game = scene.GetHiddenObjectGame();
    return WatchRef(game ? game->GetFirstEntryNeedingAction() : nullptr);
}
TScriptRef<CWidget> GetFirstComplexHOKeyWidget(CHiddenScene& scene) {
    // The key and lock queries share one game call and differ only in its flag: false here for the
    // key widget, true in the next function for the lock widget.
    Internal::CHiddenObjectGame* game = scene.GetHiddenObjectGame();
    return WatchRef(game ? game->GetFirstLockedDragWidget(false) : nullptr);
}
TScriptRef<CWidget> GetFirstComplexHOLockWidget(CHiddenScene& scene) {
    Internal::CHiddenObjectGame* game = scene.GetHiddenObjectGame();
    return WatchRef(game ? game->GetFirstLockedDragWidget(true) : nullptr);
}
int32_t GetCompletedHOCount(CHiddenScene& scene) {
    Internal::CHiddenObjectGame* game = scene.GetHiddenObjectGame();
    // A script cannot tell a scene without a game from a game with nothing completed yet, as both
    // give 0.
    return game ? game->GetCompletedCount() : 0;
}

}  // namespace

namespace VE::Scripting {

// Checked from the most derived class down; a close-up is not a game scene to scripts.
bp::object SceneObject(CBaseScene* scene) {
    // The order of the tests decides the Python class. A CHiddenScene is also a CBaseGameScene, so
    // with the game test first a list scene would reach the script without GetCompletedHOCount and
    // its other queries. A new scene class belongs above the classes it derives from, and needs a
    // class_ registration below, or the conversion to a Python object raises.
    if (auto* hidden = dynamic_cast<CHiddenScene*>(scene)) return bp::object(WatchRef(hidden));
    if (auto* records = dynamic_cast<CBaseHiddenScene*>(scene)) return bp::object(WatchRef(records));
    // Registered below with CBaseScene as its only base, so a script cannot call SetHintMode,
    // SetHelpMode or SetUIMode on a close-up.
    if (auto* pocket = dynamic_cast<CPocketScene*>(scene)) return bp::object(WatchRef(pocket));
    if (auto* game = dynamic_cast<CBaseGameScene*>(scene)) return bp::object(WatchRef(game));
    if (auto* hud = dynamic_cast<CUIScene*>(scene)) return bp::object(WatchRef(hud));
    // Takes plain scenes and null alike: a null pointer fails every cast above and ends here as a
    // reference to nothing.
    return bp::object(WatchRef(scene));
}

}  // namespace VE::Scripting

// Registered in the module's fixed order.
BOOST_PYTHON_MODULE(scenery) {
    using namespace boost::python;
    VE::GetAppLog() << "[Script] Init python module SCENERY...";
    // Both modules make this call in their init, so it takes effect whichever of them is imported
    // first.
    VE::Scripting::PassInstancesToMethodsDirectly();
    // Has to precede the classes with bases<CWidget>: Boost.Python looks up the wrapper of a base
    // while it builds the derived class, and raises if there is none yet.
    VE::Scripting::RegisterWidgetClass();
    enum_<EAlignType>("ALIGN").value("LEFT", LEFT).value("CENTER", CENTER).value("RIGH", RIGHT);
    VE::Scripting::RegisterTextWidgetClass();
    // no_init makes construction from a script raise, and noncopyable keeps Boost.Python from
    // generating a by-value conversion. Instances therefore reach scripts as TScriptRef, never as
    // copies of the widget.
    class_<CInventoryWidget, bases<CWidget>, TScriptRef<CInventoryWidget>, boost::noncopyable>("CInventoryWidget",
                                                                                             no_init)
        .def("ScrollLeft", &CInventoryWidget::ScrollLeft)
        .def("ScrollRight", &CInventoryWidget::ScrollRight);
    class_<CTasklistWidget, bases<CWidget>, TScriptRef<CTasklistWidget>, boost::noncopyable>("CTasklistWidget", no_init)
        .def("TaskDown", &CTasklistWidget::TaskDown)
        .def("TaskUp", &CTasklistWidget::TaskUp)
        .def("SetBilinearFlag", &CTasklistWidget::SetBilinearFlag)
        .def("ResetScrollPos", &CTasklistWidget::ResetScrollPos);
    // Unlike the widgets around it, this one can be created by a script. It exposes no methods, so
    // a script can only make it and pass it on.
    class_<CDependency, std::shared_ptr<CDependency>>("Dependency", init<>());
    // The script names differ from the engine's: a scene whose type is None reads as GAME in
    // Python, Comics as CUTSCENE and Mg as MINIGAME. Scripts compare the SceneType property with
    // these values, so a renamed entry breaks them.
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
    // no_init blocks the default constructor, then the "__init__" entry puts NewScene in its
    // place, so CScene() yields an owned scene. Free functions whose first parameter is the scene
    // become methods just as members do. Some script names differ from the member behind them,
    // such as GetStoryline for GetLocationName.
    class_<CBaseScene, TScriptRef<CBaseScene>, boost::noncopyable>("CScene", no_init)
        .def("__init__", make_constructor(&NewScene))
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
        .def("PlayerClickSkip", &PlayerClickSkip)
        .def("CopyAnimatorById", &CopyAnimatorById)
        .def("GetWidgetUnderCursor", &WidgetUnderCursor)
        .def("IsDragActive", &CBaseScene::IsDragActive)
        .def("GetDragId", &CBaseScene::GetDragId)
        .def("SetDragStart", &CBaseScene::SetDragStart)
        .def("SetGripPosition", &CBaseScene::SetGripPosition)
        .def("GetStoryline", &CBaseScene::GetLocationName)
        .def("AddAnimation", &CBaseScene::AddAnimation)
        .def("TryShowTooltipForWidget", &CBaseScene::TryShowTooltipForWidget)
        .def("SetDragDropMode", &CBaseScene::SetDragDropMode)
        .def("SetDragDropByPivotMode", &CBaseScene::SetDragDropByPivotMode)
        .def("SetDragDropModeDistance", &CBaseScene::SetDragDropModeDistance)
        .def("GetListWidgetId", &CBaseScene::GetListWidgetId);
    class_<CUIScene, bases<CBaseScene>, TScriptRef<CUIScene>, boost::noncopyable>("CUIScene", no_init)
        .def("GetTaskCount", &CUIScene::GetTaskCount)
        .def("GetTaskText", &CUIScene::GetTaskText)
        .def("Hide_Skip", &CUIScene::Hide_Skip);
    // Adds no methods of its own but cannot be dropped: SceneObject returns this type, and the
    // conversion needs a registered class.
    class_<CPocketScene, bases<CBaseScene>, TScriptRef<CPocketScene>, boost::noncopyable>("CPocketScene", no_init);
    // Has to stand before CHiddenScene and CBaseHiddenScene, which both name it in bases<>.
    class_<CBaseGameScene, bases<CBaseScene>, TScriptRef<CBaseGameScene>, boost::noncopyable>("CBaseGameScene", no_init)
        .def("SetHintMode", &CBaseGameScene::SetHintMode)
        .def("SetHelpMode", &CBaseGameScene::SetHelpMode)
        .def("SetUIMode", &CBaseGameScene::SetUIMode);
    class_<CHiddenScene, bases<CBaseGameScene>, TScriptRef<CHiddenScene>, boost::noncopyable>("CHiddenScene", no_init)
        .def("GetFirstComplexHO", &GetFirstComplexHO)
        .def("GetFirstComplexHOKeyWidget", &GetFirstComplexHOKeyWidget)
        .def("GetFirstComplexHOLockWidget", &GetFirstComplexHOLockWidget)
        .def("GetCompletedHOCount", &GetCompletedHOCount);
    class_<CBaseHiddenScene, bases<CBaseGameScene>, TScriptRef<CBaseHiddenScene>, boost::noncopyable>(
        "CBaseHiddenScene", no_init);
    def("QueryWidget", &QueryWidget);
    // Boost.Python accepts a member of this enum where C++ takes an EAnimatorField, but refuses a
    // plain integer.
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
    VE::Scripting::RegisterAnimatorFunctions();
    // Result conversions are looked up when a call returns, not when def runs, so CopyAnimatorById
    // could be registered above ahead of this point.
    VE::Scripting::RegisterAnimatorClasses();
}
