#include "app/Application.h"

#include "app/OsServices.h"
#include "core/LogWriter.h"
#include "engine_ext/MainWindow.h"
#include "game/scenes/CursorScene.h"
#include "platform/Clock.h"
#include "platform/StopSignals.h"
#include "scenery/CursorNames.h"
#include "scene_interfaces/IScene.h"

namespace VE {

namespace {

constexpr uint32_t kSleepPerPassMs = 5;
constexpr int32_t kFocusedPasses = 5;

}  // namespace

void CApplication::Run() {
    m_lastTick = 0;
    if (m_device && m_device->run()) RunLoop();
    if (const char* signal = Platform::GetStopSignal())
        GetAppLog() << "Ending on " << signal;
    else if (m_windowWatch.IsGone())
        GetAppLog() << "Ending on the window's destruction";
    if (m_savedGame) m_savedGame->AutoSave();
}

void CApplication::RunLoop() {
    m_activationEvents.AfterRun(*m_device);
    // A stop signal (a logout, a shutdown, Ctrl+C) ends the game as closing the window does, and
    // so does the window's destruction by another program.
    while (!m_quit && !Platform::GetStopSignal() && !m_windowWatch.IsGone()) {
        const TWindowState window = ReadWindowState();
        if (m_frameCounter < kFocusedPasses) FocusMainWindow();
        ++m_frameCounter;
        RunPass(window, m_tickSource());
        Platform::SleepMs(kSleepPerPassMs);
        if (!m_device || !m_device->run()) break;  // input is handled inside run
        m_activationEvents.AfterRun(*m_device);
    }
}

CApplication::TWindowState CApplication::ReadWindowState() {
    TWindowState window;
    window.minimised = m_device->isWindowMinimized();
    window.active = m_device->isWindowActive();
    window.focused = m_device->isWindowFocused();
    window.foreground = IsMainWindowForeground();
    return window;
}

// Per pass: no allocation of its own. A scene a new game took over in the pass before (or in
// the input since) is its own from here, unless a change of the bottom layer was asked for up
// to now (by the code that replaced the game or any code after it).
void CApplication::RunPass(const TWindowState& window, uint64_t now) {
    if (m_savedGame) m_savedGame->questState.SettleTakeOver();
    // Time spent minimised is not made up: the first step after the restore is about 1 ms.
    if (m_window.minimised && !window.minimised) m_lastTick = now - 1;
    m_window = window;
    uint64_t step = now - m_lastTick;
    m_lastTick = now;
    if (!window.minimised) {
        if (step > kLargestStep) step = kLargestStep;
        if (step != 0 && IsWindowUsable()) Update(step);
    }
    // After a hand-over the device is closed: nothing more is drawn.
    if (m_handedOver) return;
    if (!m_config.fullscreen || (window.active && window.focused && window.foreground && !window.minimised)) Draw();
}

bool CApplication::IsWindowUsable() const {
    return (m_window.active || m_window.focused || m_crossfade.HasState()) && m_window.foreground;
}

// Per update: runs the due delayed calls, the sound manager (finished sounds' stop events)
// and every scene's update.
void CApplication::Update(uint64_t step) {
    m_scheduler.Advance(step);
    m_soundEngine.Update();
    for (int32_t layer = kSceneLayerCount - 1; layer >= 0; --layer) {
        std::shared_ptr<IScene> scene;
        if (!m_layers.TryGet(static_cast<EApplicationSceneLayer>(layer), scene) || !scene || scene->IsPaused()) continue;
        if (!scene->Update(step)) break;  // a modal dialog stops the layers below
    }
    RunPeriodicHook(m_questHook, kQuestHookInterval);
    RunPeriodicHook(m_keepAwakeHook, kKeepAwakeHookInterval);
}

// The first update only arms a hook; it runs once at least the interval of application time
// has passed since its last run.
void CApplication::RunPeriodicHook(TPeriodicHook& hook, uint64_t interval) {
    const uint64_t now = GetTime();
    if (hook.lastRun == 0) {
        hook.lastRun = now;
        return;
    }
    if (now - hook.lastRun < interval || !hook.call) return;
    hook.lastRun = now;
    hook.call();
}

// Per frame: scenes change only here, never during an update. The SCENE layer's change is
// carried out by the fade-out. The scenes a player change took off their layers and the games
// it replaced go here, where no code of theirs is running.
void CApplication::Draw() {
    m_endedVisits.clear();
    m_replacedGames.clear();
    for (int32_t layer = 0; layer < kSceneLayerCount; ++layer) CarryOutPendingDestruction(layer);
    for (int32_t layer = kSceneLayerCount - 1; layer >= 1; --layer) CarryOutPendingChange(layer);
    Render();
}

// Per frame: draws the layers from the bottom up, then the fade over everything.
void CApplication::Render() {
    if (!m_driver) return;
    Set2DTransforms();
    if (!m_driver->beginScene(true, false, irr::video::SColor(0, 0, 0, 0))) return;
    SetViewport();
    SetCursorName(CursorName::kArrow, nullptr);
    m_previousHover = m_hover;
    m_hover.Reset();
    for (int32_t layer = 0; layer < kSceneLayerCount; ++layer) {
        std::shared_ptr<IScene> scene;
        if (m_layers.TryGet(static_cast<EApplicationSceneLayer>(layer), scene) && scene) {
            // A close-up resets what the widgets below asked for.
            if (layer == int32_t(EApplicationSceneLayer::POCKET) || layer == int32_t(EApplicationSceneLayer::SUBPOCKET))
                SetCursorName(CursorName::kArrow, nullptr);
            if (layer == int32_t(EApplicationSceneLayer::CURSOR)) ApplyCursor(m_cursorName);
            scene->Render();
        }
        if (layer == int32_t(EApplicationSceneLayer::UI)) RenderAfterUiQueue();
    }
    SendHoverEvents();
    if (m_fadeLevel > 0) {
        const irr::u32 alpha = irr::u32(m_fadeLevel * 255.0f);
        m_driver->draw2DRectangle(irr::video::SColor(alpha, 0, 0, 0),
                                  irr::core::recti(0, 0, m_windowSize.Width, m_windowSize.Height));
    }
    m_crossfade.Update();
    m_driver->endScene();
}

void CApplication::ApplyCursor(std::string name) {
    auto* cursorScene = SceneOn<CCursorScene>(EApplicationSceneLayer::CURSOR);
    if (!cursorScene) return;
    if (!IsWindowUsable()) {
        SetSystemCursorByName(CursorName::kArrow);
        return;
    }
    if (IsInputBlocked()) name = " ";
    bool outside = true;
    if (irr::gui::ICursorControl* control = m_device ? m_device->getCursorControl() : nullptr) {
        const irr::core::position2di mouse = control->getPosition();
        outside = mouse.X < 0 || mouse.Y < 0 || mouse.X >= m_windowSize.Width || mouse.Y >= m_windowSize.Height;
    }
    if (!m_config.customcursor || outside) {
        cursorScene->SetCursor(" ", nullptr);
        SetSystemCursorByName(name);
    } else {
        // None when the asking widget has gone since.
        const std::shared_ptr<const IWidget> asker = m_cursorAsker.lock();
        cursorScene->SetCursor(name, asker.get());
        SetSystemCursorByName(" ");
    }
}

}  // namespace VE
