/*
 * Holds one player's progress and moves it between memory and disk. A load tries the player's
 * file, then its backup when the file is damaged, and ends with a new game if neither can be used.
 * A save encodes the game, keeps or moves aside the previous file and writes the new one.
 * Automatic saves hang on shared state: m_autoSave gates them, and the time and digest of the last
 * save decide whether a write can be skipped. Free functions at the end reach into the current
 * game.
 */
#include "game/progress/SavedGame.h"

#include "core/LogWriter.h"
#include "core/TextAffixes.h"
#include "data/GameDatabase.h"
#include "game/save/SaveFileName.h"
#include "game/save/SaveFiles.h"
#include "interfaces/IInventoryView.h"
#include "game/progress/SaveFormat.h"
#include "platform/AsciiCase.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace VE {

namespace {

namespace fs = std::filesystem;
using namespace Internal;

// Removes a file; a missing one is no error. I/O.
void RemoveSaveFile(const std::string& path) {
    std::error_code error;
    fs::remove(path, error);
    if (error) GetAppLog().BeginError() << "Can't delete saved game: " << path << " -- " << error.message();
}

// Scene types whose scenes count as the last gameplay scene (game, cutscene).
constexpr int32_t kGameSceneType = 0;
constexpr int32_t kCutsceneSceneType = 1;
constexpr const char* kMenuScenes[] = {"misc/main_menu", "misc/kx_menu", "misc/more_games", "misc/strategyguide"};

// Before a save replaces the file at path: a good file becomes "<path>.bak", an unreadable
// one is moved aside, a missing one leaves everything as it is. I/O.
void KeepPreviousSave(const std::string& path) {
    std::string bytes;
    const EFileRead read = ReadSaveFileBytes(path, bytes);
    if (read == EFileRead::CannotOpen) return;
    // Only a file that decodes in full may replace the backup; one that is too large or of another
    // format version is moved aside like a damaged one. The decoded game is dropped at once and
    // writes nothing, as the reader leaves its saving off.
    if (read == EFileRead::Ok && DecodeSaveFile(bytes).status == ESaveFileStatus::Ok)
        WriteSaveFile(path + ".bak", bytes);
    else
        MoveAside(path);
}

}  // namespace

// A game just made counts as saved at time 0 as it is: nothing to write until time passes or
// something changes.
CSavedGame::CSavedGame(const std::string& player, EDifficulty difficultyLevel)
    : playerName(player), difficulty(difficultyLevel) {
    m_lastSavedDigest = Digest();  // once every member is there
}

CSavedGame::~CSavedGame() { SaveAsItGoes(); }

void CSavedGame::SaveAsItGoes() {
    if (!m_autoSave) return;
    // This also runs from the destructor, where an escaping exception would end the program, so it
    // stops here as a log entry.
    try {
        AutoSave();
    } catch (const std::exception& error) {
        GetAppLog().BeginError() << "ERR Can't save game of player " << playerName << " -- " << error.what();
    }
}

// The bytes are complete before WriteFile touches the disk, so a throw while encoding leaves the
// old file as it was.
bool CSavedGame::Save(const std::string& path) const { return WriteFile(path, EncodeSaveFile(*this)); }

bool CSavedGame::WriteFile(const std::string& path, const std::string& bytes) {
    RemoveAbandonedWrites(path);
    KeepPreviousSave(path);
    return WriteSaveFile(path, bytes);
}

std::unique_ptr<CSavedGame> CSavedGame::LoadSnapshot(const std::string& path, bool& corrupted) {
    corrupted = false;
    std::string bytes;
    const EFileRead read = ReadSaveFileBytes(path, bytes);
    if (read == EFileRead::CannotOpen) {
        GetAppLog().BeginError() << "ERR Can't open saved game: " << path;
        return nullptr;
    }
    TSaveFileRead file;
    if (read == EFileRead::TooLarge)
        file.error = "file larger than " + std::to_string(kMaxSaveFileBytes) + " bytes";
    else
        file = DecodeSaveFile(bytes);
    switch (file.status) {
    case ESaveFileStatus::DigestMismatch:
        GetAppLog().BeginError() << "ERR Save file is corrupted: " << path;
        corrupted = true;
        return nullptr;
    case ESaveFileStatus::Unreadable:
        GetAppLog().BeginError() << "SavedGame.LoadSnapshot: " << file.error;
        corrupted = true;
        return nullptr;
    // corrupted stays false, so LoadOrCreate neither moves the file aside nor turns to the backup.
    case ESaveFileStatus::Incompatible:
        GetAppLog().BeginError() << "ERR Incompatible saved game. Progress lost. " << path;
        return nullptr;
    case ESaveFileStatus::Ok:
        break;
    }
    // Runs while saving is still off, and before the digest is taken, so that what the after-load
    // rules change counts as part of the loaded state. m_lastSaveTime stays 0, so an AutoSave at
    // another time writes even an unchanged game.
    file.game->questState.OnLoaded();
    file.game->m_autoSave = true;
    file.game->m_lastSavedDigest = file.game->Digest();
    return std::move(file.game);
}

const TQuestGuidSet& CSavedGame::GetQuestSet(EQuestSet set) const {
    switch (set) {
    case EQuestSet::PENDING: return questState.pendingQuests;
    case EQuestSet::ACTIVE: return questState.activeQuests;
    case EQuestSet::COMPLETED: break;
    }
    return questState.completedQuests;
}

void CSavedGame::ClearProgressByStoryline(const std::string& storyline) {
    const std::string name = Platform::ToLowerAscii(storyline);
    m_lastScene.clear();
    questState.ClearStoryline(name);
    inventory.Clear();
    inventory.SyncItemWidgets();
    const CGameDatabase* database = GetDatabase();
    // Without the database there is no telling which scenes belong to the storyline, so their
    // states, flags and values stay.
    if (!database) return;
    for (const auto& [uid, entry] : database->sceneList) {
        if (!entry || !entry->IsOfStoryline(name)) continue;
        hiddenObjectStates.erase(uid);
        m_sceneFlags.erase(uid);
        m_sceneValues.erase(uid);
    }
}

void CSavedGame::AutoSave() {
    IApplication* application = GetApplication();
    if (!application || playerName.empty() || !m_autoSave) return;
    // The whole file is encoded before the skip test, because its first 20 bytes are the digest to
    // compare. Both conditions must hold to skip: with the last save at time 500, an unchanged
    // game is written again at 501.
    const std::string bytes = EncodeSaveFile(*this);
    // Two save points at one moment write once, unless the progress changed in between: the
    // game's end saves, then its scenes go, and their unload may still change it.
    if (application->GetTime() == m_lastSaveTime && bytes.compare(0, kSaveDigestSize, m_lastSavedDigest) == 0) return;
    const std::string path = GetSaveFilePath(playerName);
    // A failed write keeps the time and the digest, so the next save point tries again.
    if (path.empty() || !WriteFile(path, bytes)) return;
    GetAppLog() << "Game saved for player " << playerName;
    m_lastSaveTime = application->GetTime();
    m_lastSavedDigest = bytes.substr(0, kSaveDigestSize);
}

// Covers just what the archive holds: loadError, for one, is not in it, so setting it does not
// count as a change.
std::string CSavedGame::Digest() const { return EncodeSaveFile(*this).substr(0, kSaveDigestSize); }

void CSavedGame::Retire() {
    questState.Retire();
    SaveAsItGoes();
    // Comes after the save, which does nothing once the flag is off. The destructor then cannot
    // write this game over a file that a later game of the same player has saved.
    m_autoSave = false;
}

void CSavedGame::DeleteSaveFile() {
    // Switched off before the early returns and the removal; otherwise the destructor could write
    // the file anew.
    m_autoSave = false;
    if (playerName.empty()) return;
    const std::string path = GetSaveFilePath(playerName);
    if (path.empty()) return;
    RemoveSaveFile(path);
    RemoveSaveFile(path + ".bak");
}

void CSavedGame::SetLastScene(const std::string& name) {
    const std::string lower = Platform::ToLowerAscii(name);
    if (std::find(std::begin(kMenuScenes), std::end(kMenuScenes), lower) != std::end(kMenuScenes)) return;
    IApplication* application = GetApplication();
    // Without an application the name is taken for a game scene. A scene of another type leaves
    // m_lastScene as it was.
    const int32_t type = application ? application->GetSceneType(lower) : kGameSceneType;
    if (type == kGameSceneType || type == kCutsceneSceneType) m_lastScene = lower;
}

void CSavedGame::SetFlag(const TSceneGuid& scene, const std::string& flag, bool on) {
    // Clearing a flag of a scene without an entry adds none, so the saved bytes don't change.
    // Clearing the last flag of a scene leaves its empty set in the map, and that is still saved.
    const auto entry = m_sceneFlags.find(scene);
    if (entry != m_sceneFlags.end()) {
        if (on)
            entry->second.insert(flag);
        else
            entry->second.erase(flag);
    } else if (on) {
        m_sceneFlags[scene].insert(flag);
    }
}

bool CSavedGame::GetFlag(const TSceneGuid& scene, const std::string& flag) const {
    const auto entry = m_sceneFlags.find(scene);
    return entry != m_sceneFlags.end() && entry->second.count(flag) != 0;
}

void CSavedGame::SetString(const TSceneGuid& scene, const std::string& key, const std::string& value) {
    const auto entry = m_sceneValues.find(scene);
    if (entry != m_sceneValues.end()) {
        // An empty value removes the key, so GetString gives the same answer for it as for a key
        // never set.
        if (value.empty())
            entry->second.erase(key);
        else
            entry->second[key] = value;
    } else if (!value.empty()) {
        m_sceneValues[scene][key] = value;
    }
}

std::string CSavedGame::GetString(const TSceneGuid& scene, const std::string& key) const {
    const auto entry = m_sceneValues.find(scene);
    if (entry == m_sceneValues.end()) return std::string();
    const auto value = entry->second.find(key);
    return value == entry->second.end() ? std::string() : value->second;
}

std::string GetSaveFilePath(const std::string& player) {
    IApplication* application = GetApplication();
    if (!application || !CheckSaveFileName(player, "Player name")) return std::string();
    return application->GetUserDataFolder() + "/" + player + ".save";
}

namespace {

std::unique_ptr<CSavedGame> LoadOrCreate(const std::string& player, EDifficulty difficulty) {
    const std::string path = player.empty() ? std::string() : GetSaveFilePath(player);
    if (path.empty()) {
        GetAppLog() << "New game created";
        return std::make_unique<CSavedGame>(std::string(), difficulty);
    }
    RemoveAbandonedWrites(path);
    std::error_code error;
    // A new player has no saved game yet: only one that is there and cannot be read is told.
    const bool existed = fs::exists(path, error);
    bool corrupted = false;
    if (auto game = CSavedGame::LoadSnapshot(path, corrupted)) return game;
    // A missing file or one of another format skips the backup and goes straight to a new game.
    if (corrupted) {
        // The damaged file stays for a look; the previous good save stands in for it.
        MoveAside(path);
        const std::string backup = path + ".bak";
        // Kept apart from corrupted, which must go on describing the main file for loadError.
        bool backupCorrupted = false;
        if (fs::exists(backup, error)) {
            // Once the damaged file is out of the way, the next save finds nothing at path and
            // leaves this backup in place.
            if (auto game = CSavedGame::LoadSnapshot(backup, backupCorrupted)) {
                GetAppLog().BeginError() << "Saved game of player " << player << " unreadable; loaded its backup "
                                         << backup;
                return game;
            }
            if (backupCorrupted) MoveAside(backup);
        }
    }
    if (existed) GetAppLog() << "Can't read existing saved game. New game recreated for player " << player;
    auto game = std::make_unique<CSavedGame>(player, difficulty);
    game->loadError = corrupted;
    return game;
}

}  // namespace

// The bar starts at its first cell for whichever game comes.
std::unique_ptr<CSavedGame> LoadOrCreateSavedGame(const std::string& player, EDifficulty difficulty) {
    std::unique_ptr<CSavedGame> game = LoadOrCreate(player, difficulty);
    if (IInventoryView* view = GetInventoryView()) view->ResetScroll();
    return game;
}

std::unique_ptr<CSavedGame> LoadCheckpointGame(const std::string& fileName, const std::string& player) {
    IApplication* application = GetApplication();
    if (!application || !CheckSaveFileName(fileName, "Checkpoint name")) return nullptr;
    bool corrupted = false;
    auto game = CSavedGame::LoadSnapshot(application->GetUserDataFolder() + "/" + fileName, corrupted);
    // The name is part of both the archive and the save path: automatic saves now go to this
    // player's file, and a name other than the stored one changes the digest.
    if (game) game->playerName = player;
    return game;
}

std::vector<std::string> EnumSaveGames() {
    std::vector<std::string> players;
    IApplication* application = GetApplication();
    if (!application) return players;
    std::error_code error;
    std::vector<std::string> files;
    for (fs::directory_iterator it(application->GetUserDataFolder(), error), end; !error && it != end;
         it.increment(error)) {
        // Separate from error, so an entry that cannot be queried is passed over and the walk goes
        // on; an error in the walk itself ends it with the files found so far.
        std::error_code entryError;
        if (it->is_regular_file(entryError)) files.push_back(it->path().filename().string());
    }
    std::sort(files.begin(), files.end());
    for (const std::string& file : files) {
        // "Ann.save.bak" fails the first test and "Ann.debug.save" the second. "Ann.save" passes,
        // and cutting 5 of its 8 characters leaves "Ann".
        if (!EndsWith(file, ".save") || EndsWith(file, ".debug.save")) continue;
        const std::string player = file.substr(0, file.size() - 5);
        if (IsPlainSaveFileName(player)) players.push_back(player);
    }
    return players;
}

namespace Internal {

CSavedGame* CurrentSavedGame() { return dynamic_cast<CSavedGame*>(GetSavedGame()); }

std::list<CHiddenObjectIngame>* SavedStatesOf(const GuidT<GUID_SCENE>& scene) {
    CSavedGame* game = CurrentSavedGame();
    if (!game) return nullptr;
    // Uses find because operator[] would add an empty list, which would then be saved. The pointer
    // stays good until the scene's entry is erased or the game is destroyed.
    const auto it = game->hiddenObjectStates.find(scene);
    return it == game->hiddenObjectStates.end() ? nullptr : &it->second;
}

}  // namespace Internal

}  // namespace VE

namespace VE::Quest {

CQuestEngine* GetQuestEngine() {
    CSavedGame* game = Internal::CurrentSavedGame();
    return game ? &game->questState : nullptr;
}

}  // namespace VE::Quest
