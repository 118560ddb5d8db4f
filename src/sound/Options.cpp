/*
 * Gives scripts access to the cursor, display and volume options of the configuration. Reads go
 * through ReadConfig and writes through Store, so both also work before there is a configuration.
 * A setter stores its value first and then, where the change shows at once, tells the sound engine
 * or the host, skipping whichever is absent.
 */
#include "sound/Options.h"

#include "interfaces/Services.h"
#include "interfaces/SceneLayer.h"
#include "core/LogWriter.h"
#include "data/AppConfig.h"
#include "scene_interfaces/IScene.h"
#include "scene_interfaces/IWidget.h"
#include "sound/SoundEngine.h"

namespace VE {

namespace {

// Before the application exists the options read as a fresh configuration's and a new value
// goes nowhere.
const Generated::MGameConfig& ReadConfig() {
    static const Generated::MGameConfig kDefaults;
    const CAppConfig* config = GetConfig();
    return config ? *config : kDefaults;
}

// TValue is deduced from the member and from the value, so both must have exactly the same type.
template <typename TValue>
void Store(TValue Generated::MGameConfig::*option, TValue value) {
    if (CAppConfig* config = GetConfig()) config->*option = value;
}

}  // namespace

bool OPT_GetCustomCursor() { return ReadConfig().customcursor; }
bool OPT_GetFullScreen() { return ReadConfig().fullscreen; }
bool OPT_GetWideScreen() { return ReadConfig().widescreen; }
float OPT_GetMusicVolume() { return ReadConfig().music_vol; }
float OPT_GetEffectsVolume() { return ReadConfig().fx_vol; }
float OPT_GetEnvironmentVolume() { return ReadConfig().env_vol; }

void OPT_SetCustomCursor(bool value) { Store(&CAppConfig::customcursor, value); }
void OPT_SetEffectsVolume(float value) { Store(&CAppConfig::fx_vol, value); }

void OPT_SetMusicVolume(float value) {
    // This has to precede the engine call, which reads the volume back from the configuration; in
    // the other order the music would stay at the old volume.
    Store(&CAppConfig::music_vol, value);
    // The music plays at the music volume itself: factor 1, not the volume twice.
    if (CSoundEngine* sound = GetSoundEngine()) sound->SetMusicVolumeFactor(1.0f);
}

void OPT_SetEnvironmentVolume(float value) {
    Store(&CAppConfig::env_vol, value);
    if (CSoundEngine* sound = GetSoundEngine()) sound->SetAmbientVolume(value);
}

void OPT_SetFullScreen(bool value) {
    Store(&CAppConfig::fullscreen, value);
    ISoundHost* host = GetSoundHost();
    if (!host) return;
    if (host->CheckDesktopSize())
        host->RestartForFullscreen();
    else
        host->ShowResolutionMessage();
}

void OPT_SetWideScreen(bool value) {
    Store(&CAppConfig::widescreen, value);
    if (ISoundHost* host = GetSoundHost()) host->UpdateWidescreenMargin();
    // Both end layers are included. The counter is signed, so stepping below the lowest layer ends
    // the loop even if that layer is 0.
    for (int32_t layer = int32_t(EApplicationSceneLayer::CURSOR); layer >= int32_t(EApplicationSceneLayer::SCENE);
         --layer) {
        if (layer == int32_t(EApplicationSceneLayer::COMMON_ANIM)) continue;
        IScene* scene = GetScene(layer);
        if (!scene) continue;
        // Only widgets without a parent are invalidated directly.
        for (IWidget* widget : scene->GetWidgetList())
            if (!widget->GetParent()) widget->InvalidateMatrix();
    }
    GetAppLog() << "AppConfig.SetWideScreen (" << int32_t(value ? 1 : 0) << ")";
}

irr::core::vector2di OPT_GetWideScreenMargin() {
    ISoundHost* host = GetSoundHost();
    if (!host) return {0, 0};
    // Recomputed before it is read, so the caller does not get a margin from an earlier layout.
    host->UpdateWidescreenMargin();
    return host->GetWidescreenMargin();
}

bool OPT_GetWindowScreenMode() {
    const ISoundHost* host = GetSoundHost();
    return host && host->IsPortrait();
}

}  // namespace VE
