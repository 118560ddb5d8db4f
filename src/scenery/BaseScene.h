#pragma once
// The scene base: one scene of the application's layers with its folder below
// "data/locations" (scene description, widget tree, animators, drag-and-drop and item-drop
// rules, dependency rules), its script module, class, object and handler slots, and its
// clock with delayed calls. Its operations spread over four files: construction, load step,
// widget clicks and unloading (BaseScene.cpp); folder loading (SceneFolder.cpp); script
// binding (SceneScripts.cpp); update, drawing and the widget services around them
// (SceneUpdate.cpp).
//
// Life: made (the constructor loads the folder) -> stored on its layer by the application,
// which runs OnSceneLoad (script bound, "SCENE_SETUP" and "AFTER_SCENE_SETUP" called) ->
// updated and drawn every frame -> OnSceneUnLoad -> released. The destructor calls no
// script and saves nothing.
//
// Ownership: the application's layer table owns the scene by shared pointer. The scene owns
// its widget tree (and every widget), its animator table, its rule and dependency records
// (shared), its scheduler with the pending calls and its references to the script objects,
// which it must release before the interpreter is finalised. Main thread only.

#include "core/Scheduler.h"
#include "scenery/Dependency.h"
#include "scenery/DragDropInfo.h"
#include "scenery/IScene.h"
#include "scenery/WidgetTree.h"
#include "script/SceneScriptHandlers.h"

#include <memory>
#include <string>
#include <vector>

namespace VE {

class CAnimatorBase;
class CWidget;

using CDependencyStorage = std::vector<std::shared_ptr<CDependency>>;

// The fixed handler slots of the scene's script block, in slot order. Slot 3 is bound by
// the pocket scenes alone.
enum ESceneHandler : size_t {
    SCENE_SETUP_HANDLER = 0,
    AFTER_SCENE_SETUP_HANDLER = 1,
    SCENE_UNLOAD_HANDLER = 2,
    POCKET_FRAME_SET_HANDLER = 3,
    MOUSE_MOVE_HANDLER = 4,
    LMOUSE_DOWN_HANDLER = 5,
    LMOUSE_UP_HANDLER = 6,
    RMOUSE_DOWN_HANDLER = 7,
    RMOUSE_UP_HANDLER = 8,
    KEY_DOWN_HANDLER = 9,
    MULTI_USE_HANDLER = 10,
    CLOSE_POCKET_HANDLER = 11,
    CANCEL_DRAG_HANDLER = 12,
    SET_SYSTEM_PARTICLE_HANDLER = 13,
    CLEAR_SYSTEM_PARTICLE_HANDLER = 14,
};

class CBaseScene : public IScene {
public:
    // The scene of the name for the layer. A name beginning with "*" takes its path from
    // its second "/"- or "\"-separated piece; every other name is looked up below
    // "data/locations" as requested. Loads the folder (I/O); a folder that fails to load
    // still gives a scene.
    CBaseScene(const std::string& name, int32_t layer);
    // A scene a script makes itself: no name, no path, no application, nothing loaded.
    explicit CBaseScene(const boost::python::object& ignored);
    // Scenes are never copied: throws XAbstractMethodCall.
    CBaseScene(const CBaseScene& other);
    CBaseScene& operator=(const CBaseScene&) = delete;
    ~CBaseScene() override;

    // ---- the scene model: read from "scene.xml", never written back
    void Save(pugi::xml_node /*element*/) const override {}
    // The model and the log line "Loaded scene id=" + name; an empty element leaves the
    // model and logs the error entry "Empty scene: " + name.
    void Load(pugi::xml_node element) override;

    // ---- IScene
    int32_t GetLayer() const override { return m_layer; }
    CLogWriter& Log() override;
    void Render() override;
    const std::string& GetId() const override { return m_name; }
    TWidgetList& GetWidgetList() override { return m_widgetTree.GetRoots(); }
    IApplication* GetApplication() const override { return m_application; }
    bool Update(uint64_t elapsed) override;
    const TPathTemplate& GetPath() const override { return m_path; }
    size_t FindWidgetsByName(const std::string& name, TWidgetList& list) override;
    boost::python::object GetScriptModule() const override { return m_scripts.module; }
    boost::python::object GetScriptObjectRef() const override { return m_scripts.scriptObject; }
    boost::python::object GetScriptClass() const override { return m_scripts.scriptClass; }
    uint64_t GetTime() const override { return m_scheduler.GetTime(); }
    void OnSceneLoad() override;
    void OnSceneUnLoad() override;
    void CallLater(uint64_t delay, const boost::python::object& callable) override;
    void CallLaterParam(uint64_t delay, const boost::python::object& callable,
                        const boost::python::object& list) override;
    std::shared_ptr<IWidget> FindWidget(const GuidT<GUID_WIDGET>& uid) const override {
        return m_widgetTree.FindWidget(uid);
    }
    Internal::CWidgetTree& GetWidgetTree() override { return m_widgetTree; }
    irr::core::vector2df GetSceneOffset() const override { return m_sceneOffset; }
    TAnimatorStorage& GetAnimatorTable() override { return m_animators; }

    // ---- IFlagStorage: kept in the current saved game under the scene's uid; without a
    // saved game nothing is kept and every flag and string reads empty.
    void SetFlag(const std::string& name, bool on) override;
    bool GetFlag(const std::string& name) const override;
    void SetString(const std::string& key, const std::string& value) override;
    std::string GetString(const std::string& key) const override;

    // ---- the scene base's own operations
    virtual void ReduceMisclickCount() {}
    // The first animator of the table with the name; none when no animator has it.
    virtual CAnimatorBase* GetAnimator(const std::string& name);
    // A copy of that animator owned by the caller (script "CopyAnimatorById"); none when no
    // animator has the name or it cannot be copied.
    virtual std::shared_ptr<IWidgetAnimator> GetAnimatorBase(const std::string& name);
    virtual bool PlayerClickHint() { return false; }
    virtual bool OnSceneMouseMove(const irr::core::vector2df& /*position*/) { return false; }
    // Reads the folder "data/locations/" + the name as requested: "scene.xml", "widgets.xml",
    // then the animators, drag-and-drop and item-drop rules of the path. True when the folder
    // was loaded through its last step. I/O.
    virtual bool LoadSceneFolder(const std::string& name);
    // A widget of this scene was clicked: the widget's own click; its answer.
    virtual bool OnWidgetClick(IWidget* widget);
    virtual void ApplyQuestStates() {}
    virtual void SetupCursors() {}
    virtual void ShowPointParticle() {}

    // Binds the script: re-imports the module, makes the script object with the layer,
    // lets the widgets bind their handlers, binds the fixed handler slots and generates the
    // rules' methods (SceneScripts.cpp). I/O.
    void LoadScripts();
    // The scene name with "/" made "_", upper-cased: castle/hall has the module CASTLE_HALL.
    std::string GetScriptModuleName() const;
    const CScriptCallback& GetHandler(ESceneHandler slot) const { return m_scripts.slots[slot]; }
    const CScriptCallback& GetQuestStartedHandler() const { return m_onQuestStarted; }
    // "SET_SYSTEM_PARTICLE" / "CLEAR_SYSTEM_PARTICLE" with the widget's id, when bound.
    void SetSystemParticle(IWidget& widget);
    void ClearSystemParticle(IWidget& widget);

    // ---- widget services (SceneUpdate.cpp)
    // The first widget with the id as a CWidget; none.
    CWidget* FindWidgetByName(const std::string& name);
    // Script "ClearAnimatorsScene": the update animators of the root widgets only.
    void ClearAnimatorsScene();
    // Script "ClearRenderAnimatorsScene": the render animators of every widget.
    void ClearRenderAnimatorsScene();
    // Script "GetListWidgetId": the id of every widget in uid order, a new script list.
    boost::python::list GetListWidgetId() const;
    // Script "AddAnimation": a texture sequence from the dictionary's keywords on the first
    // widget with the id that "widget" names. A missing keyword or a value of the wrong type
    // raises the script error in the calling script; an id no widget has raises one too.
    void AddAnimation(const boost::python::dict& keywords);
    // Script "GetUid": the uid as text.
    std::string GetUidText() const { return GuidToString(uid); }
    // Script "GetScriptObject".
    boost::python::object GetScriptObject() const { return m_scripts.scriptObject; }

    const CDependencyStorage& GetDependencies() const { return m_dependencies; }
    const std::vector<std::shared_ptr<CDragDropWidgetInfo>>& GetDragDropRules() const { return m_dragDropRules; }
    const std::vector<std::shared_ptr<CDragDropInventoryInfo>>& GetItemDropRules() const { return m_itemDropRules; }
    CScheduler& GetScheduler() override { return m_scheduler; }

private:
    bool LoadSceneInfo(const TPathTemplate& folder);
    bool LoadWidgets(const TPathTemplate& folder);
    void LoadRules();
    void LoadDependencies();
    void UpdateSound() const;

    IApplication* m_application = nullptr;
    std::string m_name;
    TPathTemplate m_path;
    CSceneScriptHandlers m_scripts;
    CDependencyStorage m_dependencies;
    int32_t m_layer = 0;
    CScheduler m_scheduler;
    Internal::CWidgetTree m_widgetTree;
    std::vector<std::shared_ptr<CDragDropInventoryInfo>> m_itemDropRules;
    std::vector<std::shared_ptr<CDragDropWidgetInfo>> m_dragDropRules;
    TAnimatorStorage m_animators;
    irr::core::vector2df m_sceneOffset{0.0f, 0.0f};
    CScriptCallback m_onQuestStarted;
};

}  // namespace VE
