/*
 * Checks how a kind becomes an object: scene type codes through MakeSceneOfKind, widget subclass
 * names through the loading of a scene's widgets file. The scene half runs one test body over a
 * table of codes and expected classes, while the widget half sets a row of its own, loads XML and
 * looks the widgets up by uid. Both compare exact dynamic types, so a class derived from the
 * expected one fails too.
 */
#include "SceneTestSupport.h"
#include "game/scenes/CardinalHiddenScene.h"
#include "game/scenes/CursorScene.h"
#include "game/scenes/DialogScenes.h"
#include "game/GameKinds.h"
#include "game/scenes/HiddenScene.h"
#include "game/scenes/MgScene.h"
#include "game/scenes/PairHiddenScene.h"
#include "game/scenes/PocketScene.h"
#include "game/hud/UIScene.h"
#include "scenery/BaseGameScene.h"
#include "scenery/SceneKinds.h"
#include "scenery/WidgetKinds.h"
#include "support/KindTablesGuard.h"
#include "support/RowName.h"

#include <gmock/gmock.h>

#include <typeinfo>

using namespace VE;
using namespace VE::Test;

namespace {

// A widget class of its own, to tell a row's widgets from the plain ones.
class CKindRowWidget : public CWidget {
public:
    using CWidget::CWidget;
};

struct SceneKindRow {
    const char* name;
    int32_t kind;
    const std::type_info* made;
};

class SceneKindTest : public SceneTest, public ::testing::WithParamInterface<SceneKindRow> {
protected:
    // Built before the test body and destroyed after it, so it brackets the body's change to the
    // kind tables; the body must not touch them outside its lifetime.
    const CKindTablesGuard kinds;
};

TEST_P(SceneKindTest, EachKindMakesItsClass) {
    AddGameKinds();
    const std::shared_ptr<IScene> scene = MakeSceneOfKind(Generated::SceneType(GetParam().kind), "castle/hall", 0);
    ASSERT_NE(scene, nullptr);
    // typeid needs the object, not the pointer: through a reference to a polymorphic type it
    // yields the class really made.
    const IScene& made = *scene;
    EXPECT_EQ(typeid(made), *GetParam().made);
    EXPECT_EQ(scene->GetId(), "castle/hall");
}

const SceneKindRow kSceneKinds[] = {
    {"Game", 0, &typeid(CBaseGameScene)},
    {"Cutscene", 1, &typeid(CBaseGameScene)},
    {"Minigame", 2, &typeid(CMgScene)},
    {"HiddenObject", 3, &typeid(CHiddenScene)},
    {"PairHiddenObject", 4, &typeid(CPairHiddenScene)},
    {"CloseUp", 5, &typeid(CPocketScene)},
    {"Hud", 6, &typeid(CUIScene)},
    {"Tutorial", 7, &typeid(CTutorialMessageBoxScene)},
    {"MessageBox", 8, &typeid(CMessageBoxScene)},
    {"ItemMessageBox", 9, &typeid(CItemMessageBoxScene)},
    {"YesNoBox", 10, &typeid(CYesNoBoxScene)},
    {"CardinalHiddenObject", 11, &typeid(CCardinalHiddenScene)},
    {"Cursor", 12, &typeid(CCursorScene)},
    {"CodeOutsideTheList", 99, &typeid(CBaseGameScene)},
};
INSTANTIATE_TEST_SUITE_P(Rows, SceneKindTest, ::testing::ValuesIn(kSceneKinds), RowName());

class WidgetKindTest : public SceneTest {
protected:
    const CKindTablesGuard kinds;
};

TEST_F(WidgetKindTest, LoadingMakesEachWidgetOfItsSubclassRow) {
    // Set before MakeScene, since the widgets are made while the scene loads.
    WidgetKinds().Set("text", MakeWidget<CKindRowWidget>);
    WriteSceneInfo("castle/hall", kSceneUid);
    WriteSceneFile("castle/hall", "widgets.xml", R"(<Scene>
        <Widget uid="00000001-0000-0000-0000-000000000000" subclass="text">
          <Widget uid="00000002-0000-0000-0000-000000000000" subclass="text"/>
          <Widget uid="00000003-0000-0000-0000-000000000000" subclass="Text"/>
        </Widget>
        <Widget uid="00000004-0000-0000-0000-000000000000"/>
      </Scene>)");
    CBaseScene& scene = MakeScene("castle/hall", 0);
    // A missing widget yields typeid(void), which equals no widget class, so the comparison fails
    // without a null being dereferenced. ASSERT_NE can't stand here, as it returns no value.
    const auto made = [&](uint32_t uid) -> const std::type_info& {
        const std::shared_ptr<IWidget> widget = scene.FindWidget(GuidT<GUID_WIDGET>(uid, 0, 0, 0));
        EXPECT_NE(widget, nullptr) << uid;
        if (!widget) return typeid(void);
        const IWidget& object = *widget;
        return typeid(object);
    };
    EXPECT_EQ(made(1), typeid(CKindRowWidget));
    EXPECT_EQ(made(2), typeid(CKindRowWidget));
    EXPECT_EQ(made(3), typeid(CWidget));  // names are compared whole and case-sensitively
    EXPECT_EQ(made(4), typeid(CWidget));
}

}  // namespace
