#pragma once
// The application's services reached from anywhere, each checked for null: before the
// application registers itself, or before it has made the service, the answer is null.

#include "interfaces/IApplication.h"
#include "interfaces/SceneLayer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace VE {

// The application in one of its roles (IApplication.h).
inline IAppCore* GetAppCore() { return GetApplication(); }
inline IWidgetHost* GetWidgetHost() { return GetApplication(); }
inline ISceneHost* GetSceneHost() { return GetApplication(); }
inline ISoundHost* GetSoundHost() { return GetApplication(); }

// The rendering device's driver.
inline irr::video::IVideoDriver* GetVideoDriver() {
    IApplication* application = GetApplication();
    return application ? application->GetVideoDriver() : nullptr;
}

// The rendering device.
inline irr::IrrlichtDevice* GetDevice() {
    IApplication* application = GetApplication();
    return application ? application->GetDevice() : nullptr;
}

// The resource file system.
inline IResourcePack* GetResourcePack() {
    IApplication* application = GetApplication();
    return application ? application->GetResourcePack() : nullptr;
}

// The game database.
inline CGameDatabase* GetDatabase() {
    IApplication* application = GetApplication();
    return application ? &application->GetDatabase() : nullptr;
}

// The sound manager.
inline CSoundEngine* GetSoundEngine() {
    IApplication* application = GetApplication();
    return application ? &application->GetSoundEngine() : nullptr;
}

// One time slice of the sound manager, given between long loading steps.
inline void UpdateSound() {
    if (IApplication* application = GetApplication()) application->UpdateSound();
}

// A fatal failure after its error entry: the main loop ends as quitting does (the game is
// saved) and the program exits with code 1.
inline void QuitWithFailure() {
    if (IApplication* application = GetApplication()) application->QuitWithFailure();
}

// The scene on the layer (EApplicationSceneLayer); null for an empty layer or another number.
inline IScene* GetScene(int32_t layer) {
    IApplication* application = GetApplication();
    return application ? application->GetScene(layer) : nullptr;
}
inline IScene* GetScene(EApplicationSceneLayer layer) { return GetScene(int32_t(layer)); }

// The layer's scene when it is of the kind T; null for an empty layer or a scene of another kind.
template <class T>
T* SceneOn(EApplicationSceneLayer layer) {
    return dynamic_cast<T*>(GetScene(layer));
}

// The configuration with the player's options.
inline CAppConfig* GetConfig() {
    IApplication* application = GetApplication();
    return application ? &application->GetConfig() : nullptr;
}

// The application clock in ms; 0 before there is an application.
inline uint64_t GetApplicationTime() {
    IApplication* application = GetApplication();
    return application ? application->GetTime() : 0;
}

// The last mouse position in game coordinates; the origin before there is an application.
inline irr::core::vector2df GetMousePosition() {
    IApplication* application = GetApplication();
    return application ? application->GetMousePos() : irr::core::vector2df(0.0f, 0.0f);
}

// Whether the game is ending; also before there is an application.
inline bool IsQuitting() {
    IApplication* application = GetApplication();
    return !application || application->GetQuitFlag();
}

// The step run as a step of the current game (ISceneHost::RunGameStep); run plainly before there
// is an application.
inline void RunGameStep(const ISceneHost::TStepReason& why, const std::function<void()>& step) {
    if (IApplication* application = GetApplication())
        application->RunGameStep(why, step);
    else
        step();
}

// The current player's progress (interfaces/ISavedGame.h).
inline ISavedGame* GetSavedGame() {
    IApplication* application = GetApplication();
    return application ? application->GetSavedGame() : nullptr;
}

}  // namespace VE
