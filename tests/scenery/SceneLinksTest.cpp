#include "SceneInputSupport.h"

#include <gmock/gmock.h>

using namespace VE;
using namespace VE::Test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

const char* const kHall = "5c000000-0000-0000-0000-000000000001";
const char* const kYard = "5c000000-0000-0000-0000-000000000002";
const char* const kCloset = "5c000000-0000-0000-0000-000000000003";
const char* const kDrawer = "5c000000-0000-0000-0000-000000000004";
const char* const kNowhere = "5c000000-0000-0000-0000-0000000000ff";

// Each edge joins a start widget to an end widget by number: widget 1 of the hall leads to widget
// 2 of the yard. No scene is written with the uid kNowhere, so the last edge has a target that the
// scene list cannot supply.
const std::string kNavigation = "<StorylineGraph><Edges>" + EdgeXml("hall_yard", kHall, 1, kYard, 2) +
                                EdgeXml("hall_closet", kHall, 3, kCloset, 4) +
                                EdgeXml("closet_drawer", kCloset, 5, kDrawer, 6) +
                                EdgeXml("hall_nowhere", kHall, 7, kNowhere, 8) + "</Edges></StorylineGraph>";

// WriteScene replaces {0} with the module name, for example CASTLE_HALL. Every scene module has
// its own "calls" list, so the clears of one scene do not mix with another's.
const std::string kModuleText = R"(calls = []
class {0}:
    def __init__(self, layer):
        pass
    def CLEAR_SYSTEM_PARTICLE(self, name):
        calls.append('clear ' + name)
)";

class SceneLinks : public SceneInputTest {
protected:
    // The scenes must be written before ReadSceneList, which takes in only what is there at that
    // moment. A test that adds a scene later has to read the list again.
    void SetUp() override {
        SceneInputTest::SetUp();
        base.Write("data/locations/castle/navigation.xml", kNavigation);
        // The exits are clickable in the XML, so finding them unclickable after the load shows
        // that the load closed them.
        AddScene("castle/hall", kHall, "none",
                 WidgetXml(1, "to_yard", 0, 0, 50, 50) + WidgetXml(3, "to_closet", 100, 0, 50, 50) +
                     WidgetXml(7, "to_nowhere", 200, 0, 50, 50));
        // The widget of the way back starts as not clickable, so a later true can only come from
        // loading the scene.
        AddScene("castle/yard", kYard, "none", WidgetXml(2, "back_hall", 0, 700, 50, 50, "cli=\"false\""));
        AddScene("castle/closet", kCloset, "pocket",
                 WidgetXml(4, "close", 0, 0, 10, 10, "cli=\"false\"") + WidgetXml(5, "to_drawer", 20, 0, 10, 10));
        AddScene("castle/drawer", kDrawer, "pocket", WidgetXml(6, "close_drawer", 0, 0, 10, 10, "cli=\"false\""));
        Start();
        ReadSceneList();
        // The click expressions run in the start-up module: its scene changes are recorded.
        CScriptEngine::Exec("changes = []\n"
                            "class SCENELAYER:\n    SCENE, POCKET, SUBPOCKET = 0, 2, 3\n"
                            "def ChangeSceneByGuid(layer, uid):\n    changes.append('%d %s' % (layer, uid))\n"
                            "def DestroyScene(layer):\n    changes.append('destroy %d' % layer)\n    return True\n");
    }
    void AddScene(const std::string& name, const char* uid, const char* type, const std::string& widgets) {
        WriteScene(name, uid, type, widgets, kModuleText);
    }
    static std::vector<std::string> Expressions(CBaseScene& scene, const std::string& id) {
        return Widget(scene, id).clickScripts;
    }
    static std::string Changes() {
        namespace bp = boost::python;
        return bp::extract<std::string>(bp::str(CScriptEngine::GetStartupModule().attr("changes")))();
    }
};

}  // namespace

TEST_F(SceneLinks, ExitsLeadOnByTheTargetsKindAndStayClosedWithoutAVisitQuest) {
    CBaseScene& hall = LoadScene("castle/hall", kScene);
    // The yard is of type "none" and gets the SCENE layer, the closet is a "pocket" and gets
    // POCKET. The "or True" makes the expression true whatever the call returns; the stub returns
    // None, which alone would not count as true.
    EXPECT_THAT(Expressions(hall, "to_yard"),
                ElementsAre(std::string("ChangeSceneByGuid (SCENELAYER.SCENE, '") + kYard + "') or True"));
    EXPECT_THAT(Expressions(hall, "to_closet"),
                ElementsAre(std::string("ChangeSceneByGuid (SCENELAYER.POCKET, '") + kCloset + "') or True"));
    EXPECT_THAT(Expressions(hall, "to_nowhere"), IsEmpty());  // the scene list lacks the target
    for (const char* exit : {"to_yard", "to_closet", "to_nowhere"}) EXPECT_FALSE(Widget(hall, exit).GetClickable());
    // Every closed exit loses its highlight at the load step.
    EXPECT_EQ(Calls(hall), "['clear to_yard', 'clear to_closet', 'clear to_nowhere']");
}

TEST_F(SceneLinks, WidgetOfTheWayBackLeadsToTheStartScene) {
    CBaseScene& yard = LoadScene("castle/yard", kScene);
    EXPECT_TRUE(Widget(yard, "back_hall").GetClickable());
    EXPECT_THAT(Expressions(yard, "back_hall"),
                ElementsAre(std::string("ChangeSceneByGuid (SCENELAYER.SCENE, '") + kHall + "') or True"));
    // The widget covers x 0 to 50 and y 700 to 750, so (10, 710) hits it.
    EXPECT_TRUE(Press(yard, 10, 710));
    // The stub gives SCENE the value 0, hence the leading 0 before the hall's uid.
    EXPECT_EQ(Changes(), std::string("['0 ") + kHall + "']");
}

TEST_F(SceneLinks, CloseUpsLeadToSubpocketsAndBackThroughTheirLayers) {
    // On the POCKET layer the scene is already stored when it loads: no link from itself to
    // itself, so its way back gets no expression.
    CBaseScene& closet = LoadScene("castle/closet", kPocket);
    // From a scene on the POCKET layer, another close-up opens one layer further up, on SUBPOCKET.
    EXPECT_THAT(Expressions(closet, "to_drawer"),
                ElementsAre(std::string("ChangeSceneByGuid (SCENELAYER.SUBPOCKET, '") + kDrawer + "') or True"));
    EXPECT_THAT(Expressions(closet, "close"), IsEmpty());
    // The widget becomes clickable even though it received no expression.
    EXPECT_TRUE(Widget(closet, "close").GetClickable());

    CBaseScene& drawer = LoadScene("castle/drawer", kSubpocket);
    // With the closet still stored on POCKET, going back only has to remove the drawer's own
    // layer.
    EXPECT_THAT(Expressions(drawer, "close_drawer"), ElementsAre("DestroyScene (SCENELAYER.SUBPOCKET)"));
    // Emptying the POCKET slot before the drawer is loaded again changes the expression, because
    // it is chosen at load time from the scenes stored then.
    app.scenes[size_t(kPocket)] = nullptr;
    CBaseScene& alone = LoadScene("castle/drawer", kSubpocket);
    EXPECT_THAT(Expressions(alone, "close_drawer"), ElementsAre("DestroyScene (SCENELAYER.POCKET)"));
    EXPECT_TRUE(Press(alone, 5, 5));
    // POCKET is 2 in the stub class. DestroyScene returns True there, so this press is taken
    // without an "or True".
    EXPECT_EQ(Changes(), "['destroy 2']");
}

TEST_F(SceneLinks, LinksAreFoundByEitherWidgetAndByTheirScenes) {
    CBaseScene& closet = LoadScene("castle/closet", kPocket);
    Generated::MNavLink link;
    // The link is an output argument, so its fields are read only after the call has returned
    // true.
    ASSERT_TRUE(closet.FindLinkByWidget(Widget(closet, "close"), link));  // the end widget
    EXPECT_EQ(link.id, "hall_closet");
    ASSERT_TRUE(closet.FindLinkByWidget(Widget(closet, "to_drawer"), link));  // the start widget
    EXPECT_EQ(link.id, "closet_drawer");
    ASSERT_TRUE(closet.FindLink(StringToGuid<GUID_SCENE>(kHall), StringToGuid<GUID_SCENE>(kCloset), link));
    EXPECT_EQ(link.id, "hall_closet");
    // Direction counts: the edge runs from hall to closet, and asking for closet to hall finds
    // nothing.
    EXPECT_FALSE(closet.FindLink(StringToGuid<GUID_SCENE>(kCloset), StringToGuid<GUID_SCENE>(kHall), link));
    EXPECT_EQ(closet.GetLocationName(), "castle");
}

TEST_F(SceneLinks, SceneOfALocationWithoutNavigationLoadsAsItIs) {
    // The rock has widget number 1, like the hall's exit to the yard. It still keeps its
    // clickability and gets no expression, since no navigation.xml is written for "mine".
    AddScene("mine/cave", "5c000000-0000-0000-0000-000000000009", "none", WidgetXml(1, "rock", 0, 0, 10, 10));
    ReadSceneList();
    CBaseScene& cave = LoadScene("mine/cave", kScene);
    EXPECT_TRUE(Widget(cave, "rock").GetClickable());
    EXPECT_THAT(Expressions(cave, "rock"), IsEmpty());
}

TEST_F(SceneLinks, LoadScriptsRunWhenActiveAndOnceWhenActivated) {
    WriteSceneFile("castle/hall", "scene_load_scripts.xml", R"xml(<SceneLoadScripts>
  <SceneLoadScript name="lamp" uid="5c1a0000-0000-0000-0000-000000000002" active="yes" script="changes.append('lamp')"/>
  <SceneLoadScript name="broken" uid="5c1a0000-0000-0000-0000-000000000001" active="True" script="raise ValueError()"/>
  <SceneLoadScript name="door" uid="5c1a0000-0000-0000-0000-000000000003" script="changes.append('door')"/>
</SceneLoadScripts>)xml");
    // "yes" and "True" both mark a script as active, while "door" has no such attribute and does
    // not run yet.
    LoadScene("castle/hall", kScene);
    EXPECT_EQ(Changes(), "['lamp']");  // the broken one is logged and the others still run
    EXPECT_TRUE(ActivateSceneLoadScript("castle", "door"));
    // Activation runs the script at once, without waiting for a load.
    EXPECT_EQ(Changes(), "['lamp', 'door']");
    EXPECT_FALSE(ActivateSceneLoadScript("castle", "window"));
    LoadScene("castle/hall", kScene);
    // The activation lasts: the second load runs "lamp" and now "door" as well, adding two entries
    // to the earlier two.
    EXPECT_EQ(Changes(), "['lamp', 'door', 'lamp', 'door']");
    EXPECT_THAT(Log(), ::testing::Contains(LogEntry{true, "Script error in CScriptEngine.ExecScript: raise ValueError()"}));
}

// The location a script names picks one copy of the records, and every copy holds the records
// of every scene: the name finds its script whatever the location. Only the copy of the
// scene's own location runs at the scene's loads by itself (the HUD's restore runs the others).
struct TActivationCase {
    const char* name;
    const char* location;
    const char* script;
    bool found;
    const char* changes;  // after the activation and one more load of the hall
};

class LoadScriptActivation : public SceneLinks, public ::testing::WithParamInterface<TActivationCase> {};

// Loads the hall with an inactive script, activates it through the row's location, then loads the
// hall again. For "castle" the script runs at the activation and at the second load, giving two
// entries; for another location it runs only at the activation, giving one.
TEST_P(LoadScriptActivation, FindsTheScriptOfAnySceneByItsName) {
    const TActivationCase& row = GetParam();
    WriteSceneFile("castle/hall", "scene_load_scripts.xml", R"xml(<SceneLoadScripts>
  <SceneLoadScript name="door" uid="5c1a0000-0000-0000-0000-000000000003" script="changes.append('door')"/>
</SceneLoadScripts>)xml");
    LoadScene("castle/hall", kScene);
    EXPECT_EQ(ActivateSceneLoadScript(row.location, row.script), row.found);
    LoadScene("castle/hall", kScene);
    EXPECT_EQ(Changes(), row.changes);
}

// "CASTLE" gives one entry like "mine", so the location is compared with its case. An unknown
// script name returns false and runs nothing, whatever the location.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoadScriptActivation,
    ::testing::Values(TActivationCase{"TheScenesLocation", "castle", "door", true, "['door', 'door']"},
                      TActivationCase{"AnotherLocation", "mine", "door", true, "['door']"},
                      TActivationCase{"ItsNameInCapitals", "CASTLE", "door", true, "['door']"},
                      TActivationCase{"NoLocation", "", "door", true, "['door']"},
                      TActivationCase{"ANameNoSceneHas", "castle", "window", false, "[]"}),
    [](const auto& info) { return std::string(info.param.name); });

struct TLocationCase {
    const char* name;
    const char* text;
    const char* location;
};

class LocationNames : public ::testing::TestWithParam<TLocationCase> {};

// Pieces are separated by slashes: "data/locations/castle/hall" has "castle" third. A path with
// fewer than three pieces, the empty one included, gives an empty name.
TEST_P(LocationNames, ThirdPieceOfAPath) { EXPECT_EQ(LocationNameFromPath(GetParam().text), GetParam().location); }

INSTANTIATE_TEST_SUITE_P(Cases, LocationNames,
                         ::testing::Values(TLocationCase{"ScenePath", "data/locations/castle/hall", "castle"},
                                           TLocationCase{"LocationPath", "data/locations/castle", "castle"},
                                           TLocationCase{"TwoPieces", "data/locations", ""},
                                           TLocationCase{"OnePiece", "data", ""},
                                           TLocationCase{"Empty", "", ""}),
                         [](const auto& info) { return std::string(info.param.name); });
