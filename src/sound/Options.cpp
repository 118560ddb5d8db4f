#include "sound/Options.h"

#include "app/IApplication.h"
#include "app/SceneLayer.h"
#include "core/LogWriter.h"
#include "core/data/AppConfig.h"
#include "scenery/IScene.h"
#include "scenery/IWidget.h"
#include "sound/SoundEngine.h"

namespace VE {

namespace {

IApplication& Application() { return *GetApplication(); }
CAppConfig& Config() { return Application().GetConfig(); }

}  // namespace

bool OPT_GetCustomCursor() { return Config().customcursor; }
bool OPT_GetFullScreen() { return Config().fullscreen; }
bool OPT_GetWideScreen() { return Config().widescreen; }
float OPT_GetMusicVolume() { return Config().music_vol; }
float OPT_GetEffectsVolume() { return Config().fx_vol; }
float OPT_GetEnvironmentVolume() { return Config().env_vol; }

void OPT_SetCustomCursor(bool value) { Config().customcursor = value; }
void OPT_SetEffectsVolume(float value) { Config().fx_vol = value; }

void OPT_SetMusicVolume(float value) {
    Config().music_vol = value;
    // The music plays at the music volume itself: factor 1, not the volume twice.
    Application().GetSoundEngine().SetMusicVolumeFactor(1.0f);
}

void OPT_SetEnvironmentVolume(float value) {
    Config().env_vol = value;
    Application().GetSoundEngine().SetAmbientVolume(value);
}

void OPT_SetFullScreen(bool value) {
    Config().fullscreen = value;
    if (Application().CheckDesktopSize())
        Application().RestartForFullscreen();
    else
        Application().ShowResolutionMessage();
}

void OPT_SetWideScreen(bool value) {
    Config().widescreen = value;
    Application().UpdateWidescreenMargin();
    for (int32_t layer = int32_t(EApplicationSceneLayer::CURSOR); layer >= int32_t(EApplicationSceneLayer::SCENE);
         --layer) {
        if (layer == int32_t(EApplicationSceneLayer::COMMON_ANIM)) continue;
        IScene* scene = Application().GetScene(layer);
        if (!scene) continue;
        for (IWidget* widget : scene->GetWidgetList())
            if (!widget->GetParent()) widget->InvalidateMatrix();
    }
    GetAppLog() << "AppConfig.SetWideScreen (" << int32_t(value ? 1 : 0) << ")";
}

irr::core::vector2di OPT_GetWideScreenMargin() {
    Application().UpdateWidescreenMargin();
    return Application().GetWidescreenMargin();
}

bool OPT_GetWindowScreenMode() { return Application().IsPortrait(); }

}  // namespace VE
