#pragma once
// The one object that owns the running game: the rendering device and its window, the
// configuration, the game database, the resource file system, the application clock with
// its delayed calls, the nine scene layers, the crossfade state holder, the current saved
// game, the item drag and the script engine.
// It registers itself as the process-wide application before any of its members is made
// and stays registered until the last of them (the configuration, which saves itself) is
// gone.
//
// The rules of the main loop, the display metrics and the display-mode switch work without a
// device: the tick counter, the desktop's settings and the starting of the new instance are
// replaceable (SetTickSource, SetDisplaySource, SetRestartStarter), and a pass of the loop
// takes the window state it is given (RunPass). Only Init makes the device.
//
// Ownership: the application owns its members; the layer table owns the scenes by shared
// pointer; the device belongs to the 3D engine (dropped last). Main thread only.

#include "interfaces/IApplication.h"
#include "interfaces/SceneLayer.h"
#include "core/FlatStorage.h"
#include "core/Scheduler.h"
#include "core/StateMachine.h"
#include "data/AppConfig.h"
#include "data/GameDatabase.h"
#include "engine_ext/MainWindow.h"
#include "game/hud/ItemDrag.h"
#include "game/progress/SavedGame.h"
#include "platform/Desktop.h"
#include "platform/WindowWatch.h"
#include "resources/InputReceiver.h"
#include "resources/TextureAtlasSet.h"
#include "scenery/WidgetRef.h"
#include "script/ScriptEngine.h"
#include "sound/SoundEngine.h"

#include <irrlicht.h>

#include <array>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace VE {

class IResourcePack;
class CSavedGame;

class CApplication : public IApplication {
public:
    // The device cannot be made, or the display is one the game cannot use; the text says
    // which. The program's entry logs it and ends with exit code 1.
    class XInitError : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // The window as the main loop reads it from the device at the start of each pass.
    struct TWindowState {
        bool minimised = false;
        bool active = true;
        bool focused = true;
        bool foreground = true;
    };

    using TLayerTable = CFlatStorage<EApplicationSceneLayer, std::shared_ptr<IScene>>;
    using TTickSource = std::function<uint64_t()>;
    using TDisplaySource = std::function<Platform::TDisplaySettings()>;
    using TRestartStarter = std::function<bool(const std::vector<std::string>& argv, std::string& reason)>;

    static constexpr uint64_t kLargestStep = 166;
    static constexpr uint64_t kQuestHookInterval = 500;
    static constexpr uint64_t kKeepAwakeHookInterval = 9900;

    // Makes the logs in the user-data folder (company/identifier); "--console" anywhere in
    // the arguments mirrors them to standard output. Adds the game folder's kinds to the kind
    // tables. Does I/O.
    CApplication(const std::string& title, const std::string& identifier, const std::string& company,
                 const std::string& arguments);
    ~CApplication() override;
    CApplication(const CApplication&) = delete;
    CApplication& operator=(const CApplication&) = delete;

    // ---- start-up (ApplicationStartup.cpp)
    // PrepareInit, then the device and its window. Throws XInitError. Does I/O.
    void Init(int32_t screenWidth, int32_t screenHeight, int32_t layoutWidth, int32_t layoutHeight, bool flag);
    // The steps of Init before the device: the sizes, the periodic hooks, the configuration
    // and the display metrics. Throws XInitError for impossible sizes, no display or a text
    // size the game cannot use. Does I/O.
    void PrepareInit(int32_t screenWidth, int32_t screenHeight, int32_t layoutWidth, int32_t layoutHeight);
    // Opens the resource file system over "data/resources.bin", loads the game database,
    // starts the script engine with the built-in modules and loads the start-up fonts. False
    // after the error entry of a missing folder, pack, scene list or module: the program cannot
    // go on and `main` ends it. Does I/O.
    [[nodiscard]] bool SetBaseDirectory(const std::string& folder);
    // The built-in script modules (the table of the script API), set before SetBaseDirectory.
    void SetScriptModules(std::vector<TBuiltinModule> modules) { m_scriptModules = std::move(modules); }
    // Requests the first bottom-layer scene, or the one a display-mode switch stored.
    void OpenFirstScenes(const std::string& firstScene);
    // The program's icon for the window (ARGB pixels of a square), set before Init.
    void SetProgramIcon(int32_t side, std::vector<uint32_t> pixels);

    // ---- main loop (MainLoop.cpp)
    // Passes until the window closes, the quit flag is set or a stop signal came
    // (platform/StopSignals.h); then saves the game.
    void Run();
    // One pass without pumping the window messages and without sleeping: the step from the
    // last pass to now (tick counter ms), the update when the window state allows, the draw.
    void RunPass(const TWindowState& window, uint64_t now);
    void Update(uint64_t step);
    void Draw();
    void Render();
    // The frame's cursor on the cursor scene or the system cursor (only while the CURSOR
    // layer holds the cursor scene).
    void ApplyCursor(std::string name);
    // (window active or focused or a crossfade running) and window in front.
    bool IsWindowUsable() const;
    // The periodic hooks' callables; none never runs.
    void SetQuestHook(std::function<void()> call) { m_questHook.call = std::move(call); }
    // The current player's quests re-evaluated (every 500 ms of application time).
    void UpdateQuestsHook() {
        if (m_savedGame) m_savedGame->CheckQuests();
    }
    void SetKeepAwakeHook(std::function<void()> call) { m_keepAwakeHook.call = std::move(call); }

    // ---- layers and scene requests (SceneLayers.cpp)
    TLayerTable& GetLayers() { return m_layers; }
    // Records the lower-cased name as the layer's pending change (carried out at the next
    // draw); an empty name, the name already pending or any name for the UI layer while the
    // HUD stands changes nothing. On the SCENE layer the fade-out starts and carries the change
    // out.
    void ChangeScene(int32_t layer, const std::string& name) override;
    const std::string& GetPendingSceneName(int32_t layer) const { return m_pendingNames.at(size_t(layer)); }
    // Requests the scene the scene list names for the uid, and the HUD's hints ("hint_widget1",
    // "hint_widget2", "hint_drop1", "hint_drop2") lose their sparkles; an error entry for a uid
    // the list lacks. While an item is carried only a close-up is requested.
    void ChangeSceneByGuid(int32_t layer, const GuidT<GUID_SCENE>& uid) override;
    // The layer's scene is destroyed at the next draw (SCENE's at the end of the fade-out);
    // the HUD's "hint_widget1" and "hint_widget2" lose their sparkles now.
    void DestroyScene(int32_t layer) override;
    bool IsDestructionPending(int32_t layer) const override {
        return layer >= 0 && layer < kSceneLayerCount && m_pendingDestruction[size_t(layer)];
    }
    bool IsChangePending(int32_t layer) const override {
        return layer >= 0 && layer < kSceneLayerCount && !m_pendingNames[size_t(layer)].empty();
    }
    // The pending change forgotten; on SCENE, the fade-out that was to carry it out turns into
    // the fade-in of the scene that stays.
    void DropSceneChange(int32_t layer) override;
    // Carries out a change now: the old scene unloaded and released, the new one made,
    // stored and loaded. I/O: the new scene's folder and script.
    void DoChangeScene(int32_t layer, const std::string& name);
    // Unloads and releases the layer's scene; the UI layer's stays. The bottom scene's close-ups
    // go first, top down, once its visit has ended: what they do as they go is of that visit.
    void DestroySceneNow(int32_t layer);
    // The scene the layer takes for the name: the factory's on most layers; on TUTORIAL and
    // POPUPS only names with a dialog ending (on POPUPS of the ending's dialog kind), others
    // none.
    std::shared_ptr<IScene> CreateSceneForLayer(const std::string& name, int32_t layer);
    // The scene factory: the scene kinds' class (scenery/SceneKinds.h) of the scene list's
    // type of the name; none when memory runs out.
    virtual std::shared_ptr<IScene> CreateScene(const std::string& name, int32_t layer);
    // The type of the first scene-list entry, in uid order, named exactly so; 0 (GAME) when
    // none. A walk over the whole list.
    int32_t GetSceneType(const std::string& name) override;
    // The bottom layer's switch at the end of the fade-out: the old scene goes, the new one
    // comes and is the current game's last scene once its load is over.
    void SwitchAfterFadeOut();
    float GetFadeLevel() override { return m_fadeLevel; }
    void StartFadeIn() override;

    // ---- display metrics and the display-mode switch (DisplayMetrics.cpp)
    void UpdateDisplayMetrics(int32_t screenWidth, int32_t screenHeight);
    // False when a desktop too small for the window forced full screen.
    bool CheckDesktopSize() override;
    void UpdateWidescreenMargin() override;
    void SetViewport();
    void Set2DTransforms();
    // Saves, starts the new instance with "--restart" and, once it has started, closes the
    // device and ends the main loop; otherwise an error entry and the game goes on.
    void RestartForFullscreen() override;
    // The message box that says the desktop is too small, once per run, when one was found.
    void ShowResolutionMessage() override;
    // Whether this process has handed over to a new instance, which waits for it to end.
    bool HasHandedOver() const { return m_handedOver; }

    // ---- replaceable services
    void SetTickSource(TTickSource source) { m_tickSource = std::move(source); }
    void SetDisplaySource(TDisplaySource source) { m_displaySource = std::move(source); }
    void SetRestartStarter(TRestartStarter starter) { m_restartStarter = std::move(starter); }

    // ---- IApplication
    IResourcePack* GetResourcePack() override { return m_resourcePack.get(); }
    std::string GetUserDataFolder() override;
    std::string GetBaseDirectory() override;
    irr::video::IVideoDriver* GetVideoDriver() override { return m_driver; }
    bool GetQuitFlag() override { return m_quit; }
    void QuitWithFailure() override {
        m_exitCode = 1;
        m_quit = true;
    }
    // The program's exit code: 1 after QuitWithFailure, else 0.
    int GetExitCode() const { return m_exitCode; }
    bool IsPictureScaled() override { return m_pictureScaled; }
    CGameDatabase& GetDatabase() override { return m_database; }
    std::string GetAppIdentifier() override { return m_identifier; }
    void SetConfigLoadErrorFlag(bool value) override { m_configLoadError = value; }
    void LoadQuests() override {}
    IScene* GetScene(int32_t layer) override;
    ISavedGame* GetSavedGame() override;
    // The current player's progress; none before the base directory is set.
    CSavedGame* GetCurrentSavedGame() { return m_savedGame.get(); }
    uint64_t GetTime() override { return m_scheduler.GetTime(); }
    void HandleInput(AppInputEvent& event) override;
    void ScreenToGame(float x, float y, float& gameX, float& gameY) override;
    irr::core::dimension2di GetWindowSize() override { return m_windowSize; }
    void SetWindowActive(bool active) override { m_window.active = active; }

    irr::IrrlichtDevice* GetDevice() override { return m_device.get(); }
    void RunGameStep(const TStepReason& why, const std::function<void()>& step) override;
    CScheduler& GetScheduler() override { return m_scheduler; }
    CAppConfig& GetConfig() override { return m_config; }
    CSoundEngine& GetSoundEngine() override { return m_soundEngine; }
    CStateMachine<CApplication>& GetCrossfade() { return m_crossfade; }
    irr::core::dimension2di GetScreenSize() const override { return m_screenSize; }
    irr::core::vector2df GetScreenSizeF() const { return {float(m_screenSize.Width), float(m_screenSize.Height)}; }
    irr::core::vector2di GetWidescreenMargin() const override { return m_widescreenMargin; }
    const irr::core::vector2df& GetMousePosition() const { return m_mousePosition; }
    bool IsPortrait() const override { return m_portrait; }
    bool IsResolutionMessagePending() const { return m_resolutionMessagePending; }
    const TWindowState& GetWindowState() const { return m_window; }

    // ---- script functions implemented with the application
    void ExitGame() { m_quit = true; }
    bool GetConfigLoadErrorFlag() const { return m_configLoadError; }
    void ResetConfigLoadErrorFlag() { m_configLoadError = false; }
    void SetLoadedFromExtraContent(bool value) { m_loadedFromExtraContent = value; }
    bool GetLoadedFromExtraContent() const { return m_loadedFromExtraContent; }
    static void SetShowWallpapers(bool value);
    static bool GetShowWallpapers();
    std::string GetConfigPlayer() const { return m_config.last_player; }
    // The configuration is not saved here.
    void ChangeConfigPlayer(const std::string& name) { m_config.last_player = name; }
    bool GetPlayerLoadErrorFlag() const { return m_savedGame && m_savedGame->loadError; }
    void ResetPlayerLoadErrorFlag() {
        if (m_savedGame) m_savedGame->loadError = false;
    }
    // The player's saved game (or a new one, also for the player already playing) replaces the
    // current one (ReplaceGame); the player becomes the configuration's and the configuration is
    // saved; the bottom scene, when it showed the old player's progress, is loaded again for the
    // new player, and the HUD hears of the change. Refused as RunReplacement says, and for a
    // name that is no plain file name. I/O.
    void ChangePlayer(const std::string& name, EDifficulty difficulty);
    // The checkpoint file of the user-data folder becomes the current saved game under the
    // current player's name (ReplaceGame, which ends the dialog, the close-ups and the bottom
    // scene), and the checkpoint's last scene comes. False, with nothing changed, when the
    // replacement is refused (RunReplacement) or the file is refused or unreadable. I/O.
    bool LoadCheckpoint(const std::string& fileName);
    // Never set by the application.
    bool GetForceExtraContent() const { return false; }
    // Turns saving off for good and removes the current player's file.
    void DeletePlayer() {
        if (m_savedGame) m_savedGame->DeleteSaveFile();
    }

    // 0 = clear, 1 = black; drawn over everything each frame.
    void SetFadeLevel(float level) { m_fadeLevel = level; }

    // ---- what widgets ask of the application (ApplicationWidgets.cpp)
    // The widget kinds' class of the subclass (scenery/WidgetKinds.h).
    std::shared_ptr<IWidget> CreateWidget(IScene* scene, IWidget* parent, const std::string& subclass) override;
    irr::core::vector2df GetMousePos() override { return m_mousePosition; }
    void SetCursorName(const std::string& name, const IWidget* asker) override;
    void SetHoverWidget(const IWidget& widget) override;
    void RenderAfterUi(const IWidget& widget) override;
    bool GetFullScreenOption() override { return m_config.fullscreen; }
    void UpdateSound() override;

    // ---- input dispatch (ApplicationInput.cpp)
    // The item drag's busy or external-drag flag.
    bool IsMouseBusy() override;
    // Before the time a misclick punishment set.
    bool IsInputBlocked();
    void SetInputBlockedUntil(uint64_t time) override { m_inputBlockedUntil = time; }
    void SetLastClickPosition(const irr::core::vector2df& position) override { m_lastClickPosition = position; }
    const irr::core::vector2df& GetLastClickPosition() const { return m_lastClickPosition; }
    void SetLastClickedWidget(const IWidget& widget) override;
    void SetTooltipOwner(const IWidget& widget) override;
    const TWidgetRef& GetTooltipOwner() const { return m_tooltipOwner; }
    const TWidgetRef& GetLastClickedWidget() const { return m_lastClicked; }
    // The item drag's flag, but only while the SCENE layer holds a minigame.
    bool IsExternalDragActive() override;
    void SetExternalDragActive(bool active) override;
    // The item drag's IsHandBusy, ReleaseDraggedItem and CancelDrag.
    bool IsHandBusy() override;
    void ReleaseDraggedItem(bool fly) override;
    void CancelDrag(bool fly, EDragCancel by) override;
    IWidget* GetDraggedItem() override;
    // The item drag's, for an inventory item widget.
    void StartInventoryItemDrag(IScene* scene, IWidget* item) override;
    void ShowDragHalo(IWidget& widget) override;
    // A left press on a drop layer's scene over an item of the HUD's bar picks the item up.
    bool TryPickInventoryItem(IScene* scene);
    // A key press: nothing in the engine.
    virtual void OnKeyDown(const AppInputEvent& /*event*/) {}

    // ---- the item drag (game/hud/ItemDrag.h)
    CItemDrag& GetItemDrag() { return *m_itemDrag; }
    // The item drag becomes one of the class (CItemDrag or a subclass with its constructor);
    // the game layer's adds its effects. The drag in progress ends with the old one.
    template <class TItemDrag>
    void UseItemDrag() {
        m_itemDrag = std::make_unique<TItemDrag>(*this, [this] { return m_savedGame.get(); });
    }

private:
    // Which scenes a replacement of the game ends at once.
    enum class EVisitEnd {
        // The close-ups, and the bottom scene when it shows the player's progress (a list,
        // pair, single-widget or minigame scene): plain scenes go on for the new player.
        PlayersProgress,
        // The dialog, the close-ups and the bottom scene, whatever it is.
        GameplayScenes,
    };
    // A replacement of the game happens whole, once, between two visits: `replace` runs unless
    // another replacement is under way (a script its steps run asks for one), the program ends
    // (a scene's unload at the end asks for one) or a step of the current game runs
    // (RunGameStep: what it goes on with after its scripts would land in the other game). A
    // refused call, named by `call` in its error entry, does nothing else. False when refused.
    bool RunReplacement(const std::string& call, const std::function<void()>& replace);
    // Why a replacement cannot happen now; "" when it can.
    std::string ReplacementRefusal() const;
    // The one way the current game is replaced (a change of player, a checkpoint). First the
    // old visit ends in the old game: every carry is cancelled there, the scenes `ended` names
    // unload at once and leave their layers, top down, and the boxes that wait on the old game
    // are put off until their quest's scene is next shown in it; the scene changes the old
    // visit asked for and that have not come go with it, and a walk whose scene has come (its
    // load asked for the replacement) leaves its mark in the old game. Then the old game saves and
    // retires (it neither saves nor acts again and is kept until the next draw), and only then
    // is the new one read: a read of the same player's file finds all of the old game. The
    // new game's inventory widgets and scene-load scripts follow. Answers the name of the
    // bottom scene that ended, "" when it stays. I/O.
    std::string ReplaceGame(EVisitEnd ended, const std::function<std::unique_ptr<CSavedGame>()>& read);
    // The scenes `ended` names unloaded now, top down, and taken off their layers; the bottom
    // scene's name, or "" when it stays.
    std::string EndVisits(EVisitEnd ended);
    // The bottom scene's unload, its visit ended: its close-ups first, then itself; it leaves
    // its layer.
    void UnloadBottomScene(IScene& scene);
    // While the bottom layer is empty, a scene asked for there comes at the next frame, out of
    // a black picture, with no fade-out.
    void ComeWithoutFadeOut();
    // The layer's pending destruction, then its pending change, carried out now (at a draw,
    // or for SCENE at the end of the fade-out).
    void CarryOutPendingDestruction(int32_t layer);
    void CarryOutPendingChange(int32_t layer);

    // Keeps this application registered for the whole life of the members declared after it.
    class CRegistration {
    public:
        explicit CRegistration(IApplication* application);
        ~CRegistration();
        CRegistration(const CRegistration&) = delete;
        CRegistration& operator=(const CRegistration&) = delete;

    private:
        IApplication* m_previous;
    };
    struct TDeviceDrop {
        void operator()(irr::IrrlichtDevice* device) const { device->drop(); }
    };
    struct TPeriodicHook {
        uint64_t lastRun = 0;
        std::function<void()> call;
    };

    void CreateDevice();
    // Per frame: the widgets queued while the layers up to UI were drawn.
    void RenderAfterUiQueue();
    // Per frame, after the layers are drawn: leave for the widget the mouse left, enter for
    // the one it reached.
    void SendHoverEvents();
    // A scene that goes takes the hover and the tooltip owner with it.
    void ResetHoverReferences();
    void RunLoop();
    bool CheckDesktopSize(const Platform::TDisplaySettings& display);
    void RunPeriodicHook(TPeriodicHook& hook, uint64_t interval);
    TWindowState ReadWindowState();

    CRegistration m_registration;
    std::string m_identifier;
    std::string m_company;
    std::string m_title;
    // Outlives the device: the device's last requests on a window destroyed from outside are
    // the loss's, not errors to report.
    Platform::CWindowWatch m_windowWatch;
    // The device outlives every member that may hold its textures; closed by the destructor.
    std::unique_ptr<irr::IrrlichtDevice, TDeviceDrop> m_device;
    irr::video::IVideoDriver* m_driver = nullptr;
    CGameDatabase m_database;
    int32_t m_frameCounter = 0;
    Internal::CInputReceiver m_inputReceiver;
    CWindowActivationEvents m_activationEvents;
    irr::core::vector2df m_mousePosition;
    std::unique_ptr<IResourcePack> m_resourcePack;
    TLayerTable m_layers;
    // Scenes a player change took off their layers, kept until the next draw: the script that
    // asked for the change may be one of theirs, still running.
    std::vector<std::shared_ptr<IScene>> m_endedVisits;
    std::unique_ptr<CScriptEngine> m_scriptEngine;
    std::vector<TBuiltinModule> m_scriptModules;
    TPeriodicHook m_questHook;
    TPeriodicHook m_keepAwakeHook;
    TWindowState m_window;
    uint64_t m_lastTick = 0;
    bool m_resolutionMessagePending = false;
    bool m_resolutionMessageShown = false;
    bool m_loadedFromExtraContent = false;
    std::vector<std::string> m_pendingNames;
    // The input state.
    uint64_t m_inputBlockedUntil = 0;
    irr::core::vector2df m_lastClickPosition{0.0f, 0.0f};
    TWidgetRef m_lastClicked;
    std::unique_ptr<CItemDrag> m_itemDrag;
    std::array<bool, kSceneLayerCount> m_pendingDestruction{};
    std::string m_cursorName;
    std::weak_ptr<const IWidget> m_cursorAsker;  // the widget that asked for it; none: the engine
    TWidgetRef m_hover;
    TWidgetRef m_previousHover;
    TWidgetRef m_tooltipOwner;
    std::vector<TWidgetRef> m_afterUiQueue;
    irr::core::dimension2di m_screenSize;
    irr::core::dimension2di m_windowSize;
    bool m_portrait = false;
    bool m_pictureScaled = false;
    irr::core::dimension2di m_layoutSize;
    irr::core::vector2di m_widescreenMargin;
    CSoundEngine m_soundEngine;
    float m_screenAspect = 0;
    float m_layoutAspect = 0;
    bool m_quit = false;
    int m_exitCode = 0;
    bool m_handedOver = false;
    CScheduler m_scheduler;
    // After the clock: a saved game saves itself when it goes and reads the application time.
    std::unique_ptr<CSavedGame> m_savedGame;
    // Games a player change or a checkpoint replaced, kept until the next draw: the code that
    // replaced them may still be working on them.
    std::vector<std::unique_ptr<CSavedGame>> m_replacedGames;
    // The call of the replacement under way, as its refusals name it; "" between replacements.
    std::string m_replacementUnderWay;
    // The reasons of the steps of the current game under way (RunGameStep), innermost last;
    // each belongs to the caller of its step, which is running.
    std::vector<const TStepReason*> m_gameSteps;
    // The scene a walk brings, from the switch to the end of its load: the current game's last
    // scene then, or the old game's when a script of the load replaces the game.
    std::string m_walkMark;
    CStateMachine<CApplication> m_crossfade{*this};
    float m_fadeLevel = 1.0f;
    CAppConfig m_config;
    CTextureAtlasSet m_particleAtlas{"$PARTICLES", 1024, 512, 0};
    bool m_console = false;
    bool m_configLoadError = false;
    int32_t m_iconSide = 0;
    std::vector<uint32_t> m_iconPixels;
    TTickSource m_tickSource;
    TDisplaySource m_displaySource;
    TRestartStarter m_restartStarter;
};

// The registered application as the class that implements it; null when there is none.
CApplication* GetCApplication();

}  // namespace VE
