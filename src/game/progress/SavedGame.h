#pragma once
// One player profile's progress, and the profiles on disk.
//
// A profile is its save file "<player>.save" in the user-data folder: a 20-byte digest and the
// archive text (game/progress/SaveFormat.h). Saving goes through the platform's atomic write and keeps
// the previous good file as "<player>.save.bak"; a profile whose file cannot be read is moved
// aside and its backup loaded in its place.
//
// Ownership: the application owns the current saved game alone; replacing or destroying it
// saves it first while saving is on. The saved game owns its inventory slots and the
// hidden-object states, which the hidden-object game changes in place.

#include "game/progress/HiddenObjectIngame.h"
#include "interfaces/ISavedGame.h"
#include "game/progress/Inventory.h"
#include "game/progress/QuestEngine.h"

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace VE {

namespace Internal {
struct TSavedGameTransfer;
}

using TSceneGuid = GuidT<GUID_SCENE>;
using THiddenObjectStates = std::map<TSceneGuid, std::list<CHiddenObjectIngame>>;
using TSceneFlags = std::map<TSceneGuid, std::set<std::string>>;
using TSceneValues = std::map<TSceneGuid, std::map<std::string, std::string>>;

class CSavedGame final : public ISavedGame {
public:
    CSavedGame() = default;
    CSavedGame(const std::string& player, EDifficulty difficultyLevel);
    // Saves first while saving is on (AutoSave, with its skip rules).
    ~CSavedGame();
    CSavedGame(const CSavedGame&) = delete;
    CSavedGame& operator=(const CSavedGame&) = delete;

    // Writes the file atomically, first keeping a good file already there as "<path>.bak"
    // and moving an unreadable one aside. True once the new file is whole on disk; a failure
    // leaves the old file and has been logged as an error entry. I/O.
    bool Save(const std::string& path) const;
    // Reads a save file, then lets its quest state apply its after-load rules; none when it
    // cannot be opened (corrupted false), does not match its digest or cannot be parsed
    // (corrupted true), or is of another format (corrupted false). Each failure is an error
    // entry of the application log. I/O.
    static std::unique_ptr<CSavedGame> LoadSnapshot(const std::string& path, bool& corrupted);

    // Writes the player's file unless the game has no player name or saving is off, or the
    // application time and the progress are both as at the last automatic save. I/O.
    void AutoSave() override;
    EDifficulty GetDifficulty() const override { return difficulty; }
    // Turns saving off for good and removes the player's file and its backup; a missing file
    // is no error. I/O.
    void DeleteSaveFile();
    // Another game has become the current one. Its quest state retires first (which puts off
    // the box a start cut off by the change owes), then this game saves, now and never again:
    // the next read of its file, maybe at once for the same player, must find all of it, those
    // boxes too. From then on its quest state acts no more. I/O.
    void Retire();

    // Keeps the lower-cased name when it is a gameplay scene (a game or cutscene in the scene
    // list, or a name the list lacks) and not one of the menu scenes.
    void SetLastScene(const std::string& name);
    const std::string& GetLastScene() const { return m_lastScene; }

    void SetFlag(const TSceneGuid& scene, const std::string& flag, bool on) override;
    bool GetFlag(const TSceneGuid& scene, const std::string& flag) const override;
    void SetString(const TSceneGuid& scene, const std::string& key, const std::string& value) override;
    std::string GetString(const TSceneGuid& scene, const std::string& key) const override;
    const TSceneFlags& GetSceneFlags() const { return m_sceneFlags; }

    void CheckQuests() override { questState.CheckQuests(); }
    void OnSceneVisited(const TSceneGuid& scene) override { questState.EventSceneVisited(scene); }
    void RestartSceneQuests(const TSceneGuid& scene) override { questState.RestartSceneQuests(scene); }
    bool EventObjectClicked(const TSceneGuid& scene, const GuidT<GUID_WIDGET>& widget) override {
        return questState.EventObjectClicked(scene, widget);
    }
    bool IsOpenLinkTarget(const TSceneGuid& scene) const override { return questState.IsOpenLinkTarget(scene); }
    const TQuestGuidSet& GetQuestSet(EQuestSet set) const override;
    bool IsQuestStarted(const GuidT<GUID_QUEST>& quest) const override { return questState.IsQuestStarted(quest); }
    bool IsQuestCompleted(const GuidT<GUID_QUEST>& quest) const override { return questState.IsQuestCompleted(quest); }
    void CompleteQuest(const GuidT<GUID_QUEST>& quest) override { questState.CompleteQuest(quest); }
    bool CanQuestStart(const GuidT<GUID_QUEST>& quest) const override { return questState.CanQuestStart(quest); }
    bool IsItemFoundWhole(const GuidT<GUID_INVENTORY_ITEM>& item) const override {
        return questState.IsItemFound(item) && inventory.AreAllPartsFound(item);
    }
    void SyncItemWidgets() override { inventory.SyncItemWidgets(); }
    // Forgets the storyline (a location folder's name, any case): its quests, scenes and items
    // in the quest state, the whole inventory, the last scene, and the hidden-object states,
    // flags and values of the scenes whose path holds "<storyline>/".
    void ClearProgressByStoryline(const std::string& storyline);
    const TSceneValues& GetSceneValues() const { return m_sceneValues; }

    std::string playerName;  // empty for the anonymous game, which is never written
    CInventory inventory;
    Quest::CQuestEngine questState;
    THiddenObjectStates hiddenObjectStates;
    EDifficulty difficulty = EDifficulty::NORMAL;
    bool showTutorial = false;
    // Set on a new game that replaced a damaged file: the menus tell the player.
    bool loadError = false;

private:
    friend struct Internal::TSavedGameTransfer;

    // The save file's bytes written atomically over path (Save's write). I/O.
    static bool WriteFile(const std::string& path, const std::string& bytes);
    // The digest its save file would have now.
    std::string Digest() const;
    // The last save of a game that goes: AutoSave, a failure told as an error entry. I/O.
    void SaveAsItGoes();

    uint64_t m_lastSaveTime = 0;  // application time of the last automatic save
    std::string m_lastSavedDigest;  // of the last automatic save, or of the game as made or read
    std::string m_lastScene;
    TSceneFlags m_sceneFlags;
    TSceneValues m_sceneValues;
    bool m_autoSave = true;
};

// The user-data folder joined with the player name and ".save"; empty (with a log line) when
// the name is refused as a file name or there is no application.
std::string GetSaveFilePath(const std::string& player);

// The player's saved game from their file, or a new one (never none). A refused name gives
// the anonymous game. I/O.
std::unique_ptr<CSavedGame> LoadOrCreateSavedGame(const std::string& player, EDifficulty difficulty);

// The saved game of a checkpoint file of the user-data folder (the name as it is, extension
// included), carrying the given player's name; none when the name is refused as a file name
// or the file cannot be read. I/O.
std::unique_ptr<CSavedGame> LoadCheckpointGame(const std::string& fileName, const std::string& player);

// The players with a save file in the user-data folder, in byte order of the names. I/O.
std::vector<std::string> EnumSaveGames();

namespace Internal {

// The current player's saved game; none.
CSavedGame* CurrentSavedGame();
// The saved states of a scene in the current saved game; none when it holds no list for it.
std::list<CHiddenObjectIngame>* SavedStatesOf(const GuidT<GUID_SCENE>& scene);

}  // namespace Internal

}  // namespace VE
