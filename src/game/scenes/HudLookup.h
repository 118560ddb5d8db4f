#pragma once
// What the genre's scenes reach of the HUD without knowing its class: the HUD itself
// (GetHudScene) and a scene's text widgets by name.

#include "scenery/HudScene.h"

#include <string>

namespace VE {

class CTextWidget;
class IScene;

// The scene's first widget of the name when it is a text widget; none.
CTextWidget* FindTextWidget(IScene* scene, const std::string& name);

}  // namespace VE
