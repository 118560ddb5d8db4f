/*
 * Checks two containers: one that keeps string-keyed records in groups per scene with an index
 * across the groups, and a tree of items searched by id. The storage tests use small subclasses
 * whose LoadGroup either counts its calls or throws, so each test can tell a lookup that loads
 * from one that does not. Records go in through Set, both from the tests and from within
 * LoadGroup, and are read back by group or by key alone. The tree tests build nodes by hand and
 * follow a static count of live items to prove that the tree frees what it was given.
 */
#include "core/AbstractMethodCall.h"
#include "core/GroupedStorage.h"
#include "core/Guid.h"
#include "core/TreeStorage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace VE;

namespace {

using SceneGuid = GuidT<GUID_SCENE>;
using ItemGuid = GuidT<GUID_INVENTORY_ITEM>;

// LoadGroup stores the records listed for a scene, counting its calls.
class CTestGrouped : public CGroupedStorage<SceneGuid, std::string, int> {
public:
    // Set is called on the same storage while GetGroup is still waiting for the result, so the
    // base class must allow its groups and index to change during a load. For emptyFile the load
    // reports success but stores nothing, and any other scene reports failure.
    bool LoadGroup(const SceneGuid& group) override {
        ++loads;
        if (group == filled) Set(group, "loaded", 5);
        return group == filled || group == emptyFile;
    }
    SceneGuid filled{1, 0, 0, 0};
    SceneGuid emptyFile{2, 0, 0, 0};
    int loads = 0;
};

// Stands for a storage that cannot be loaded by group; the exception shows whether GetGroup
// reached LoadGroup.
class CReversedLike : public CGroupedStorage<SceneGuid, std::string, int> {
public:
    bool LoadGroup(const SceneGuid&) override { throw XAbstractMethodCall(); }
};

const SceneGuid kSceneA(0xA, 0, 0, 0), kSceneB(0xB, 0, 0, 0);

}  // namespace

TEST(GroupedStorage, SetMakesTheGroupWithoutLoading) {
    CTestGrouped storage;
    EXPECT_EQ(storage.GetGroup(kSceneA, false, false), nullptr);
    storage.Set(kSceneA, "x", 1);
    EXPECT_EQ(storage.loads, 0);
    auto* group = storage.GetGroup(kSceneA, false, false);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->Count(), 1);
    // With both flags set, a group that is already present is returned as it is, at the same
    // address and without a load.
    EXPECT_EQ(storage.GetGroup(kSceneA, true, true), group);
    EXPECT_EQ(storage.loads, 0);
}

// Contains, TryGet and Remove on an absent group must not bring it into being, even though
// LoadGroup could fill this one. The out value stays at -1, so a failed TryGet leaves the caller's
// variable alone.
TEST(GroupedStorage, LookupsNeverCreateOrLoad) {
    CTestGrouped storage;
    int out = -1;
    EXPECT_FALSE(storage.Contains(storage.filled, "loaded"));
    EXPECT_FALSE(storage.TryGet(storage.filled, "loaded", out));
    storage.Remove(storage.filled, "loaded");
    EXPECT_EQ(out, -1);
    EXPECT_EQ(storage.loads, 0);
    EXPECT_EQ(storage.GetGroup(storage.filled, false, false), nullptr);
}

TEST(GroupedStorage, LoadFlagLoadsOnceAndLeavesNoEmptyGroup) {
    CTestGrouped storage;
    auto* group = storage.GetGroup(storage.filled, false, true);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(storage.loads, 1);
    // The record set during the load reaches the index too, not just its group.
    EXPECT_TRUE(storage.ContainsKey("loaded"));
    EXPECT_EQ(storage.GetGroup(storage.filled, false, true), group);
    EXPECT_EQ(storage.loads, 1);

    // A successful load without records still gives null, and the plain lookup after it proves
    // that no empty group was left behind.
    EXPECT_EQ(storage.GetGroup(storage.emptyFile, false, true), nullptr);
    EXPECT_EQ(storage.GetGroup(storage.emptyFile, false, false), nullptr);
}

// The index holds one value per key, the one set last: 2 from scene B. Scene A keeps its own 1, so
// a lookup by group and a lookup by key can differ for the same key.
TEST(GroupedStorage, IndexSpansGroupsAndFollowsTheLastSet) {
    CTestGrouped storage;
    storage.Set(kSceneA, "same", 1);
    storage.Set(kSceneB, "same", 2);
    int out = 0;
    ASSERT_TRUE(storage.TryGetByKey("same", out));
    EXPECT_EQ(out, 2);
    ASSERT_TRUE(storage.TryGet(kSceneA, "same", out));
    EXPECT_EQ(out, 1);

    // A missing group leaves the index alone.
    storage.Remove(SceneGuid(0xC, 0, 0, 0), "same");
    EXPECT_TRUE(storage.ContainsKey("same"));
    // Removing from one group drops the key from the index although the other group keeps it.
    storage.Remove(kSceneA, "same");
    EXPECT_FALSE(storage.ContainsKey("same"));
    EXPECT_TRUE(storage.Contains(kSceneB, "same"));
    ASSERT_NE(storage.GetGroup(kSceneA, false, false), nullptr);  // emptied, still there
}

TEST(GroupedStorage, ClearDropsGroupsAndIndex) {
    CTestGrouped storage;
    storage.Set(kSceneA, "a", 1);
    storage.Set(kSceneB, "b", 2);
    storage.Clear();
    EXPECT_EQ(storage.GetIndex().Count(), 0);
    EXPECT_TRUE(storage.GetGroups().empty());
}

// The larger id goes in first, so insertion order would fail the check. So would a signed
// comparison, in which 0x80000000 is negative and sorts before 0x7FFFFFFF.
TEST(GroupedStorage, GroupsAreWalkedInGuidOrder) {
    CTestGrouped storage;
    storage.Set(SceneGuid(0x80000000, 0, 0, 0), "a", 1);
    storage.Set(SceneGuid(0x7FFFFFFF, 0, 0, 0), "b", 2);
    std::vector<uint32_t> order;
    for (const auto& [group, records] : storage.GetGroups()) order.push_back(group.w0);
    EXPECT_EQ(order, (std::vector<uint32_t>{0x7FFFFFFF, 0x80000000}));
}

TEST(GroupedStorage, ReversedStorageRefusesToLoad) {
    CReversedLike storage;
    // The exception passes through GetGroup to the caller, and the next lookup shows that no
    // half-made group stays in the storage.
    EXPECT_THROW(storage.GetGroup(kSceneA, false, true), XAbstractMethodCall);
    EXPECT_EQ(storage.GetGroup(kSceneA, false, false), nullptr);
}

namespace {

struct TItem {
    ItemGuid uid;
    std::string name;
    // Goes up in the constructor below and down in the destructor. An implicit copy would be
    // counted only when destroyed, so the count is right only while items are handled by pointer.
    static int alive;
    TItem(ItemGuid id, std::string n) : uid(id), name(std::move(n)) { ++alive; }
    ~TItem() { --alive; }
};
int TItem::alive = 0;

class CTestTree : public CTreeStorage<ItemGuid, TItem> {
public:
    // Reads nothing, since the tests append every node themselves.
    bool Load(const TPathTemplate&) override { return true; }
};
using TItemNode = CTreeNode<ItemGuid, TItem>;

}  // namespace

TEST(TreeStorage, FindIsPreOrderAndDestructionFreesEveryNode) {
    {
        // The tree lives in its own block so that its destructor has run before the final count of
        // live items. The items are passed as raw pointers and never deleted here: the tree owns
        // them.
        CTestTree tree;
        const ItemGuid shared(1, 0, 0, 0), deep(2, 0, 0, 0);
        auto* outer = tree.GetRoot().AppendChild(new TItem(shared, "outer"));
        auto* inner = outer->AppendChild(new TItem(shared, "inner"));
        inner->AppendChild(new TItem(deep, "deep"));
        tree.GetRoot().AppendChild(new TItem(deep, "second top"));
        EXPECT_EQ(TItem::alive, 4);

        EXPECT_EQ(tree.GetRoot().Find(shared)->value->name, "outer");
        // Pre-order visits outer, inner, deep, then second top. A breadth-first search would
        // return "second top", which lies nearer the root.
        EXPECT_EQ(tree.GetRoot().Find(deep)->value->name, "deep");  // first subtree wins
        EXPECT_EQ(tree.GetRoot().Find(deep)->parent, inner);
        // A null id matches no node, the root included.
        EXPECT_EQ(tree.GetRoot().Find(ItemGuid()), nullptr);
        EXPECT_EQ(tree.GetRoot().Find(ItemGuid(9, 9, 9, 9)), nullptr);
    }
    EXPECT_EQ(TItem::alive, 0);
}

TEST(TreeStorage, DeepNestingIsSearchedAndFreedWithoutExhaustingTheStack) {
    // Items files may nest parts to any depth; neither the search nor the teardown recurses.
    constexpr int kDepth = 500000;
    {
        CTestTree tree;
        TItemNode* node = &tree.GetRoot();
        // Each node becomes the parent of the next, giving a single chain with ids 1 to 500000, so
        // the last node carries the id kDepth. A recursive walk would need one stack frame per
        // level.
        for (int i = 0; i < kDepth; ++i) node = node->AppendChild(new TItem(ItemGuid(uint32_t(i + 1), 0, 0, 0), "part"));
        EXPECT_EQ(tree.GetRoot().Find(ItemGuid(kDepth, 0, 0, 0)), node);
        // A miss has to walk the whole chain; no node can match, as the last three words of every
        // id in it are zero.
        EXPECT_EQ(tree.GetRoot().Find(ItemGuid(9, 9, 9, 9)), nullptr);
    }
    EXPECT_EQ(TItem::alive, 0);
}
