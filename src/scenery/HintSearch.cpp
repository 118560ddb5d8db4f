// The hint button of a game scene: a search for something the player can do now, handed to
// the scene script as a point (and a second point) on the screen. It looks at the scene's own
// quests, then at the widgets the scene lets the player drag, then at the quests waiting
// behind the exits; each finding shows one of the HUD's texts "hint1" to "hint7" in its upper
// tooltip.

#include "interfaces/Services.h"
#include "interfaces/SceneLayer.h"
#include "core/LogWriter.h"
#include "data/GameDatabase.h"
#include "interfaces/ISavedGame.h"
#include "scenery/BaseGameScene.h"
#include "scene_interfaces/IWidget.h"
#include "script/ScriptError.h"

namespace VE {

namespace {

using Objective = Generated::ObjectiveType;
using irr::core::vector2df;

// The close-up of SUBPOCKET, else of POCKET, else the game scene of SCENE; none. A scene of
// the pocket kind on those layers is the pocket scene the factory made for it.
CBaseScene* HintTargetScene() {
    for (EApplicationSceneLayer layer : {EApplicationSceneLayer::SUBPOCKET, EApplicationSceneLayer::POCKET}) {
        auto* scene = SceneOn<CBaseScene>(layer);
        if (scene && scene->scenetype == Generated::SceneType::Pocket) return scene;
    }
    return SceneOn<CBaseGameScene>(EApplicationSceneLayer::SCENE);
}

// The HUD's text of the key (none when its strings lack it) in the upper tooltip, which fades
// out 6 s later; a later text replaces it.
void ShowHintText(const char* key) {
    IScene* hud = GetScene(EApplicationSceneLayer::UI);
    if (!hud) return;
    const std::string* text = GetLocalizedString(hud->uid, key);
    hud->ShowTooltip("upper_tooltip", false, true, text ? *text : std::string());
    hud->HideTooltip("upper_tooltip", CBaseGameScene::kHintTextTime);
}

bool IsItemFoundWhole(const Generated::MQuest& quest) {
    const ISavedGame* game = GetSavedGame();
    return game && game->IsItemFoundWhole(StringToGuid<GUID_INVENTORY_ITEM>(quest.objparam));
}

std::vector<Generated::MQuest*> SceneQuests(const TSceneGuid& scene) {
    const CGameDatabase* database = GetDatabase();
    return database ? database->quests.GetSceneQuests(scene) : std::vector<Generated::MQuest*>();
}

bool IsNone(const vector2df& point) { return point.X == 0.0f && point.Y == 0.0f; }

}  // namespace

bool CBaseGameScene::PlayerClickHint() {
    if (scenetype == Generated::SceneType::Comics || scenetype == Generated::SceneType::Tutorial) return false;
    vector2df point(0.0f, 0.0f);
    vector2df second(0.0f, 0.0f);
    FindHint(point, second);
    if (IsNone(point)) ShowHintText("hint1");
    // The points become script values only for a bound handler.
    if (m_hintHandler.IsBound()) {
        GuardScriptCall("GameScene.PlayerClickHint", [&] {
            m_hintHandler.Call(GetScriptObjectRef(), boost::python::object(point), boost::python::object(second));
        });
    }
    return !IsNone(point) || !IsNone(second);
}

bool CBaseGameScene::CanQuestStart(const Generated::MQuest& quest) const {
    const ISavedGame* game = GetSavedGame();
    return game && game->CanQuestStart(quest.uid);
}

void CBaseGameScene::FindHint(vector2df& point, vector2df& /*second*/) {
    CBaseScene* target = HintTargetScene();
    FindSceneQuestHint(target, point);
    if (IsNone(point) && target) {
        // Every widget is visited: the last draggable one in uid order decides.
        for (const auto& [widgetUid, widget] : target->GetWidgetTree().GetIndex()) {
            if (!FindDragDropRule(widgetUid) || !widget->GetClickable()) continue;
            ShowHintText("hint5");
            point = widget->GetCenter();
            GetAppLog() << "DragDrop on current scene";
        }
    }
    if (IsNone(point) && target) FindExitHint(*target, point);
}

// The first hintable quest of this scene that is under way ends the look, found or not.
void CBaseGameScene::FindSceneQuestHint(CBaseScene* target, vector2df& point) {
    for (const Generated::MQuest* quest : SceneQuests(uid)) {
        if (IsQuestCompletedInGame(quest->uid) || !IsQuestStartedInGame(quest->uid) || !quest->show_hint) continue;
        if (quest->obj == Objective::Click) {
            ShowHintText("hint2");
            if (const std::shared_ptr<IWidget> widget = FindWidget(StringToGuid<GUID_WIDGET>(quest->objparam)))
                point = widget->GetCenter();
            GetAppLog() << quest->id;
            return;
        }
        if (quest->obj == Objective::Mg) {
            ShowHintText("hint3");
            point = vector2df(512.0f, 384.0f);
            GetAppLog() << quest->id;
            return;
        }
        if (quest->obj == Objective::UseItem && target && IsItemFoundWhole(*quest)) {
            if (IWidget* drop = target->FindObjectWidget(StringToGuid<GUID_INVENTORY_ITEM>(quest->objparam))) {
                GetAppLog() << quest->id;
                point = drop->GetCenter();
                ShowHintText("hint4");
                return;
            }
        }
    }
}

// Every exit of the target is looked at; once a point is found, a later exit only gets its
// first quest looked at, and replaces the point when that quest gives one.
void CBaseGameScene::FindExitHint(const CBaseScene& target, vector2df& point) {
    const CSceneScriptStorage* storage = GetStorylineStorage();
    if (!storage) return;
    for (const Generated::MNavLink& link : storage->GetLinks()) {
        if (link.startuid != target.uid) continue;
        const std::shared_ptr<IWidget> exit = FindWidget(link.startw);
        for (const Generated::MQuest* quest : SceneQuests(link.enduid)) {
            if (IsQuestCompletedInGame(quest->uid) || !quest->show_hint) continue;
            if (!IsQuestStartedInGame(quest->uid) && !CanQuestStart(*quest)) continue;
            bool hinted = false;
            if (quest->obj == Objective::Mg || quest->obj == Objective::Click || quest->obj == Objective::Script) {
                ShowHintText("hint6");
                hinted = true;
            } else if (quest->obj == Objective::UseItem && IsItemFoundWhole(*quest)) {
                ShowHintText("hint7");
                hinted = true;
            }
            if (hinted && exit && exit->GetClickable()) {
                point = exit->GetCenter();
                GetAppLog() << quest->id;
                break;
            }
            if (point.X != 0.0f && point.Y != 0.0f) break;
        }
    }
}

}  // namespace VE
