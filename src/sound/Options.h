#pragma once
// The option functions of scripts: the application's configuration read and changed, with
// the effects a change has at once (music and ambient volumes, the display-mode switch, the
// widescreen re-layout). None of them saves the configuration file.

#include <vector2d.h>

#include <cstdint>

namespace VE {

bool OPT_GetCustomCursor();
bool OPT_GetFullScreen();
bool OPT_GetWideScreen();
float OPT_GetMusicVolume();
float OPT_GetEffectsVolume();
float OPT_GetEnvironmentVolume();
// Stores only: the cursor changes with the next start.
void OPT_SetCustomCursor(bool value);
// Stores only: sounds started afterwards use it.
void OPT_SetEffectsVolume(float value);
// The playing music follows at once.
void OPT_SetMusicVolume(float value);
// The tracked ambient sounds follow at once.
void OPT_SetEnvironmentVolume(float value);
// Restarts the program in the other display mode, or shows the resolution message when the
// desktop is too small for a window.
void OPT_SetFullScreen(bool value);
// Recomputes the margins and re-lays out every scene's widgets.
void OPT_SetWideScreen(bool value);
// The letterbox margins (x, y) in pixels, recomputed first.
irr::core::vector2di OPT_GetWideScreenMargin();
// True on a portrait display.
bool OPT_GetWindowScreenMode();

}  // namespace VE
