#include "game/GameKinds.h"

#include "game/CardinalHiddenScene.h"
#include "game/CursorScene.h"
#include "game/DialogScenes.h"
#include "game/HiddenScene.h"
#include "game/InventoryWidget.h"
#include "game/MgScene.h"
#include "game/PairHiddenScene.h"
#include "game/PocketScene.h"
#include "game/StrategyGuideWidget.h"
#include "game/TasklistWidget.h"
#include "game/UIScene.h"
#include "scenery/SceneKinds.h"
#include "scenery/WidgetKinds.h"

namespace VE {

void AddGameKinds() {
    using Kind = Generated::SceneType;
    SceneKinds().Set(Kind::Mg, MakeScene<CMgScene>);
    SceneKinds().Set(Kind::Ho, MakeScene<CHiddenScene>);
    SceneKinds().Set(Kind::PairHo, MakeScene<CPairHiddenScene>);
    SceneKinds().Set(Kind::CardinalHo, MakeScene<CCardinalHiddenScene>);
    SceneKinds().Set(Kind::Pocket, MakeScene<CPocketScene>);
    SceneKinds().Set(Kind::Tutorial, MakeScene<CTutorialMessageBoxScene>);
    SceneKinds().Set(Kind::Msg, MakeScene<CMessageBoxScene>);
    SceneKinds().Set(Kind::ItemMsg, MakeScene<CItemMessageBoxScene>);
    SceneKinds().Set(Kind::YesNo, MakeScene<CYesNoBoxScene>);
    SceneKinds().Set(Kind::Cursor, MakeScene<CCursorScene>);
    SceneKinds().Set(Kind::Interface, MakeScene<CUIScene>);
    WidgetKinds().Set("Inventory", MakeWidget<CInventoryWidget>);
    WidgetKinds().Set("tasklist", MakeWidget<CTasklistWidget>);
    WidgetKinds().Set("strategyguide", MakeWidget<stratguide::CStrategyGuideWidget>);
}

}  // namespace VE
