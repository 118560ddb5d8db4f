#include "game/GameKinds.h"

#include "game/CardinalHiddenScene.h"
#include "game/HiddenScene.h"
#include "game/PairHiddenScene.h"
#include "game/PocketScene.h"
#include "scenery/SceneKinds.h"

namespace VE {

void AddGameKinds() {
    using Kind = Generated::SceneType;
    SceneKinds().Set(Kind::Ho, MakeScene<CHiddenScene>);
    SceneKinds().Set(Kind::PairHo, MakeScene<CPairHiddenScene>);
    SceneKinds().Set(Kind::Pocket, MakeScene<CPocketScene>);
    SceneKinds().Set(Kind::CardinalHo, MakeScene<CCardinalHiddenScene>);
}

}  // namespace VE
