#include "scenery/SceneKinds.h"

#include "scenery/BaseGameScene.h"

#include <new>

namespace VE {

// The HUD's and the dialog boxes' kinds are scene bases here; the game folder's rows give the
// boxes their classes (src/game/GameKinds.cpp).
CSceneKinds& SceneKinds() {
    static CSceneKinds kinds = [] {
        using Kind = Generated::SceneType;
        CSceneKinds table(MakeScene<CBaseGameScene>);
        for (Kind kind : {Kind::Interface, Kind::Tutorial, Kind::Msg, Kind::ItemMsg, Kind::YesNo})
            table.Set(kind, MakeScene<CBaseScene>);
        return table;
    }();
    return kinds;
}

std::shared_ptr<IScene> MakeSceneOfKind(Generated::SceneType kind, const std::string& name, int32_t layer) {
    try {
        return SceneKinds().Make(kind, name, layer);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

}  // namespace VE
