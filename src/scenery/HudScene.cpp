/*
 * Looks the HUD up afresh on each call, so no pointer to a replaced scene is kept here.
 */
#include "scenery/HudScene.h"

#include "interfaces/SceneLayer.h"
#include "interfaces/Services.h"
#include "scene_interfaces/IScene.h"

namespace VE {

IScene* GetHudScene() {
    IScene* scene = GetScene(EApplicationSceneLayer::UI);
    return scene && scene->IsUIScene() ? scene : nullptr;
}

}  // namespace VE
