/*
 * Checks the game database against a small fixture game: what a full reload puts into each store,
 * what is loaded per scene on request, and how lookups behave for missing, duplicate and malformed
 * data. Each test works on its own copy of the fixture folder, so it can add or replace files
 * before it calls Reload or a storage's Load. Scene groups such as hidden pairs and Bezier paths
 * stay empty after Reload until LoadGroup is called for their scene. Several tests read the
 * application log, because bad data is reported there while loading goes on.
 */
#include "DataTestSupport.h"
#include "support/RowName.h"

#include "core/AbstractMethodCall.h"
#include "scenery/animator/BezierPath.h"

#include <vector>

using namespace VE;

namespace {

const TSceneGuid kScene1 = StringToGuid<GUID_SCENE>("5c000000-0000-0000-0000-000000000001");
const TSceneGuid kScene2 = StringToGuid<GUID_SCENE>("5c000000-0000-0000-0000-000000000002");

// Lists the direct children only, in their stored order; nested parts need a call on their own
// parent.
std::vector<std::string> ItemIds(const TItemNode& node) {
    std::vector<std::string> ids;
    for (const TItemNode* child : node.children) ids.push_back(child->value->Id);
    return ids;
}

}  // namespace

class GameDatabase : public Test::DataTest {
protected:
    // Loose files are used instead of the in-memory pack, so that AddGameFile can still change the
    // game before it is loaded.
    void SetUp() override { UseGameFolder("game"); }
};

// A database that was never loaded must answer lookups with empty results; asking for a group
// gives null.
TEST_F(GameDatabase, EmptyBeforeReload) {
    EXPECT_EQ(database.sceneList.Count(), 0);
    EXPECT_EQ(database.textures.Count(), 0);
    EXPECT_EQ(database.itemTextures.Count(), 0);
    EXPECT_TRUE(database.items.GetRoot().children.empty());
    EXPECT_EQ(database.pairHiddens.GetGroup(kScene1, false, false), nullptr);
    EXPECT_EQ(database.strings.GroupCount(), 0u);
}

TEST_F(GameDatabase, ReloadFillsEveryStoreInOrder) {
    database.Reload();
    ASSERT_EQ(database.sceneList.Count(), 2);
    std::shared_ptr<TSceneInfoCacheItem> scene;
    ASSERT_TRUE(database.sceneList.TryGet(kScene1, scene));
    EXPECT_EQ(scene->name, "loc_a/scene1");
    EXPECT_EQ(database.textures.Count(), 2);
    EXPECT_EQ(database.itemTextures.Count(), 1);
    EXPECT_EQ(database.strings.GroupCount(), 3u);
    EXPECT_EQ(app.questLoads, 1);
    // Items of every location, locations in byte order, files in document order.
    EXPECT_EQ(ItemIds(database.items.GetRoot()), (std::vector<std::string>{"key", "lamp", "coin"}));

    const std::string log = AppLog();
    // Each search starts where the previous line was found, so the lines must appear in this
    // order, though others may stand between them. The space before "TexCache XML" keeps the entry
    // from matching inside "ItemTexCache XML".
    const std::vector<std::string> order = {"SceneInfoCache.LoadStorage data/locations/loc_a", "Strings loaded: ",
                                            " TexCache XML: Loaded 2 texture definitions",
                                            "ItemTexCache: Loading item texture definitions",
                                            "ItemTexCache XML: Loaded 1 texture definitions",
                                            "Loading Items: data/locations/loc_a/items.xml",
                                            "Loading Items: data/locations/loc_b/items.xml",
                                            "Loading Items: data/locations/loc_c/items.xml", "Items resource not found"};
    size_t at = 0;
    for (const std::string& line : order) {
        const size_t found = log.find(line, at);
        ASSERT_NE(found, std::string::npos) << line;
        at = found;
    }
}

// Find descends from the root through all levels: it reaches the part nested in the key, which is
// not among the root's own children, and gives null for an unknown GUID.
TEST_F(GameDatabase, ItemTreeNestsPartsAndIgnoresOtherElements) {
    database.Reload();
    TItemNode& root = database.items.GetRoot();
    ASSERT_EQ(root.children.size(), 3u);
    const TItemNode* key = root.children[0];
    EXPECT_EQ(ItemIds(*key), (std::vector<std::string>{"key_part"}));
    EXPECT_EQ(key->children[0]->parent, key);
    EXPECT_EQ(int(key->value->type), 2);
    EXPECT_EQ(root.Find(StringToGuid<GUID_INVENTORY_ITEM>("a0000000-0000-0000-0000-000000000002")), key->children[0]);
    EXPECT_EQ(root.Find(StringToGuid<GUID_INVENTORY_ITEM>("a0000000-0000-0000-0000-0000000000ff")), nullptr);
}

TEST_F(GameDatabase, ItemPictureDefinitionsAndSizes) {
    database.Reload();
    const CInventoryItem& key = *database.items.GetRoot().children[0]->value;
    ASSERT_NE(key.GetTextureInfo(), nullptr);
    EXPECT_EQ(key.GetTextureInfo()->GetPath().GetString(), "data/locations/loc_a/items/tex/Key_Icon");
    EXPECT_EQ(key.GetMessageTextureSize(), irr::core::vector2df(200, 100));
    EXPECT_EQ(key.GetMessageTexturePos(), irr::core::vector2df(10, 20));

    // No definition at all: no picture and the size (0, 0).
    const CInventoryItem& lamp = *database.items.GetRoot().children[1]->value;
    EXPECT_EQ(lamp.GetTextureInfo(), nullptr);
    EXPECT_EQ(lamp.GetMessageShadowTextureInfo(), nullptr);
    EXPECT_EQ(lamp.GetMessageTextureSize(), irr::core::vector2df(0, 0));
    EXPECT_EQ(lamp.GetMessageShadowTextureSize(), irr::core::vector2df(0, 0));
    EXPECT_EQ(lamp.GetTexture(), nullptr);
}

// The maker only records the path it is asked for and returns no sprite, so the test needs no
// graphics. Four getters are called on items without a usable definition or with one, and the list
// must hold just the two that resolve, in call order.
TEST_F(GameDatabase, ItemSpritesAreMadeOnlyForDefinitionsThatExist) {
    database.Reload();
    std::vector<std::string> made;
    database.SetSpriteMaker([&made](const CTextureInfo& definition) {
        made.push_back(definition.GetPath().GetString());
        return std::shared_ptr<ISprite>();
    });
    const CInventoryItem& key = *database.items.GetRoot().children[0]->value;
    const CInventoryItem& lamp = *database.items.GetRoot().children[1]->value;
    key.GetTexture();
    key.GetMessageTexture();
    key.GetMessageShadowTexture();  // null GUID: no definition
    lamp.GetTexture();
    lamp.GetMessageShadowTexture();  // a GUID no store holds
    EXPECT_EQ(made, (std::vector<std::string>{"data/locations/loc_a/items/tex/Key_Icon",
                                              "data/locations/loc_a/scene1/tex/msg_key"}));
}

// Only the lookup of a UID from a plain path ignores case. FindByPath compares the template
// exactly, so "key_icon" does not find "Key_Icon".
TEST_F(GameDatabase, TexturePathIndexIgnoresLetterCase) {
    database.Reload();
    TTextureGuid uid;
    ASSERT_TRUE(database.itemTextures.FindUidByPath("DATA/locations/LOC_A/items/tex/key_icon", uid));
    EXPECT_EQ(GuidToString(uid), "70000000-0000-0000-0000-000000000001");
    EXPECT_NE(database.itemTextures.FindByPath(TPathTemplate("data/locations/loc_a/items/tex/Key_Icon")), nullptr);
    EXPECT_EQ(database.itemTextures.FindByPath(TPathTemplate("data/locations/loc_a/items/tex/key_icon")), nullptr);
}

TEST_F(GameDatabase, SceneGroupsLoadPerScene) {
    database.Reload();
    EXPECT_TRUE(database.pairHiddens.LoadGroup(kScene1));
    auto* pairs = database.pairHiddens.GetGroup(kScene1, false, false);
    ASSERT_NE(pairs, nullptr);
    EXPECT_EQ(pairs->Count(), 2);

    // A scene without the file: false and no group; a GUID the scene list lacks likewise.
    EXPECT_FALSE(database.pairHiddens.LoadGroup(kScene2));
    EXPECT_EQ(database.pairHiddens.GetGroup(kScene2, false, false), nullptr);
    // This GUID is in no scene list, so there is no folder to read from. The failed load must not
    // leave an empty group behind either.
    EXPECT_FALSE(database.cardinalHiddens.LoadGroup(TSceneGuid(1, 2, 3, 4)));
    EXPECT_TRUE(database.cardinalHiddens.GetGroups().empty());
}

// A path's name is unknown until its scene's group is loaded, and it is matched with case, so
// "FLY" does not find "fly". The curve has one tangent entry fewer than it has points.
TEST_F(GameDatabase, BezierPathsAreFoundByNameOnceTheirSceneLoaded) {
    database.Reload();
    CBezierPath path;
    EXPECT_FALSE(database.bezierPaths.FindBezierPathByName("fly", path));
    EXPECT_TRUE(database.bezierPaths.LoadGroup(kScene1));
    ASSERT_TRUE(database.bezierPaths.FindBezierPathByName("fly", path));
    EXPECT_EQ(path.points.size(), 3u);
    EXPECT_EQ(path.tangents.size(), 2u);
    EXPECT_FALSE(database.bezierPaths.FindBezierPathByName("FLY", path));
    // The reversed view does not answer null for a group that is not loaded when the last argument
    // is true; it throws.
    EXPECT_THROW(database.bezierPaths.GetReversed().GetGroup(kScene2, false, true),
                 XAbstractMethodCall);
}

// The result of LoadGroup tells whether the expected root element was there, not whether a group
// now exists. An empty CardinalHiddens gives true and a null group, while a file with another root
// gives false. Callers therefore have to check GetGroup for null even after true.
TEST_F(GameDatabase, EmptyRecordFileGivesTrueButNoGroup) {
    AddGameFile("data/locations/Loc_B/scene2/cardinal_hiddens.xml", "<CardinalHiddens/>");
    AddGameFile("data/locations/Loc_B/scene2/pair_hiddens.xml", "<Other/>");
    database.Reload();
    EXPECT_TRUE(database.cardinalHiddens.LoadGroup(kScene2));
    EXPECT_EQ(database.cardinalHiddens.GetGroup(kScene2, false, false), nullptr);
    EXPECT_FALSE(database.pairHiddens.LoadGroup(kScene2));
}

namespace {

// A bad definition in the first texture file of a storage, between two good ones; another
// location's file comes after it.
struct BadTextureCase {
    const char* name;
    // A function and not a reference, because the table is built before any test has a database.
    // Each row picks its storage once the fixture exists.
    CTextureStorageBase& (*storage)(CGameDatabase&);
    const char* root;
    const char* badFolder;  // below data/locations, as the loose files are named
    const char* laterFolder;
    const char* format;  // the bad definition's format attribute; empty: none
    const char* logged;
    const char* closing;
};

CTextureStorageBase& SceneTextures(CGameDatabase& database) { return database.textures; }
CTextureStorageBase& ItemTextures(CGameDatabase& database) { return database.itemTextures; }

// The definition 72000000-...-00000000000n.
TTextureGuid BadCaseUid(int n) {
    // The number must be a single digit: eleven zeros and one digit fill the last group of twelve.
    return StringToGuid<GUID_TEXTURE>("72000000-0000-0000-0000-00000000000" + std::to_string(n));
}
// The format is passed as a whole attribute, such as format="dxt1", so that an empty string leaves
// the attribute out altogether.
std::string BadCaseDefinition(int n, const std::string& format) {
    const std::string number = std::to_string(n);
    return "<Texture uid=\"" + GuidToString(BadCaseUid(n)) + "\" file=\"picture" + number + "\" " + format + "/>";
}

}  // namespace

class BadTextureDefinition : public GameDatabase, public ::testing::WithParamInterface<BadTextureCase> {};

// The first file holds definitions 1, 2 and 3, with 2 being bad; the later file holds 4. Reading
// the first file stops at 2, so 3 is lost although it is good, and the later file is still read.
// That leaves 1 and 4.
TEST_P(BadTextureDefinition, LeavesOutTheRestOfItsFileOnly) {
    const BadTextureCase& row = GetParam();
    const std::string open = std::string("<") + row.root + ">", close = std::string("</") + row.root + ">";
    const std::string good = "format=\"dxt1\"";
    AddGameFile(std::string("data/locations/") + row.badFolder + "/textures.xml",
                open + BadCaseDefinition(1, good) + BadCaseDefinition(2, row.format) + BadCaseDefinition(3, good) +
                    close);
    AddGameFile(std::string("data/locations/") + row.laterFolder + "/textures.xml",
                open + BadCaseDefinition(4, good) + close);
    CTextureStorageBase& storage = row.storage(database);
    // Load reports success in spite of the bad file; the error shows only in the log.
    EXPECT_TRUE(storage.Load(TPathTemplate()));  // the game starts with the rest

    EXPECT_TRUE(storage.Contains(BadCaseUid(1)));  // before the bad one
    EXPECT_FALSE(storage.Contains(BadCaseUid(2)));
    EXPECT_FALSE(storage.Contains(BadCaseUid(3)));  // the rest of that file
    EXPECT_TRUE(storage.Contains(BadCaseUid(4)));   // the next location's file
    // The fixture's own definitions must not be counted here: the files written above take the
    // place of those at the same path. The closing log line gives the same number.
    EXPECT_EQ(storage.Count(), 2);
    EXPECT_TRUE(Logged(row.logged)) << AppLog();
    EXPECT_TRUE(Logged(row.closing)) << AppLog();
}

namespace {

const char* const kScenePng = "loc_a/scene1/tex/textures.xml load error:\nBad value 'png' for property 'Format'";
const char* const kSceneNone =
    "loc_a/scene1/tex/textures.xml load error:\nMissing required attribute 'format' for property 'Format'";
const char* const kItemPng = "loc_a/items/tex/textures.xml load error:\nBad value 'png' for property 'Format'";
const char* const kItemNone =
    "loc_a/items/tex/textures.xml load error:\nMissing required attribute 'format' for property 'Format'";
// The item storage's line contains the same words, so without the leading space this text would
// match it too and the scene rows would prove nothing.
const char* const kSceneClosing = " TexCache XML: Loaded 2 texture definitions";  // not the item line
const char* const kItemClosing = "ItemTexCache XML: Loaded 2 texture definitions";

}  // namespace

// Both storages are tried with an unknown format and with none. The two faults give different
// messages, and the storages expect different root elements, Scene and ItemTextures.
INSTANTIATE_TEST_SUITE_P(
    Table, BadTextureDefinition,
    ::testing::Values(BadTextureCase{"SceneFormatPng", SceneTextures, "Scene", "loc_a/scene1/tex", "Loc_B/scene2/tex",
                                     "format=\"png\"", kScenePng, kSceneClosing},
                      BadTextureCase{"SceneWithoutFormat", SceneTextures, "Scene", "loc_a/scene1/tex",
                                     "Loc_B/scene2/tex", "", kSceneNone, kSceneClosing},
                      BadTextureCase{"ItemFormatPng", ItemTextures, "ItemTextures", "loc_a/items/tex",
                                     "Loc_B/items/tex", "format=\"png\"", kItemPng, kItemClosing},
                      BadTextureCase{"ItemWithoutFormat", ItemTextures, "ItemTextures", "loc_a/items/tex",
                                     "Loc_B/items/tex", "", kItemNone, kItemClosing}),
    VE::Test::RowName());

// A run-time quest of a later layer: a class over the record.
class TRunTimeQuest : public Generated::MQuest {};

TEST_F(GameDatabase, QuestStorageOwnsAndReplacesQuests) {
    TRunTimeQuest* first = database.quests.CreateQuest<TRunTimeQuest>();
    // The scene is set before AddQuest, since quests are looked up by scene and key together.
    first->scene = kScene1;
    const GuidT<GUID_QUEST> key(1, 0, 0, 0);
    database.quests.AddQuest(key, first);
    // The second quest has the same key but another scene, so replacing has to remove the entry
    // under the old scene as well. The pointer to the first quest must not be used after the
    // second AddQuest.
    TRunTimeQuest* second = database.quests.CreateQuest<TRunTimeQuest>();
    second->scene = kScene2;
    database.quests.AddQuest(key, second);  // the first is dropped from scene 1 and deleted
    EXPECT_FALSE(database.quests.Contains(kScene1, key));
    Generated::MQuest* found = nullptr;
    ASSERT_TRUE(database.quests.TryGet(kScene2, key, found));
    EXPECT_EQ(found, second);
}

// The added file reuses the UID that belongs to msg_key in scene1. The count stays at 2 because
// the definition is replaced, not added.
TEST_F(GameDatabase, LaterSceneWinsADuplicateTextureUidAndBothPathsLeadToIt) {
    AddGameFile("data/locations/Loc_B/scene2/tex/textures.xml",
                "<Scene><Texture uid=\"71000000-0000-0000-0000-000000000001\" file=\"other\" format=\"dxt1\"/></Scene>");
    database.Reload();
    EXPECT_EQ(database.textures.Count(), 2);
    TTextureInfoPtr definition;
    ASSERT_TRUE(database.textures.TryGet(StringToGuid<GUID_TEXTURE>("71000000-0000-0000-0000-000000000001"), definition));
    // The folder is Loc_B on disk, but the path in the definition carries the location in lower
    // case.
    EXPECT_EQ(definition->GetPath().GetString(), "data/locations/loc_b/scene2/tex/other");
    TTextureGuid first, second;
    // The old path stays in the index. It leads to the shared UID, and through it to the
    // definition of the later file.
    ASSERT_TRUE(database.textures.FindUidByPath("data/locations/loc_a/scene1/tex/msg_key", first));
    ASSERT_TRUE(database.textures.FindUidByPath("data/locations/loc_b/scene2/tex/other", second));
    EXPECT_EQ(first, second);
}
