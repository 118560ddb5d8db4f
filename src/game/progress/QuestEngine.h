#pragma once
// One player's quest progress inside the saved game: the quests waiting, running and done
// and the facts quests wait for. Sets are ordered (GUIDs word by word, strings byte by byte)
// and that order is visible to players (which click quest wins, the task list's order), so
// they stay ordered sets.
//
// The game feeds it events (a scene visited or completed, a widget clicked, an item found or
// used, an objective a script reports); each records its fact and, but for a found item, runs
// an evaluation pass, which completes the quests whose objective is met and starts those that
// may start. The application runs a pass every 500 ms too. Quests neither start nor are
// evaluated while a box is open (POPUPS, DIALOG) or while the SCENE layer holds a scene that
// is not a game, cutscene, minigame or hidden-object scene.
//
// Definitions are looked up in the game database each time: the engine holds GUIDs only (and
// watches the scene it took over at a change of player, see TakeOverScene).
// Every loop walks a copy, since starts and completions run scripts that report further
// events and so nested passes. Main thread only.

#include "core/Guid.h"
#include "interfaces/ISavedGame.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace VE {
class CBaseScene;
class IScene;
}

namespace VE::Quest {

class CQuest;

using VE::TQuestGuidSet;
using TSceneGuidSet = std::set<GuidT<GUID_SCENE>>;
using TItemGuidSet = std::set<GuidT<GUID_INVENTORY_ITEM>>;
using TItemWidgetPair = std::pair<GuidT<GUID_INVENTORY_ITEM>, GuidT<GUID_WIDGET>>;

class CQuestEngine {
public:
    static constexpr uint64_t kPocketCloseDelay = 300;
    static constexpr uint64_t kQuestStartedDelay = 50;

    // ---- queries
    bool IsQuestInProgress(const GuidT<GUID_QUEST>& quest) const { return activeQuests.count(quest) != 0; }
    bool IsQuestCompleted(const GuidT<GUID_QUEST>& quest) const { return completedQuests.count(quest) != 0; }
    bool IsQuestStarted(const GuidT<GUID_QUEST>& quest) const { return IsQuestInProgress(quest) || IsQuestCompleted(quest); }
    bool IsSceneCompleted(const GuidT<GUID_SCENE>& scene) const { return completedScenes.count(scene) != 0; }
    bool IsSceneVisited(const GuidT<GUID_SCENE>& scene) const { return visitedScenes.count(scene) != 0; }
    bool IsItemFound(const GuidT<GUID_INVENTORY_ITEM>& item) const { return foundItems.count(item) != 0; }
    bool IsItemUsed(const GuidT<GUID_INVENTORY_ITEM>& item) const { return usedItems.count(item) != 0; }
    bool IsObjectiveReached(const std::string& objective) const { return reachedObjectives.count(objective) != 0; }

    // The definition from the game database; none.
    static CQuest* FindQuest(const GuidT<GUID_QUEST>& quest);
    // A non-empty finish-after list, all completed.
    bool CanAutoComplete(const CQuest* quest) const;
    // Not started, and no quest of its start-after list is defined, other than a visit quest
    // and not completed: what the hint button counts as a quest the player could start now.
    bool CanQuestStart(const GuidT<GUID_QUEST>& quest) const;
    // Whether an exit to the scene is open: the scene is not completed and a visit quest for
    // it is active, or else was completed.
    bool IsOpenLinkTarget(const GuidT<GUID_SCENE>& scene) const;
    // The close-up of SUBPOCKET, else of POCKET, else the game scene of SCENE; none.
    static CBaseScene* GetCurrentScene();
    // After a start or a completion, and when a close-up goes: with a scene on SCENE, its
    // highlights of exits and quest targets are refreshed, then those of the scene on POCKET
    // and of the close-up on SUBPOCKET.
    static void RefreshScenes();

    // ---- moves
    void StartQuest(const GuidT<GUID_QUEST>& quest);
    void CompleteQuest(const GuidT<GUID_QUEST>& quest);
    // Completes a defined quest that is active (a completed one stays as it is).
    void CompleteIfStarted(const GuidT<GUID_QUEST>& quest);
    // One evaluation pass.
    void CheckQuests();
    // The active restartable quests of the scene start again, while it is the current scene.
    void RestartSceneQuests(const GuidT<GUID_SCENE>& scene);

    // ---- events: a quest-log line, the fact, then (but for a found item) a pass
    void EventSceneVisited(const GuidT<GUID_SCENE>& scene);
    // Also closes the open close-ups 300 ms later.
    void EventSceneCompleted(const GuidT<GUID_SCENE>& scene);
    // "object_find" first when asked; no pass.
    void EventItemFound(const GuidT<GUID_INVENTORY_ITEM>& item, bool playSound);
    // The use of an item, on the widget when one is given: "Used: " and the item into the used
    // items, then "Miltiuse Item Used: " and the pair into the multi-use pairs. No pass: the
    // use is whole before the quests hear of it (ItemUsed lets a used-up item go, then passes).
    void RecordItemUse(const GuidT<GUID_INVENTORY_ITEM>& item, const GuidT<GUID_WIDGET>* widget);
    // True when an active click quest names the widget (the lowest GUID takes the click).
    bool EventObjectClicked(const GuidT<GUID_SCENE>& scene, const GuidT<GUID_WIDGET>& widget);
    void EventScriptObjectiveReached(const std::string& objective);

    // Whether the item has no use left: a plain item once used; a multi-quest item (or one the
    // item tree lacks) once each of its multi-quest use-item quests is completed or met (the
    // item used on its widget), so that it goes before the quests that its use completes.
    bool IsItemUsedUp(const GuidT<GUID_INVENTORY_ITEM>& item) const;
    // After a saved game was read: active message-box quests complete silently, active timer
    // quests outside the task list are dropped (they start again with their scene).
    void OnLoaded();
    // Forgets the storyline's quests, scenes, items and every reached objective; empties the
    // task list. The storyline in lower case.
    void ClearStoryline(const std::string& storyline);
    // A change of player took the active quest's box away unanswered: the quest stays active
    // and is marked pending as well, which the save file keeps. The first pass in which its
    // scene is the current one asks the box again: a quest's own start box (HasStartBox) alone,
    // any other box by running the quest's start again, as a restart does, so that its start
    // script opens it again with its answer's handlers. Nothing for a quest that is not active.
    void PutOffBox(const GuidT<GUID_QUEST>& quest);
    // Active and pending at once, every quest it starts after completed: its box was put off.
    // (A restart that waits for a start-after quest again, cleared with its storyline, is
    // active and pending too, but it waits for that quest.)
    bool IsBoxPutOff(const GuidT<GUID_QUEST>& quest) const;
    // Once its game is no longer the current one, the engine acts no more: a pass or a
    // completion that a script of it interrupted by a change of player stops there.
    void Retire();
    // The bottom scene this game found when it became the current one, the old player's visit
    // going on for the new player (none when it ended with that visit). While a change of its
    // layer is pending that was asked for before the main loop's next pass (by the script that
    // made the replacement or any code up to then), the new player is being taken away from
    // it: it is no current scene for this game's quests, which never start there.
    void TakeOverScene(const std::shared_ptr<IScene>& scene) { m_sceneTakenOver = scene; }
    // At the main loop's next pass after the replacement, once the code that made it is over:
    // with no change of the bottom layer asked for up to then, the scene taken over is this
    // game's like any other, and a change asked for later (a walk out of it) leaves its quests
    // to start as in any visit.
    void SettleTakeOver();

    // The TASK texts of the active quests shown in the task list, in GUID order.
    void RefreshTaskList();
    const std::vector<std::string>& GetTaskList() const { return m_taskList; }

    // A started timer quest's deadline in application ms; started now when it has none (the
    // deadlines are not saved, so a loaded game's timers start again). Kept per player.
    int64_t GetTimerDeadline(const CQuest& quest, uint64_t now);

    TQuestGuidSet activeQuests;
    // Asked to start while a quest they start after was not yet completed; or, active too,
    // waiting to ask their box again (IsBoxPutOff).
    TQuestGuidSet pendingQuests;
    TQuestGuidSet completedQuests;
    TSceneGuidSet completedScenes;
    TSceneGuidSet visitedScenes;
    TItemGuidSet usedItems;
    // Items used on a widget.
    std::set<TItemWidgetPair> multiUsePairs;
    // Objectives that scripts reported.
    std::set<std::string> reachedObjectives;
    TItemGuidSet foundItems;

private:
    bool IsObjectiveMet(const CQuest& quest, uint64_t now);
    // The current scene as the quests of this game see it (see TakeOverScene).
    CBaseScene* QuestScene() const;
    bool IsStartAfterCompleted(const CQuest& quest) const;
    // The put-off box of the quest asked again while its scene is the current one.
    void AskPutOffBox(const GuidT<GUID_QUEST>& quest);
    void ClosePocketsLater(const GuidT<GUID_SCENE>& completed);

    std::vector<std::string> m_taskList;
    std::map<GuidT<GUID_QUEST>, int64_t> m_timerDeadlines;
    std::weak_ptr<IScene> m_sceneTakenOver;
    bool m_retired = false;
};

// The quest engine of the current saved game; none before there is one. Defined with the saved
// game (SavedGame.cpp), which holds it.
CQuestEngine* GetQuestEngine();

}  // namespace VE::Quest
