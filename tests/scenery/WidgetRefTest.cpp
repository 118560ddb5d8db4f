/*
 * Checks that a reference made of a layer number and a widget id finds its widget again. Assign
 * fills both parts from a widget, and Resolve goes through the application to the layer's scene
 * and looks the id up there. The fixture sets up one scene with a widget tree and one without, and
 * the tests then take away one link of that path at a time, expecting null rather than a failure.
 * Equality is checked apart from any scene.
 */
#include "SceneDoubles.h"
#include "interfaces/SceneLayer.h"
#include "scenery/WidgetRef.h"
#include "support/FakeApplication.h"
#include "support/LayerNumbers.h"
#include "support/RowName.h"

#include <gtest/gtest.h>

using namespace VE;
using namespace VE::Test;

namespace {

GuidT<GUID_WIDGET> Uid(uint32_t w0, uint32_t w1 = 0, uint32_t w2 = 0, uint32_t w3 = 0) {
    GuidT<GUID_WIDGET> uid;
    uid.w0 = w0;
    uid.w1 = w1;
    uid.w2 = w2;
    uid.w3 = w3;
    return uid;
}

TWidgetRef Ref(int32_t layer, const GuidT<GUID_WIDGET>& uid) {
    TWidgetRef ref;
    ref.layer = layer;
    ref.widget = uid;
    return ref;
}

class WidgetRefTest : public ::testing::Test {
protected:
    // Only two layers get a scene here; kScene is left without one on purpose, for the rows below.
    WidgetRefTest() {
        widget = std::make_shared<TestWidget>(&popups, Uid(1, 2, 3, 4));
        popups.widgets[widget->uid] = widget;
        app.scenes[kPopups] = &popups;
        app.scenes[kUi] = &treeless;
    }

    FakeApplication app;
    TreeScene popups{kPopups};
    TreelessScene treeless{kUi};
    std::shared_ptr<TestWidget> widget;
};

TEST_F(WidgetRefTest, AssignedWidgetResolvesToItself) {
    TWidgetRef ref;
    // Assign returns the reference itself, which allows the chained calls in the next test.
    EXPECT_EQ(&ref.Assign(widget.get()), &ref);
    EXPECT_EQ(ref, Ref(kPopups, Uid(1, 2, 3, 4)));
    EXPECT_EQ(ref.Resolve(), widget);
}

TEST_F(WidgetRefTest, AssigningNoneAndResetGiveTheEmptyReference) {
    TWidgetRef assigned;
    // The second call must wipe what the first one stored, both the layer and the id.
    assigned.Assign(widget.get()).Assign(nullptr);
    EXPECT_EQ(assigned, TWidgetRef());
    TWidgetRef reset = Ref(kPopups, widget->uid);
    reset.Reset();
    EXPECT_EQ(reset, TWidgetRef());
    // 9 is the layer number that stands for no layer.
    EXPECT_EQ(reset.layer, 9);
    EXPECT_TRUE(reset.widget.IsNull());
    EXPECT_EQ(reset.Resolve(), nullptr);
}

TEST_F(WidgetRefTest, WidgetGoneFromItsSceneResolvesToNone) {
    TWidgetRef ref;
    ref.Assign(widget.get());
    // The fixture still holds the widget, so the object is alive. The null result shows that
    // Resolve asks the scene each time.
    popups.widgets.clear();
    EXPECT_EQ(ref.Resolve(), nullptr);
}

TEST_F(WidgetRefTest, WidgetWithoutSceneIsOnNoLayer) {
    const TestWidget loose(nullptr, Uid(7));
    TWidgetRef ref;
    ref.Assign(&loose);
    // The id is kept although there is no scene to take a layer from, so this reference is not
    // equal to the empty one.
    EXPECT_EQ(ref, Ref(9, Uid(7)));
    EXPECT_EQ(ref.Resolve(), nullptr);
}

struct ResolveRow {
    const char* name;
    int32_t layer;
};

class WidgetRefNoneTest : public WidgetRefTest, public ::testing::WithParamInterface<ResolveRow> {};

TEST_P(WidgetRefNoneTest, ResolvesToNone) {
    // The id is one that exists on the popups layer, so a lookup that strayed into that scene
    // would find a widget and fail the test. Layers -1 and 1000 also require a range check before
    // the scene is fetched.
    EXPECT_EQ(Ref(GetParam().layer, widget->uid).Resolve(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Rows, WidgetRefNoneTest,
                         ::testing::Values(ResolveRow{"LayerWithoutScene", kScene},
                                           ResolveRow{"SceneWithoutWidgetTree", kUi},
                                           ResolveRow{"NoLayer", 9}, ResolveRow{"NegativeLayer", -1},
                                           ResolveRow{"LayerPastTheLast", 1000}),
                         VE::Test::RowName());

// Uses no fixture, so no FakeApplication is created for it, and Resolve has to cope with that.
TEST(WidgetRefWithoutApplicationTest, ResolvesToNone) {
    EXPECT_EQ(Ref(kPopups, Uid(1)).Resolve(), nullptr);
}

struct EqualityRow {
    const char* name;
    TWidgetRef other;
    bool equal;
};

class WidgetRefEqualityTest : public ::testing::TestWithParam<EqualityRow> {};

TEST_P(WidgetRefEqualityTest, ComparesLayerAndEveryWord) {
    const TWidgetRef ref = Ref(kDialog, Uid(1, 2, 3, 4));
    EXPECT_EQ(ref == GetParam().other, GetParam().equal);
    EXPECT_EQ(ref != GetParam().other, !GetParam().equal);
}

// Each of the Word rows changes a single word of the id, so a comparison that left one out would
// fail in exactly that row.
INSTANTIATE_TEST_SUITE_P(Rows, WidgetRefEqualityTest,
                         ::testing::Values(EqualityRow{"Same", Ref(kDialog, Uid(1, 2, 3, 4)), true},
                                           EqualityRow{"OtherLayer", Ref(kPopups, Uid(1, 2, 3, 4)), false},
                                           EqualityRow{"Word0", Ref(kDialog, Uid(9, 2, 3, 4)), false},
                                           EqualityRow{"Word1", Ref(kDialog, Uid(1, 9, 3, 4)), false},
                                           EqualityRow{"Word2", Ref(kDialog, Uid(1, 2, 9, 4)), false},
                                           EqualityRow{"Word3", Ref(kDialog, Uid(1, 2, 3, 9)), false},
                                           EqualityRow{"Empty", TWidgetRef(), false}),
                         VE::Test::RowName());

}  // namespace
