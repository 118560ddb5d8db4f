#pragma once
// The run-time quest: its record, the quests it starts and finishes after, its texts in the
// string tables (under its own uid) and where it came from. A definition is read once and
// stays as read; one player's progress on it is the quest engine's (game/progress/QuestEngine.h).
//
// Ownership: the game database's quest storage owns every definition that LoadLocationQuests
// stores; the text records point into the string tables, which outlive the quests.

#include "core/Guid.h"
#include "core/PathTemplate.h"
#include "data/IntlString.h"
#include "generated/MQuest.h"

#include <set>
#include <string>
#include <vector>

namespace VE::Quest {

using TQuestGuid = GuidT<GUID_QUEST>;

// The colour of the quest log's start and completion lines.
constexpr uint16_t kQuestLogColor = 10;

class CQuest : public Generated::MQuest {
public:
    // The record, then "StartAfter" and "FinishAfter" (their "Data" texts as quest GUIDs), the
    // TASK, ONSTART and ONFINISH texts and the multi-quest flag. The string tables and the item
    // tree must be loaded first.
    void Load(pugi::xml_node element) override;

    // Visible and with something to show: a TASK text or a name.
    bool IsShownInTaskList() const;
    // "[invis] " for an invisible quest, then the TASK text, else the name.
    std::string GetDebugTitle() const;
    // objparam as an item GUID; null when it is none.
    GuidT<GUID_INVENTORY_ITEM> GetTargetGuid() const;
    // The timer's length in ms: objparam as a signed decimal number, 0 without digits.
    int64_t GetTimerLength() const;

    // What the quest does when it has become active (its start message, its start script, its
    // own box) and when it has been completed (its award, the leaving of a hidden-object or
    // minigame scene it finishes, its end script, the "Quest completed: " line). Run by the
    // quest engine (QuestActions.cpp); no change of game cuts a start off.
    void OnStart();
    void OnComplete();
    // Whether the start opens a box of the quest's own, which its closing completes: a yes/no
    // quest's question (its ONSTART text), a message-box quest's item-found box (its award
    // item's, else its MESSAGE text's).
    bool HasStartBox() const;
    // That box, asked for alone: nothing else of the start runs.
    void ShowStartBox() const;
    // A completed click quest's award: the clicked widget fades out and shrinks (its larger
    // side to 70) over 400 ms about its centre, the item enters the inventory and, with a HUD,
    // flies from the widget into the bar. Nothing without a current scene or without the widget.
    void PlayClickAward(const GuidT<GUID_INVENTORY_ITEM>& item);

    // Every quest here must be completed before this one becomes active.
    std::set<TQuestGuid> startAfter;
    // When not empty and all completed, an active quest completes whatever its objective.
    std::set<TQuestGuid> finishAfter;
    // None when the string tables have no text of that key for the quest.
    const CIntlString::TEntry* task = nullptr;
    const CIntlString::TEntry* onStart = nullptr;
    const CIntlString::TEntry* onFinish = nullptr;
    // A use-item quest whose item is used on a given widget (the item's "multiquest").
    bool multiQuest = false;
    // The location folder's name the quest file came from (the file itself: the quest
    // storage's GetFile).
    std::string locationName;
};

// "Quest=0ee2": the kind word, "=" and the first four hex digits of the GUID's text.
std::string GuidToShortText(const char* kind, const TGuidWords& guid);
inline std::string GuidToShortText(const GuidT<GUID_QUEST>& guid) { return GuidToShortText("Quest", guid); }
inline std::string GuidToShortText(const GuidT<GUID_SCENE>& guid) { return GuidToShortText("Scene", guid); }
inline std::string GuidToShortText(const GuidT<GUID_INVENTORY_ITEM>& guid) { return GuidToShortText("Item", guid); }
inline std::string GuidToShortText(const GuidT<GUID_WIDGET>& guid) { return GuidToShortText("Widget", guid); }

// The localised text of the owner and key; none when the tables lack it. Never adds a key.
const CIntlString::TEntry* FindText(const TGuidWords& owner, const std::string& key);

// Every quest file of the location's "quests" folder into the game database's quest storage
// (a quest without scene is not stored); "Loaded quests for <location>: <count>" in the quest
// log. A file without a "Quest" root is an error entry and skipped. I/O.
void LoadLocationQuests(const TPathTemplate& location);
// The game's quests: LoadLocationQuests for each of its location folders ("data/locations/"
// and the name), in order. Then the author is told, once each, of a location outside the list
// whose "quests" folder holds files (they are not read) and of a StartAfter or FinishAfter
// GUID that names no loaded quest (the quest never starts, or never completes by that list).
// I/O.
void LoadGameQuests(const std::vector<std::string>& locations);
// Asks the application to load every location's quests; true.
bool ReloadAllQuests();

// The quest definition of the GUID; none when the storage lacks it.
CQuest* FindQuestDefinition(const TQuestGuid& quest);
// Appends every quest whose scene or end scene is the scene, sorted by deporder (ties keep
// GUID order).
void GetSceneQuests(const GuidT<GUID_SCENE>& scene, std::vector<CQuest*>& list);

}  // namespace VE::Quest
