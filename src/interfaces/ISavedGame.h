#pragma once
// What the floors below the game reach of the current player's progress. The application
// owns the one current saved game and hands it out through IApplication::GetSavedGame (and the
// accessor GetSavedGame of interfaces/Services.h); the implementation is CSavedGame
// (game/progress/SavedGame.h).

#include "interfaces/SceneLayer.h"
#include "interfaces/Services.h"
#include "core/Guid.h"

#include <set>
#include <string>

namespace VE {

enum class EDifficulty : int32_t { NORMAL = 0, CHALLENGE = 1, EXTREME = 2 };

// The quest sets of the player's progress: asked to start but waiting for a quest they start
// after, running, done.
enum class EQuestSet : int32_t { PENDING = 0, ACTIVE = 1, COMPLETED = 2 };
using TQuestGuidSet = std::set<GuidT<GUID_QUEST>>;

class ISavedGame {
public:
    // The difficulty the player chose; the misclick rule reads it.
    virtual EDifficulty GetDifficulty() const = 0;

    // Writes the player's save file unless the game has no player name, saving was turned
    // off, or neither the application time nor the progress has changed since the last save.
    // I/O when it writes.
    virtual void AutoSave() = 0;

    // A scene's named flags and key/value strings, kept under the scene's GUID. Flags and
    // keys are compared byte for byte; an empty value removes its key.
    virtual void SetFlag(const GuidT<GUID_SCENE>& scene, const std::string& flag, bool on) = 0;
    virtual bool GetFlag(const GuidT<GUID_SCENE>& scene, const std::string& flag) const = 0;
    virtual void SetString(const GuidT<GUID_SCENE>& scene, const std::string& key, const std::string& value) = 0;
    // "" when the scene or the key has none.
    virtual std::string GetString(const GuidT<GUID_SCENE>& scene, const std::string& key) const = 0;

    // ---- the player's quest progress, as the scenes report to it and ask it
    // One evaluation pass of the quests.
    virtual void CheckQuests() = 0;
    // The scene's folder was loaded: it counts as visited.
    virtual void OnSceneVisited(const GuidT<GUID_SCENE>& scene) = 0;
    // The scene has loaded and is the current one: its active quests that ask for a restart
    // start again.
    virtual void RestartSceneQuests(const GuidT<GUID_SCENE>& scene) = 0;
    // A widget was clicked; true when a click quest took the click.
    virtual bool EventObjectClicked(const GuidT<GUID_SCENE>& scene, const GuidT<GUID_WIDGET>& widget) = 0;
    // The scene is not completed and a visit quest for it is active or completed.
    virtual bool IsOpenLinkTarget(const GuidT<GUID_SCENE>& scene) const = 0;
    // The quests of one set, in GUID order.
    virtual const TQuestGuidSet& GetQuestSet(EQuestSet set) const = 0;
    virtual bool IsQuestStarted(const GuidT<GUID_QUEST>& quest) const = 0;
    virtual bool IsQuestCompleted(const GuidT<GUID_QUEST>& quest) const = 0;
    // Completes a defined quest that is not completed yet, unless a quest of its finish-after
    // list is still open; the completion runs its actions (scripts, boxes, the task list).
    virtual void CompleteQuest(const GuidT<GUID_QUEST>& quest) = 0;
    // The quest is neither started nor held back by its start-after list: only a quest there
    // that is defined, not a visit quest and not completed holds it back.
    virtual bool CanQuestStart(const GuidT<GUID_QUEST>& quest) const = 0;
    // The item is among the found items and every part of it is found.
    virtual bool IsItemFoundWhole(const GuidT<GUID_INVENTORY_ITEM>& item) const = 0;

    // ---- the player's inventory
    // The item widgets of the HUD's bar made again from the inventory's entries, each in its
    // cell with its shadow (nothing without the HUD's bar).
    virtual void SyncItemWidgets() = 0;

protected:
    ISavedGame() = default;
    ~ISavedGame() = default;
};

// The current game's quest progress; nothing is started without a game.
inline bool IsQuestStartedInGame(const GuidT<GUID_QUEST>& quest) {
    const ISavedGame* game = GetSavedGame();
    return game && game->IsQuestStarted(quest);
}
inline bool IsQuestCompletedInGame(const GuidT<GUID_QUEST>& quest) {
    const ISavedGame* game = GetSavedGame();
    return game && game->IsQuestCompleted(quest);
}

// The save point of a scene leaving its layer: scenes of the three gameplay layers (SCENE,
// POCKET, SUBPOCKET) save the current game, with the saved game's own skip rules.
inline void AutoSaveAtSceneUnload(int32_t layer) {
    using Layer = EApplicationSceneLayer;
    if (layer != int32_t(Layer::SCENE) && layer != int32_t(Layer::POCKET) && layer != int32_t(Layer::SUBPOCKET)) return;
    if (ISavedGame* game = GetSavedGame()) game->AutoSave();
}

}  // namespace VE
