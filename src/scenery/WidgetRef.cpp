/*
 * Stores a widget as a layer and uid and looks it up again in whichever scene holds that layer at
 * the time of the call, so nothing is cached between calls.
 */
#include "scenery/WidgetRef.h"

#include "interfaces/Services.h"
#include "scene_interfaces/IScene.h"
#include "scene_interfaces/IWidget.h"

namespace VE {

void TWidgetRef::Reset() { *this = TWidgetRef(); }

TWidgetRef& TWidgetRef::Assign(const IWidget* target) {
    if (target == nullptr) {
        Reset();
        return *this;
    }
    widget = target->uid;
    const IScene* scene = target->GetScene();
    // A target without a scene keeps its uid but gets the none layer.
    layer = scene != nullptr ? scene->GetLayer() : kSceneLayerCount;
    return *this;
}

std::shared_ptr<IWidget> TWidgetRef::Resolve() const {
    const IScene* scene = GetScene(layer);
    if (scene == nullptr) return nullptr;
    try {
        return scene->FindWidget(widget);
    } catch (const XAbstractMethodCall&) {
        return nullptr;  // a scene without a widget tree
    }
}

bool TWidgetRef::operator==(const TWidgetRef& other) const {
    return layer == other.layer && widget == other.widget;
}

}  // namespace VE
