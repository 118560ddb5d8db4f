#include "game/GameKinds.h"

#include "game/HiddenScene.h"
#include "game/PocketScene.h"
#include "scenery/SceneKinds.h"

namespace VE {

void AddGameKinds() {
    using Kind = Generated::SceneType;
    SceneKinds().Set(Kind::Ho, MakeScene<CHiddenScene>);
    SceneKinds().Set(Kind::Pocket, MakeScene<CPocketScene>);
}

}  // namespace VE
