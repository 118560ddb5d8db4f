/*
 * Checks the keyed storage template through its public calls, with guid, string and integer keys
 * and with values held by copy, by raw pointer and by shared pointer. Each test builds its own
 * storage, changes it with Set, Remove or Clear, and reads it back through TryGet, Count or
 * iteration. Together they pin down key order, what replacing a value does, and who owns a stored
 * record.
 */
#include "core/FlatStorage.h"
#include "core/Guid.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace VE;

namespace {

using SceneGuid = GuidT<GUID_SCENE>;

struct TRecord {
    std::string name;
    std::vector<int> points;
};

// Keeps the order of iteration and does not sort, so comparing the result with a list also checks
// the order of the walk.
std::vector<SceneGuid> KeysOf(const CFlatStorage<SceneGuid, int>& storage) {
    std::vector<SceneGuid> keys;
    for (const auto& [key, value] : storage) keys.push_back(key);
    return keys;
}

}  // namespace

TEST(FlatStorage, NewStorageIsEmptyAndLeavesOutArgumentAlone) {
    CFlatStorage<SceneGuid, int> storage;
    EXPECT_EQ(storage.Count(), 0);
    EXPECT_FALSE(storage.Contains(SceneGuid()));
    int out = 42;
    EXPECT_FALSE(storage.TryGet(SceneGuid(1, 2, 3, 4), out));
    EXPECT_EQ(out, 42);
    // Loading on the plain template reports success and adds no entry.
    EXPECT_TRUE(storage.Load(TPathTemplate("data/whatever.xml")));
    EXPECT_EQ(storage.Count(), 0);
}

// The words compare as unsigned: as a signed number 0x80000000 would be negative and put high
// first. Low and mid differ only in the last word, so the comparison must reach it.
TEST(FlatStorage, WalksGuidsInUnsignedWordOrder) {
    CFlatStorage<SceneGuid, int> storage;
    const SceneGuid high(0x80000000, 0, 0, 0), low(0x7FFFFFFF, 0xFFFFFFFF, 0, 0), mid(0x7FFFFFFF, 0xFFFFFFFF, 0, 1);
    storage.Set(high, 1);
    storage.Set(mid, 2);
    storage.Set(low, 3);
    EXPECT_EQ(KeysOf(storage), (std::vector<SceneGuid>{low, mid, high}));
    // The same order as the byte order of the texts.
    EXPECT_LT(GuidToString(low), GuidToString(mid));
    EXPECT_LT(GuidToString(mid), GuidToString(high));
}

TEST(FlatStorage, SetTwiceKeepsOneEntryWithTheSecondValue) {
    CFlatStorage<std::string, int> storage;
    storage.Set("key", 1);
    storage.Set("key", 2);
    storage.Set("Key", 3);  // case-sensitive: another key
    EXPECT_EQ(storage.Count(), 2);
    int out = 0;
    ASSERT_TRUE(storage.TryGet("key", out));
    EXPECT_EQ(out, 2);
    std::vector<std::string> keys;
    for (const auto& [key, value] : storage) keys.push_back(key);
    // Upper case sorts first, as 'K' (0x4B) is below 'k' (0x6B).
    EXPECT_EQ(keys, (std::vector<std::string>{"Key", "key"}));
}

TEST(FlatStorage, SharedRecordLivesWhileAnotherHolderKeepsIt) {
    CFlatStorage<int, std::shared_ptr<TRecord>> storage;
    auto record = std::make_shared<TRecord>();
    std::weak_ptr<TRecord> watch = record;
    storage.Set(1, record);
    // Removing gives up only the storage's share; the local pointer still holds the record.
    storage.Remove(1);
    EXPECT_FALSE(watch.expired());
    storage.Set(1, record);
    record.reset();
    EXPECT_FALSE(watch.expired());
    storage.Set(1, std::make_shared<TRecord>());  // replacing drops the storage's share
    EXPECT_TRUE(watch.expired());
}

TEST(FlatStorage, ClearOfRawPointersLeavesTheRecordsAlive) {
    TRecord record{"quest", {}};
    CFlatStorage<int, TRecord*> storage;
    storage.Set(7, &record);
    // For a pointer type a created value is null, not a new record.
    EXPECT_EQ(storage.CreateValue(), nullptr);
    // The record lives on the stack, so a Clear that deleted its pointers would break here.
    storage.Clear();
    EXPECT_EQ(storage.Count(), 0);
    EXPECT_EQ(record.name, "quest");
}

TEST(FlatStorage, TryGetOfByValueRecordIsAnIndependentCopy) {
    CFlatStorage<int, TRecord> storage;
    storage.Set(1, TRecord{"path", {1, 2, 3}});
    TRecord copy;
    ASSERT_TRUE(storage.TryGet(1, copy));
    copy.name = "changed";
    copy.points.push_back(4);
    TRecord again;
    ASSERT_TRUE(storage.TryGet(1, again));
    EXPECT_EQ(again.name, "path");
    EXPECT_EQ(again.points.size(), 3u);
    storage.Remove(99);  // a missing key does nothing
    EXPECT_EQ(storage.Count(), 1);
}

namespace {
// Set must go through the virtual Contains and Remove.
class CCountingStorage : public CFlatStorage<int, int> {
public:
    // Counts the call, then forwards it by qualified name, which avoids calling itself again.
    // Without forwarding the old entry would stay.
    void Remove(const int& key) override {
        ++removes;
        CFlatStorage::Remove(key);
    }
    int removes = 0;
};
}  // namespace

TEST(FlatStorage, SetReplacesThroughTheVirtualRemove) {
    CCountingStorage storage;
    storage.Set(1, 1);
    // A first Set finds no entry to replace, so Remove is not called.
    EXPECT_EQ(storage.removes, 0);
    storage.Set(1, 2);
    EXPECT_EQ(storage.removes, 1);
}
