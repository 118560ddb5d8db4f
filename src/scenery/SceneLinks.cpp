// The navigation links of the scene's storyline (location): their widgets get the click
// expressions that change the scene, are clickable while their exit is open and then
// highlighted by the kind of scene they lead to; and the scene-load scripts of the
// storyline's storage.
//
// Whether an exit is open is the quest engine's answer (a visit quest for the target active
// or completed, the target not completed). The HUD's record of active load scripts arrives
// with the HUD.

#include "interfaces/IApplication.h"
#include "interfaces/SceneLayer.h"
#include "interfaces/Services.h"
#include "data/GameDatabase.h"
#include "interfaces/ISavedGame.h"
#include "scenery/BaseScene.h"
#include "scene_interfaces/IWidget.h"
#include "scenery/Widget.h"
#include "scenery/animator/BuiltinParticleAnimator.h"
#include "script/ScriptEngine.h"

namespace VE {

namespace {

constexpr auto kPocketType = Generated::SceneType::Pocket;
// Names the built-in area sparkle; no file is read.
constexpr const char* kAreaSparklePath = "UI/GRAPHICS/particles/area_ho_particle.ptc";

// The scene-list entry of the uid; none when the list lacks it.
std::shared_ptr<TSceneInfoCacheItem> FindListedScene(const TSceneGuid& scene) {
    std::shared_ptr<TSceneInfoCacheItem> entry;
    CGameDatabase* database = GetDatabase();
    if (database) database->sceneList.TryGet(scene, entry);
    return entry;
}

// Builds the Python text run on a click. The trailing "or True" makes the expression true whatever
// the call returns, so a falsy result of the scene change does not count as a refusal.
std::string ChangeSceneExpression(const char* layer, const TSceneGuid& scene) {
    return std::string("ChangeSceneByGuid (SCENELAYER.") + layer + ", '" + GuidToString(scene) + "') or True";
}

}  // namespace

// "harbor/pier" gives "harbor". A name without a slash is returned whole, because find then gives
// npos and substr takes everything.
std::string CBaseScene::GetLocationName() const { return m_name.substr(0, m_name.find('/')); }

// Skips two path pieces and returns the third: "data/locations/harbor/pier" gives "harbor". A path
// with fewer than two slashes, such as "data/locations", gives an empty string. When no slash
// follows the third piece the length becomes very large, and substr cuts it at the end of the
// path.
std::string LocationNameFromPath(const std::string& path) {
    size_t start = 0;
    for (int piece = 0; piece < 2; ++piece) {
        const size_t slash = path.find('/', start);
        if (slash == std::string::npos) return std::string();
        start = slash + 1;
    }
    return path.substr(start, path.find('/', start) - start);
}

// The storage belongs to the database and is shared by all scenes of the location. Null without a
// database, which callers must check.
CSceneScriptStorage* CBaseScene::GetStorylineStorage() const {
    CGameDatabase* database = GetDatabase();
    return database ? &database->GetSceneScriptStorage(GetLocationName()) : nullptr;
}

// Without a saved game no exit counts as open.
bool CBaseScene::IsOpenLinkTarget(const TSceneGuid& scene) const {
    const ISavedGame* game = GetSavedGame();
    return game && game->IsOpenLinkTarget(scene);
}

// Looks at each link from both ends: where this scene is the start, the widget is an exit; where
// it is the end, the widget leads back. Click scripts are appended without a check for earlier
// ones, so a second call on the same widgets would double them.
void CBaseScene::AddLinkExpressions() {
    if (const CSceneScriptStorage* storage = GetStorylineStorage()) {
        for (const Generated::MNavLink& link : storage->GetLinks()) {
            if (link.startuid == uid) {
                if (const std::shared_ptr<IWidget> exit = m_widgetTree.FindWidget(link.startw)) {
                    // Clickability is set even when the target is not in the scene list or the
                    // widget is not a CWidget; only the click script is then left out.
                    exit->SetClickable(IsOpenLinkTarget(link.enduid));
                    const auto target = FindListedScene(link.enduid);
                    if (auto* widget = dynamic_cast<CWidget*>(exit.get()); widget && target) {
                        // Picks the layer on which the target opens. A target that is no pocket
                        // replaces the main scene; a pocket opens on POCKET, or on SUBPOCKET when
                        // this scene is itself a pocket, so that the first pocket stays open
                        // beneath it.
                        const char* layer = target->scenetype != int32_t(kPocketType) ? "SCENE"
                                            : scenetype == kPocketType                 ? "SUBPOCKET"
                                                                                       : "POCKET";
                        widget->clickScripts.push_back(ChangeSceneExpression(layer, link.enduid));
                    }
                }
            }
            if (link.enduid == uid) {
                if (const std::shared_ptr<IWidget> back = m_widgetTree.FindWidget(link.endw)) {
                    // The way back is not tied to quests: it is clickable whether or not the
                    // link's target counts as open.
                    back->SetClickable(true);
                    const auto self = FindListedScene(uid);
                    if (auto* widget = dynamic_cast<CWidget*>(back.get()); widget && self) {
                        // A scene that is no pocket goes back by changing to the link's start
                        // scene. A pocket closes a layer instead, since the scene it was opened
                        // from is still there.
                        if (self->scenetype != int32_t(kPocketType)) {
                            widget->clickScripts.push_back(ChangeSceneExpression("SCENE", link.startuid));
                        } else {
                            // Decides which layer to close. With no CBaseScene on the POCKET layer
                            // the click closes POCKET. Otherwise a link from that pocket to this
                            // scene marks this one as its subpocket, and the click closes
                            // SUBPOCKET. Without such a link no script is added. Only FindLink's
                            // answer matters here; parentLink merely receives its output.
                            const auto* pocket = dynamic_cast<const CBaseScene*>(
                                m_application ? m_application->GetScene(int32_t(EApplicationSceneLayer::POCKET))
                                              : nullptr);
                            Generated::MNavLink parentLink;
                            if (!pocket)
                                widget->clickScripts.push_back("DestroyScene (SCENELAYER.POCKET)");
                            else if (pocket->FindLink(pocket->uid, uid, parentLink))
                                widget->clickScripts.push_back("DestroyScene (SCENELAYER.SUBPOCKET)");
                        }
                    }
                }
            }
        }
    }
    // Runs after the loop, when the clickability of the link widgets is settled, and also when
    // there is no storage.
    SetupCursors();
}

// Asks again which exits of this scene are open and takes the highlight off those that have
// closed. It adds none to an exit that has opened; that is the work of AddLinkParticles.
void CBaseScene::UpdateLinkClickability() {
    const CSceneScriptStorage* storage = GetStorylineStorage();
    if (!storage) return;
    for (const Generated::MNavLink& link : storage->GetLinks()) {
        const std::shared_ptr<IWidget> exit = link.startuid == uid ? m_widgetTree.FindWidget(link.startw) : nullptr;
        if (exit) {
            exit->SetClickable(IsOpenLinkTarget(link.enduid));
            if (!exit->GetClickable()) ClearHighlight(*exit);
        }
        UpdateSound();
    }
}

// Needs the clickability to be set beforehand, because HighlightLinkTarget reads it from the
// widget: an open exit still marked as not clickable would lose its highlight instead of getting
// one.
void CBaseScene::AddLinkParticles() {
    const CSceneScriptStorage* storage = GetStorylineStorage();
    if (!storage) return;
    for (const Generated::MNavLink& link : storage->GetLinks()) {
        if (link.startuid != uid) continue;
        if (const std::shared_ptr<IWidget> exit = m_widgetTree.FindWidget(link.startw); exit && IsOpenLinkTarget(link.enduid))
            HighlightLinkTarget(*exit, link);
    }
}

void CBaseScene::HighlightLinkTarget(IWidget& widget, const Generated::MNavLink& link) {
    const auto target = FindListedScene(link.enduid);
    // An unlisted target has no known type, so the widget keeps whatever highlight it has.
    if (!target) return;
    const ISavedGame* game = GetSavedGame();
    const bool clickable = widget.GetClickable();
    // A highlight already there stays: a refresh adds none beside it.
    const bool free = widget.GetRenderAnimatorCount() == 0;
    switch (Generated::SceneType(target->scenetype)) {
    case Generated::SceneType::Ho:
    case Generated::SceneType::PairHo:
    case Generated::SceneType::CardinalHo: {
        if (!clickable) {
            ClearHighlight(widget);
        } else if (free && game) {
            // These targets are marked by difficulty: the built-in sparkle on NORMAL, the system
            // particle on CHALLENGE, and nothing on other settings.
            const EDifficulty difficulty = game->GetDifficulty();
            if (difficulty == EDifficulty::NORMAL) {
                auto sparkle = std::make_shared<CParticleAnimator_Old>(kAreaSparklePath, "area_ho_particle", true);
                sparkle->scene_uid = uid;
                widget.AddRenderAnimator(sparkle);
            } else if (difficulty == EDifficulty::CHALLENGE) {
                SetSystemParticle(widget);
            }
        }
        break;
    }
    case Generated::SceneType::None:
        if (!clickable) {
            ClearHighlight(widget);
        } else if (free && game) {
            // A quest keeps its objective parameter as text, so the target's GUID is turned into
            // text once, before the loop compares it.
            const std::string targetText = GuidToString(link.enduid);
            // A copy: the script's handler may start or complete quests.
            const TQuestGuidSet active = game->GetQuestSet(EQuestSet::ACTIVE);
            for (const GuidT<GUID_QUEST>& key : active) {
                // The exit is marked only for an active visit quest that names this target and has
                // spark_obj_param set. A quest key without a record is skipped.
                const Generated::MQuest* quest = FindQuestRecord(key);
                if (quest && quest->spark_obj_param && quest->obj == Generated::ObjectiveType::Visit &&
                    quest->objparam == targetText)
                    SetSystemParticle(widget);
            }
        }
        break;
    // Needs neither the difficulty nor the saved game: a clickable exit without a highlight gets
    // the system particle.
    case Generated::SceneType::Mg:
    case Generated::SceneType::Pocket:
        if (!clickable)
            ClearHighlight(widget);
        else if (free)
            SetSystemParticle(widget);
        break;
    default:
        break;
    }
}

// I/O: the load scripts run.
void CBaseScene::RunSceneLoadScripts() {
    CSceneScriptStorage* storage = GetStorylineStorage();
    if (const auto* group = storage ? storage->GetGroup(uid, false, false) : nullptr) {
        // A copy: a script may activate another one and so change the records while they run.
        std::vector<TSceneLoadScriptPtr> scripts;
        for (const auto& [key, script] : *group) scripts.push_back(script);
        for (const TSceneLoadScriptPtr& script : scripts) {
            // Checked before each script, as the one before may have ended the visit; the
            // remaining scripts and the HUD's restore are then dropped.
            if (IsVisitEnded()) return;
            // The active flag is read when the script's turn comes, so a change made by an earlier
            // script counts.
            if (script && script->active) CScriptEngine::Exec(script->script);
        }
    }
    // The loop checks only before a script, so this catches a visit ended by the last one.
    if (IsVisitEnded()) return;
    if (IScene* hud = GetScene(EApplicationSceneLayer::UI)) hud->RestoreActiveLoadScripts(uid);
}

// Matches the widget at either end of a link and returns the first match in storage order. The
// output link is left untouched when the answer is false.
bool CBaseScene::FindLinkByWidget(const IWidget& widget, Generated::MNavLink& link) const {
    const CSceneScriptStorage* storage = GetStorylineStorage();
    if (!storage) return false;
    for (const Generated::MNavLink& candidate : storage->GetLinks()) {
        if (candidate.endw == widget.uid || candidate.startw == widget.uid) {
            link = candidate;
            return true;
        }
    }
    return false;
}

// The direction counts: a link from A to B is not found when asked for B to A. The output link is
// written only on success.
bool CBaseScene::FindLink(const TSceneGuid& start, const TSceneGuid& end, Generated::MNavLink& link) const {
    const CSceneScriptStorage* storage = GetStorylineStorage();
    if (!storage) return false;
    for (const Generated::MNavLink& candidate : storage->GetLinks()) {
        if (candidate.startuid == start && candidate.enduid == end) {
            link = candidate;
            return true;
        }
    }
    return false;
}

// I/O: the script runs; the HUD keeps the active set in the saved game.
bool ActivateSceneLoadScript(const std::string& storyline, const std::string& name) {
    CGameDatabase* database = GetDatabase();
    TSceneLoadScriptPtr script;
    if (!database || !database->GetSceneScriptStorage(storyline).FindScriptByName(name, script) || !script)
        return false;
    // Set before the HUD stores the active scripts, so that the stored set includes this one.
    // Storing comes before Exec, so the record is made whatever the script then does. Without a
    // HUD the script still runs but is not stored.
    script->active = true;
    if (IScene* hud = GetScene(EApplicationSceneLayer::UI)) hud->StoreActiveLoadScripts();
    CScriptEngine::Exec(script->script);
    return true;
}

}  // namespace VE
