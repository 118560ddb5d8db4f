#pragma once
// The engine's service interface, split by the roles its callers play. One application object
// exists for the run; its constructor registers it as the process-wide application that every
// part reaches.

#include "core/Guid.h"
#include "interfaces/DragCancel.h"

#include <dimension2d.h>
#include <vector2d.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace irr {
class IrrlichtDevice;
namespace video {
class IVideoDriver;
}
}  // namespace irr

namespace VE {

class IResourcePack;
class CAppConfig;
class CGameDatabase;
class CSoundEngine;
class IScene;
struct AppInputEvent;
class IWidget;
class ISavedGame;
class CScheduler;

// What every part asks of the application: its files, device, clock, data and input.
class IAppCore {
public:
    // The resource file system, owned by the application; null before it is opened.
    virtual IResourcePack* GetResourcePack() = 0;
    // $XDG_DATA_HOME/company/identifier, created when missing; no trailing separator.
    virtual std::string GetUserDataFolder() = 0;
    // The process's current directory with "/" separators, asked afresh on every call.
    virtual std::string GetBaseDirectory() = 0;
    // The rendering device's driver; null before the device exists.
    virtual irr::video::IVideoDriver* GetVideoDriver() = 0;
    // True from the start of the application's teardown: objects then leave the device's
    // lists to the device.
    virtual bool GetQuitFlag() = 0;
    // Ends the main loop as quitting does, with exit code 1 for the program.
    virtual void QuitWithFailure() = 0;
    // The game database, a member of the application, valid for its whole life.
    virtual CGameDatabase& GetDatabase() = 0;
    // The identifier the configuration file is named after.
    virtual std::string GetAppIdentifier() = 0;
    // Set when the configuration file existed but could not be read; scripts read and clear it.
    virtual void SetConfigLoadErrorFlag(bool value) = 0;
    // Fills the database's quest storage with every location's quests; the engine's own
    // application has none, the game's reads each location's quest files.
    virtual void LoadQuests() = 0;
    // The scene the layer (EApplicationSceneLayer) holds; none for an empty layer and for any
    // number outside the layers.
    virtual IScene* GetScene(int32_t layer) = 0;
    // The application time in milliseconds: the sum of the update steps so far.
    virtual uint64_t GetTime() = 0;
    // The application's clock with its delayed calls (run in the update step).
    virtual CScheduler& GetScheduler() = 0;
    // The type code (ESceneType) of the scene-list entry of exactly that name; 0 when none.
    virtual int32_t GetSceneType(const std::string& sceneName) = 0;
    // The current player's progress (interfaces/ISavedGame.h); null before the first one is made.
    virtual ISavedGame* GetSavedGame() = 0;
    // An input event of the window, positions in game coordinates (per input event).
    virtual void HandleInput(AppInputEvent& event) = 0;
    // A point of the window in pixels to the logical 1024 x 768 picture.
    virtual void ScreenToGame(float x, float y, float& gameX, float& gameY) = 0;
    // The device's real size: the desktop size in full screen, else the screen size.
    virtual irr::core::dimension2di GetWindowSize() = 0;
    // Anticipates the window state that the next pass of the main loop reads from the device.
    virtual void SetWindowActive(bool active) = 0;

protected:
    ~IAppCore() = default;
};

// What widgets and animators ask of the application.
class IWidgetHost {
public:
    // The widget factory: a new widget of the kind the subclass names (a plain widget for a
    // name it does not know) in the scene, added to the parent's children when one is given.
    virtual std::shared_ptr<IWidget> CreateWidget(IScene* scene, IWidget* parent, const std::string& subclass) = 0;
    // The mouse position in game coordinates.
    virtual irr::core::vector2df GetMousePos() = 0;
    // True while a mouse button is held or an item is dragged.
    virtual bool IsMouseBusy() = 0;
    // The cursor to show in this frame; the last request of a frame wins. The asker is the
    // widget whose cursor it is, null for the engine's own: the author is told of it when the
    // cursor scene has no picture of that name.
    virtual void SetCursorName(const std::string& name, const IWidget* asker) = 0;
    // The hover record: the widget under the mouse in this frame; a later call replaces it.
    virtual void SetHoverWidget(const IWidget& widget) = 0;
    // Queues the widget (by its scene's layer and its uid) to be drawn right after the UI layer.
    virtual void RenderAfterUi(const IWidget& widget) = 0;
    // The configuration's full-screen option.
    virtual bool GetFullScreenOption() = 0;
    // True in full screen when the logical picture is scaled to a back buffer of another size.
    virtual bool IsPictureScaled() = 0;
    // One time slice of the sound manager, given between long loading steps.
    virtual void UpdateSound() = 0;

protected:
    ~IWidgetHost() = default;
};

// What scenes ask of the application.
class ISceneHost {
public:
    // Requests the scene of the name (lower-cased) on the layer, carried out at the next
    // draw; on the SCENE layer through the fade to black and back.
    virtual void ChangeScene(int32_t layer, const std::string& name) = 0;
    // Requests the destruction of the layer's scene at the next draw.
    virtual void DestroyScene(int32_t layer) = 0;
    // Whether a destruction of the layer's scene is requested and not carried out yet.
    virtual bool IsDestructionPending(int32_t layer) const = 0;
    // Whether a change of the layer's scene is requested and not carried out yet.
    virtual bool IsChangePending(int32_t layer) const = 0;
    // The layer's change requested and not carried out yet is dropped: the layer keeps what it
    // holds (on SCENE the picture fades back in).
    virtual void DropSceneChange(int32_t layer) = 0;
    // 0 = clear, 1 = black.
    virtual float GetFadeLevel() = 0;
    // Replaces the running crossfade state by the fade-in from the present fade level.
    virtual void StartFadeIn() = 0;
    // The position of the last left or right press a scene was offered.
    virtual void SetLastClickPosition(const irr::core::vector2df& position) = 0;
    // The widget a scene's click search offered last.
    virtual void SetLastClickedWidget(const IWidget& widget) = 0;
    // The widget whose hint the HUD shows: the HUD's "tooltip" goes when the pointer leaves it.
    virtual void SetTooltipOwner(const IWidget& widget) = 0;
    // An item drag or a drag a script declared is running; counts only while the SCENE layer
    // holds a minigame.
    virtual bool IsExternalDragActive() = 0;
    // A script declares (or ends) a carry of its own, which ends with the game scene whose code
    // declared it; the item drag's share of the flag above is apart from it.
    virtual void SetExternalDragActive(bool active) = 0;
    // One carry at a time: an item is carried, some layer's scene carries a widget, or a
    // minigame's script declared a carry. Every start of a carry asks it.
    virtual bool IsHandBusy() = 0;
    // Ends the item drag alone: the dragged item goes back to its inventory cell (flying there
    // or at once) and stays shown; the scenes' own drags go on.
    virtual void ReleaseDraggedItem(bool fly) = 0;
    // Ends every drag: the dragged item goes back to its inventory cell (flying there or at
    // once), then each layer's scene ends its own.
    virtual void CancelDrag(bool fly, EDragCancel by) = 0;
    // The inventory item widget being dragged; none.
    virtual IWidget* GetDraggedItem() = 0;
    // The drag of the inventory item widget starts (again) under the scene's item-drop rule
    // for it; nothing for another widget.
    virtual void StartInventoryItemDrag(IScene* scene, IWidget* item) = 0;
    // The glow around an inventory item under the pointer; the engine shows none.
    virtual void ShowDragHalo(IWidget& widget) = 0;
    // Requests the scene the scene list names for the uid; an error entry for a uid it lacks.
    virtual void ChangeSceneByGuid(int32_t layer, const GuidT<GUID_SCENE>& uid) = 0;
    // Input is ignored until that application time.
    virtual void SetInputBlockedUntil(uint64_t time) = 0;
    // The logical picture, 1024 x 768.
    virtual irr::core::dimension2di GetScreenSize() const = 0;
    // The rendering device (particle groups and their renderers are made for it); null
    // before it exists.
    virtual irr::IrrlichtDevice* GetDevice() = 0;
    // The text of a step for the refusals, asked only when one is made.
    using TStepReason = std::function<std::string()>;
    // Runs a step the engine takes for the current game that goes on after the scripts it runs
    // (a scene unloaded for the next one, the carries ended before a walk, a quest's start):
    // while it runs, a change of game is refused, its error entry saying "called " and the
    // reason of the innermost step ("while ..." or "from ...").
    virtual void RunGameStep(const TStepReason& why, const std::function<void()>& step) = 0;

protected:
    ~ISceneHost() = default;
};

// What the sound manager and the option functions ask of the application.
class ISoundHost {
public:
    // The configuration, a member of the application.
    virtual CAppConfig& GetConfig() = 0;
    // The sound manager, a member of the application.
    virtual CSoundEngine& GetSoundEngine() = 0;
    // False when a desktop too small for a window forced the full-screen option back on.
    virtual bool CheckDesktopSize() = 0;
    // Saves, starts a new instance in the other display mode and ends this one.
    virtual void RestartForFullscreen() = 0;
    // The resolution message, at most once per run, when a too small desktop was found.
    virtual void ShowResolutionMessage() = 0;
    // Recomputes the letterbox margins from the display and the widescreen option.
    virtual void UpdateWidescreenMargin() = 0;
    // The letterbox margins (x, y) in pixels.
    virtual irr::core::vector2di GetWidescreenMargin() const = 0;
    // True when the desktop is in portrait orientation.
    virtual bool IsPortrait() const = 0;

protected:
    ~ISoundHost() = default;
};

// The application's whole service interface: its roles together. A caller that needs only one
// role takes that role (Services.h has an accessor for each).
class IApplication : public IAppCore, public IWidgetHost, public ISceneHost, public ISoundHost {
public:
    virtual ~IApplication() = default;
};

// The process-wide application; null until the application object registers itself.
inline IApplication* g_application = nullptr;

inline IApplication* GetApplication() { return g_application; }

}  // namespace VE
