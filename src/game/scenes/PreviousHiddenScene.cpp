#include "game/scenes/PreviousHiddenScene.h"

#include "interfaces/SceneLayer.h"
#include "interfaces/Services.h"
#include "data/GameDatabase.h"
#include "game/progress/HiddenObjectTemplate.h"
#include "game/scenes/RecordHiddenScene.h"
#include "game/progress/SavedGame.h"
#include "platform/AsciiCase.h"
#include "scenery/SceneKinds.h"

#include <list>

namespace VE {

namespace {

using TSceneKind = Generated::SceneType;
constexpr int32_t kSceneLayer = int32_t(EApplicationSceneLayer::SCENE);

// The found objects of an earlier list scene: their widget, lock and key fully transparent.
void HideFoundObjects(const GuidT<GUID_SCENE>& previous, const std::string& name) {
    auto* scene = dynamic_cast<CBaseGameScene*>(GetScene(kSceneLayer));
    if (!scene) return;
    CHiddenObjectStorage objects;
    objects.Load(TPathTemplate("data/locations/" + Platform::ToLowerAscii(name)));
    const std::list<CHiddenObjectIngame>* states = Internal::SavedStatesOf(previous);
    if (!states) return;
    for (const CHiddenObjectIngame& state : *states) {
        std::shared_ptr<CHiddenObjectTemplate> object;
        if (!state.found || !objects.TryGet(state.uid, object) || !object) continue;
        for (const GuidT<GUID_WIDGET>& uid : {object->w_uid, object->lockwidget, object->keywidget})
            if (const std::shared_ptr<IWidget> widget = uid.IsNull() ? nullptr : scene->FindWidget(uid))
                widget->SetAlpha(0);
    }
}

// The found records of an earlier record scene, marked through a scene object of its kind made
// for this call only: never on a layer, never loaded, gone with its delayed calls at the end.
void HideFoundRecords(const GuidT<GUID_SCENE>& previous, TSceneKind kind, const std::string& name) {
    const std::shared_ptr<IScene> made = MakeSceneOfKind(kind, name, kSceneLayer);
    if (auto* earlier = dynamic_cast<CBaseHiddenScene*>(made.get())) earlier->RestoreFoundRecords(previous);
}

}  // namespace

void ApplyPreviousHOScene(const GuidT<GUID_SCENE>& previous) {
    CGameDatabase* database = GetDatabase();
    std::shared_ptr<TSceneInfoCacheItem> entry;
    if (previous.IsNull() || !database || !database->sceneList.TryGet(previous, entry) || !entry) return;
    switch (TSceneKind(entry->scenetype)) {
    case TSceneKind::Ho: HideFoundObjects(previous, entry->name); break;
    case TSceneKind::PairHo:
        database->pairHiddens.LoadGroup(previous);
        HideFoundRecords(previous, TSceneKind::PairHo, entry->name);
        break;
    case TSceneKind::CardinalHo:
        database->cardinalHiddens.LoadGroup(previous);
        HideFoundRecords(previous, TSceneKind::CardinalHo, entry->name);
        break;
    default: break;
    }
}

}  // namespace VE
