/*
 * Registers the factories of the game's own scene and widget classes in the two shared kind
 * tables. Scenes are keyed by the generated enumeration, widgets by a text name. A new class of
 * either sort needs its row here as well as its include.
 */
#include "game/GameKinds.h"

#include "game/scenes/CardinalHiddenScene.h"
#include "game/scenes/CursorScene.h"
#include "game/scenes/DialogScenes.h"
#include "game/scenes/HiddenScene.h"
#include "game/hud/InventoryWidget.h"
#include "game/scenes/MgScene.h"
#include "game/scenes/PairHiddenScene.h"
#include "game/scenes/PocketScene.h"
#include "game/guide/StrategyGuideWidget.h"
#include "game/hud/TasklistWidget.h"
#include "game/hud/UIScene.h"
#include "scenery/SceneKinds.h"
#include "scenery/WidgetKinds.h"

namespace VE {

// Set replaces a row that is already there, so a later second call would put these classes back
// over any replacement made in between.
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
    // These keys are plain strings, so the compiler catches no misspelling as it does with the
    // scene enumerators. Keep them exactly as they are, the mixed use of capitals included.
    WidgetKinds().Set("Inventory", MakeWidget<CInventoryWidget>);
    WidgetKinds().Set("tasklist", MakeWidget<CTasklistWidget>);
    WidgetKinds().Set("strategyguide", MakeWidget<stratguide::CStrategyGuideWidget>);
}

}  // namespace VE
