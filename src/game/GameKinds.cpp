#include "game/GameKinds.h"

#include "game/HiddenScene.h"
#include "game/PocketScene.h"
#include "game/StrategyGuideWidget.h"
#include "scenery/SceneKinds.h"
#include "scenery/WidgetKinds.h"

namespace VE {

void AddGameKinds() {
    using Kind = Generated::SceneType;
    SceneKinds().Set(Kind::Ho, MakeScene<CHiddenScene>);
    SceneKinds().Set(Kind::Pocket, MakeScene<CPocketScene>);
    WidgetKinds().Set("strategyguide", MakeWidget<stratguide::CStrategyGuideWidget>);
}

}  // namespace VE
