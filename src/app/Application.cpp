#include "app/Application.h"

#include "core/LogWriter.h"
#include "game/GameKinds.h"
#include "game/progress/Dialogs.h"
#include "game/save/SaveFileName.h"
#include "game/progress/SavedGame.h"
#include "game/guide/StrategyGuide.h"
#include "game/hud/UIScene.h"
#include "core/MessageBox.h"
#include "core/Random.h"
#include "platform/Clock.h"
#include "platform/Console.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "platform/RestartLock.h"
#include "resources/FontManager.h"
#include "interfaces/IResourcePack.h"
#include "scene_interfaces/IScene.h"
#include "script/ScriptEngine.h"

#include <filesystem>
#include <system_error>
#include <utility>

namespace VE {

namespace {

// Read and written only by the script functions.
bool g_showWallpapers = false;

}  // namespace

CApplication::CRegistration::CRegistration(IApplication* application) : m_previous(g_application) {
    g_application = application;
}

CApplication::CRegistration::~CRegistration() { g_application = m_previous; }

CApplication* GetCApplication() { return dynamic_cast<CApplication*>(GetApplication()); }

CApplication::CApplication(const std::string& title, const std::string& identifier, const std::string& company,
                           const std::string& arguments)
    : m_registration(this),
      m_identifier(identifier),
      m_company(company),
      m_title(title),
      m_pendingNames(size_t(kSceneLayerCount)),
      m_tickSource(&Platform::GetTickCount64Ms),
      m_displaySource(&Platform::ReadDisplaySettings),
      m_restartStarter(&Platform::StartRestartProcess) {
    // Found anywhere in the arguments, also inside a longer word.
    m_console = arguments.find("--console") != std::string::npos;
    if (m_console && !Platform::CreateLogConsole()) ShowMessageBox("Could not create log console", "Console init error");
    InitRandomGenerator();
    CreateLogWriters(GetUserDataFolder(), "AppLog.html", "QuestLog.html");
    AddGameKinds();
    UseItemDrag<CItemDrag>();
}

CApplication::~CApplication() {
    // Silent first: no sound event or stop event acts on scenes that are going.
    m_soundEngine.Shutdown();
    // The guide's pictures, fonts and atlas pages go while the device still exists.
    stratguide::GetStrategyGuide().ClearChapters();
    CFontManager::Clear();
    m_quit = true;
    // The carry ends before the scenes go, which would hand it on among themselves. No item-drop
    // rule may hold a script object once the interpreter is gone.
    m_itemDrag->ReleaseDraggedItem(false);
    // Every scene saves and runs its "SCENE_UNLOAD" while the device and the interpreter are
    // there; the HUD stays until the layer table goes.
    for (int32_t layer = 0; layer < kSceneLayerCount; ++layer) DestroySceneNow(layer);
    m_particleAtlas.Clear();
    if (m_device) m_device->closeDevice();
    // No scene or delayed call may hold a script object once the interpreter is gone.
    m_layers.Clear();
    m_endedVisits.clear();
    m_replacedGames.clear();
    m_scheduler.Clear();
    // Its last save reads the application clock: it goes while every member is there.
    m_savedGame.reset();
    m_scriptEngine.reset();
}

std::string CApplication::GetUserDataFolder() { return Platform::GetUserDataFolder(m_company, m_identifier); }

std::string CApplication::GetBaseDirectory() {
    std::error_code error;
    const std::filesystem::path current = std::filesystem::current_path(error);
    return error ? std::string() : current.generic_string();
}

ISavedGame* CApplication::GetSavedGame() { return m_savedGame.get(); }

IScene* CApplication::GetScene(int32_t layer) {
    if (layer < 0 || layer >= kSceneLayerCount) return nullptr;
    std::shared_ptr<IScene> scene;
    m_layers.TryGet(static_cast<EApplicationSceneLayer>(layer), scene);
    return scene.get();
}

void CApplication::ChangePlayer(const std::string& name, EDifficulty difficulty) {
    // The name becomes the save file's: one that is no plain file name is refused and the
    // current player stays (an empty name is the nameless game, which saves nothing).
    if (!name.empty() && !CheckSaveFileName(name, "Player name")) return;
    const bool replaced = RunReplacement("ChangePlayer(\"" + name + "\")", [&] {
        const std::string reload = ReplaceGame(EVisitEnd::PlayersProgress, [&] {
            // The new player's name from the new game's first script on (the scene-load scripts
            // of its saved set, CHANGE_PLAYER): the old game has saved under its own name.
            m_config.last_player = name;
            return LoadOrCreateSavedGame(name, difficulty);
        });
        m_config.Save();
        // The new player's visit of the bottom scene, unless the new game's scene-load scripts
        // have asked for another bottom scene or a script for none.
        constexpr int32_t kScene = int32_t(EApplicationSceneLayer::SCENE);
        if (!reload.empty() && !IsChangePending(kScene) && !IsDestructionPending(kScene)) ChangeScene(kScene, reload);
        ComeWithoutFadeOut();
    });
    if (!replaced) return;
    if (CUIScene* hud = GetHud()) hud->OnChangePlayer();
}

bool CApplication::LoadCheckpoint(const std::string& fileName) {
    bool loaded = false;
    RunReplacement("LoadCheckpoint(\"" + fileName + "\")", [&] {
        // Read before anything ends: a file that cannot be read changes nothing.
        std::unique_ptr<CSavedGame> checkpoint =
            LoadCheckpointGame(fileName, m_savedGame ? m_savedGame->playerName : "");
        if (!checkpoint) return;
        ReplaceGame(EVisitEnd::GameplayScenes, [&] { return std::move(checkpoint); });
        ChangeScene(int32_t(EApplicationSceneLayer::SCENE), m_savedGame->GetLastScene());
        ComeWithoutFadeOut();
        loaded = true;
    });
    return loaded;
}

bool CApplication::RunReplacement(const std::string& call, const std::function<void()>& replace) {
    if (const std::string refusal = ReplacementRefusal(); !refusal.empty()) {
        GetAppLog().BeginError() << call + " refused: " + refusal;
        return false;
    }
    m_replacementUnderWay = call;
    struct TOver {
        std::string& underWay;
        ~TOver() { underWay.clear(); }
    } over{m_replacementUnderWay};
    replace();
    return true;
}

std::string CApplication::ReplacementRefusal() const {
    if (!m_replacementUnderWay.empty()) return "called while " + m_replacementUnderWay + " replaces the game";
    if (m_quit) return "called while the program ends";
    if (!m_gameSteps.empty()) return "called " + (*m_gameSteps.back())();
    return "";
}

void CApplication::RunGameStep(const TStepReason& why, const std::function<void()>& step) {
    m_gameSteps.push_back(&why);
    struct TOver {
        std::vector<const TStepReason*>& steps;
        ~TOver() { steps.pop_back(); }
    } over{m_gameSteps};
    step();
}

std::string CApplication::ReplaceGame(EVisitEnd ended, const std::function<std::unique_ptr<CSavedGame>()>& read) {
    using Layer = EApplicationSceneLayer;
    // A bottom layer left empty by an earlier replacement holds no visit: the scene asked for
    // there is the current game's, whichever comes next.
    std::shared_ptr<IScene> visited;
    const bool visitUnderWay = m_layers.TryGet(Layer::SCENE, visited) && visited && !visited->IsVisitEnded();
    // Every carry ends in the old game as a cancel ends it there: a carried item goes back
    // into the old player's bar, a carried widget to its place, "CANCEL_DRAG" runs, the
    // external-drag flag falls.
    m_itemDrag->CancelDrag(false);
    // A carry whose end runs the change is still ending: none counts in the new game.
    m_itemDrag->ClearDragBusy();
    const std::string bottom = EndVisits(ended);
    // A box waiting on the old game is never answered in the new one: it comes again when its
    // quest's scene is next shown in the old player's game.
    UI::EndVisitBoxes([this](const GuidT<GUID_QUEST>& quest) {
        if (m_savedGame) m_savedGame->questState.PutOffBox(quest);
    });
    // The scenes the old visit asked for (a link's walk, a close-up, a scene its scripts asked
    // for up to here) would come in the new game: they end with the visit.
    for (const Layer layer : {Layer::DIALOG, Layer::SUBPOCKET, Layer::POCKET, Layer::SCENE})
        if (visitUnderWay && (layer != Layer::DIALOG || ended == EVisitEnd::GameplayScenes))
            DropSceneChange(int32_t(layer));
    // The walk whose scene is loading is the old game's: its mark is made there.
    if (m_savedGame && !m_walkMark.empty()) m_savedGame->SetLastScene(std::exchange(m_walkMark, {}));
    // The old game is on disk before the new one is read: the same player's file, read now,
    // holds all of it. It is kept until the next draw, since the calling code may still be
    // working on it.
    if (m_savedGame) {
        m_savedGame->Retire();
        m_replacedGames.push_back(std::move(m_savedGame));
    }
    m_savedGame = read();
    m_savedGame->inventory.SyncWidgetsAndGroups();
    // A plain scene that stays on the bottom layer is the new player's now, unless a script
    // takes the new player away from it.
    std::shared_ptr<IScene> stays;
    m_layers.TryGet(Layer::SCENE, stays);
    m_savedGame->questState.TakeOverScene(stays);
    // The scene-load scripts active are the new game's, as when a game is loaded: those their
    // files make active, and those of its saved set, which the HUD runs.
    for (const auto& [storyline, storage] : m_database.GetSceneScriptStorages())
        if (storage) storage->ResetActiveFlags();
    if (CUIScene* hud = GetHud()) hud->RestoreActiveLoadScripts(GuidT<GUID_SCENE>());
    return bottom;
}

// The bottom layer is empty and the picture black: the scene asked for comes at the next
// frame.
void CApplication::ComeWithoutFadeOut() {
    if (IsChangePending(int32_t(EApplicationSceneLayer::SCENE)) && !GetScene(int32_t(EApplicationSceneLayer::SCENE)))
        m_fadeLevel = 1.0f;
}

void CApplication::SetProgramIcon(int32_t side, std::vector<uint32_t> pixels) {
    m_iconSide = side;
    m_iconPixels = std::move(pixels);
}

void CApplication::SetShowWallpapers(bool value) { g_showWallpapers = value; }

bool CApplication::GetShowWallpapers() { return g_showWallpapers; }

}  // namespace VE
