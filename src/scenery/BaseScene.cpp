#include "scenery/BaseScene.h"

#include "interfaces/SceneLayer.h"
#include "interfaces/Services.h"
#include "data/GameDatabase.h"
#include "interfaces/ISavedGame.h"
#include "platform/AsciiCase.h"
#include "interfaces/IResourcePack.h"
#include "scenery/HudScene.h"
#include "scene_interfaces/IWidget.h"
#include "scenery/animator/AnimatorBase.h"
#include "script/ScriptDelayedCall.h"
#include "script/RunningScript.h"
#include "script/ScriptError.h"
#include "sound/SoundEngine.h"
#include "xml/XmlRecordLoader.h"

namespace VE {

namespace {

// "*/menu" names the folder "menu"; the second piece ends at the next "/" or "\". A name
// without a second piece keeps what follows the "*".
std::string StarredScenePath(const std::string& name) {
    const size_t first = name.find_first_of("/\\");
    if (first == std::string::npos) return name.substr(1);
    const size_t second = name.find_first_of("/\\", first + 1);
    return name.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
}

}  // namespace

CBaseScene::CBaseScene(const std::string& name, int32_t layer)
    : m_application(VE::GetApplication()),
      m_name(Platform::ToLowerAscii(name)),
      m_path(!name.empty() && name[0] == '*' ? StarredScenePath(name) : std::string("data/locations/") + name),
      m_layer(layer),
      m_pictures(m_name) {
    // Files an author dropped in since the last scene load count from this one on.
    if (IResourcePack* files = GetResourcePack()) files->RescanLooseFiles();
    LoadSceneFolder(name);
}

CBaseScene::CBaseScene(const boost::python::object& /*ignored*/) : m_pictures(m_name) {}

CBaseScene::CBaseScene(const CBaseScene& other) : IScene(other), m_pictures(other.m_name) { throw XAbstractMethodCall(); }

CBaseScene::~CBaseScene() = default;

void CBaseScene::Load(pugi::xml_node element) {
    if (!element) {
        Log().BeginError() << "Empty scene: " << m_name;
        return;
    }
    MScene::Load(element);
    m_widgetTree.GetRoots().clear();
    Log() << "Loaded scene id=" << m_name;
}

// Every scene line is preceded by an empty one.
CLogWriter& CBaseScene::Log() { return GetAppLog().EndLine() << "[SCN] "; }

void CBaseScene::UpdateSound() const {
    if (m_application) m_application->UpdateSound();
}

// The sound is advanced between the long steps so that music keeps playing. Each step may run
// scripts, and a script may end the visit (a change of player): nothing of the load runs after
// that. What the load runs is this scene's code. I/O.
void CBaseScene::OnSceneLoad() {
    const auto goesOn = [this] {
        UpdateSound();
        return !IsVisitEnded();
    };
    UpdateSound();
    LoadScripts();
    const CRunningScriptObject running(m_scripts.scriptObject.ptr());
    if (!goesOn()) return;
    // Its quests that ask for it start again now that it is the current scene.
    if (ISavedGame* game = GetSavedGame(); game && m_visited) game->RestartSceneQuests(uid);
    if (!goesOn()) return;
    if (ISavedGame* game = GetSavedGame()) game->CheckQuests();
    if (!goesOn()) return;
    AddLinkExpressions();
    UpdateSound();
    CollectQuestTargets();
    UpdateSound();
    UpdateLinkClickability();
    ApplyQuestTargetStates();
    AddLinkParticles();
    if (!goesOn()) return;
    LoadDependencies();
    GuardScriptCall("Scene.OnSceneLoad",
                    [&] { m_scripts.slots[SCENE_SETUP_HANDLER].Call(m_scripts.scriptObject); });
    if (!goesOn()) return;
    NotifyHudOfSceneLoad();
    if (IsVisitEnded()) return;
    ApplyQuestStates();
    if (!goesOn()) return;
    SetupCursors();
    UpdateSound();
    RunSceneLoadScripts();
    if (IsVisitEnded()) return;
    if (CGameDatabase* database = GetDatabase()) database->bezierPaths.GetGroup(uid, false, true);
    m_onQuestStarted.Bind(m_scripts.scriptObject, "ON_QUEST_STARTED");
    GuardScriptCall("Scene.AFTER_SCENE_SETUP",
                    [&] { m_scripts.slots[AFTER_SCENE_SETUP_HANDLER].Call(m_scripts.scriptObject); });
}

void CBaseScene::EndVisit() {
    IScene::EndVisit();
    m_scheduler.Abandon();
}

// Only a scene of the SCENE layer has news for the HUD. The cursor scene loads before the HUD
// at every start, so a scene of another layer without the HUD is no fault.
void CBaseScene::NotifyHudOfSceneLoad() {
    if (m_layer != int32_t(EApplicationSceneLayer::SCENE)) return;
    if (IScene* hud = GetHudScene())
        hud->OnGameSceneLoad();
    else
        GetAppLog().BeginError() << "Can't call ui_scene->OnGameSceneLoaded (this). ui_scene is null!";
}

void CBaseScene::LoadDependencies() {
    LoadSceneRecordFile(
        m_path, "depends.xml", "Depend",
        [&](pugi::xml_node record) {
            auto dependency = std::make_shared<CDependency>();
            dependency->Load(record);
            m_dependencies.push_back(std::move(dependency));
        },
        [&] { return m_dependencies.size(); });
}

void CBaseScene::OnSceneUnLoad() {
    const CRunningScriptObject running(m_scripts.scriptObject.ptr());
    AutoSaveAtSceneUnload(m_layer);
    // The bottom scene's sounds go with it; a close-up leaves them playing.
    if (m_layer == int32_t(EApplicationSceneLayer::SCENE) && m_application)
        m_application->GetSoundEngine().StopTrackedSounds();
    if (IScene* hud = GetScene(EApplicationSceneLayer::UI);
        hud && m_layer != int32_t(EApplicationSceneLayer::COMMON_ANIM)) {
        hud->HideTooltip("tooltip", 0);
        hud->HideTooltip("upper_tooltip", 0);
    }
    GuardScriptCall("Scene.OnSceneUnLoad",
                    [&] { m_scripts.slots[SCENE_UNLOAD_HANDLER].Call(m_scripts.scriptObject); });
    if (!m_application) return;
    const bool keepsCommonLayers =
        scenetype == Generated::SceneType::Pocket || scenetype == Generated::SceneType::Tutorial;
    if (!keepsCommonLayers) {
        m_application->DestroyScene(int32_t(EApplicationSceneLayer::COMMON_ANIM));
        m_application->DestroyScene(int32_t(EApplicationSceneLayer::TUTORIAL));
    }
    if (HasOpenAwardBox()) m_application->DestroyScene(int32_t(EApplicationSceneLayer::POPUPS));
}

// A hidden-object scene that the player leaves takes along the box of an award it still owes.
bool CBaseScene::HasOpenAwardBox() const {
    using Kind = Generated::SceneType;
    if (scenetype != Kind::Ho && scenetype != Kind::PairHo && scenetype != Kind::CardinalHo) return false;
    const CGameDatabase* database = GetDatabase();
    if (!database) return false;
    for (const Generated::MQuest* quest : database->quests.GetSceneQuests(uid))
        if (quest->obj == Generated::ObjectiveType::MsgBox && !quest->award.IsNull() &&
            IsQuestStartedInGame(quest->uid) && !IsQuestCompletedInGame(quest->uid))
            return true;
    return false;
}

void CBaseScene::SetFlag(const std::string& name, bool on) {
    if (ISavedGame* game = GetSavedGame()) game->SetFlag(uid, name, on);
}

bool CBaseScene::GetFlag(const std::string& name) const {
    const ISavedGame* game = GetSavedGame();
    return game && game->GetFlag(uid, name);
}

void CBaseScene::SetString(const std::string& key, const std::string& value) {
    if (ISavedGame* game = GetSavedGame()) game->SetString(uid, key, value);
}

std::string CBaseScene::GetString(const std::string& key) const {
    const ISavedGame* game = GetSavedGame();
    return game ? game->GetString(uid, key) : std::string();
}

bool CBaseScene::GoesOnIn(const ISavedGame* game) const { return !IsVisitEnded() && GetSavedGame() == game; }

// A click expression whose answer is no truth value is reported here and counts as not
// taken. A widget whose click a click quest took stays unclickable.
bool CBaseScene::OnWidgetClick(IWidget* widget) {
    if (!widget) return false;
    if (m_application) m_application->SetLastClickedWidget(*widget);
    ISavedGame* game = GetSavedGame();
    bool handled = false;
    GuardScriptCall("Widget.Click", [&] { handled = widget->OnClick(); });
    // A click that changed the player was taken, and nothing of the old visit follows it.
    if (!GoesOnIn(game)) return true;
    if (TryStartDrag(widget)) return true;
    if (game && game->EventObjectClicked(uid, widget->uid)) {
        widget->SetClickable(false);
        return true;
    }
    return handled;
}

void CBaseScene::OnQuestStarted() {
    if (IsVisitEnded()) return;
    GuardScriptCall("GameScene.OnQuestStarted", [&] { m_onQuestStarted.Call(m_scripts.scriptObject); });
}

void CBaseScene::RefreshSystemParticles() {
    UpdateLinkClickability();
    ApplyQuestTargetStates();
    AddLinkParticles();
}

void CBaseScene::CallLater(uint64_t delay, const boost::python::object& callable) {
    m_scheduler.Schedule(delay, MakeScriptCallLater(callable));
}

void CBaseScene::CallLaterParam(uint64_t delay, const boost::python::object& callable,
                                const boost::python::object& list) {
    m_scheduler.Schedule(delay, MakeScriptCallLaterParam(callable, list));
}

CAnimatorBase* CBaseScene::GetAnimator(const std::string& name) { return FindAnimatorByName(m_animators, name); }

std::shared_ptr<IWidgetAnimator> CBaseScene::GetAnimatorBase(const std::string& name) {
    const CAnimatorBase* animator = GetAnimator(name);
    return animator ? CopyAnimator(*animator) : nullptr;
}

// The highlights are refreshed in loops over widgets, which a handler's change of player would
// leave half done: an ended visit's handlers are not called.
void CBaseScene::SetSystemParticle(IWidget& widget) {
    if (IsVisitEnded()) return;
    GuardScriptCall("BaseScene.SetSystemParticle", [&] {
        m_scripts.slots[SET_SYSTEM_PARTICLE_HANDLER].Call(m_scripts.scriptObject, boost::python::object(widget.id));
    });
}

void CBaseScene::ClearSystemParticle(IWidget& widget) {
    if (IsVisitEnded()) return;
    GuardScriptCall("BaseScene.ClearSystemParticle", [&] {
        m_scripts.slots[CLEAR_SYSTEM_PARTICLE_HANDLER].Call(m_scripts.scriptObject, boost::python::object(widget.id));
    });
}

void CBaseScene::ClearHighlight(IWidget& widget) {
    widget.ClearRenderAnimators();
    ClearSystemParticle(widget);
}

}  // namespace VE
