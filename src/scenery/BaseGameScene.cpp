#include "scenery/BaseGameScene.h"

#include "interfaces/IApplication.h"
#include "interfaces/SceneLayer.h"
#include "interfaces/Services.h"
#include "data/GameDatabase.h"
#include "engine_ext/MainWindow.h"
#include "interfaces/ISavedGame.h"
#include "script/ScriptError.h"
#include "sound/Options.h"
#include "sound/SoundFunctions.h"

#include <iterator>

namespace VE {

namespace {

constexpr uint64_t kPunishCheckDelay = 250;

EDifficulty CurrentDifficulty() {
    const ISavedGame* game = GetSavedGame();
    return game ? game->GetDifficulty() : EDifficulty::NORMAL;
}

struct THudModes {
    int32_t skipcomics, hint, skip, help, inventory, strategy;
};

// The HUD modes a scene kind gives where the scene leaves them to it; none for the kinds that
// leave them alone.
const THudModes* ModesOfKind(Generated::SceneType kind) {
    static constexpr THudModes kExplored{2, 1, 2, 2, 1, 1};
    static constexpr THudModes kCutscene{1, 2, 2, 2, 2, 2};
    static constexpr THudModes kMinigame{2, 2, 1, 1, 1, 1};
    using Kind = Generated::SceneType;
    switch (kind) {
    case Kind::None:
    case Kind::Ho:
    case Kind::PairHo:
    case Kind::CardinalHo:
        return &kExplored;
    case Kind::Comics:
        return &kCutscene;
    case Kind::Mg:
        return &kMinigame;
    default:
        return nullptr;
    }
}

template <class TMode>
void FillAutoMode(TMode& mode, int32_t value) {
    if (mode == TMode::Auto) mode = TMode(value);
}

}  // namespace

CBaseGameScene::CBaseGameScene(const std::string& name, int32_t layer)
    : CBaseScene(name, layer), m_misclickTimer(ApplicationTime()) {}

CBaseGameScene::~CBaseGameScene() { RemovePunishArrow(); }

uint64_t CBaseGameScene::ApplicationTime() { return GetApplicationTime(); }

void CBaseGameScene::Render() {
    CBaseScene::Render();
    const uint64_t now = ApplicationTime();
    if (m_misclickCount > 0 && now - m_misclickTimer > kMisclickDecay) {
        --m_misclickCount;
        m_misclickTimer = now;
    }
}

bool CBaseGameScene::Update(uint64_t elapsed) {
    CBaseScene::Update(elapsed);
    const uint64_t now = GetTime();
    if (m_cursorRefreshLastRun == 0 || now - m_cursorRefreshLastRun >= kCursorRefreshInterval) {
        m_cursorRefreshLastRun = now;
        SetupCursors();
    }
    return true;
}

void CBaseGameScene::OnSceneLoad() {
    CBaseScene::OnSceneLoad();
    if (IsVisitEnded()) return;
    // The bottom scene chooses the music: the same track goes on, an empty one stops it.
    if (GetLayer() == int32_t(EApplicationSceneLayer::SCENE)) MusicEvent(music);
    EmptyHook();
    SetUIMode();
    const boost::python::object self = GetScriptObjectRef();
    m_hintHandler.Bind(self, "BUTTON_HINT");
    m_skipHandler.Bind(self, "BUTTON_SKIP");
    m_punishHandler.Bind(self, "PUNISH");
}

// A close-up keeps its modes, but its load still shows the buttons of the scene below.
void CBaseGameScene::SetUIMode() {
    if (const THudModes* modes = ModesOfKind(scenetype)) {
        FillAutoMode(skipcomics, modes->skipcomics);
        FillAutoMode(hint, modes->hint);
        FillAutoMode(skip, modes->skip);
        FillAutoMode(help, modes->help);
        FillAutoMode(inventory, modes->inventory);
        FillAutoMode(strategy, modes->strategy);
    }
    if (IScene* hud = GetScene(EApplicationSceneLayer::UI)) hud->UpdateButtons();
}

bool CBaseGameScene::OnSceneMouseMove(const irr::core::vector2df& position) {
    CBaseScene::OnSceneMouseMove(position);
    return true;
}

void CBaseGameScene::PlayerClickSkip() {
    GuardScriptCall("GameScene.PlayerClickSkip", [&] { m_skipHandler.Call(GetScriptObjectRef()); });
}

void CBaseGameScene::ReduceMisclickCount() {
    if (m_misclickCount <= 0) return;
    m_misclickCount = m_misclickCount >= 2 ? m_misclickCount - 2 : 0;
    m_misclickTimer = ApplicationTime();
}

void CBaseGameScene::CountMisclick() {
    if (CurrentDifficulty() != EDifficulty::NORMAL) {
        ++m_misclickCount;
        m_misclickTimer = ApplicationTime();
    }
    GetScheduler().Schedule(kPunishCheckDelay, [this] { CheckPunish(); });
}

void CBaseGameScene::CheckPunish() {
    const size_t level = size_t(CurrentDifficulty());
    if (level >= std::size(kMisclickLimits) || m_misclickCount < kMisclickLimits[level]) return;
    IApplication* application = GetApplication();
    // With the system's own pointer the arrow would not sit on it.
    if (application && OPT_GetCustomCursor())
        if (IScene* hud = GetScene(EApplicationSceneLayer::UI)) hud->ShowPunishArrow(application->GetMousePos());
    const uint64_t block = CurrentDifficulty() == EDifficulty::CHALLENGE ? 4000 : 2000;
    if (application) application->SetInputBlockedUntil(ApplicationTime() + block);
    GetScheduler().Schedule(block, [this] { RemovePunishArrow(); });
    SoundEvent("ho_punish");
    LockCursor();
    m_punishing = true;
    m_misclickCount = 0;
    GuardScriptCall("Scene.Punish", [&] { m_punishHandler.Call(GetScriptObjectRef()); });
}

// Only a punishment of this scene is ended: a close-up going away leaves the one of the scene
// below running.
void CBaseGameScene::RemovePunishArrow() {
    if (!m_punishing) return;
    if (IScene* hud = GetScene(EApplicationSceneLayer::UI)) hud->HidePunishArrow();
    UnlockCursor();
    m_punishing = false;
}

// An item put back without its flight keeps the look of the drag (no shadow, brought to the
// front): the inventory makes its widgets again. The drags end before the change, which an
// item in hand would hold back; the scripts their end runs (a cancel handler, a bad drop) are
// a step of the walk, which the current game asked for.
void CBaseGameScene::FollowNavLink() {
    CGameDatabase* database = GetDatabase();
    IApplication* application = GetApplication();
    if (!database || !application) return;
    const CSceneScriptStorage& storage = database->GetSceneScriptStorage(LocationNameFromPath(GetPath().GetString()));
    for (const Generated::MNavLink& link : storage.GetLinks()) {
        if (link.enduid != uid) continue;
        const bool carried = application->GetDraggedItem() != nullptr;
        application->RunGameStep(
            [this] {
                return "while the carries end for the walk out of the completed scene " + GetId() +
                       ": the walk belongs to the current game";
            },
            [&] { application->CancelDrag(false, EDragCancel::ENGINE); });
        if (ISavedGame* game = GetSavedGame(); carried && game) game->SyncItemWidgets();
        application->ChangeSceneByGuid(int32_t(EApplicationSceneLayer::SCENE), link.startuid);
        return;
    }
}

}  // namespace VE
