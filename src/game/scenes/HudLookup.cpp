/*
 * Looks up a text widget by scene and name, giving null when the first match is of another kind.
 */
#include "game/scenes/HudLookup.h"

#include "scene_interfaces/IScene.h"
#include "scenery/TextWidget.h"

namespace VE {

CTextWidget* FindTextWidget(IScene* scene, const std::string& name) {
    if (!scene) return nullptr;
    IScene::TWidgetList found;
    return scene->FindWidgetsByName(name, found) ? dynamic_cast<CTextWidget*>(found.front()) : nullptr;
}

}  // namespace VE
