#include "game/scenes/HudLookup.h"

#include "interfaces/SceneLayer.h"
#include "interfaces/Services.h"
#include "scenery/IScene.h"
#include "scenery/TextWidget.h"

namespace VE {

namespace Internal {

IScene* HudScene() {
    IScene* scene = GetScene(EApplicationSceneLayer::UI);
    return scene && scene->IsUIScene() ? scene : nullptr;
}

}  // namespace Internal

CTextWidget* FindTextWidget(IScene* scene, const std::string& name) {
    if (!scene) return nullptr;
    IScene::TWidgetList found;
    return scene->FindWidgetsByName(name, found) ? dynamic_cast<CTextWidget*>(found.front()) : nullptr;
}

}  // namespace VE
