#pragma once
// The scene base: one scene of the application's layers with its folder below
// "data/locations" (scene description, widget tree, animators, drag-and-drop and item-drop
// rules, dependency rules, particle effects), its script module, class, object and handler
// slots, and its clock with delayed calls. Its operations spread over files by concern:
// construction, load step, widget clicks and unloading (BaseScene.cpp); folder loading and
// particle effects (SceneFolder.cpp); script binding (SceneScripts.cpp); update, drawing and
// the widget services around them (SceneUpdate.cpp); input (SceneInput.cpp); widget
// dragging (SceneDrag.cpp); navigation links, their highlights and scene-load scripts
// (SceneLinks.cpp); the widgets that quests wait for and their highlights
// (SceneQuestTargets.cpp).
//
// Life: made (the constructor loads the folder) -> stored on its layer by the application,
// which runs OnSceneLoad (script bound, "SCENE_SETUP" and "AFTER_SCENE_SETUP" called) ->
// updated and drawn every frame -> OnSceneUnLoad -> released. The destructor calls no
// script and saves nothing.
//
// Ownership: the application's layer table owns the scene by shared pointer. The scene owns
// its widget tree (and every widget), its animator table, its rule and dependency records
// (shared), its effect loader, its scheduler with the pending calls and its references to the
// script objects, which it must release before the interpreter is finalised. Main thread only.

#include "core/Scheduler.h"
#include "data/SceneScriptStorage.h"
#include "interfaces/ISavedGame.h"
#include "particles/SparkLoader.h"
#include "scenery/Dependency.h"
#include "scenery/DragDropInfo.h"
#include "scene_interfaces/IScene.h"
#include "scenery/ScenePictures.h"
#include "scenery/WidgetTree.h"
#include "script/SceneScriptHandlers.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Generated {
class MQuest;
}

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
    // How long a widget's tooltip stays in the HUD's upper tooltip.
    static constexpr uint64_t kWidgetTooltipTime = 6000;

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
    bool IsPaused() const override { return m_paused; }
    // Script "PauseGame".
    void SetPaused(bool paused) { m_paused = paused; }
    const TPathTemplate& GetPath() const override { return m_path; }
    size_t FindWidgetsByName(const std::string& name, TWidgetList& list) override;
    boost::python::object GetScriptModule() const override { return m_scripts.module; }
    boost::python::object GetScriptObjectRef() const override { return m_scripts.scriptObject; }
    boost::python::object GetScriptClass() const override { return m_scripts.scriptClass; }
    uint64_t GetTime() const override { return m_scheduler.GetTime(); }
    QRT::CSparkLoader& GetEffectLoader() override { return m_effectLoader; }
    // Stops where a step's scripts ended the visit.
    void OnSceneLoad() override;
    // Its delayed calls are dropped, also those due in the same update as the one running.
    void EndVisit() override;
    // The save point of the gameplay layers, the bottom scene's sounds stopped, the HUD's
    // tooltips hidden, "SCENE_UNLOAD", then the common layers and an owed award's box closed
    // at the next draw.
    void OnSceneUnLoad() override;
    void CallLater(uint64_t delay, const boost::python::object& callable) override;
    void CallLaterParam(uint64_t delay, const boost::python::object& callable,
                        const boost::python::object& list) override;
    std::shared_ptr<IWidget> FindWidget(const GuidT<GUID_WIDGET>& uid) const override {
        return m_widgetTree.FindWidget(uid);
    }
    Internal::CWidgetTree& GetWidgetTree() override { return m_widgetTree; }
    irr::core::vector2df GetSceneOffset() const override { return m_sceneOffset; }
    // The root widgets' matrices must be invalidated after a change.
    void SetSceneOffset(const irr::core::vector2df& offset) { m_sceneOffset = offset; }
    std::shared_ptr<ISprite> MakePackedSprite(const CTextureInfo& definition) override {
        return m_pictures.MakeSprite(definition);
    }
    TAnimatorStorage& GetAnimatorTable() override { return m_animators; }
    // Per input event (SceneInput.cpp): true when the scene took it.
    bool HandleInput(AppInputEvent& event) override;
    // Each root in list order writes the topmost clickable widget under the mouse into the
    // result, which stays as it was when there is none.
    void FindWidgetUnderCursor(IWidget*& result, bool ignoreVisibility) override;
    // Ends a widget drag with a bad drop, or with "CANCEL_DRAG" an external drag that this
    // scene carries; true when there was one (SceneDrag.cpp). A drop whose scripts are running
    // is left to run out: only a script's cancel sends its widget back once they are over.
    bool CancelDrag(EDragCancel by) override;

    // ---- IFlagStorage: kept in the current saved game under the scene's uid; without a
    // saved game nothing is kept and every flag and string reads empty.
    void SetFlag(const std::string& name, bool on) override;
    bool GetFlag(const std::string& name) const override;
    void SetString(const std::string& key, const std::string& value) override;
    std::string GetString(const std::string& key) const override;

    // ---- the scene base's own operations
    // Whether a flow of the scene that began in the game may go on after a call out: the
    // visit goes on and that game is still the current one. Scripts and quests may change the
    // player, and nothing of one player's visit may land in the other's game.
    bool GoesOnIn(const ISavedGame* game) const;
    virtual void ReduceMisclickCount() {}
    // The first animator of the table with the name; none when no animator has it.
    virtual CAnimatorBase* GetAnimator(const std::string& name);
    // A copy of that animator owned by the caller (script "CopyAnimatorById"); none when no
    // animator has the name or it cannot be copied.
    virtual std::shared_ptr<IWidgetAnimator> GetAnimatorBase(const std::string& name);
    virtual bool PlayerClickHint() { return false; }
    // A dragged widget follows the mouse, then "MOUSE_MOVE"; false: the move goes on down.
    virtual bool OnSceneMouseMove(const irr::core::vector2df& position);
    // Reads the folder "data/locations/" + the name as requested: "scene.xml", "widgets.xml",
    // then the animators, drag-and-drop and item-drop rules of the path. True when the folder
    // was loaded through its last step. I/O.
    virtual bool LoadSceneFolder(const std::string& name);
    // A widget of this scene was clicked: the application's last clicked widget, the
    // widget's own click, then a drag start; true when the click was taken.
    virtual bool OnWidgetClick(IWidget* widget);
    // "LMOUSE_DOWN", then the drop of a dragged widget, else the click search over the
    // roots from the topmost down; true when taken.
    virtual bool LMouseDown(const irr::core::vector2df& position);
    // "RMOUSE_DOWN", else the cancel of a drag; true when taken.
    virtual bool RMouseDown(const irr::core::vector2df& position);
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
    // Binds a slot the scene base leaves unbound to the script object's handler of that name.
    void BindHandler(ESceneHandler slot, const std::string& name) { m_scripts.slots[slot].Bind(m_scripts.scriptObject, name); }
    const CScriptCallback& GetQuestStartedHandler() const { return m_onQuestStarted; }
    // Load step, after "SCENE_SETUP": a scene of the SCENE layer tells the HUD it has loaded;
    // without the HUD that is an error entry.
    void NotifyHudOfSceneLoad();
    // A quest shown in the task list has started: "ON_QUEST_STARTED".
    void OnQuestStarted();
    // After a quest started or completed, and when a close-up went: the exits'
    // clickability, the quest targets' highlights, then the open exits' highlights.
    void RefreshSystemParticles();
    // "SET_SYSTEM_PARTICLE" / "CLEAR_SYSTEM_PARTICLE" with the widget's id, when bound: what
    // the highlight looks like is the script's choice.
    void SetSystemParticle(IWidget& widget);
    void ClearSystemParticle(IWidget& widget);

    // ---- the widgets quests wait for (SceneQuestTargets.cpp)
    using TQuestTarget = std::pair<GuidT<GUID_QUEST>, GuidT<GUID_WIDGET>>;
    // Load step: the widgets of the tree (roots in order, each subtree depth first, per quest
    // set pending, active, completed) that a click quest of this scene names, or that an
    // item-drop rule for the item of a use-item quest of this scene drops onto. A widget
    // comes once per set and per matching rule.
    void CollectQuestTargets();
    const std::vector<TQuestTarget>& GetQuestTargets() const { return m_questTargets; }
    // Use-item targets are highlighted while their quest is not completed and they are
    // clickable; click targets while their quest is active and shows a spark or gives an
    // award; completed targets lose their highlight. A highlight already there is kept.
    void ApplyQuestTargetStates();

    // ---- widget services (SceneUpdate.cpp)
    // The first widget with the id as a CWidget; none.
    CWidget* FindWidgetByName(const std::string& name);
    // Script "ClearAnimatorsScene": the update animators of the root widgets only.
    void ClearAnimatorsScene();
    // Script "ClearRenderAnimatorsScene": the render animators of every widget.
    void ClearRenderAnimatorsScene();
    // Script "GetListWidgetId": the id of every widget in uid order, a new script list.
    boost::python::list GetListWidgetId() const;
    // The widget's "TOOLTIP" text in the HUD's upper tooltip for 6 s, when the widget is
    // clickable and has one; nothing without the HUD.
    void ShowWidgetTooltip(const IWidget& widget);
    // Script "TryShowTooltipForWidget": the tooltip of the first widget with the id; nothing
    // when none has it.
    void TryShowTooltipForWidget(const std::string& id);
    // Script "AddAnimation": a texture sequence from the dictionary's keywords on the first
    // widget with the id that "widget" names. A missing keyword or a value of the wrong type
    // raises the script error in the calling script; an id no widget has raises one too.
    void AddAnimation(const boost::python::dict& keywords);
    // Script "GetUid": the uid as text.
    std::string GetUidText() const { return GuidToString(uid); }
    // Script "GetScriptObject".
    boost::python::object GetScriptObject() const { return m_scripts.scriptObject; }

    // ---- input (SceneInput.cpp)
    // The hit test and click of one subtree: children from the last to the first, then the
    // widget itself; an invisible widget hides its subtree.
    bool TryClickWidget(IWidget* widget);
    // Script "GetWidgetUnderCursor": the topmost clickable widget under the mouse; none.
    CWidget* GetWidgetUnderCursor(bool ignoreVisibility);
    // "MULTI_USE" with the item's and the widget's ids; false when the scene has none.
    bool MultiItemUsed(std::string itemId, std::string widgetId);

    // ---- widget dragging (SceneDrag.cpp). A drag starts at the press that reaches a widget
    // that a rule drags and ends at the next left press the script does not take.
    // Shows the widget's tooltip and the use-item hint (pending quests first, then the active
    // ones), then starts dragging the widget by the first rule naming it; false when a drag of
    // this scene is running (with no tooltip), the widget's drag-drop quest is completed, no
    // rule names it or the hand is busy with another carry (IApplication::IsHandBusy).
    bool TryStartDrag(IWidget* widget);
    // The hint of the first open use-item quest of the set for this scene whose item an
    // item-drop rule drops on the widget: its "TOOLTIP" text in the HUD's upper tooltip (hidden
    // after 6 s but in a minigame), the widget the tooltip's owner. False while an inventory
    // item is dragged, without the HUD, or when no quest matches.
    bool ShowUseItemHint(const IWidget& widget, const TQuestGuidSet& quests);
    // Script "StartDragByWidgetId": the first widget with the id; false when none.
    bool StartDragByWidgetId(const std::string& id);
    // Script "IsDragActive".
    bool IsDragActive() const override { return GetDraggedWidget() != nullptr; }
    // Script "GetDragId": the dragged widget's id; "" without a drag.
    std::string GetDragId() const;
    // Scripts "SetDragStart" and "SetGripPosition": only while dragging.
    void SetDragStart(float x, float y);
    void SetGripPosition(float x, float y);
    // Scripts "SetDragDropMode", "SetDragDropByPivotMode", "SetDragDropModeDistance".
    void SetDragDropMode(bool on) { dragdropmode = on; }
    void SetDragDropByPivotMode(bool on) { dragdropbypivotmode = on; }
    void SetDragDropModeDistance(float distance) { dragdropmodedistance = distance; }
    // Rejects the drop: the rule's bad-drop hook and method, "CANCEL_DRAG", the widget back
    // at its drag start.
    void BadDrop();
    // "CANCEL_DRAG" with the mouse position.
    void CallCancelDragHandler();
    // The widget being dragged; none. A widget destroyed meanwhile ends the drag.
    IWidget* GetDraggedWidget() const;
    irr::core::vector2df GetDragStart() const { return m_dragStart; }
    irr::core::vector2df GetGripOffset() const { return m_gripOffset; }
    // The rule that started the last drag; kept after the drag until the next one.
    const std::shared_ptr<CDragDropWidgetInfo>& GetDragRule() const { return m_dragRule; }
    // Rules a game scene makes at run time join those of the folder.
    void AddDragDropRule(std::shared_ptr<CDragDropWidgetInfo> rule) { m_dragDropRules.push_back(std::move(rule)); }

    // ---- navigation links and scene-load scripts (SceneLinks.cpp)
    // Script "GetStoryline": the text before the name's first "/" (the whole name without
    // one).
    std::string GetLocationName() const;
    // The storage of the scene's storyline; none without a game database.
    CSceneScriptStorage* GetStorylineStorage() const;
    // Whether an exit to the scene is worth taking: a visit quest for it is active or was
    // completed and the scene is not completed.
    bool IsOpenLinkTarget(const TSceneGuid& scene) const;
    // Load step: the click expressions and clickability of the link widgets, then the
    // cursors.
    void AddLinkExpressions();
    // Link widgets of exits that are not open become unclickable and lose their highlight.
    void UpdateLinkClickability();
    // The open exits of this scene get the highlight of their target's kind.
    void AddLinkParticles();
    // The exit's highlight by the kind of scene the link leads to: into a hidden-object scene
    // the area sparkle (NORMAL), the script's particle (CHALLENGE) or nothing (EXTREME); into a
    // minigame or close-up the script's particle; into a plain scene the script's particle once
    // per active visit quest for it that asks for a spark. An unclickable exit loses its
    // highlight; a target the scene list lacks leaves the exit alone.
    void HighlightLinkTarget(IWidget& widget, const Generated::MNavLink& link);
    // Load step: the active load scripts of this scene, in script-uid order.
    void RunSceneLoadScripts();
    // The first link of the storyline that the widget starts or ends.
    bool FindLinkByWidget(const IWidget& widget, Generated::MNavLink& link) const override;
    // The first link of the storyline from one scene to the other.
    bool FindLink(const TSceneGuid& start, const TSceneGuid& end, Generated::MNavLink& link) const;

    const CDependencyStorage& GetDependencies() const { return m_dependencies; }
    const std::vector<std::shared_ptr<CDragDropWidgetInfo>>& GetDragDropRules() const { return m_dragDropRules; }
    // The first drag-and-drop rule that drags the widget; none.
    std::shared_ptr<CDragDropWidgetInfo> FindDragDropRule(const GuidT<GUID_WIDGET>& widget) const;
    const TItemDropRules& GetItemDropRules() const override { return m_itemDropRules; }
    // The drop target of the first item-drop rule for the item whose target is clickable;
    // none.
    IWidget* FindObjectWidget(const GuidT<GUID_INVENTORY_ITEM>& item) const;
    CScheduler& GetScheduler() override { return m_scheduler; }

private:
    bool LoadSceneInfo(const TPathTemplate& folder);
    bool LoadWidgets(const TPathTemplate& folder);
    void LoadRules();
    // The groups of "particles/particles.xml" of the path; a missing file is no fault.
    void LoadParticles();
    void LoadDependencies();
    // The external drag stands and is this scene's: it is the bottom scene, and no item is in
    // hand.
    bool CarriesExternalDrag() const;
    // Runs the scripts of a drag's end while the drag counts as ending; a bad drop's end owes
    // the cancel handler. True when a script's cancel came meanwhile.
    bool RunDragEnd(bool owesCancelHandler, const std::function<void()>& end);
    // "CANCEL_DRAG" once, when the ending drag still owes it.
    void RunOwedCancelHandler();
    // The left press that ends a drag: a good drop on the first rule that matches, else a
    // bad drop; true (SceneDrag.cpp).
    bool DropDraggedWidget();
    // The first of the quests, in their order, that waits for the widget's drop is completed.
    static void CompleteDropQuest(const TQuestGuidSet& quests, const IWidget& widget);
    // Whether the dragged widget lies on the target by the scene's drop-matching mode.
    bool DropMatches(IWidget& dragged, IWidget& target);
    void UpdateSound() const;
    // A hidden-object, pair or single-widget scene with a started, unfinished message-box
    // quest that gives an award.
    bool HasOpenAwardBox() const;
    // The widget's render animators and the script's particle go.
    void ClearHighlight(IWidget& widget);
    // The quest's definition in the game database; none.
    static Generated::MQuest* FindQuestRecord(const GuidT<GUID_QUEST>& quest);
    // The item of a use-item quest of this scene when the item tree holds it; none otherwise.
    std::optional<GuidT<GUID_INVENTORY_ITEM>> UseItemOfQuest(const Generated::MQuest& quest) const;
    // How many of the scene's item-drop rules drop the item onto the widget.
    size_t CountItemDropRules(const GuidT<GUID_INVENTORY_ITEM>& item, const GuidT<GUID_WIDGET>& widget) const;

    std::vector<TQuestTarget> m_questTargets;
    IApplication* m_application = nullptr;
    std::string m_name;
    TPathTemplate m_path;
    CSceneScriptHandlers m_scripts;
    CDependencyStorage m_dependencies;
    QRT::CSparkLoader m_effectLoader;
    int32_t m_layer = 0;
    CScheduler m_scheduler;
    // Before the widgets, so that it goes after them.
    CScenePictures m_pictures;
    Internal::CWidgetTree m_widgetTree;
    TItemDropRules m_itemDropRules;
    std::vector<std::shared_ptr<CDragDropWidgetInfo>> m_dragDropRules;
    TAnimatorStorage m_animators;
    // The drag state: the dragged widget is watched, not owned; its rule stays after the
    // drag until the next one replaces it.
    std::weak_ptr<IWidget> m_draggedWidget;
    irr::core::vector2df m_dragStart{0.0f, 0.0f};
    irr::core::vector2df m_gripOffset{0.0f, 0.0f};
    std::shared_ptr<CDragDropWidgetInfo> m_dragRule;
    // While a drag's end runs its scripts: a cancel (a script's CancelDrag, a change of player)
    // finds this one ending and leaves it to run out, but for the cancel handler the end owes,
    // which it runs then, in the carry's own game. A script's cancel is noted: a good drop puts
    // the widget back once its scripts are over.
    bool m_dragEnding = false;
    bool m_cancelHandlerOwed = false;
    bool m_scriptCancelledWhileEnding = false;
    irr::core::vector2df m_sceneOffset{0.0f, 0.0f};
    CScriptCallback m_onQuestStarted;
    bool m_paused = false;
    // The folder was loaded far enough to count as visited: its load restarts its quests.
    bool m_visited = false;
};

// The location of a resource path: its third "/"-separated piece (castle for
// data/locations/castle/hall); "" when it has none.
std::string LocationNameFromPath(const std::string& path);

// Script "ActivateSceneLoadScript": the storyline's script of that name becomes active and
// runs once now; from then on it runs whenever its scene loads. False when the storyline
// has no script of that name.
bool ActivateSceneLoadScript(const std::string& storyline, const std::string& name);

}  // namespace VE
