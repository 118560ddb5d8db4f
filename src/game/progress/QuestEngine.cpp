/*
 * Carries one player's quests from pending to active to completed. Events about scenes, items,
 * clicks and script objectives are recorded in sets of GUIDs or texts; CheckQuests holds these
 * against the active quests, completes those that are met and then starts what the current scene
 * and the pending set allow. StartQuest and CompleteQuest make the transitions and let the CQuest
 * run its own actions. As a completion's scripts may change the player, CheckQuests walks copies
 * of the sets and stops once Retire has been called. After a load, OnLoaded settles quests whose
 * box or timer did not survive.
 */
#include "game/progress/QuestEngine.h"

#include "interfaces/SceneLayer.h"
#include "interfaces/Services.h"
#include "core/LogWriter.h"
#include "core/Scheduler.h"
#include "data/GameDatabase.h"
#include "interfaces/IPocket.h"
#include "game/progress/Dialogs.h"
#include "game/progress/Quest.h"
#include "platform/AsciiCase.h"
#include "scenery/BaseGameScene.h"
#include "scenery/SceneQueries.h"
#include "scene_interfaces/IWidget.h"
#include "sound/SoundFunctions.h"

#include <algorithm>

namespace VE::Quest {

namespace {

using Layer = EApplicationSceneLayer;
using Objective = Generated::ObjectiveType;
using Kind = Generated::SceneType;


// The scene list's scenes whose path begins with the storyline folder.
bool IsStorylineScene(const GuidT<GUID_SCENE>& scene, const std::string& storyline) {
    CGameDatabase* database = GetDatabase();
    std::shared_ptr<TSceneInfoCacheItem> entry;
    if (!database || !database->sceneList.TryGet(scene, entry) || !entry) return false;
    return entry->IsOfStoryline(storyline);
}

bool IsStorylineItem(const GuidT<GUID_INVENTORY_ITEM>& item, const std::string& storyline) {
    CGameDatabase* database = GetDatabase();
    const TItemNode* node = database ? database->items.GetRoot().Find(item) : nullptr;
    // Only the item's side is lowered, so the storyline must come in lower case. An item outside
    // the tree belongs to no storyline.
    return node && node->value && Platform::ToLowerAscii(node->value->sl) == storyline;
}

// Set elements are const, so the remove-erase idiom does not work on them; erase returns the next
// valid iterator instead.
template <class TSet, class TPredicate>
void EraseWhere(TSet& set, TPredicate&& predicate) {
    for (auto it = set.begin(); it != set.end();) it = predicate(*it) ? set.erase(it) : std::next(it);
}


// The close-up on the layer, as the scene it is; none for another scene.
CBaseScene* PocketOn(Layer layer) {
    CBaseScene* scene = SceneOn<CBaseScene>(layer);
    // The cast of a null scene is null too, so an empty layer gives none.
    return dynamic_cast<IPocket*>(scene) ? scene : nullptr;
}

// The close-up of that GUID on SUBPOCKET, else on POCKET, fades out and closes: its
// "CLOSE_POCKET" runs, and 500 ms later the scene below restores its finds and the layer goes.
// Nothing when it has gone.
void ClosePocketByGuid(const GuidT<GUID_SCENE>& pocket) {
    for (Layer layer : {Layer::SUBPOCKET, Layer::POCKET}) {
        // The GUID is compared when the delayed call runs: by then another close-up may be on the
        // layer, and that one must stay.
        if (CBaseScene* scene = PocketOn(layer); scene && scene->uid == pocket) {
            dynamic_cast<IPocket&>(*scene).FadeOutAndCloseLater();
            return;
        }
    }
}

// Without an application the call is dropped, not run at once. Callers here capture GUIDs and no
// scene pointers, since the close-up may be gone when the call runs.
void ScheduleOnApplication(uint64_t delay, std::function<void()> call) {
    if (IApplication* application = GetApplication()) application->GetScheduler().Schedule(delay, std::move(call));
}

// A change or the end of the bottom scene is asked for.
bool BottomLayerChangeAsked() {
    const IApplication* application = GetApplication();
    constexpr int32_t kScene = int32_t(Layer::SCENE);
    return application && (application->IsChangePending(kScene) || application->IsDestructionPending(kScene));
}

}  // namespace

CQuest* CQuestEngine::FindQuest(const GuidT<GUID_QUEST>& quest) { return FindQuestDefinition(quest); }

bool CQuestEngine::CanAutoComplete(const CQuest* quest) const {
    // An empty list is no condition at all. If it counted as "all completed", CheckQuests would
    // complete each active quest without one at its next pass.
    if (!quest || quest->finishAfter.empty()) return false;
    for (const GuidT<GUID_QUEST>& other : quest->finishAfter)
        if (!IsQuestCompleted(other)) return false;
    return true;
}

// Looser than IsStartAfterCompleted: an entry holds the quest back only when it names a known
// quest that is not a Visit quest and is not completed. A quest without a definition may start as
// well.
bool CQuestEngine::CanQuestStart(const GuidT<GUID_QUEST>& quest) const {
    if (IsQuestStarted(quest)) return false;
    const CQuest* definition = FindQuest(quest);
    if (!definition) return true;
    for (const GuidT<GUID_QUEST>& before : definition->startAfter) {
        const CQuest* other = FindQuest(before);
        if (other && other->obj != Generated::ObjectiveType::Visit && !IsQuestCompleted(before)) return false;
    }
    return true;
}

bool CQuestEngine::IsOpenLinkTarget(const GuidT<GUID_SCENE>& scene) const {
    if (IsSceneCompleted(scene)) return false;
    // Completed quests count too: a Visit quest is over once its scene has been entered, yet the
    // link stays open until the scene itself is completed.
    for (const TQuestGuidSet* set : {&activeQuests, &completedQuests}) {
        for (const GuidT<GUID_QUEST>& key : *set) {
            const CQuest* quest = FindQuest(key);
            if (quest && quest->obj == Objective::Visit && StringToGuid<GUID_SCENE>(quest->objparam) == scene) return true;
        }
    }
    return false;
}

// Asks from the top layer down, so an open close-up hides the scene below it from the quests. A
// bottom scene that is not a CBaseGameScene gives none, and StartQuest then does nothing.
CBaseScene* CQuestEngine::GetCurrentScene() {
    for (Layer layer : {Layer::SUBPOCKET, Layer::POCKET})
        if (CBaseScene* pocket = PocketOn(layer)) return pocket;
    return SceneOn<CBaseGameScene>(Layer::SCENE);
}

CBaseScene* CQuestEngine::QuestScene() const {
    CBaseScene* current = GetCurrentScene();
    // Both conditions are needed. The scene marked in m_sceneTakenOver gets no quest work while
    // the bottom layer is about to change; any other scene, or the marked one with no change asked
    // for, is used as usual.
    const bool takenAway = current && current == m_sceneTakenOver.lock().get() && BottomLayerChangeAsked();
    return takenAway ? nullptr : current;
}

void CQuestEngine::SettleTakeOver() {
    // Once no change is pending the mark goes, so a later change of the bottom layer does not hide
    // the scene from QuestScene again.
    if (!m_sceneTakenOver.expired() && !BottomLayerChangeAsked()) m_sceneTakenOver.reset();
}

void CQuestEngine::StartQuest(const GuidT<GUID_QUEST>& key) {
    // Nothing is recorded on this way out; the quest stays as it was, and a later CheckQuests can
    // try it again.
    if (m_retired || !CanShowPopup()) return;
    CQuest* quest = FindQuest(key);
    if (!quest) {
        GetQuestLog().BeginError() << "Quest start: " << GuidToShortText(key) << " not in database";
        return;
    }
    // Only completed quests are turned away. An active one passes, which RestartSceneQuests and
    // AskPutOffBox rely on to run a start again.
    if (IsQuestCompleted(key)) return;
    const CBaseScene* current = QuestScene();
    if (!current) return;
    const Objective kind = quest->obj;
    // These three kinds start only while their own scene is the current one, so with a close-up
    // open they wait until it has gone. Other kinds may start from any scene.
    if ((kind == Objective::None || kind == Objective::Timer || kind == Objective::MsgBox) && quest->scene != current->uid)
        return;
    if (!IsStartAfterCompleted(*quest)) {
        // Kept for CheckQuests, which tries pending quests in each full pass, also when the player
        // has moved to another scene.
        pendingQuests.insert(key);
        return;
    }
    // From its entry among the active quests the start is under way: no script it runs (the
    // scenes' highlight handlers of the refresh, the start's own) changes the game, so the whole
    // start, its box too, lands in this game.
    RunGameStep([&] { return "from the start of the quest " + quest->id + " -- " + GuidToShortText(key); }, [&] {
        // Must go as the quest becomes active: a quest that is in progress and pending at once is
        // read by IsBoxPutOff as one with a put-off box.
        pendingQuests.erase(key);
        activeQuests.insert(key);
        RefreshScenes();
        GetQuestLog().SetColor(kQuestLogColor) << "Quest start: " << quest->id << " -- " << GuidToShortText(key);
        // Assigned, not merely filled in, so a restart gives the full length again: started at
        // 5000 with "3000" in objparam, the timer is due at 8000.
        if (kind == Objective::Timer) m_timerDeadlines[key] = int64_t(GetApplicationTime()) + quest->GetTimerLength();
        quest->OnStart();
    });
    // Each scene hears of the start a moment later, with the definition as it was now.
    for (int32_t layer = kSceneLayerCount - 1; layer >= 0; --layer) {
        auto* scene = dynamic_cast<CBaseScene*>(GetScene(layer));
        if (!scene) continue;
        scene->GetScheduler().Schedule(kQuestStartedDelay, [scene, started = *quest] {
            if (started.IsShownInTaskList()) scene->OnQuestStarted();
        });
    }
}

void CQuestEngine::CompleteQuest(const GuidT<GUID_QUEST>& key) {
    CQuest* quest = FindQuest(key);
    if (m_retired || !quest || IsQuestCompleted(key)) return;
    // This list binds here as well: even with its objective met, a quest stays active while one of
    // these quests is open.
    for (const GuidT<GUID_QUEST>& before : quest->finishAfter)
        if (!IsQuestCompleted(before)) return;
    // The sets change before OnComplete, whose award and scripts may lead back into the engine. A
    // nested call then finds the quest completed and does not award it twice.
    activeQuests.erase(key);
    completedQuests.insert(key);
    m_timerDeadlines.erase(key);
    quest->OnComplete();
    // The actions may have retired this engine; the scenes are then no longer its to refresh.
    if (!m_retired) RefreshScenes();
}

// Each entry has to be completed, unknown and Visit quests included; an empty list passes.
bool CQuestEngine::IsStartAfterCompleted(const CQuest& quest) const {
    return std::all_of(quest.startAfter.begin(), quest.startAfter.end(),
                       [this](const GuidT<GUID_QUEST>& before) { return IsQuestCompleted(before); });
}

// CompleteQuest does not ask whether the quest was ever started; this is the way in for callers
// that need that check.
void CQuestEngine::CompleteIfStarted(const GuidT<GUID_QUEST>& quest) {
    if (FindQuest(quest) && IsQuestStarted(quest)) CompleteQuest(quest);
}

int64_t CQuestEngine::GetTimerDeadline(const CQuest& quest, uint64_t now) {
    // An existing deadline is kept. A timer without one, as after OnLoaded, gets its full length
    // from now: with length 3000, first asked at 10000, it is due at 13000 and still is when asked
    // at 11000.
    const auto [entry, started] = m_timerDeadlines.try_emplace(quest.uid, int64_t(now) + quest.GetTimerLength());
    return entry->second;
}

// Not const, because asking about a timer may create its deadline.
bool CQuestEngine::IsObjectiveMet(const CQuest& quest, uint64_t now) {
    switch (quest.obj) {
    case Objective::Mg:
        return IsSceneCompleted(StringToGuid<GUID_SCENE>(quest.objparam));
    case Objective::Visit:
        return IsSceneVisited(StringToGuid<GUID_SCENE>(quest.objparam));
    case Objective::FindItem:
        return IsItemFound(quest.GetTargetGuid());
    case Objective::Script:
    case Objective::MsgBox:
        return IsObjectiveReached(quest.objparam);
    case Objective::Timer:
        // Signed: a negative length gives a deadline before the start, met at once.
        return int64_t(now) >= GetTimerDeadline(quest, now);
    case Objective::UseItem:
        // A multi-use quest needs its own pair of item and widget; the same item used on another
        // widget does not meet it.
        return quest.multiQuest ? multiUsePairs.count({quest.GetTargetGuid(), quest.multiuse_target}) != 0
                                : IsItemUsed(quest.GetTargetGuid());
    // Click, yes/no and objective-less quests end up here, so polling does not complete them by
    // objective; a click quest is completed by EventObjectClicked.
    default:
        return false;
    }
}

void CQuestEngine::CheckQuests() {
    if (m_retired || !CanShowPopup()) return;
    const uint64_t now = GetApplicationTime();
    // A completion runs scripts, which may change the player: the pass stops then. A start
    // changes none (see StartQuest), nor does a put-off box asked again: a start box alone
    // opens, any other box comes back with the quest's whole start.
    const TQuestGuidSet active = activeQuests;
    for (const GuidT<GUID_QUEST>& key : active) {
        const CQuest* quest = FindQuest(key);
        if (!quest) continue;
        // CompleteQuest erases from activeQuests, hence the copy. A key that a nested call has
        // already completed is turned away there.
        if (CanAutoComplete(quest) || IsObjectiveMet(*quest, now)) CompleteQuest(key);
        if (m_retired) return;
    }
    // Copied only now, so quests that the completions above made pending are tried in the same
    // pass.
    const TQuestGuidSet pending = pendingQuests;
    for (const GuidT<GUID_QUEST>& key : pending) {
        // A pending entry has two meanings: an active quest whose box was put off, or a quest that
        // still waits for its startAfter list.
        if (IsBoxPutOff(key))
            AskPutOffBox(key);
        else if (!IsQuestStarted(key))
            StartQuest(key);
    }
    // Asked for after the completions and starts, which may have changed the current scene.
    const CBaseScene* current = QuestScene();
    CGameDatabase* database = GetDatabase();
    if (!current || !database) return;
    const auto* group = database->quests.GetGroup(current->uid, false, false);
    if (!group) return;
    // The group changes only when quests are reloaded, which no start does.
    for (const auto& [key, quest] : *group)
        if (!IsQuestStarted(key)) StartQuest(key);
}

void CQuestEngine::RestartSceneQuests(const GuidT<GUID_SCENE>& scene) {
    const CBaseScene* current = QuestScene();
    if (!current || current->uid != scene) return;
    // StartQuest writes to activeQuests, hence the copy. The quests stay active and run their
    // whole start again, a timer with a new deadline.
    const TQuestGuidSet active = activeQuests;
    for (const GuidT<GUID_QUEST>& key : active) {
        const CQuest* quest = FindQuest(key);
        if (quest && quest->scene == scene && quest->restart && !IsQuestCompleted(key)) StartQuest(key);
    }
}

void CQuestEngine::PutOffBox(const GuidT<GUID_QUEST>& key) {
    // The put-off mark is the quest's entry in pendingQuests while it is in progress. A failed
    // insert means it was marked already, so it is logged once.
    if (!IsQuestInProgress(key) || !pendingQuests.insert(key).second) return;
    const CQuest* quest = FindQuest(key);
    GetQuestLog().SetColor(kQuestLogColor) << "Quest box put off: " << (quest ? quest->id : std::string()) << " -- "
                                           << GuidToShortText(key);
}

bool CQuestEngine::IsBoxPutOff(const GuidT<GUID_QUEST>& key) const {
    if (!IsQuestInProgress(key) || !pendingQuests.count(key)) return false;
    const CQuest* quest = FindQuest(key);
    // An active quest whose repeated start found its startAfter list open sits in both sets too;
    // this test tells it from a put-off box. Without a definition the mark alone decides.
    return !quest || IsStartAfterCompleted(*quest);
}

// No method here clears the flag again. From then on StartQuest, CompleteQuest and CheckQuests do
// nothing, and a CheckQuests pass already completing quests stops.
void CQuestEngine::Retire() { m_retired = true; }

void CQuestEngine::AskPutOffBox(const GuidT<GUID_QUEST>& key) {
    CQuest* quest = FindQuest(key);
    const CBaseScene* current = QuestScene();
    // Away from the quest's own scene the entry stays pending, so a later pass asks again.
    if (!quest || !current || quest->scene != current->uid) return;
    const auto logAskedAgain = [&] {
        GetQuestLog().SetColor(kQuestLogColor) << "Quest box asked again: " << quest->id << " -- "
                                               << GuidToShortText(key);
    };
    if (quest->HasStartBox()) {
        // Erased before the box opens, or the next CheckQuests would open it a second time.
        pendingQuests.erase(key);
        logAskedAgain();
        quest->ShowStartBox();
        return;
    }
    // Another box came from the start script (or from nowhere the engine knows): the start runs
    // again, which opens it again with its handlers.
    StartQuest(key);
    // StartQuest may turn back at one of its checks and a script may open no box, so this is
    // logged only when a box of this quest is really there.
    if (UI::HoldsBoxOf(key)) logAskedAgain();
}

void CQuestEngine::EventSceneVisited(const GuidT<GUID_SCENE>& scene) {
    GetQuestLog() << "Scene visited: " << GuidToShortText(scene);
    // Recorded before the check, so a Visit quest for this scene can complete within the same
    // call.
    visitedScenes.insert(scene);
    CheckQuests();
}

void CQuestEngine::EventSceneCompleted(const GuidT<GUID_SCENE>& scene) {
    GetQuestLog() << "Scene/Minigame completed: " << GuidToShortText(scene);
    completedScenes.insert(scene);
    // The close-ups are chosen before CheckQuests, because a completion may leave the scene; what
    // closes is what was open when the scene was completed.
    ClosePocketsLater(scene);
    CheckQuests();
}

void CQuestEngine::ClosePocketsLater(const GuidT<GUID_SCENE>& completed) {
    if (const CBaseScene* sub = PocketOn(Layer::SUBPOCKET)) {
        ScheduleOnApplication(kPocketCloseDelay, [pocket = sub->uid] { ClosePocketByGuid(pocket); });
        // With close-up S on top of close-up P, completing S closes S alone and P stays.
        // Completing P, or the scene below, closes both.
        if (sub->uid == completed) return;
    }
    if (const CBaseScene* pocket = PocketOn(Layer::POCKET))
        ScheduleOnApplication(kPocketCloseDelay, [uid = pocket->uid] { ClosePocketByGuid(uid); });
}

// Records only: a FindItem quest for the item completes at the next CheckQuests.
void CQuestEngine::EventItemFound(const GuidT<GUID_INVENTORY_ITEM>& item, bool playSound) {
    GetQuestLog() << "Item found: " << GuidToShortText(item);
    if (playSound) SoundEvent("object_find");
    foundItems.insert(item);
}

// Without a widget only the item is recorded, which serves plain use-item quests; multi-use quests
// look at the pair alone. No check runs here, so the quest completes at the next CheckQuests.
void CQuestEngine::RecordItemUse(const GuidT<GUID_INVENTORY_ITEM>& item, const GuidT<GUID_WIDGET>* widget) {
    GetQuestLog() << "Used: " << GuidToShortText(item);
    usedItems.insert(item);
    if (!widget) return;
    GetQuestLog() << "Miltiuse Item Used: " << GuidToShortText(item) << " at " << GuidToShortText(*widget);
    multiUsePairs.insert({item, *widget});
}

bool CQuestEngine::EventObjectClicked(const GuidT<GUID_SCENE>& scene, const GuidT<GUID_WIDGET>& widget) {
    std::string name;
    if (const IScene* owner = FindSceneByGuid(scene))
        if (const std::shared_ptr<IWidget> clicked = owner->FindWidget(widget)) name = clicked->id;
    GetQuestLog() << "Object clicked: " << GuidToShortText(scene) << " " << GuidToShortText(widget) << ":" << name;
    // Clicks are matched as text, so objparam must be spelled exactly as GuidToString writes the
    // GUID.
    const std::string text = GuidToString(widget);
    bool taken = false;
    const TQuestGuidSet active = activeQuests;
    for (const GuidT<GUID_QUEST>& key : active) {
        const CQuest* quest = FindQuest(key);
        if (!quest || quest->obj != Objective::Click || quest->objparam != text) continue;
        CompleteQuest(key);
        taken = true;
        // One click serves one quest; a second active quest on the same widget needs another
        // click.
        break;
    }
    CheckQuests();
    return taken;
}

void CQuestEngine::EventScriptObjectiveReached(const std::string& objective) {
    GetQuestLog() << "Script objective reached: " << objective;
    reachedObjectives.insert(objective);
    CheckQuests();
}

bool CQuestEngine::IsItemUsedUp(const GuidT<GUID_INVENTORY_ITEM>& item) const {
    CGameDatabase* database = GetDatabase();
    const TItemNode* node = database ? database->items.GetRoot().Find(item) : nullptr;
    // A plain item is used up by its first use. The loop below handles multi-use items and items
    // that the tree lacks.
    if (node && node->value && !node->value->multiquest) return IsItemUsed(item);
    if (!database) return true;
    // Used up when no open multi-use quest for the item still lacks its pair: with quests on
    // widgets A and B, a use on A gives false, and a further use on B gives true.
    for (const auto& [key, record] : database->quests.GetIndex()) {
        const auto* quest = dynamic_cast<const CQuest*>(record);
        if (quest && quest->obj == Objective::UseItem && quest->multiQuest && quest->GetTargetGuid() == item &&
            !IsQuestCompleted(key) && !multiUsePairs.count({item, quest->multiuse_target}))
            return false;
    }
    return true;
}

void CQuestEngine::OnLoaded() {
    const TQuestGuidSet active = activeQuests;
    for (const GuidT<GUID_QUEST>& key : active) {
        const CQuest* quest = FindQuest(key);
        // A box put off at a change of player is asked again: its quest is not over yet.
        if (!quest || quest->obj != Objective::MsgBox || IsBoxPutOff(key)) continue;
        // The sets are changed directly instead of through CompleteQuest, so no award, end script
        // or completion line runs. A message-box quest with an open finishAfter list stays active.
        if (quest->finishAfter.empty() || CanAutoComplete(quest)) {
            activeQuests.erase(key);
            completedQuests.insert(key);
        }
    }
    const TQuestGuidSet remaining = activeQuests;
    for (const GuidT<GUID_QUEST>& key : remaining) {
        const CQuest* quest = FindQuest(key);
        // Timers not shown in the task list leave the active set, so CheckQuests can start them
        // afresh from their scene.
        if (quest && quest->obj == Objective::Timer && !quest->IsShownInTaskList()) activeQuests.erase(key);
    }
    // Timers that stay active get their full length again at the next check, through
    // GetTimerDeadline.
    m_timerDeadlines.clear();
}

void CQuestEngine::ClearStoryline(const std::string& storyline) {
    auto ofStoryline = [&](const GuidT<GUID_QUEST>& key) {
        const CQuest* quest = FindQuest(key);
        // A quest's storyline is the name of the location folder it was read from, so a key
        // without a definition matches none and stays.
        return quest && Platform::ToLowerAscii(quest->locationName) == storyline;
    };
    EraseWhere(activeQuests, ofStoryline);
    EraseWhere(pendingQuests, ofStoryline);
    EraseWhere(completedQuests, ofStoryline);
    auto sceneOfStoryline = [&](const GuidT<GUID_SCENE>& scene) { return IsStorylineScene(scene, storyline); };
    auto itemOfStoryline = [&](const GuidT<GUID_INVENTORY_ITEM>& item) { return IsStorylineItem(item, storyline); };
    EraseWhere(completedScenes, sceneOfStoryline);
    m_taskList.clear();
    EraseWhere(visitedScenes, sceneOfStoryline);
    EraseWhere(usedItems, itemOfStoryline);
    EraseWhere(multiUsePairs, [&](const TItemWidgetPair& pair) { return IsStorylineItem(pair.first, storyline); });
    // These are bare texts with nothing to tell their storyline, so those of other storylines go
    // as well.
    reachedObjectives.clear();
    EraseWhere(foundItems, itemOfStoryline);
}

void CQuestEngine::RefreshTaskList() {
    m_taskList.clear();
    for (const GuidT<GUID_QUEST>& key : activeQuests) {
        const CQuest* quest = FindQuest(key);
        // The task is tested separately, because a visible quest with a name but no TASK text also
        // passes IsShownInTaskList.
        if (quest && quest->IsShownInTaskList() && quest->task) m_taskList.push_back(quest->task->text);
    }
}

void CQuestEngine::RefreshScenes() {
    CBaseScene* bottom = SceneOn<CBaseScene>(Layer::SCENE);
    // Without a bottom scene the close-ups are not refreshed either.
    if (!bottom) return;
    bottom->RefreshSystemParticles();
    if (auto* pocket = SceneOn<CBaseScene>(Layer::POCKET)) pocket->RefreshSystemParticles();
    if (CBaseScene* subpocket = PocketOn(Layer::SUBPOCKET)) subpocket->RefreshSystemParticles();
}

}  // namespace VE::Quest
