/*
 * Checks the per-storyline storage that holds navigation links and scene load scripts. The fixture
 * registers three scenes in two locations, and a case adds navigation.xml or
 * scene_load_scripts.xml files to the pack before it calls Storage. That call loads the scene list
 * and then asks the database for the storage, which reads the files when it is first made. The
 * cases then compare links, scripts and log entries, including what survives a malformed file.
 */
#include "DataTestSupport.h"

#include "core/AbstractMethodCall.h"
#include "support/LogCapture.h"

#include <vector>

using namespace VE;

namespace {

// The XML literals below repeat these guids as text, so a changed value must be changed there as
// well. Hall and yard lie in castle, the cave in mine.
const TSceneGuid kHall = StringToGuid<GUID_SCENE>("5c000000-0000-0000-0000-000000000001");
const TSceneGuid kYard = StringToGuid<GUID_SCENE>("5c000000-0000-0000-0000-000000000002");
const TSceneGuid kCave = StringToGuid<GUID_SCENE>("5c000000-0000-0000-0000-000000000003");
const TScriptGuid kOpenDoor = StringToGuid<GUID_SCRIPT>("5c1a0000-0000-0000-0000-000000000001");
const TScriptGuid kLight = StringToGuid<GUID_SCRIPT>("5c1a0000-0000-0000-0000-000000000002");

// The folder name is the storyline name that Storage uses by default.
const char* const kNavPath = "data/locations/castle/navigation.xml";

// Keeps the order of GetLinks, so comparing the result checks order as well as content.
std::vector<std::string> LinkIds(const CSceneScriptStorage& storage) {
    std::vector<std::string> ids;
    for (const Generated::MNavLink& link : storage.GetLinks()) ids.push_back(link.id);
    return ids;
}

}  // namespace

class SceneScriptStorage : public VE::Test::DataTest {
protected:
    void SetUp() override {
        AddScene("castle/hall", kHall);
        AddScene("castle/yard", kYard);
        AddScene("mine/cave", kCave);
    }
    // The name is a path below data/locations, "location/scene"; the uid in scene.xml is what
    // links and script groups refer to.
    void AddScene(const std::string& name, const TSceneGuid& uid) {
        pack.Add("data/locations/" + name + "/scene.xml", "<Scene uid=\"" + GuidToString(uid) + "\"/>");
    }
    // The scene list is loaded first, so that the scenes are known when the storage is made. The
    // database makes a storage on the first request for a name and returns the same one later, so
    // files added to the pack after that call are not seen by it.
    CSceneScriptStorage& Storage(const std::string& storyline = "castle") {
        database.sceneList.Load(TPathTemplate());
        return database.GetSceneScriptStorage(storyline);
    }
    std::vector<VE::Test::LogEntry> Entries() { return log.Entries(); }
    // Looks at the error flag too, so an ordinary log line with the same text does not count.
    bool LoggedError(const std::string& text) {
        for (const VE::Test::LogEntry& entry : Entries())
            if (entry.error && entry.text.find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(SceneScriptStorage, LinksInFileOrderOnlyDirectlyBelowEdges) {
    // Four Edge elements, but just "in" and "bare" are direct children of Edges: "nested" sits
    // inside Note and "outside" beside Edges.
    pack.Add(kNavPath, R"(<StorylineGraph>
  <Edges>
    <Edge id="in" uid="11111111-0000-0000-0000-000000000001" startuid="5c000000-0000-0000-0000-000000000002"
          startw="ee000000-0000-0000-0000-000000000001" enduid="5c000000-0000-0000-0000-000000000001"
          endw="ee000000-0000-0000-0000-000000000002" allowreverse="no" autoresize="false" exprguid="not parsed"/>
    <Note><Edge id="nested"/></Note>
    <Edge id="bare"/>
  </Edges>
  <Edge id="outside"/>
</StorylineGraph>)");
    const CSceneScriptStorage& storage = Storage();
    // An assertion that stops the test, because the lines below index the first two links.
    ASSERT_EQ(LinkIds(storage), (std::vector<std::string>{"in", "bare"}));
    const Generated::MNavLink& in = storage.GetLinks()[0];
    EXPECT_EQ(in.startuid, kYard);
    EXPECT_EQ(in.enduid, kHall);
    EXPECT_EQ(GuidToString(in.endw), "ee000000-0000-0000-0000-000000000002");
    // This field is kept as plain text, so a value that is no guid survives unchanged.
    EXPECT_EQ(in.exprguid, "not parsed");
    // Both "no" and "false" are read as false. The bare link below has neither attribute and gets
    // true for both flags, so the defaults are on.
    EXPECT_FALSE(in.allowreverse);
    EXPECT_FALSE(in.autoresize);
    const Generated::MNavLink& bare = storage.GetLinks()[1];
    EXPECT_TRUE(bare.allowreverse);
    EXPECT_TRUE(bare.autoresize);
    EXPECT_TRUE(bare.startuid.IsNull());
    EXPECT_TRUE(Logged("Storyline.LoadNavLinks: Loaded 2"));
}

// The text is the whole navigation file; links holds the ids expected from it, in order.
struct TNavFileCase {
    const char* name;
    const char* text;
    std::vector<std::string> links;
};

class SceneScriptStorageNavFile : public SceneScriptStorage, public ::testing::WithParamInterface<TNavFileCase> {};

// A malformed file keeps what was parsed before its fault, logs it and still makes the storage.
TEST_P(SceneScriptStorageNavFile, LinksAndCount) {
    pack.Add(kNavPath, GetParam().text);
    const CSceneScriptStorage& storage = Storage();
    EXPECT_EQ(LinkIds(storage), GetParam().links);
    // The count is logged even when it is 0, so an empty or foreign file still leaves this line. A
    // missing file does not, as a later case shows.
    EXPECT_TRUE(Logged("Storyline.LoadNavLinks: Loaded " + std::to_string(GetParam().links.size())));
}

// The root must be StorylineGraph and the links must lie in Edges. In BrokenTagAfterTwoEdges a
// closing Edge tag meets the open Edges, and in UnclosedRoot the text just ends; the edges read up
// to there are kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneScriptStorageNavFile,
    ::testing::Values(TNavFileCase{"OtherRoot", "<Graph><Edges><Edge id=\"a\"/></Edges></Graph>", {}},
                      TNavFileCase{"NoEdges", "<StorylineGraph><Edge id=\"a\"/></StorylineGraph>", {}},
                      TNavFileCase{"Empty", "", {}},
                      TNavFileCase{"BrokenTagAfterTwoEdges",
                                   "<StorylineGraph><Edges><Edge id=\"a\"/><Edge id=\"b\"/></Edge></Edges>", {"a", "b"}},
                      TNavFileCase{"UnclosedRoot", "<StorylineGraph><Edges><Edge id=\"a\"/>", {"a"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneScriptStorage, MalformedFileIsLoggedAsALoadError) {
    // A tag name cannot begin with a digit, so parsing stops after link "a".
    pack.Add(kNavPath, "<StorylineGraph><Edges><Edge id=\"a\"/><1/></Edges></StorylineGraph>");
    EXPECT_EQ(LinkIds(Storage()), (std::vector<std::string>{"a"}));
    // One fault leaves two messages: the parser's own description, and an entry flagged as an
    // error.
    EXPECT_TRUE(Logged(std::string(kNavPath) + " load error:\nCould not determine tag type"));
    EXPECT_TRUE(LoggedError("XML Error for " + std::string(kNavPath)));
}

TEST_F(SceneScriptStorage, MissingFileIsAnErrorEntryAndNoLinks) {
    EXPECT_TRUE(Storage().GetLinks().empty());
    EXPECT_TRUE(LoggedError(std::string("Storyline resource not found: ") + kNavPath));
    // Without a file the reading step is never reached, so no count is logged.
    EXPECT_FALSE(Logged("Storyline.LoadNavLinks"));
}

TEST_F(SceneScriptStorage, NamesThatLeaveTheLocationsFolderAreRefused) {
    // These files stand where "." and "castle/hall" would lead if they were joined into the path,
    // so empty links come from refusing the name, not from a missing file.
    pack.Add("data/locations/navigation.xml", "<StorylineGraph><Edges><Edge id=\"a\"/></Edges></StorylineGraph>");
    pack.Add("data/locations/castle/hall/navigation.xml",
             "<StorylineGraph><Edges><Edge id=\"a\"/></Edges></StorylineGraph>");
    for (const std::string name : {"..", "castle/hall", "castle\\hall", ".", ""}) {
        EXPECT_TRUE(Storage(name).GetLinks().empty()) << name;
        EXPECT_TRUE(LoggedError("Storyline name refused: " + name)) << name;
    }
}

// The edge is XML pasted in front of a good link; said lists the expected messages in order, and
// an empty list means silence.
struct TUnknownSceneCase {
    const char* name;
    std::string edge;
    std::vector<std::string> said;  // after "<navigation file>: "
};

class SceneScriptStorageUnknownScene : public SceneScriptStorage,
                                       public ::testing::WithParamInterface<TUnknownSceneCase> {};

// A link's start or end that is no scene of the game is said under the navigation file, once
// however often the location's links are read, and every link loads as before.
TEST_P(SceneScriptStorageUnknownScene, SaidOnceWhileTheLinksLoadAsBefore) {
    pack.Add(kNavPath, "<StorylineGraph><Edges>" + GetParam().edge +
                           R"(<Edge id="hall_to_yard" startuid="5c000000-0000-0000-0000-000000000001"
                                   enduid="5c000000-0000-0000-0000-000000000002"/></Edges></StorylineGraph>)");
    // The case's own edge plus hall_to_yard: a link with an unknown end is reported but not
    // dropped.
    EXPECT_EQ(Storage().GetLinks().size(), 2u);
    // Built directly, because the database would return the storage it already has and not read
    // the file a second time.
    const CSceneScriptStorage readAgain("castle");
    EXPECT_EQ(readAgain.GetLinks().size(), 2u);
    std::vector<VE::Test::LogEntry> said;
    for (const std::string& line : GetParam().said) said.push_back({true, std::string(kNavPath) + ": " + line});
    // The complete list is compared, so a message repeated by the second reading would fail here,
    // as would an extra or reordered one.
    EXPECT_EQ(log.EntriesBeginningWith(kNavPath), said);
}

// The uid ending in ff belongs to none of the fixture's scenes. A link without an id is named by
// its uid, and its two missing ends read as zero guids that are reported start first. The cave
// lies in mine, yet a link to it is fine: ends are checked against the scenes of the whole game,
// not those of one location.
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneScriptStorageUnknownScene,
    ::testing::Values(
        TUnknownSceneCase{"EndNamesNoScene",
                          R"(<Edge id="hall_to_cellar" startuid="5c000000-0000-0000-0000-000000000001"
                                   enduid="5c000000-0000-0000-0000-0000000000ff"/>)",
                          {"Link 'hall_to_cellar' enduid 5c000000-0000-0000-0000-0000000000ff names no scene of the "
                           "game: its exit leads nowhere"}},
        TUnknownSceneCase{"StartNamesNoScene",
                          R"(<Edge id="cellar_to_hall" startuid="5c000000-0000-0000-0000-0000000000ff"
                                   enduid="5c000000-0000-0000-0000-000000000001"/>)",
                          {"Link 'cellar_to_hall' startuid 5c000000-0000-0000-0000-0000000000ff names no scene of the "
                           "game: its way back leads nowhere"}},
        TUnknownSceneCase{"UnnamedLinkWithoutEndsIsNamedByItsUid",
                          R"(<Edge uid="11111111-0000-0000-0000-000000000001"/>)",
                          {"Link '11111111-0000-0000-0000-000000000001' startuid 00000000-0000-0000-0000-000000000000 "
                           "names no scene of the game: its way back leads nowhere",
                           "Link '11111111-0000-0000-0000-000000000001' enduid 00000000-0000-0000-0000-000000000000 "
                           "names no scene of the game: its exit leads nowhere"}},
        TUnknownSceneCase{"SceneOfAnotherLocationIsAScene",
                          R"(<Edge id="hall_to_cave" startuid="5c000000-0000-0000-0000-000000000001"
                                   enduid="5c000000-0000-0000-0000-000000000003"/>)",
                          {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneScriptStorage, DatabaseMakesOneStoragePerExactName) {
    pack.Add(kNavPath, "<StorylineGraph><Edges/></StorylineGraph>");
    CSceneScriptStorage& first = Storage("castle");
    EXPECT_EQ(&database.GetSceneScriptStorage("castle"), &first);
    // Names are compared with their case, so "Castle" gets a storage of its own and the count
    // below becomes 2.
    EXPECT_NE(&database.GetSceneScriptStorage("Castle"), &first);
    EXPECT_EQ(database.GetSceneScriptStorages().size(), 2u);
    size_t reads = 0;
    // Each match adds 1. The repeated request for "castle" must not read again, and "Castle" finds
    // no navigation file, so the total stays 1.
    for (const VE::Test::LogEntry& entry : Entries()) reads += entry.text.find("Storyline.LoadNavLinks") != std::string::npos;
    EXPECT_EQ(reads, 1u);
}

TEST_F(SceneScriptStorage, LoadScriptsOfEveryLocationByUidAndName) {
    // Three script records but two uids, so the group ends with 2 entries; the element named Other
    // is skipped. The script text may come from an attribute or from an Attr child.
    pack.Add("data/locations/castle/hall/scene_load_scripts.xml", R"(<SceneLoadScripts>
  <SceneLoadScript name="open_door" uid="5c1a0000-0000-0000-0000-000000000001" active="True" script="a = 1"/>
  <Other name="x"/>
  <SceneLoadScript name="first" uid="5c1a0000-0000-0000-0000-000000000002"/>
  <SceneLoadScript name="light" uid="5c1a0000-0000-0000-0000-000000000002"><Attr id="script">b = 2</Attr></SceneLoadScript>
</SceneLoadScripts>)");
    pack.Add("data/locations/mine/cave/scene_load_scripts.xml",
             R"(<SceneLoadScripts><SceneLoadScript name="lamp"/><SceneLoadScript name="dark"/></SceneLoadScripts>)");
    CSceneScriptStorage& storage = Storage("castle");

    // With these flags a scene without scripts gives null instead of a new group, as the yard
    // shows further down.
    const auto* hall = storage.GetGroup(kHall, false, false);
    ASSERT_NE(hall, nullptr);
    EXPECT_EQ(hall->Count(), 2);
    TSceneLoadScriptPtr script;
    ASSERT_TRUE(storage.TryGet(kHall, kOpenDoor, script));
    EXPECT_TRUE(script->active);
    EXPECT_EQ(script->script, "a = 1");
    // A later record of the same uid replaces the earlier one.
    ASSERT_TRUE(storage.FindScriptByName("light", script));
    EXPECT_EQ(script->uid, kLight);
    EXPECT_EQ(script->script, "b = 2");
    EXPECT_FALSE(script->active);
    // Two records without a uid collapse into one under the zero uid; the storage of one
    // location holds every location's scripts.
    EXPECT_EQ(storage.GetGroup(kCave, false, false)->Count(), 1);
    // "lamp" is still found by name although "dark" came after it under the same zero uid.
    ASSERT_TRUE(storage.FindScriptByName("lamp", script));
    EXPECT_TRUE(script->uid.IsNull());
    EXPECT_EQ(storage.GetGroup(kYard, false, false), nullptr);
    EXPECT_FALSE(storage.FindScriptByName("nothing", script));

    // Each storage holds its own records: an active flag belongs to one storage.
    ASSERT_TRUE(storage.TryGetByKey(kLight, script));
    // The pointer leads to the storage's own record, so this write changes the castle storage
    // itself.
    script->active = true;
    TSceneLoadScriptPtr other;
    ASSERT_TRUE(database.GetSceneScriptStorage("mine").TryGetByKey(kLight, other));
    EXPECT_FALSE(other->active);
}

// Another player's game starts from the files' active set.
TEST_F(SceneScriptStorage, ActiveFlagsGoBackToTheFilesOnes) {
    pack.Add("data/locations/castle/hall/scene_load_scripts.xml", R"(<SceneLoadScripts>
  <SceneLoadScript name="open_door" uid="5c1a0000-0000-0000-0000-000000000001" active="True"/>
  <SceneLoadScript name="light" uid="5c1a0000-0000-0000-0000-000000000002"/>
</SceneLoadScripts>)");
    CSceneScriptStorage& storage = Storage("castle");
    TSceneLoadScriptPtr door, light;
    ASSERT_TRUE(storage.TryGet(kHall, kOpenDoor, door));
    ASSERT_TRUE(storage.TryGet(kHall, kLight, light));
    // Both flags are turned away from their file values, so the reset has to work in each
    // direction: door back to true, light back to false.
    door->active = false;
    light->active = true;
    storage.ResetActiveFlags();
    // The pointers taken before the reset show the new values, so the records are changed in place
    // and not replaced.
    EXPECT_TRUE(door->active);
    EXPECT_FALSE(light->active);
}

TEST_F(SceneScriptStorage, BrokenLoadScriptFileKeepsTheRecordsBeforeItsFault) {
    const std::string path = "data/locations/castle/yard/scene_load_scripts.xml";
    // Record "a" is complete; the second tag breaks at the stray "<", so only what came before it
    // is kept.
    pack.Add(path, "<SceneLoadScripts><SceneLoadScript name=\"a\" uid=\"5c1a0000-0000-0000-0000-000000000001\"/>"
                   "<SceneLoadScript name=\"b\" <</SceneLoadScripts>");
    // The record is well formed, but the root is not SceneLoadScripts, so the hall gets no group
    // at all.
    pack.Add("data/locations/castle/hall/scene_load_scripts.xml", "<Scripts><SceneLoadScript name=\"c\"/></Scripts>");
    CSceneScriptStorage& storage = Storage();
    TSceneLoadScriptPtr script;
    EXPECT_TRUE(storage.FindScriptByName("a", script));
    EXPECT_EQ(storage.GetGroup(kHall, false, false), nullptr);
    // Loading a group reports failure both for a scene whose file gives no records and for a uid
    // that is no scene.
    EXPECT_FALSE(storage.LoadGroup(kHall));
    EXPECT_FALSE(storage.LoadGroup(StringToGuid<GUID_SCENE>("5c000000-0000-0000-0000-0000000000ff")));
}

TEST_F(SceneScriptStorage, ReversedStorageIsFilledOnlyByItsOwner) {
    // The reversed storage shares the LoadGroup interface but does not load by itself, so a direct
    // call throws.
    EXPECT_THROW(Storage().GetReversed().LoadGroup(kHall), XAbstractMethodCall);
}

TEST(SceneLoadScriptModel, WritesUidAndActiveAlwaysNameAndScriptWhenNotEmpty) {
    pugi::xml_document document;
    pugi::xml_node element = document.append_child("SceneLoadScript");
    Generated::MSceneLoadScript().Save(element);
    EXPECT_STREQ(element.attribute("uid").value(), "00000000-0000-0000-0000-000000000000");
    EXPECT_STREQ(element.attribute("active").value(), "False");
    // pugixml returns an empty handle for a missing attribute, which converts to false.
    EXPECT_FALSE(element.attribute("name"));
    EXPECT_FALSE(element.attribute("script"));
}
