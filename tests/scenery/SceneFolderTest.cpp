/*
 * Writes scene folders into the test's data directory, makes scenes from them and checks the
 * resulting records, log lines and fade-in count. The fixture can write one complete folder from
 * the XML constants; one test loads it whole, a table of rows spoils one file of it at a time, and
 * the others write only what the path and fade checks need. A log check relies on Mark being
 * called before the scene is made, because LogAfter is then asked for what follows that mark.
 * Making a scene and calling OnSceneLoad are separate steps, and the dependencies are expected
 * only after the second.
 */
#include "SceneTestSupport.h"

#include "interfaces/SceneLayer.h"
#include "support/RowName.h"

#include <gmock/gmock.h>

using namespace VE;
using namespace VE::Test;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

namespace {

constexpr const char* kDoor = "00000000-0000-0000-0000-00000000d001";
constexpr const char* kKey = "00000000-0000-0000-0000-00000000d002";
constexpr const char* kKnob = "00000000-0000-0000-0000-00000000d003";
constexpr const char* kItem = "17e00000-0000-0000-0000-000000000001";

// Gives two roots and three indexed widgets: "door", its child "knob", and "key". "nested" sits in
// a Group and has no uid, and it counts in neither number.
const std::string kWidgets = std::string("<Scene>") +
                             "<Widget uid=\"" + kDoor + "\" id=\"door\"><Widget uid=\"" + kKnob + "\" id=\"knob\"/></Widget>" +
                             "<Widget uid=\"" + kKey + "\" id=\"key\"/>" +
                             "<Group><Widget id=\"nested\"/></Group></Scene>";
// Three elements that end as one animator, "swing2". The loader's log line is expected to say 1 as
// well, so it counts the records kept and not the elements read.
const std::string kAnimators =
    "<Scene><Animator uid=\"a0000000-0000-0000-0000-000000000001\" _name=\"swing\" animatortype=\"envelope\"/>"
    "<Animator uid=\"a0000000-0000-0000-0000-000000000002\" _name=\"flip\" animatortype=\"sequencer\"/>"
    "<Animator uid=\"a0000000-0000-0000-0000-000000000001\" _name=\"swing2\" animatortype=\"envelope\"/></Scene>";
// The second rule has no dropuid and is still kept, so two rules are expected. The key is the
// dragged side of both, which is what gives it its cursor.
const std::string kDragDrop = std::string("<Scene><DragDrop draguid=\"") + kKey + "\" dropuid=\"" + kDoor +
                              "\" s_drop=\"pass\"/><DragDrop draguid=\"" + kKey + "\"/></Scene>";
// The dragged uid belongs to no widget in kWidgets, and the rule still counts.
const std::string kItemDrop = std::string("<Scene><ItemDrop draguid=\"") + kItem + "\" dropuid=\"" + kDoor + "\"/></Scene>";
const std::string kParticles = "<System><Group name=\"embers\"/></System>";
const std::string kDepends = "<Scene><Depend expr=\"True\" action=\"run\"/><Depend expr=\"False\"/></Scene>";

// Keeps the order of the widget list, because the tests compare it with ElementsAre and later use
// index 0 for "door" and index 1 for "key".
std::vector<std::string> RootIds(CBaseScene& scene) {
    std::vector<std::string> ids;
    for (IWidget* root : scene.GetWidgetList()) ids.push_back(root->id);
    return ids;
}

// Errors get a prefix so that a comparison with whole lines fails when an expected plain message
// was logged as an error.
std::vector<std::string> Texts(const std::vector<LogEntry>& log) {
    std::vector<std::string> texts;
    for (const LogEntry& entry : log) texts.push_back((entry.error ? "[ERROR] " : "") + entry.text);
    return texts;
}

class SceneFolder : public SceneTest {
protected:
    // Start runs before a test writes its folder, so the tests depend on scene files being read
    // when the scene is made.
    void SetUp() override {
        SceneTest::SetUp();
        Start();
    }
    // Writes every file kind the loading test checks. The broken-file test starts from the same
    // folder, so the counts in its rows follow from the constants above.
    void WriteFullScene(const std::string& name) const {
        WriteSceneInfo(name, kSceneUid, "ho");
        WriteSceneFile(name, "widgets.xml", kWidgets);
        WriteSceneFile(name, "animators.xml", kAnimators);
        WriteSceneFile(name, "info_dragdrop.xml", kDragDrop);
        WriteSceneFile(name, "info_itemdrop.xml", kItemDrop);
        WriteSceneFile(name, "depends.xml", kDepends);
        WriteSceneFile(name, "particles/particles.xml", kParticles);
    }
};

}  // namespace

TEST_F(SceneFolder, EveryFileKindLoadsIntoItsRecords) {
    WriteFullScene("castle/hall");
    Mark("-- made");
    CBaseScene& scene = MakeScene("castle/hall", int32_t(EApplicationSceneLayer::POCKET));

    EXPECT_EQ(scene.uid, StringToGuid<GUID_SCENE>(kSceneUid));
    EXPECT_EQ(scene.scenetype, Generated::SceneType::Ho);
    // Only direct "Widget" children of the root are roots; children come with their parent.
    EXPECT_THAT(RootIds(scene), ElementsAre("door", "key"));
    EXPECT_EQ(scene.GetWidgetTree().GetIndex().size(), 3u);
    ASSERT_NE(scene.FindWidget(StringToGuid<GUID_WIDGET>(kKnob)), nullptr);
    // A sequencer record makes no animator; a repeated uid keeps the later record.
    EXPECT_EQ(scene.GetAnimatorTable().Count(), 1);
    EXPECT_EQ(scene.GetAnimator("swing2") != nullptr, true);
    EXPECT_EQ(scene.GetAnimator("swing"), nullptr);
    EXPECT_EQ(scene.GetDragDropRules().size(), 2u);
    EXPECT_EQ(scene.GetItemDropRules().size(), 1u);
    EXPECT_THAT(scene.GetEffectLoader().GetGroups(), ElementsAre(testing::Key("embers")));
    // The dragged root shows the hand; the others keep their own cursor.
    EXPECT_EQ(scene.GetWidgetList()[1]->GetCursor(), "hand");
    // "door" is the drop target of the first rule, and being a target must not change its cursor.
    EXPECT_NE(scene.GetWidgetList()[0]->GetCursor(), "hand");
    // Dependencies wait for the load step.
    EXPECT_TRUE(scene.GetDependencies().empty());
    EXPECT_EQ(app.fadeIns, 0);

    // ElementsAre fixes the whole log and its order: scene info, widgets, the three record files,
    // particles. One extra line, or a line logged as an error, fails the test.
    EXPECT_THAT(Texts(LogAfter("-- made")),
                ElementsAre("[SCN] --- Load scene info", "[SCN] Loaded scene id=castle/hall", "[SCN] --- Load widgets",
                             "Load animators/dragdrop/itemdrop from data/locations/castle/hall",
                            "CInfoStorage: animators.xml - Loaded 1 records",
                            "CInfoStorage: info_dragdrop.xml - Loaded 2 records",
                            "CInfoStorage: info_itemdrop.xml - Loaded 1 records", "[SCN] --- Load particles"));

    // A second mark separates the load step from the making of the scene, so the depends.xml line
    // is shown to come from OnSceneLoad.
    Mark("-- loaded");
    scene.OnSceneLoad();
    EXPECT_EQ(scene.GetDependencies().size(), 2u);
    EXPECT_THAT(Texts(LogAfter("-- loaded")), Contains("CInfoStorage: depends.xml - Loaded 2 records"));
}

TEST_F(SceneFolder, NameIsLowerCasedButTheFolderIsLookedUpAsRequested) {
    WriteSceneInfo("Castle/Hall", kSceneUid);
    CBaseScene& scene = MakeScene("Castle/Hall", int32_t(EApplicationSceneLayer::SCENE));
    EXPECT_EQ(scene.GetId(), "castle/hall");
    // The path keeps the capitals while the id is lower-cased, so the folder can be found where
    // file names are case-sensitive. The module name is upper case with the slash turned into an
    // underscore.
    EXPECT_EQ(scene.GetPath().GetString(), "data/locations/Castle/Hall");
    EXPECT_EQ(scene.GetScriptModuleName(), "CASTLE_HALL");
    // The uid comes from scene.xml, so this match proves that the file was found under the
    // requested spelling.
    EXPECT_EQ(scene.uid, StringToGuid<GUID_SCENE>(kSceneUid));
}

TEST_F(SceneFolder, BottomSceneStartsTheFadeInOnlyOverADarkPicture) {
    WriteSceneInfo("castle/hall", kSceneUid);
    // Each of the first two scenes misses one condition: 0.1 on the SCENE layer is not dark
    // enough, and 1.0 on POCKET is the wrong layer. Only 1.0 on SCENE raises the counter, which
    // runs on through the test, from 0 to 1.
    app.fadeLevel = 0.1f;
    MakeScene("castle/hall", int32_t(EApplicationSceneLayer::SCENE));
    EXPECT_EQ(app.fadeIns, 0);
    app.fadeLevel = 1.0f;
    MakeScene("castle/hall", int32_t(EApplicationSceneLayer::POCKET));
    EXPECT_EQ(app.fadeIns, 0);
    MakeScene("castle/hall", int32_t(EApplicationSceneLayer::SCENE));
    EXPECT_EQ(app.fadeIns, 1);
}

namespace {

struct TBrokenCase {
    const char* name;
    const char* file;   // written over the full scene; empty: the file is removed
    // A null pointer selects removal of the file; an empty string would be written as an empty
    // file.
    const char* text;
    size_t roots;       // root widgets afterwards
    int32_t dragRules;  // -1: the rules were not read
    size_t itemRules;
    const char* logged;  // in the line the failure logs
};

// A bad scene.xml stops the rest of the making: no roots, no rules, no animators. A bad
// widgets.xml costs only the roots, leaving 2 drag rules and 1 item rule, and a bad
// info_dragdrop.xml costs only its own rules, leaving both roots.
const TBrokenCase kBrokenCases[] = {
    {"SceneInfoMissing", "scene.xml", nullptr, 0, -1, 0,
     "Scene:Info loading error. No file, bad file or empty file."},
    {"SceneInfoNotXml", "scene.xml", "Scene uid=", 0, -1, 0, "XML Error for data/locations/castle/hall/scene.xml"},
    {"WidgetsMissing", "widgets.xml", nullptr, 0, 2, 1, "Empty XML resource data/locations/castle/hall/widgets.xml"},
    {"WidgetsNotXml", "widgets.xml", "Scene><Widget id=", 0, 2, 1, "XML Error for data/locations/castle/hall/widgets.xml"},
    {"DragDropMissing", "info_dragdrop.xml", nullptr, 2, 0, 1, "CInfoStorage: Resource not found- info_dragdrop.xml"},
    {"DragDropNotXml", "info_dragdrop.xml", "DragDrop draguid=", 2, 0, 1,
     "CInfoStorage: info_dragdrop.xml - Loaded 0 records"},
};

class BrokenSceneFile : public SceneFolder, public testing::WithParamInterface<TBrokenCase> {};

}  // namespace

TEST_P(BrokenSceneFile, IsLoggedAndTheRestStillLoads) {
    const TBrokenCase& row = GetParam();
    WriteFullScene("castle/hall");
    if (row.text)
        WriteSceneFile("castle/hall", row.file, row.text);
    else
        std::filesystem::remove(base.File(std::string("data/locations/castle/hall/") + row.file));
    Mark("-- made");
    CBaseScene& scene = MakeScene("castle/hall", int32_t(EApplicationSceneLayer::SCENE));
    EXPECT_EQ(scene.GetWidgetList().size(), row.roots);
    // The -1 has to be handled before the cast below, since size_t(-1) is a huge number. The
    // animators share this branch because they too are missing when scene.xml fails.
    if (row.dragRules < 0) {
        EXPECT_TRUE(scene.GetDragDropRules().empty());
        EXPECT_EQ(scene.GetAnimatorTable().Count(), 0);
    } else {
        EXPECT_EQ(scene.GetDragDropRules().size(), size_t(row.dragRules));
        EXPECT_EQ(scene.GetAnimatorTable().Count(), 1);
    }
    EXPECT_EQ(scene.GetItemDropRules().size(), row.itemRules);
    const std::vector<std::string> log = Texts(LogAfter("-- made"));
    // A substring search is enough here, as the row holds only part of the line and other lines
    // may surround it. A failure prints the whole log.
    EXPECT_TRUE(std::any_of(log.begin(), log.end(),
                            [&](const std::string& line) { return line.find(row.logged) != std::string::npos; }))
        << ::testing::PrintToString(log);

    // The scene is usable all the same: its load step runs.
    scene.OnSceneLoad();
    EXPECT_EQ(scene.GetDependencies().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Rows, BrokenSceneFile, testing::ValuesIn(kBrokenCases),
                         VE::Test::RowName());

TEST_F(SceneFolder, MissingFolderIsLoggedAndGivesAnEmptyScene) {
    Mark("-- made");
    CBaseScene& scene = MakeScene("castle/cellar", int32_t(EApplicationSceneLayer::SCENE));
    EXPECT_TRUE(scene.GetWidgetList().empty());
    // One line is the entire log: the "Load scene info" step is not even announced when the folder
    // is missing.
    EXPECT_THAT(Texts(LogAfter("-- made")), ElementsAre("[SCN] Resource not found: data/locations/castle/cellar"));
    EXPECT_EQ(app.fadeIns, 0);
}

TEST_F(SceneFolder, StarredNameTakesItsPathFromTheSecondPiece) {
    const struct {
        const char* name;
        const char* path;
    } rows[] = {{"*/menu", "menu"}, {"*/a/b", "a"}, {"*\\a\\b", "a"}, {"*//menu", ""}, {"*menu", "menu"}};
    for (const auto& row : rows) EXPECT_EQ(MakeScene(row.name, 0).GetPath().GetString(), row.path) << row.name;
}

TEST_F(SceneFolder, StarredNameOutsideTheDataReadsNothing) {
    base.Write("secret/animators.xml", kAnimators);
    Mark("-- made");
    CBaseScene& scene = MakeScene("*/../secret", int32_t(EApplicationSceneLayer::SCENE));
    scene.OnSceneLoad();
    EXPECT_EQ(scene.GetPath().GetString(), "..");
    EXPECT_EQ(scene.GetAnimatorTable().Count(), 0);
    const std::vector<std::string> log = Texts(LogAfter("-- made"));
    EXPECT_THAT(log, Contains(testing::HasSubstr("path outside the base folder refused")));
    // No file was read ("Loaded scene id=", "- Loaded 2 records"); the HUD's notice that it
    // lacks ("...OnGameSceneLoaded") is none of them.
    EXPECT_THAT(log, Not(Contains(testing::ContainsRegex("(^| )Loaded "))));
}
