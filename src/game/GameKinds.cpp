#include "game/GameKinds.h"

#include "game/HiddenScene.h"
#include "game/InventoryWidget.h"
#include "game/PocketScene.h"
#include "game/UIScene.h"
#include "scenery/SceneKinds.h"
#include "scenery/WidgetKinds.h"

namespace VE {

void AddGameKinds() {
    using Kind = Generated::SceneType;
    SceneKinds().Set(Kind::Ho, MakeScene<CHiddenScene>);
    SceneKinds().Set(Kind::Pocket, MakeScene<CPocketScene>);
    SceneKinds().Set(Kind::Interface, MakeScene<CUIScene>);
    WidgetKinds().Set("Inventory", MakeWidget<CInventoryWidget>);
}

}  // namespace VE
