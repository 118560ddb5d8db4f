#pragma once
// The HUD every scene reports to, found without knowing its class.

namespace VE {

class IScene;

// The UI layer's scene when it is the HUD (IsUIScene); none for an empty layer or another scene.
IScene* GetHudScene();

}  // namespace VE
