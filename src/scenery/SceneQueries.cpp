/*
 * Answers questions about the scenes now on the application's layers, asking GetScene afresh at
 * each call and keeping no state.
 */
#include "scenery/SceneQueries.h"

#include "interfaces/SceneLayer.h"
#include "interfaces/Services.h"
#include "scene_interfaces/IScene.h"

namespace VE {

bool CanShowPopup() {
    using Layer = EApplicationSceneLayer;
    using Kind = Generated::SceneType;
    if (GetScene(Layer::POPUPS) || GetScene(Layer::DIALOG)) return false;
    const IScene* scene = GetScene(Layer::SCENE);
    // With no main scene there is nothing to disturb, so a popup may show.
    if (!scene) return true;
    const Kind kind = scene->scenetype;
    return kind == Kind::None || kind == Kind::Comics || kind == Kind::Mg || kind == Kind::Ho ||
           kind == Kind::PairHo || kind == Kind::CardinalHo;
}

IScene* FindSceneByGuid(const GuidT<GUID_SCENE>& uid) {
    // Searches from layer 0 up, so the lowest layer wins if two scenes share the uid.
    for (int32_t layer = 0; layer < kSceneLayerCount; ++layer)
        if (IScene* scene = GetScene(layer); scene && scene->uid == uid) return scene;
    return nullptr;
}

}  // namespace VE
