#pragma once
// What the genre's scenes reach of the HUD without knowing its class: the UI layer's scene when
// it is the HUD, and a scene's text widgets by name.

#include <string>

namespace VE {

class CTextWidget;
class IScene;

namespace Internal {

// The HUD (the UI layer's scene when it is one), which holds the list widgets; none.
IScene* HudScene();

}  // namespace Internal

// The scene's first widget of the name when it is a text widget; none.
CTextWidget* FindTextWidget(IScene* scene, const std::string& name);

}  // namespace VE
