#pragma once
// The quest and inventory functions scene scripts call: questions about the current player's
// progress and the events scripts report. GUIDs come as text; a text that is no GUID reads as
// the null GUID, which matches nothing recorded. Without a saved game the questions answer
// false and the reports do nothing.

#include "core/Guid.h"

#include <string>

namespace VE::Quest {

bool IsQuestStarted(const std::string& quest);
bool IsQuestInProgress(const std::string& quest);
bool IsQuestCompleted(const std::string& quest);
bool IsSceneCompleted(const std::string& scene);
bool IsSceneVisited(const std::string& scene);
bool IsItemFound(const std::string& item);
bool IsItemUsed(const std::string& item);
bool IsObjectiveReached(const std::string& objective);
void EventSceneCompleted(const std::string& scene);
void EventScriptObjectiveReached(const std::string& objective);
// Completes an active quest (with its actions) unless its finish-after list holds it.
void DragQuestComplete(const std::string& quest);
// The definition's show_hint, for every player until the quests are loaded again.
void ShowHintForQuest(const std::string& quest, bool show);
// The task list from the active quests.
void RefreshTaskList();

// An item of the item tree into the inventory, found, with its widget: "Script: Inventory add
// item=" and the text's first four characters. A GUID the tree lacks changes nothing and logs
// nothing.
void AddItem(const std::string& item);
void RemoveItem(const std::string& item);

// A good drop of a carried item (on the target widget, when there is one): the use recorded,
// the item removed once it has no use left, then the quests' pass, and the bar's widgets and
// group items rebuilt unless a script of the pass replaced the game.
void ItemUsed(const GuidT<GUID_INVENTORY_ITEM>& item, const GuidT<GUID_WIDGET>* target);

}  // namespace VE::Quest
