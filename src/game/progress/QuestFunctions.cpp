#include "game/progress/QuestFunctions.h"

#include "interfaces/Services.h"
#include "core/LogWriter.h"
#include "data/GameDatabase.h"
#include "game/progress/Quest.h"
#include "game/progress/QuestEngine.h"
#include "game/progress/SavedGame.h"

namespace VE::Quest {

namespace {

template <class Tag>
GuidT<Tag> Read(const std::string& text) {
    return StringToGuid<Tag>(text);
}

// The question of the current player's engine; false without one.
template <class TQuestion>
bool Ask(TQuestion&& question) {
    const CQuestEngine* engine = GetQuestEngine();
    return engine && question(*engine);
}

template <class TReport>
void Report(TReport&& report) {
    if (CQuestEngine* engine = GetQuestEngine()) report(*engine);
}

CInventory* GetInventory() {
    auto* game = dynamic_cast<CSavedGame*>(GetSavedGame());
    return game ? &game->inventory : nullptr;
}

}  // namespace

bool IsQuestStarted(const std::string& quest) {
    return Ask([&](const CQuestEngine& e) { return e.IsQuestStarted(Read<GUID_QUEST>(quest)); });
}
bool IsQuestInProgress(const std::string& quest) {
    return Ask([&](const CQuestEngine& e) { return e.IsQuestInProgress(Read<GUID_QUEST>(quest)); });
}
bool IsQuestCompleted(const std::string& quest) {
    return Ask([&](const CQuestEngine& e) { return e.IsQuestCompleted(Read<GUID_QUEST>(quest)); });
}
bool IsSceneCompleted(const std::string& scene) {
    return Ask([&](const CQuestEngine& e) { return e.IsSceneCompleted(Read<GUID_SCENE>(scene)); });
}
bool IsSceneVisited(const std::string& scene) {
    return Ask([&](const CQuestEngine& e) { return e.IsSceneVisited(Read<GUID_SCENE>(scene)); });
}
bool IsItemFound(const std::string& item) {
    return Ask([&](const CQuestEngine& e) { return e.IsItemFound(Read<GUID_INVENTORY_ITEM>(item)); });
}
bool IsItemUsed(const std::string& item) {
    return Ask([&](const CQuestEngine& e) { return e.IsItemUsed(Read<GUID_INVENTORY_ITEM>(item)); });
}
bool IsObjectiveReached(const std::string& objective) {
    return Ask([&](const CQuestEngine& e) { return e.IsObjectiveReached(objective); });
}

void EventSceneCompleted(const std::string& scene) {
    Report([&](CQuestEngine& e) { e.EventSceneCompleted(Read<GUID_SCENE>(scene)); });
}
void EventScriptObjectiveReached(const std::string& objective) {
    Report([&](CQuestEngine& e) { e.EventScriptObjectiveReached(objective); });
}
void DragQuestComplete(const std::string& quest) {
    Report([&](CQuestEngine& e) { e.CompleteIfStarted(Read<GUID_QUEST>(quest)); });
}
void RefreshTaskList() {
    Report([](CQuestEngine& e) { e.RefreshTaskList(); });
}

void ShowHintForQuest(const std::string& quest, bool show) {
    if (CQuest* definition = FindQuestDefinition(Read<GUID_QUEST>(quest))) definition->show_hint = show;
}

void AddItem(const std::string& item) {
    CGameDatabase* database = GetDatabase();
    const TItemNode* node = database ? database->items.GetRoot().Find(Read<GUID_INVENTORY_ITEM>(item)) : nullptr;
    // The tree finds nodes by their item, so a node it finds always holds one.
    if (!node || !node->value) return;
    GetAppLog() << "Script: Inventory add item=" << item.substr(0, 4);
    if (CInventory* inventory = GetInventory()) inventory->AddItem(node->value->uid, true, true);
}

void RemoveItem(const std::string& item) {
    if (CInventory* inventory = GetInventory()) inventory->RemoveItem(Read<GUID_INVENTORY_ITEM>(item));
}

// The use is whole before the quests hear of it: what their scripts see or keep (the bar, a
// checkpoint, the last save of a game that one of them replaces) holds all of it.
void ItemUsed(const GuidT<GUID_INVENTORY_ITEM>& item, const GuidT<GUID_WIDGET>* target) {
    const ISavedGame* game = GetSavedGame();
    CQuestEngine* engine = GetQuestEngine();
    CInventory* inventory = GetInventory();
    if (!engine || !inventory) return;
    engine->RecordItemUse(item, target);
    if (engine->IsItemUsedUp(item)) inventory->RemoveItem(item);
    engine->CheckQuests();
    // A completion's script replaced the game: the new game's bar is built already.
    if (GetSavedGame() != game) return;
    inventory->SyncItemWidgets();
    inventory->SyncGroupItems();
}

}  // namespace VE::Quest
