/*
 * Checks who owns widgets and how they are found by uid and by name while they are added,
 * unregistered and destroyed. Widgets are made for a scene, whose tree indexes them by uid and
 * keeps the list of roots. The tests hold weak pointers wherever they need to see a deletion,
 * because a strong one would keep the widget alive. Several widgets may share a uid, so much of
 * the checking is about the index entry belonging to one particular widget.
 */
#include "WidgetTestSupport.h"

#include <gmock/gmock.h>

#include <optional>

using namespace VE;
using namespace VE::Test;
using ::testing::ElementsAre;

namespace {

class WidgetTreeTest : public WidgetTest {
protected:
    static std::vector<std::string> Names(const std::vector<IWidget*>& widgets) {
        std::vector<std::string> names;
        // The id followed by the uid's first word identifies a hit: id "x" with uid 1 reads "x1",
        // and a widget with an empty id reads just "5".
        for (const IWidget* widget : widgets) names.push_back(widget->id + std::to_string(widget->uid.w0));
        return names;
    }
};

TEST_F(WidgetTreeTest, SharedUidFindsTheLastRegisteredAndEachWidgetIsDeletedOnce) {
    // The scene sits in an optional so that the test can destroy it midway and then look at the
    // weak pointers.
    std::optional<WidgetScene> owner(std::in_place, kScene);
    std::weak_ptr<CWidget> first, second;
    {
        for (std::weak_ptr<CWidget>* made : {&first, &second}) {
            auto widget = MakeWidget(&*owner, nullptr, "");
            // The uid has to be set before AddRoot, so that the widget is indexed under 7.
            widget->uid = WidgetUid(7);
            *made = owner->AddRoot(widget);
        }
    }
    Internal::CWidgetTree& tree = owner->tree;
    EXPECT_EQ(tree.FindWidget(WidgetUid(7)).get(), second.lock().get());
    // The entry names the second widget: unregistering the first leaves it.
    tree.UnregisterWidget(*first.lock());
    EXPECT_EQ(tree.FindWidget(WidgetUid(7)).get(), second.lock().get());
    tree.UnregisterWidget(*second.lock());
    // There is no falling back to the first widget, although it still exists with the same uid.
    EXPECT_EQ(tree.FindWidget(WidgetUid(7)), nullptr);
    tree.UnregisterWidget(*second.lock());  // no longer indexed: nothing happens
    // Neither widget can be found by uid now, yet the scene must still delete both. The reference
    // tree dangles from here on.
    owner.reset();
    EXPECT_TRUE(first.expired());
    EXPECT_TRUE(second.expired());
}

TEST_F(WidgetTreeTest, WidgetsMadeInCodeShareTheNullUidAndLeaveOneByOne) {
    auto parent = Root(1);
    // Just a weak pointer is kept, so the widget lives on because MakeWidget has already handed it
    // to its parent.
    std::weak_ptr<CWidget> early = MakeWidget(&scene, parent.get(), "");
    std::weak_ptr<CWidget> late = MakeWidget(&scene, parent.get(), "");
    EXPECT_EQ(scene.FindWidget(GuidT<GUID_WIDGET>()).get(), late.lock().get());
    // Removing by uid alone would drop the shared entry, which names the later widget, and the
    // next lookup would fail.
    parent->RemoveChild(early.lock().get());
    EXPECT_TRUE(early.expired());
    EXPECT_EQ(scene.FindWidget(GuidT<GUID_WIDGET>()).get(), late.lock().get());
    parent->RemoveChild(late.lock().get());
    EXPECT_TRUE(late.expired());
    EXPECT_EQ(scene.FindWidget(GuidT<GUID_WIDGET>()), nullptr);
}

TEST_F(WidgetTreeTest, NameSearchWalksRootsInPreOrder) {
    auto a = Root(1, "x");
    auto b = Child(*a, 2, "x");
    Child(*a, 3, "y");
    Child(*b, 4, "x");
    Child(*b, 5, "");
    Root(6, "x");
    std::vector<IWidget*> found;
    EXPECT_EQ(scene.tree.FindWidgetsByName("x", found), 4u);
    // Pre-order visits 1, 2, 4, 5, 3 and 6: the children of 2 come before its sibling 3. Widgets 3
    // and 5 drop out by name.
    EXPECT_THAT(Names(found), ElementsAre("x1", "x2", "x4", "x6"));
    found.clear();
    // An empty name is compared like any other and finds the one widget without a name; it does
    // not match everything.
    scene.tree.FindWidgetsByName("", found);
    EXPECT_THAT(Names(found), ElementsAre("5"));
    found.clear();
    scene.tree.FindWidgetsByName("X", found);  // exact bytes
    EXPECT_TRUE(found.empty());
}

TEST_F(WidgetTreeTest, DestroyingARootRemovesItsWholeSubtree) {
    std::weak_ptr<CWidget> root = Root(1), child, grandchild;
    child = Child(*root.lock(), 2);
    grandchild = Child(*child.lock(), 3);
    Root(4);
    // The temporary from lock() keeps the root alive until the call has returned, so the raw
    // pointer stays valid throughout.
    scene.tree.DestroyWidget(root.lock().get());
    EXPECT_TRUE(root.expired());
    EXPECT_TRUE(child.expired());
    EXPECT_TRUE(grandchild.expired());
    for (uint32_t uid : {1, 2, 3}) EXPECT_EQ(scene.FindWidget(WidgetUid(uid)), nullptr) << uid;
    ASSERT_EQ(scene.tree.GetRoots().size(), 1u);
    EXPECT_EQ(scene.tree.GetRoots()[0]->uid, WidgetUid(4));
}

TEST_F(WidgetTreeTest, DestroyingAChildGoesThroughItsParent) {
    auto root = Root(1);
    std::weak_ptr<CWidget> child = Child(*root, 2);
    scene.tree.DestroyWidget(child.lock().get());
    EXPECT_TRUE(child.expired());
    EXPECT_TRUE(root->children.empty());
}

TEST_F(WidgetTreeTest, ARootOutsideTheRootListIsLeftAlone) {
    auto loose = MakeWidget(&scene, nullptr, "");
    loose->uid = WidgetUid(9);
    // The widget is indexed but was not added with AddRoot, and it has no parent. DestroyWidget
    // therefore finds no list to take it from and must leave the index entry alone as well.
    scene.tree.RegisterWidget(loose);
    scene.tree.DestroyWidget(loose.get());
    EXPECT_EQ(scene.FindWidget(WidgetUid(9)), loose);
}

TEST_F(WidgetTreeTest, DestroyingTheSceneDeletesEveryRegisteredWidget) {
    std::optional<WidgetScene> owner(std::in_place, kScene);
    std::vector<std::weak_ptr<CWidget>> made;
    {
        auto root = owner->AddRoot(MakeWidget(&*owner, nullptr, ""));
        made.push_back(root);
        made.push_back(MakeWidget(&*owner, root.get(), ""));        // code-made: null uid
        made.push_back(MakeWidget(&*owner, made[1].lock().get(), ""));  // shares it
    }
    // The block above has released its strong pointer to the root. As an index entry names one
    // widget per uid, deletion must also reach those that share the null uid.
    owner.reset();
    for (const auto& widget : made) EXPECT_TRUE(widget.expired());
}

}  // namespace
