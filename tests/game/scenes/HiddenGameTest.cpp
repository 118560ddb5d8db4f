// The hidden-object game of a list scene: the choice of the objects in play, their states
// restored from the saved game, the click, drag and drop rules, the script methods named by
// the objects' uids and the scenes they run for, and the hint's pick.

#include "PocketSceneSupport.h"
#include "support/RowName.h"

#include <algorithm>
#include <set>

using namespace VE;
using namespace VE::Test;
using ::testing::HasSubstr;
namespace bp = boost::python;

namespace {

struct ChoiceRow {
    const char* name;
    uint32_t ordinary;
    std::vector<std::pair<std::string, std::string>> special;  // names and attributes of objects after the ordinary ones
    size_t inPlay;
};

class ObjectChoice : public HiddenSceneTest, public ::testing::WithParamInterface<ChoiceRow> {};

TEST_P(ObjectChoice, OrdinaryObjectsFillWhatTheAlwaysChosenLeave) {
    const ChoiceRow& row = GetParam();
    std::vector<std::string> rows;
    for (uint32_t n = 1; n <= row.ordinary; ++n) rows.push_back(ObjectXml(n, "thing" + std::to_string(n)));
    uint32_t n = row.ordinary;
    for (const auto& [name, extra] : row.special) ++n, rows.push_back(ObjectXml(n, name, extra));
    Hall(rows, n);

    ASSERT_EQ(States().size(), row.inPlay);
    std::set<THiddenObjectGuid> distinct;
    for (const CHiddenObjectIngame& state : States()) distinct.insert(state.uid);
    EXPECT_EQ(distinct.size(), row.inPlay);
    // The always-chosen objects stand at the back, in uid order.
    auto back = States().end();
    for (size_t i = row.special.size(); i > 0; --i) {
        --back;
        EXPECT_EQ(back->uid, ObjectUid(uint32_t(row.ordinary + i)));
    }
    EXPECT_EQ(hall->GetHiddenObjectGame()->GetCapacity(), int32_t(std::max<size_t>(12, row.inPlay)));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ObjectChoice,
    ::testing::Values(ChoiceRow{"TwelveOfThirty", 30, {}, 12},
                      ChoiceRow{"FewerThanTheCapacityAllPlay", 5, {}, 5},
                      ChoiceRow{"DragObjectsAlwaysIn", 20, {{"a", "type=\"drag\""}, {"b", "type=\"drag\""}, {"c", "type=\"drag\""}}, 12},
                      ChoiceRow{"ComplexNamesEnlargeTheCapacity",
                                20,
                                {{"key", "complex=\"True\""}, {"key", "complex=\"True\""}, {"coin", "complex=\"True\""}},
                                13}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HiddenSceneTest, SavedStatesAreTakenAsTheyAreAndUnknownObjectsSkipped) {
    States() = {{ObjectUid(2), true, true}, {ObjectUid(99), false, true}, {ObjectUid(1), false, true}};
    Hall({ObjectXml(1, "coin"), ObjectXml(2, "lamp"), ObjectXml(3, "rope")}, 3);
    ASSERT_EQ(States().size(), 3u);
    EXPECT_EQ(States().front().uid, ObjectUid(2));
    EXPECT_FALSE(ObjectWidget(2).GetVisible());
    EXPECT_TRUE(ObjectWidget(1).GetClickable());
    const auto& entries = hall->GetHiddenObjectGame()->GetEntries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries.at("coin").count, 1);
    EXPECT_EQ(entries.at("lamp").count, 0);
    EXPECT_FALSE(Completed());  // the unknown object still counts
}

TEST_F(HiddenSceneTest, PressesInTheFirstSecondAreNeitherCountedNorJudged) {
    Hall({ObjectXml(1, "coin")}, 1);
    app.time = 1000;
    PressObject(1);
    EXPECT_FALSE(State(1)->found);
    EXPECT_EQ(hall->GetMisclickCount(), 0);
    app.time = 1001;
    PressObject(1);
    EXPECT_TRUE(State(1)->found);
    EXPECT_FALSE(ObjectWidget(1).GetClickable());
}

TEST_F(HiddenSceneTest, ClickObjectOpensByItsLockAndItsMethodIsNamedByItsUid) {
    Hall({ObjectXml(5, "box", "type=\"click\" lockwidget=\"" + WidgetUidText(6) + "\" s_clickonce=\"self.opened = 1\"")}, 6);
    app.time = 2000;
    EXPECT_EQ(ObjectWidget(6).GetCursor(), "hand");
    EXPECT_EQ(ObjectWidget(6).GetRenderAnimatorCount(), 1u);  // the lock sparkles on every difficulty
    PressObject(5);  // locked: no find
    EXPECT_FALSE(State(5)->found);
    EXPECT_EQ(hall->GetMisclickCount(), 1);
    PressObject(6);
    EXPECT_TRUE(State(5)->accessible);
    EXPECT_FALSE(ObjectWidget(6).GetClickable());
    EXPECT_EQ(ObjectWidget(6).GetRenderAnimatorCount(), 0u);
    EXPECT_EQ(hall->GetMisclickCount(), 0);
    EXPECT_EQ(bp::extract<int>(hall->GetScriptObjectRef().attr("opened"))(), 1);
    TTemplatePtr box;
    ASSERT_TRUE(hall->GetHiddenObjectGame()->FindTemplate(ObjectUid(5), box));
    EXPECT_EQ(box->clickOnceMethod.GetName(), "HO_CLICKONCE_00000005000000000000000000000001");
    PressObject(5);
    EXPECT_TRUE(State(5)->found);
}

TEST_F(HiddenSceneTest, RaisingObjectMethodsAreReportedAndPlayGoesOn) {
    Hall({ObjectXml(5, "box", "type=\"click\" lockwidget=\"" + WidgetUidText(6) + "\" s_clickonce=\"raise KeyError('x')\"")},
         6);
    app.time = 2000;
    Mark("-- click");
    PressObject(6);
    EXPECT_TRUE(State(5)->accessible);
    EXPECT_THAT(LogAfter("-- click"),
                ::testing::Contains(LogEntry{true, "Script error in GameScene.WidgetClicked.HO.ClickOnce"}));
    PressObject(5);
    EXPECT_TRUE(State(5)->found);
}

TEST_F(HiddenSceneTest, DropOfTheKeyOnTheLockOpensTheObjectAndReloadsShowIt) {
    const std::string drag = "type=\"drag\" keywidget=\"" + WidgetUidText(7) + "\" lockwidget=\"" + WidgetUidText(8) +
                             "\" s_drop=\"self.dropped = 1\" s_after=\"self.after = getattr(self, 'after', 0) + 1\"";
    saved.difficulty = EDifficulty::NORMAL;  // the key and the lock sparkle
    Hall({ObjectXml(5, "chest", drag)}, 8);
    EXPECT_EQ(ObjectWidget(7).GetCursor(), "hand");
    EXPECT_EQ(ObjectWidget(7).GetRenderAnimatorCount(), 1u);
    EXPECT_EQ(ObjectWidget(8).GetRenderAnimatorCount(), 1u);
    ASSERT_EQ(hall->GetDragDropRules().size(), 1u);
    const auto rule = hall->GetDragDropRules().front();
    EXPECT_EQ(rule->draguid, WidgetUid(7));
    EXPECT_EQ(rule->dropuid, WidgetUid(8));
    ASSERT_TRUE(hall->TryStartDrag(&ObjectWidget(7)));
    EXPECT_EQ(ObjectWidget(7).GetRenderAnimatorCount(), 0u);
    EXPECT_TRUE(hall->CancelDrag(EDragCancel::ENGINE));  // the key goes back and sparkles there once
    EXPECT_EQ(ObjectWidget(7).GetRenderAnimatorCount(), 1u);
    ASSERT_TRUE(hall->TryStartDrag(&ObjectWidget(7)));
    rule->dropHook();
    EXPECT_EQ(ObjectWidget(8).GetRenderAnimatorCount(), 0u);
    EXPECT_TRUE(State(5)->accessible);
    EXPECT_FALSE(ObjectWidget(7).GetVisible());
    EXPECT_EQ(ObjectWidget(8).GetCursor(), "arrow");
    EXPECT_EQ(bp::extract<int>(hall->GetScriptObjectRef().attr("dropped"))(), 1);

    CHiddenScene& again = Reload();
    EXPECT_FALSE(ObjectWidget(7).GetVisible());
    EXPECT_TRUE(ObjectWidget(5).GetVisible());
    EXPECT_EQ(ObjectWidget(5).GetAlpha(), 255);
    EXPECT_EQ(bp::extract<int>(again.GetScriptObjectRef().attr("after"))(), 1);
    EXPECT_TRUE(again.GetDragDropRules().empty());
}

TEST_F(HiddenSceneTest, ObjectsWithoutTheirWidgetsStayHarmlessAndTheSkipFindsThem) {
    // A drag object without key and lock, and an object whose widget the scene lacks.
    Hall({ObjectXml(5, "chest", "type=\"drag\""), ObjectXml(1, "coin"), ObjectXml(9, "ghost")}, 5);
    app.time = 2000;
    PressObject(5);
    EXPECT_FALSE(State(5)->found);
    PressObject(1);
    EXPECT_TRUE(State(1)->found);
    hall->PlayerClickSkip();
    EXPECT_TRUE(State(5)->found && State(9)->found);
}

// Objects whose widgets the hall lacks: its own ghost, and the lamp of the cellar it continues.
// Each is one error entry for the run, naming the file that lists the object, the object and
// the widget, however often the hall loads; an object already found is not told.
TEST_F(HiddenSceneTest, AnObjectWithoutItsWidgetIsToldOnceByTheFileThatListsIt) {
    const GuidT<GUID_SCENE> previous = StringToGuid<GUID_SCENE>("5c000000-0000-0000-0000-000000000009");
    saved.hiddenObjectStates[previous] = {{ObjectUid(2), false, true}};
    saved.hiddenObjectStates[kHallGuid] = {
        {ObjectUid(1), false, true}, {ObjectUid(9), false, true}, {ObjectUid(8), true, true}, {ObjectUid(2), false, true}};
    WriteSceneInfo("castle/cellar", "5c000000-0000-0000-0000-000000000009", "ho");
    WriteSceneFile("castle/cellar", "hiddens.xml",
                   "<Scene><Object uid=\"" + ObjectUidText(2) + "\" w_uid=\"" + WidgetUidText(12) +
                       "\" _name=\"lamp\" accessible=\"True\"/></Scene>");
    WriteSceneFile("castle/hall", "scene.xml",
                   std::string("<Scene uid=\"") + kSceneUid + "\" scenetype=\"ho\" prev_ho_scene_uid=\"" +
                       GuidToString(previous) + "\"/>");
    Hall({ObjectXml(1, "coin"), ObjectXml(9, "ghost"), ObjectXml(8, "shade")}, 5, "", true, false);
    Reload();
    const std::string unfindable = " names no widget of castle/hall: it cannot be found, and the scene completes only "
                                   "by the skip";
    EXPECT_EQ(log.EntriesBeginningWith("data/locations/castle/"),
              (std::vector<LogEntry>{{true, "data/locations/castle/hall/hiddens.xml: Object 'ghost' " + ObjectUidText(9) +
                                                " w_uid " + WidgetUidText(9) + unfindable},
                                     {true, "data/locations/castle/cellar/hiddens.xml: Object 'lamp' " +
                                                ObjectUidText(2) + " w_uid " + WidgetUidText(12) + unfindable}}));
}

// An object waiting on a key or a lock the hall lacks (widget 7; the hall has 1 to 6) cannot be
// found either: one error entry for the run, however often the hall loads. An object no longer
// waiting on it is not told.
struct WaitingWidgetRow {
    const char* name;
    std::string attributes;  // of the box, object 5
    const char* field;       // the field told; none
};

class WaitingWidgets : public HiddenSceneTest, public ::testing::WithParamInterface<WaitingWidgetRow> {};

TEST_P(WaitingWidgets, AKeyOrLockTheHallLacksIsToldOnce) {
    Hall({ObjectXml(5, "box", GetParam().attributes)}, 6);
    Reload();
    std::vector<LogEntry> told;
    if (*GetParam().field)
        told.push_back({true, "data/locations/castle/hall/hiddens.xml: Object 'box' " + ObjectUidText(5) + " " +
                                  GetParam().field + " " + WidgetUidText(7) +
                                  " names no widget of castle/hall: it cannot be found, and the scene completes only "
                                  "by the skip"});
    EXPECT_EQ(log.EntriesBeginningWith("data/locations/castle/"), told);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, WaitingWidgets,
    ::testing::Values(
        WaitingWidgetRow{"DragWithoutItsKey",
                         "type=\"drag\" keywidget=\"" + WidgetUidText(7) + "\" lockwidget=\"" + WidgetUidText(6) + "\"",
                         "keywidget"},
        WaitingWidgetRow{"DragWithoutItsLock",
                         "type=\"drag\" keywidget=\"" + WidgetUidText(6) + "\" lockwidget=\"" + WidgetUidText(7) + "\"",
                         "lockwidget"},
        WaitingWidgetRow{"ClickWithoutItsLock", "type=\"click\" lockwidget=\"" + WidgetUidText(7) + "\"", "lockwidget"},
        WaitingWidgetRow{"PocketWithoutItsLock",
                         "type=\"pocket\" accessible=\"True\" lockwidget=\"" + WidgetUidText(7) + "\"", "lockwidget"},
        WaitingWidgetRow{"OpenClickNeedsNoLock",
                         "type=\"click\" accessible=\"True\" lockwidget=\"" + WidgetUidText(7) + "\"", ""},
        WaitingWidgetRow{"OpenDragNeedsNoKeyNorLock",
                         "type=\"drag\" accessible=\"True\" keywidget=\"" + WidgetUidText(7) + "\" lockwidget=\"" +
                             WidgetUidText(8) + "\"",
                         ""}),
    RowName());

TEST_F(HiddenSceneTest, ContinuedSceneOffersNoObjectFoundBeforeAndSharesItsStates) {
    const GuidT<GUID_SCENE> previous = StringToGuid<GUID_SCENE>("5c000000-0000-0000-0000-000000000009");
    saved.hiddenObjectStates[previous] = {{ObjectUid(1), true, true}, {ObjectUid(2), false, true}};
    WriteSceneInfo("castle/cellar", "5c000000-0000-0000-0000-000000000009", "ho");
    WriteSceneFile("castle/cellar", "hiddens.xml", "<Scene>" + ObjectXml(1, "coin") + ObjectXml(2, "lamp") + "</Scene>");
    WriteSceneFile("castle/hall", "scene.xml",
                   std::string("<Scene uid=\"") + kSceneUid + "\" scenetype=\"ho\" prev_ho_scene_uid=\"" +
                       GuidToString(previous) + "\"/>");
    Hall({ObjectXml(3, "rope")}, 3, "", true, false);
    // Object 1 was found in the cellar: not offered; object 2 was not: offered again.
    std::set<THiddenObjectGuid> chosen;
    for (const CHiddenObjectIngame& state : States()) chosen.insert(state.uid);
    EXPECT_EQ(chosen, (std::set<THiddenObjectGuid>{ObjectUid(2), ObjectUid(3)}));
    // The hall's two in their saved order, then the cellar's two: the same order on every run.
    TPendingSet expected;
    for (auto* states : {&States(), &saved.hiddenObjectStates[previous]})
        for (CHiddenObjectIngame& state : *states) expected.push_back(&state);
    TPendingSet pending;
    hall->CollectPendingObjects(pending);
    EXPECT_EQ(pending, expected);
}

// The hall continues the cellar, and both have an object on widget 1: the cellar's coin, not
// found there and so offered again in the hall, and the hall's own coin. One click finds
// every state of the widget, the hall's list counts down once for each of its own, and the
// scene completes by play.
TEST_F(HiddenSceneTest, OneClickFindsEveryStateOfASharedWidget) {
    const GuidT<GUID_SCENE> previous = StringToGuid<GUID_SCENE>("5c000000-0000-0000-0000-000000000009");
    saved.hiddenObjectStates[previous] = {{ObjectUid(1), false, true}};
    WriteSceneInfo("castle/cellar", "5c000000-0000-0000-0000-000000000009", "ho");
    WriteSceneFile("castle/cellar", "hiddens.xml", "<Scene>" + ObjectXml(1, "coin") + "</Scene>");
    WriteSceneFile("castle/hall", "scene.xml",
                   std::string("<Scene uid=\"") + kSceneUid + "\" scenetype=\"ho\" prev_ho_scene_uid=\"" +
                       GuidToString(previous) + "\"/>");
    const std::string onWidget1 = "<Object uid=\"" + ObjectUidText(3) + "\" w_uid=\"" + WidgetUidText(1) +
                                  "\" _name=\"coin\" accessible=\"True\"/>";
    Hall({onWidget1, ObjectXml(4, "lamp")}, 4, "", true, false);
    ASSERT_EQ(States().size(), 3u);  // the hall's coin and lamp, and the cellar's coin again
    const auto& entries = hall->GetHiddenObjectGame()->GetEntries();
    ASSERT_EQ(entries.at("coin").count, 2);

    app.time = 2000;
    PressObject(1);
    EXPECT_EQ(entries.at("coin").count, 0);
    EXPECT_EQ(entries.at("lamp").count, 1);
    EXPECT_TRUE(saved.hiddenObjectStates[previous].front().found);
    for (const CHiddenObjectIngame& state : States()) EXPECT_EQ(state.found, state.uid != ObjectUid(4));
    PressObject(4);
    EXPECT_EQ(entries.at("lamp").count, 0);
    Advance(1750);
    EXPECT_TRUE(Completed());
    EXPECT_EQ(CompletionReports(), 1u);
}

TEST_F(HiddenSceneTest, HintPicksAnUnfoundObjectAndPointsAtWhatItNeeds) {
    const std::string drag = "type=\"drag\" keywidget=\"" + WidgetUidText(7) + "\" lockwidget=\"" + WidgetUidText(8) + "\"";
    Hall({ObjectXml(1, "coin"), ObjectXml(5, "chest", drag)}, 8);
    State(1)->found = true;
    hall->PlayerClickHint();
    State(5)->accessible = true;
    hall->PlayerClickHint();
    State(5)->found = true;
    hall->PlayerClickHint();
    EXPECT_EQ(Calls(*hall), "['hint " + std::to_string(int(ObjectX(7) + 10)) + " 110 " +
                                std::to_string(int(ObjectX(8) + 10)) + " 110', 'hint " +
                                std::to_string(int(ObjectX(5) + 10)) + " 110 0 0', 'hint 0 0 0 0']");
}

TEST_F(HiddenSceneTest, MissingFileLeavesNoObjectsAndTheSceneIsDone) {
    Mark("-- load");
    Hall({}, 2, "", false);
    EXPECT_THAT(LogAfter("-- load"),
                ::testing::Contains(LogEntry{false, "Resource not found: data/locations/castle/hall/hiddens.xml"}));
    EXPECT_TRUE(States().empty());
    EXPECT_TRUE(Completed());
    app.time = 2000;
    PressObject(1);
}

// A drag object whose key (widget 60, at (100, 300)) and lock (widget 61, at (600, 300)) lie in
// the hall or in the drawer; its drag and bad-drop texts note themselves on the script object
// they are called with.
std::string KeyAndLock() {
    return WidgetXml(60, "key", 100, 300, 40, 40, "cli=\"true\" rgba=\"255;255;255;255\"") +
           WidgetXml(61, "lock", 600, 300, 40, 40, "cli=\"true\" rgba=\"255;255;255;255\"");
}
std::string DragObjectXml(const std::string& onDrag, const std::string& onBadDrop) {
    return ObjectXml(5, "chest", "type=\"drag\" keywidget=\"" + WidgetUidText(60) + "\" lockwidget=\"" +
                                     WidgetUidText(61) + "\" s_drag=\"" + onDrag + "\" s_baddrop=\"" + onBadDrop + "\"");
}
std::string Heard(const CBaseScene& scene) {
    return bp::extract<std::string>(bp::getattr(scene.GetScriptObjectRef(), "heard", bp::str("")))();
}

struct KeyHandlerRow {
    const char* name;
    bool keyInDrawer;
    bool subDrawer;     // a second drawer open on SUBPOCKET
    const char* hall;   // what each script object heard
    const char* drawer;
    const char* subdrawer;
};

class KeyHandlers : public PocketSceneTest, public ::testing::WithParamInterface<KeyHandlerRow> {};

// The key's drag and bad drop run the object's "HO_DRAG_" and "HO_BADDROP_" (methods of the
// hall's class) for the topmost close-up, else for the hall.
TEST_P(KeyHandlers, RunForTheTopmostCloseUpElseForTheHall) {
    const KeyHandlerRow& row = GetParam();
    const std::string note = "self.heard = getattr(self, 'heard', '') + ";
    WriteDrawer(WidgetXml(50, "content", 300, 200, 400, 200, "rgba=\"255;255;255;255\"") +
                (row.keyInDrawer ? KeyAndLock() : std::string()));
    Hall({DragObjectXml(note + "'drag '", note + "'bad drop'")}, 1, row.keyInDrawer ? std::string() : KeyAndLock());
    CBaseScene* keyScene = hall;
    CBaseScene* drawer = nullptr;
    CBaseScene* subdrawer = nullptr;
    if (row.keyInDrawer) keyScene = drawer = &OpenDrawer(kPocketLayer);
    if (row.subDrawer) subdrawer = &OpenDrawer(kSubpocketLayer);

    ASSERT_TRUE(keyScene->TryStartDrag(keyScene->FindWidgetByName("key")));
    Press(*keyScene, 5, 5);  // far from the lock
    EXPECT_FALSE(keyScene->IsDragActive());
    EXPECT_EQ(Heard(*hall), row.hall);
    if (drawer) EXPECT_EQ(Heard(*drawer), row.drawer);
    if (subdrawer) EXPECT_EQ(Heard(*subdrawer), row.subdrawer);
    EXPECT_TRUE(State(5) && !State(5)->accessible);
}

INSTANTIATE_TEST_SUITE_P(Rows, KeyHandlers,
                         ::testing::Values(KeyHandlerRow{"InTheHall", false, false, "drag bad drop", "", ""},
                                           KeyHandlerRow{"InACloseUp", true, false, "", "drag bad drop", ""},
                                           KeyHandlerRow{"UnderASubCloseUp", true, true, "", "", "drag bad drop"}),
                         RowName());

TEST_F(HiddenSceneTest, RaisingKeyHandlersAreReportedAndTheKeyStillGoesBack) {
    Hall({DragObjectXml("raise KeyError('drag')", "raise KeyError('bad drop')")}, 1, KeyAndLock());
    IWidget& key = *hall->FindWidgetByName("key");
    const irr::core::vector2df start = key.GetPosition();
    Mark("-- drag");
    ASSERT_TRUE(hall->TryStartDrag(&key));
    key.SetPosition({700.0f, 600.0f});
    Press(*hall, 5, 5);
    EXPECT_EQ(key.GetPosition(), start);
    const std::vector<LogEntry> log = LogAfter("-- drag");
    EXPECT_THAT(log, ::testing::Contains(LogEntry{true, "Script error in HiddenObjectGame.Drag"}));
    EXPECT_THAT(log, ::testing::Contains(LogEntry{true, "Script error in HiddenObjectGame.BadDrop"}));
}

}  // namespace
