#include "DataTestSupport.h"

#include <gmock/gmock.h>

#include <map>

using namespace VE;
using ::testing::Pair;
using ::testing::UnorderedElementsAre;

namespace {

std::map<std::string, int32_t> NamesAndTypes(const CSceneInfoCache& list) {
    std::map<std::string, int32_t> entries;
    for (const auto& [uid, entry] : list) entries[entry->name] = entry->scenetype;
    return entries;
}

}  // namespace

class SceneList : public Test::DataTest {};

TEST_F(SceneList, HasOneEntryPerSceneFolderWithItsDescription) {
    UseGameFolder("scenelist");
    ASSERT_TRUE(database.sceneList.Load(TPathTemplate("ignored")));
    // Items, quests and strings are no scenes; a folder without "scene.xml" is left out; a
    // missing type is GAME; of two folders with one uid the later in sorted order stays.
    EXPECT_THAT(NamesAndTypes(database.sceneList), UnorderedElementsAre(Pair("misc/plain", 0), Pair("zz/copy", 5)));
    std::shared_ptr<TSceneInfoCacheItem> copy;
    ASSERT_TRUE(database.sceneList.TryGet(StringToGuid<GUID_SCENE>("5c000000-0000-0000-0000-000000000001"), copy));
    EXPECT_EQ(copy->parentuid, StringToGuid<GUID_SCENE>("5c000000-0000-0000-0000-0000000000ff"));
    EXPECT_TRUE(Logged("SceneInfoCache.LoadStorage data/locations/misc"));
    EXPECT_TRUE(Logged("SceneInfoCache.LoadStorage data/locations/zz"));
}

TEST_F(SceneList, EmptyListStopsTheDatabaseLoad) {
    UseGameFolder("scenelist");
    std::filesystem::remove_all(dir.File("game/data/locations"));
    AddGameFile("data/import-strings.xml", "<Strings/>");
    EXPECT_FALSE(database.Reload());
    EXPECT_EQ(database.sceneList.Count(), 0);
    EXPECT_FALSE(Logged("Strings loaded"));
}
