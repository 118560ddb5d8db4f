// The pair and single-widget hidden-object scenes: the found list and its saved text, the
// HUD counter, the flight to the inventory bar, the skip, the pair selection and blinking,
// single-widget finds, and records naming widgets the scene lacks.

#include "HiddenSceneSupport.h"

#include "game/scenes/CardinalHiddenScene.h"
#include "game/GameKinds.h"
#include "game/scenes/PairHiddenScene.h"
#include "support/KindTablesGuard.h"
#include "support/RowName.h"

using namespace VE;
using namespace VE::Test;
using irr::core::vector2df;

namespace {

const GuidT<GUID_SCENE> kRoomGuid = kHallGuid;

// Record k: uid k-0-0-0-2.
std::string RecordUidText(uint32_t k) {
    char text[40];
    std::snprintf(text, sizeof text, "%08x-0000-0000-0000-000000000002", k);
    return text;
}
// Pair k joins the widgets 2k - 1 and 2k.
std::string PairXml(uint32_t k) {
    return "<PairHidden uid=\"" + RecordUidText(k) + "\" first=\"" + WidgetUidText(2 * k - 1) + "\" second=\"" +
           WidgetUidText(2 * k) + "\"/>";
}
// Single record k names widget k.
std::string SingleXml(uint32_t k, uint32_t widget = 0) {
    return "<CardinalHidden uid=\"" + RecordUidText(k) + "\" widget=\"" + WidgetUidText(widget ? widget : k) + "\"/>";
}

const std::string kRoomModule = R"(calls = []
class CASTLE_ROOM:
    def __init__(self, layer):
        pass
    def BUTTON_SKIP(self):
        calls.append('skip')
)";

// Widgets 1..count, clickable and drawn as their pictures are.
std::string OpaqueWidgets(uint32_t count) {
    std::string widgets;
    for (uint32_t n = 1; n <= count; ++n)
        widgets += WidgetXml(n, "w" + std::to_string(n), ObjectX(n), ObjectY(n), 20, 20,
                             "cli=\"true\" rgba=\"255;255;255;255\"");
    return widgets;
}

class RecordSceneTest : public HiddenSceneTest {
protected:
    // The HUD and the record scene "castle/room" of the kind ("pair_ho", "cardinal_ho") with
    // widgets 1..widgetCount and the record rows; "completed_hiddens" stored as given.
    template <class TScene>
    TScene& Room(const std::string& kind, const std::vector<std::string>& rows, uint32_t widgetCount,
                 const std::string& stored = "", const std::string& previous = "") {
        WriteRoom(kind, rows, widgetCount, previous);
        if (!hudScene) {
            WriteHud();
            Start();
            ReadSceneList();
            LoadHud();
        }
        ReadSceneList();
        if (!stored.empty()) saved.SetString(kRoomGuid, "completed_hiddens", stored);
        auto& scene = LoadScene<TScene>("castle/room", kSceneLayer);
        room = &scene;
        return scene;
    }
    // `previous`: the uid text of the hidden-object scene it continues, if any.
    void WriteRoom(const std::string& kind, const std::vector<std::string>& rows, uint32_t widgetCount,
                   const std::string& previous = "", const std::string& folder = "castle/room",
                   const std::string& uid = kSceneUid) const {
        std::string records;
        for (const std::string& row : rows) records += row;
        WriteSceneFile(folder, "scene.xml",
                       "<Scene uid=\"" + uid + "\" scenetype=\"" + kind + "\" prev_ho_scene_uid=\"" + previous + "\"/>");
        WriteSceneFile(folder, "widgets.xml", "<Scene>" + OpaqueWidgets(widgetCount) + "</Scene>");
        const bool pairs = kind == "pair_ho";
        WriteSceneFile(folder, pairs ? "pair_hiddens.xml" : "cardinal_hiddens.xml",
                       std::string(pairs ? "<PairHiddens>" : "<CardinalHiddens>") + records +
                           (pairs ? "</PairHiddens>" : "</CardinalHiddens>"));
        WriteModule("CASTLE_ROOM", kRoomModule);
    }
    void SetHudText(const std::string& key, const std::string& text) {
        database.strings.SetString(kHudGuid, key, {text, {}});
    }
    bool Click(uint32_t n) { return Press(*room, ObjectX(n) + 10, ObjectY(n) + 10); }
    IWidget& W(uint32_t n) { return *room->FindWidget(WidgetUid(n)); }
    void Advance(uint64_t elapsed) {
        for (CBaseScene* scene : {room, hudScene}) {
            scene->Update(elapsed);
            for (const auto& [uid, widget] : scene->GetWidgetTree().GetIndex()) widget->UpdateAnimators(scene->GetTime());
        }
    }
    CTextWidget& Counter() { return *FindTextWidget(hudScene, "pair_ho_msg"); }
    std::string Stored() const { return saved.GetString(kRoomGuid, "completed_hiddens"); }

    CBaseScene* room = nullptr;
};

// Each find is in the saved game at once, whenever the next save comes.
TEST_F(RecordSceneTest, FoundListIsStoredAsGuidTextsJoinedInOrderAndRestoredHidden) {
    auto& scene = Room<CCardinalHiddenScene>("cardinal_ho", {SingleXml(1), SingleXml(2), SingleXml(3)}, 3);
    Click(3);
    EXPECT_EQ(Stored(), RecordUidText(3));
    Click(1);
    EXPECT_EQ(Stored(), RecordUidText(3) + ";" + RecordUidText(1));
    scene.OnSceneUnLoad();
    EXPECT_EQ(Stored(), RecordUidText(3) + ";" + RecordUidText(1));
    EXPECT_FALSE(Completed());

    // Loaded again: found widgets hidden at once, without flights, and unclickable.
    auto& again = LoadScene<CCardinalHiddenScene>("castle/room", kSceneLayer);
    room = &again;
    for (uint32_t n : {1u, 3u}) {
        EXPECT_FALSE(W(n).GetVisible()) << n;
        EXPECT_EQ(W(n).GetAnimatorCount(), 0u) << n;
    }
    EXPECT_TRUE(W(2).GetVisible());
    EXPECT_EQ(again.GetFoundRecords().size(), 2u);
}

struct StoredRow {
    const char* name;
    std::string stored;
    size_t found;
};

class StoredText : public RecordSceneTest, public ::testing::WithParamInterface<StoredRow> {};

// Empty pieces and pieces that are no GUID are skipped; a GUID of no record still counts.
TEST_P(StoredText, OnlyGuidPiecesAreRestored) {
    SetHudText("CARDINAL_HO_MSG", "$(HCNT) left");
    auto& scene = Room<CCardinalHiddenScene>("cardinal_ho", {SingleXml(1), SingleXml(2), SingleXml(3)}, 3,
                                             GetParam().stored);
    EXPECT_EQ(scene.GetFoundRecords().size(), GetParam().found);
    EXPECT_EQ(Counter().GetText(), std::to_string(3 - GetParam().found) + " left");
}

INSTANTIATE_TEST_SUITE_P(
    Rows, StoredText,
    ::testing::Values(StoredRow{"One", RecordUidText(2), 1},
                      StoredRow{"SeparatorsAtTheEnds", ";" + RecordUidText(1) + ";", 1},
                      StoredRow{"RunsOfSeparators", RecordUidText(1) + ";;;" + RecordUidText(3), 2},
                      StoredRow{"NoGuid", "junk;" + RecordUidText(2) + ";also junk", 1},
                      StoredRow{"GuidOfNoRecord", RecordUidText(9) + ";" + RecordUidText(1), 2}),
    RowName());

TEST_F(RecordSceneTest, CounterShowsWhatIsLeftAndHidesWhenNothingIs) {
    SetHudText("PAIR_HO_MSG", "Pairs: $(HCNT) ($(HCNT))");
    auto& scene = Room<CPairHiddenScene>("pair_ho", {PairXml(1), PairXml(2), PairXml(3), PairXml(4), PairXml(5)}, 10,
                                         RecordUidText(1) + ";" + RecordUidText(4));
    EXPECT_TRUE(Counter().GetVisible());
    EXPECT_EQ(Counter().GetText(), "Pairs: 3 (3)");
    scene.PlayerClickSkip();
    EXPECT_FALSE(Counter().GetVisible());
    // Leaving hides it as well, and the next load shows it again.
    scene.OnSceneUnLoad();
    LoadScene<CBaseScene>("castle/hall", kSceneLayer);
    EXPECT_FALSE(Counter().GetVisible());
}

TEST_F(RecordSceneTest, SingleWidgetCounterAppendsTheScenesOwnTextAfterASecond) {
    SetHudText("CARDINAL_HO_MSG", "Find $(HCNT).");
    database.strings.SetString(kRoomGuid, "CARDINAL_HO_MSG", {" Still $(HCNT)!", {}});
    Room<CCardinalHiddenScene>("cardinal_ho", {SingleXml(1), SingleXml(2)}, 2);
    EXPECT_EQ(Counter().GetText(), "Find 2. Still 2!");
    app.time = 2000;
    Click(1);
    Advance(999);
    EXPECT_EQ(Counter().GetText(), "Find 2. Still 2!");
    Advance(1);
    EXPECT_EQ(Counter().GetText(), "Find 1. Still 1!");
}

TEST_F(RecordSceneTest, WithoutTheHudsTextTheCounterIsLeftAsItIs) {
    Room<CCardinalHiddenScene>("cardinal_ho", {SingleXml(1), SingleXml(2)}, 2);
    EXPECT_EQ(Counter().GetText(), "");
    EXPECT_TRUE(Counter().GetVisible());
}

TEST_F(RecordSceneTest, FoundWidgetSwellsFliesToTheBarShrinksToItemSizeAndHidesAtOneSecond) {
    Room<CCardinalHiddenScene>("cardinal_ho", {SingleXml(1), SingleXml(2)}, 2);
    IWidget& found = W(2);
    const vector2df start(found.GetX(), found.GetY());
    Click(2);
    EXPECT_FALSE(found.GetClickable());
    EXPECT_EQ(found.GetAnimatorCount(), 3u);       // path, scale curve, turn
    EXPECT_EQ(found.GetRenderAnimatorCount(), 1u);  // the "ItemFly" trail
    Advance(200);
    EXPECT_EQ(vector2df(found.GetX(), found.GetY()), start);  // the path starts at 200 ms
    EXPECT_NEAR(found.GetScaleX(), 1.7f, 0.01f);
    Advance(799);
    EXPECT_TRUE(found.GetVisible());
    Advance(1);
    // At the centre of the bar (500, 730), at the item size 70 / 20, turned once, hidden.
    EXPECT_NEAR(found.GetX() + 10, 500.0f, 0.01f);
    EXPECT_NEAR(found.GetY() + 10, 730.0f, 0.01f);
    EXPECT_NEAR(found.GetScaleX(), 3.5f, 0.01f);
    EXPECT_NEAR(found.GetRotation() * 57.295784f, 360.0f, 0.1f);
    EXPECT_FALSE(found.GetVisible());
}

TEST_F(RecordSceneTest, WithoutTheBarAFindIsLoggedAndHiddenWithoutAFlight) {
    Room<CCardinalHiddenScene>("cardinal_ho", {SingleXml(1)}, 1);
    hudScene->GetWidgetTree().DestroyWidget(hudScene->FindWidgetByName("Inventory"));
    Click(1);
    EXPECT_TRUE(log.Contains("No HUD inventory bar \"Inventory\" for the flight of w1"));
    EXPECT_EQ(W(1).GetAnimatorCount(), 0u);
    Advance(1000);
    EXPECT_FALSE(W(1).GetVisible());
}

struct SkipRow {
    const char* name;
    const char* kind;
    std::vector<std::string> rows;
    uint32_t widgets;
};

class RecordSkip : public RecordSceneTest, public ::testing::WithParamInterface<SkipRow> {};

TEST_P(RecordSkip, FindsEverythingWithoutFlightsAndCompletesAtOnceWithoutTheScriptsSkip) {
    const SkipRow& row = GetParam();
    const auto load = [this, &row]() -> CBaseGameScene& {
        if (std::string(row.kind) == "pair_ho") return Room<CPairHiddenScene>(row.kind, row.rows, row.widgets);
        return Room<CCardinalHiddenScene>(row.kind, row.rows, row.widgets);
    };
    CBaseGameScene& scene = load();
    EXPECT_FALSE(Completed());
    scene.PlayerClickSkip();
    EXPECT_TRUE(Completed());
    EXPECT_EQ(Stored(), RecordUidText(1) + ";" + RecordUidText(2));
    for (uint32_t n = 1; n <= row.widgets; ++n) {
        EXPECT_FALSE(W(n).GetVisible()) << n;
        EXPECT_EQ(W(n).GetAnimatorCount(), 0u) << n;
    }
    EXPECT_EQ(Calls(*room), "[]");
    // A second skip has nothing more to report; the scene loaded again reports it once more.
    scene.PlayerClickSkip();
    Advance(1000);
    EXPECT_EQ(CompletionReports(), 1u);
    scene.OnSceneUnLoad();
    CBaseGameScene& again = load();
    again.PlayerClickSkip();
    EXPECT_EQ(CompletionReports(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Rows, RecordSkip,
                         ::testing::Values(SkipRow{"Pairs", "pair_ho", {PairXml(1), PairXml(2)}, 4},
                                           SkipRow{"Singles", "cardinal_ho", {SingleXml(1), SingleXml(2)}, 2}),
                         RowName());

TEST_F(RecordSceneTest, SceneWithoutRecordsOrWithAllFoundIsCompletedOnLoad) {
    SetHudText("CARDINAL_HO_MSG", "$(HCNT)");
    Room<CCardinalHiddenScene>("cardinal_ho", {}, 1);
    EXPECT_TRUE(Completed());
    saved.questState.completedScenes.clear();
    auto& all = Room<CCardinalHiddenScene>("cardinal_ho", {SingleXml(1)}, 1, RecordUidText(1));
    EXPECT_TRUE(Completed());
    EXPECT_FALSE(Counter().GetVisible());
    EXPECT_TRUE(all.IsAllFound());
}

TEST_F(RecordSceneTest, PairSelectionBlinksAndTheSecondOfThePairFindsIt) {
    StartSound();
    SetHudText("PAIR_HO_MSG", "$(HCNT)");
    auto& scene = Room<CPairHiddenScene>("pair_ho", {PairXml(1), PairXml(2)}, 5);
    const size_t before = log.Count("SOUND_EVENT: 'find_clue'");
    app.time = 2000;

    // A then A: still selected and blinking, "find_clue" twice.
    EXPECT_TRUE(Click(1));
    EXPECT_TRUE(Click(1));
    EXPECT_EQ(log.Count("SOUND_EVENT: 'find_clue'") - before, 2u);
    EXPECT_EQ(scene.GetFirstSelected(), &W(1));
    ASSERT_EQ(W(1).GetAnimatorCount(), 1u);
    Advance(250);
    EXPECT_LT(W(1).GetAlphaF(), 0.99f);

    // A widget of another pair ends the selection and goes to the base.
    Click(3);
    EXPECT_EQ(scene.GetFirstSelected(), nullptr);
    EXPECT_EQ(W(1).GetAnimatorCount(), 0u);
    EXPECT_EQ(W(1).GetAlphaF(), 1.0f);
    EXPECT_EQ(log.Count("SOUND_EVENT: 'find_clue'") - before, 2u);

    // A press nothing takes ends it too.
    Click(1);
    Press(scene, 900, 600);
    EXPECT_EQ(scene.GetFirstSelected(), nullptr);
    EXPECT_EQ(W(1).GetAnimatorCount(), 0u);

    // A widget of no pair ends it and counts no misclick.
    Click(1);
    Click(5);
    EXPECT_EQ(scene.GetFirstSelected(), nullptr);
    EXPECT_EQ(scene.GetMisclickCount(), 0);

    // Partner second: both fly, the pair is found.
    Click(2);
    EXPECT_TRUE(Click(1));
    EXPECT_EQ(scene.GetFoundRecords(), std::vector{StringToGuid<GUID_PAIR_HIDDEN>(RecordUidText(1))});
    EXPECT_EQ(Stored(), RecordUidText(1));
    EXPECT_EQ(W(1).GetAnimatorCount(), 3u);
    EXPECT_EQ(W(2).GetAnimatorCount(), 3u);
    EXPECT_FALSE(W(1).GetClickable());
    EXPECT_EQ(scene.GetFirstSelected(), nullptr);
}

TEST_F(RecordSceneTest, LastPairCompletesASecondAfterTheClickAndHidesTheCounter) {
    SetHudText("PAIR_HO_MSG", "$(HCNT)");
    Room<CPairHiddenScene>("pair_ho", {PairXml(1)}, 2);
    Click(1);
    Click(2);
    EXPECT_EQ(Counter().GetText(), "1");
    Advance(999);
    EXPECT_FALSE(Completed());
    EXPECT_TRUE(Counter().GetVisible());
    Advance(1);
    EXPECT_TRUE(Completed());
    EXPECT_FALSE(Counter().GetVisible());
}

TEST_F(RecordSceneTest, SingleWidgetFindIsRecordedOnceAndItsWidgetCannotBeFoundAgain) {
    auto& scene = Room<CCardinalHiddenScene>("cardinal_ho", {SingleXml(1), SingleXml(2, 1), SingleXml(3)}, 3);
    EXPECT_TRUE(Click(1));
    EXPECT_FALSE(Click(1));
    EXPECT_EQ(scene.GetFoundRecords(), std::vector{StringToGuid<GUID_CARDINAL_HIDDEN>(RecordUidText(1))});
    EXPECT_EQ(scene.GetMisclickCount(), 0);
    Click(3);
    Advance(2000);
    EXPECT_FALSE(Completed());  // the second record of widget 1 only the skip finds
    scene.PlayerClickSkip();
    EXPECT_TRUE(Completed());
}

TEST_F(RecordSceneTest, HintPointsAtWidgetsNotFoundAndStaysWithoutThem) {
    auto& pairs = Room<CPairHiddenScene>("pair_ho", {PairXml(1), PairXml(2)}, 3);  // pair 2 lacks widget 4
    vector2df point(-1, -1), second(-1, -1);
    pairs.FindHint(point, second);
    EXPECT_EQ(point, W(1).GetCenter());
    EXPECT_EQ(second, W(2).GetCenter());
    pairs.PlayerClickSkip();
    point = second = vector2df(-1, -1);
    pairs.FindHint(point, second);
    EXPECT_EQ(point, vector2df(-1, -1));
    EXPECT_EQ(second, vector2df(-1, -1));

    auto& singles = Room<CCardinalHiddenScene>("cardinal_ho", {SingleXml(1), SingleXml(2)}, 2, RecordUidText(1));
    point = second = vector2df(-1, -1);
    singles.FindHint(point, second);
    EXPECT_EQ(point, W(2).GetCenter());
    EXPECT_EQ(second, vector2df(-1, -1));
}

// Records naming widgets the scene lacks: told once for the run with the record's file, over
// two loads; the rest plays and the skip ends it.
TEST_F(RecordSceneTest, RecordsNamingAbsentWidgetsAreToldOnceAndTheSceneStaysPlayable) {
    Room<CPairHiddenScene>("pair_ho", {PairXml(1), PairXml(2)}, 3).OnSceneUnLoad();
    auto& scene = Room<CPairHiddenScene>("pair_ho", {PairXml(1), PairXml(2)}, 3);
    EXPECT_EQ(log.EntriesBeginningWith("data/locations/castle/room/"),
              (std::vector<LogEntry>{{true, "data/locations/castle/room/pair_hiddens.xml: Record " + RecordUidText(2) +
                                                " names the widget " + WidgetUidText(4) +
                                                ", which castle/room lacks: it cannot be found, and the scene "
                                                "completes only by the skip"}}));
    Click(1);
    Click(2);
    Click(3);
    EXPECT_EQ(scene.GetFirstSelected(), &W(3));
    Advance(2000);
    EXPECT_FALSE(Completed());
    scene.PlayerClickSkip();
    EXPECT_TRUE(Completed());
}

// ---- Carry-over: the finds of the hidden-object scene a scene continues.

const std::string kPreviousUid = "5c000000-0000-0000-0000-0000000000a0";
const GuidT<GUID_SCENE> kPreviousGuid = StringToGuid<GUID_SCENE>(kPreviousUid);

// Imported, the module would say so: a scene object made only to read its records is never
// loaded.
const std::string kPreviousModule = "import builtins\nbuiltins.previous_loaded = True\n"
                                    "class CASTLE_PREV:\n    def __init__(self, layer):\n        pass\n";

class CarryOverTest : public RecordSceneTest {
protected:
    void SetUp() override {
        RecordSceneTest::SetUp();
        AddGameKinds();  // as the application does: the earlier scene's object is of its kind
    }
    const CKindTablesGuard kinds;
    // The earlier scene "castle/prev" of the kind with widgets 1..4 and the player's progress
    // there: list objects 1 and 2 (a drag object locked by 7, its key 8) found, 3 not; pair 1
    // (widgets 1, 2) found, pair 2 (3, 4) not; single records 1 and 2 found, 3 not.
    void WritePrevious(const std::string& kind) {
        WriteModule("CASTLE_PREV", kPreviousModule);
        if (kind == "ho") {
            WriteSceneInfo("castle/prev", kPreviousUid, kind);
            const std::string locked =
                "type=\"drag\" keywidget=\"" + WidgetUidText(8) + "\" lockwidget=\"" + WidgetUidText(7) + "\"";
            WriteSceneFile("castle/prev", "hiddens.xml",
                           "<Scene>" + ObjectXml(1, "a") + ObjectXml(2, "b", locked) + ObjectXml(3, "c") + "</Scene>");
            saved.hiddenObjectStates[kPreviousGuid] = {
                {ObjectUid(1), true, true}, {ObjectUid(2), true, true}, {ObjectUid(3), false, true}};
            return;
        }
        const bool pairs = kind == "pair_ho";
        WriteRoom(kind, pairs ? std::vector{PairXml(1), PairXml(2)} : std::vector{SingleXml(1), SingleXml(2), SingleXml(3)},
                  4, "", "castle/prev", kPreviousUid);
        saved.SetString(kPreviousGuid, "completed_hiddens",
                        pairs ? RecordUidText(1) : RecordUidText(1) + ";" + RecordUidText(2));
    }
    // The scene continuing it, of the kind, with widgets 1..8 and records of its own on 9, 10.
    CBaseScene& Continuing(const std::string& kind) {
        if (kind == "ho") {
            WriteSceneFile("castle/hall", "scene.xml",
                           "<Scene uid=\"" + std::string(kSceneUid) + "\" scenetype=\"ho\" prev_ho_scene_uid=\"" +
                               kPreviousUid + "\"/>");
            room = &Hall({ObjectXml(9, "own"), ObjectXml(10, "other")}, 0, OpaqueWidgets(10), true, false);
        } else if (kind == "pair_ho") {
            room = &Room<CPairHiddenScene>(kind, {PairXml(5)}, 10, "", kPreviousUid);
        } else {
            room = &Room<CCardinalHiddenScene>(kind, {SingleXml(9), SingleXml(10)}, 10, "", kPreviousUid);
        }
        return *room;
    }
    bool PreviousModuleLoaded() {
        return boost::python::extract<bool>(boost::python::import("builtins").attr("__dict__").contains("previous_loaded"))();
    }
    bool Untouched(uint32_t n) { return W(n).GetVisible() && W(n).GetClickable() && W(n).GetAlpha() == 255; }
};

TEST_F(CarryOverTest, ListAfterListMakesTheFoundObjectsLockAndKeyTransparent) {
    WritePrevious("ho");
    Continuing("ho");
    for (uint32_t n : {1u, 2u, 7u, 8u}) EXPECT_EQ(W(n).GetAlpha(), 0) << n;
    for (uint32_t n : {3u, 4u, 9u}) EXPECT_EQ(W(n).GetAlpha(), 255) << n;
}

struct RecordsRow {
    const char* name;
    const char* previous;
    const char* current;
    std::vector<uint32_t> hidden, untouched;
};

class CarryRecords : public CarryOverTest, public ::testing::WithParamInterface<RecordsRow> {};

TEST_P(CarryRecords, FoundRecordsAreHiddenAndUnclickableWithoutFlightsOrCounting) {
    SetHudText("PAIR_HO_MSG", "$(HCNT) pairs");
    SetHudText("CARDINAL_HO_MSG", "$(HCNT) things");
    WritePrevious(GetParam().previous);
    CBaseScene& scene = Continuing(GetParam().current);
    for (uint32_t n : GetParam().hidden) {
        EXPECT_FALSE(W(n).GetVisible()) << n;
        EXPECT_FALSE(W(n).GetClickable()) << n;
        EXPECT_EQ(W(n).GetAnimatorCount(), 0u) << n;
    }
    for (uint32_t n : GetParam().untouched) EXPECT_TRUE(Untouched(n)) << n;
    // The earlier scene's object was never on a layer nor loaded; its delayed calls went with it.
    EXPECT_EQ(app.scenes[size_t(kSceneLayer)], &scene);
    EXPECT_FALSE(PreviousModuleLoaded());
    const std::string counter = Counter().GetText();
    Advance(1000);
    EXPECT_EQ(Counter().GetText(), counter);
    if (std::string(GetParam().current) == "cardinal_ho") {
        EXPECT_EQ(counter, "2 things");
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, CarryRecords,
                         ::testing::Values(RecordsRow{"PairToList", "pair_ho", "ho", {1, 2}, {3, 4}},
                                           RecordsRow{"PairToSingle", "pair_ho", "cardinal_ho", {1, 2}, {3, 4}},
                                           RecordsRow{"SingleToList", "cardinal_ho", "ho", {1, 2}, {3, 4}},
                                           RecordsRow{"SingleToPair", "cardinal_ho", "pair_ho", {1, 2}, {3, 4}}),
                         RowName());

struct UnknownRow {
    const char* name;
    const char* previousKind;  // "" for a scene the scene list lacks
};

class CarryNothing : public CarryOverTest, public ::testing::WithParamInterface<UnknownRow> {};

TEST_P(CarryNothing, AnEarlierSceneThatIsNoHiddenObjectSceneOrUnknownChangesNothing) {
    if (*GetParam().previousKind) WriteRoom(GetParam().previousKind, {}, 4, "", "castle/prev", kPreviousUid);
    saved.SetString(kPreviousGuid, "completed_hiddens", RecordUidText(1));
    Continuing("cardinal_ho");
    for (uint32_t n = 1; n <= 4; ++n) EXPECT_TRUE(Untouched(n)) << n;
}

INSTANTIATE_TEST_SUITE_P(Rows, CarryNothing,
                         ::testing::Values(UnknownRow{"GameScene", "none"}, UnknownRow{"Pocket", "pocket"},
                                           UnknownRow{"NotInTheSceneList", ""}),
                         RowName());

}  // namespace
