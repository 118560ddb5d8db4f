// The cursors a game scene gives its widgets: exit arrows by the screen's fifths and sevenths,
// "zoom" into close looks, the refusal on closed exits, the strip that leads back, "zoom" on
// widgets with a tooltip, "hand" and "gears" on the widgets of the scene's quests, refreshed
// every half second; and the quests' state scripts at load.

#include "SceneInputSupport.h"

#include "game/progress/Quest.h"
#include "game/progress/QuestEngine.h"
#include "game/progress/SavedGame.h"
#include "scenery/BaseGameScene.h"
#include "support/RowName.h"

#include <gmock/gmock.h>

using namespace VE;
using namespace VE::Test;

namespace {

const char* const kHall = "5c000000-0000-0000-0000-000000000001";
const char* const kYard = "5c000000-0000-0000-0000-000000000002";
const char* const kRoom = "5c000000-0000-0000-0000-000000000003";
// The letters in this id matter: one of the gears rows writes them in upper case to show that the
// quest's text then no longer matches.
const char* const kKey = "44ab0000-0000-0000-0000-0000000000cd";
const char* const kRope = "44ab0000-0000-0000-0000-0000000000ce";

// A point on the screen and the arrow expected for it.
struct TArrowCase {
    const char* name;
    float x, y;
    const char* cursor;
};

class ExitArrows : public SceneInputTest, public ::testing::WithParamInterface<TArrowCase> {};

// The points are passed straight to GetArrowCursor, so the hall needs no widgets, only a script
// class that can be made.
TEST_P(ExitArrows, ByFifthsAndSeventhsOfTheScreen) {
    WriteSceneInfo("castle/hall", kHall);
    WriteModule("CASTLE_HALL", "class CASTLE_HALL:\n    def __init__(self, layer):\n        pass\n");
    Start();
    ReadSceneList();
    EXPECT_EQ(LoadScene<CBaseGameScene>("castle/hall", kScene).GetArrowCursor({GetParam().x, GetParam().y}),
              GetParam().cursor);
}

// The points sit close to the borders: with a width of 1024, two and three fifths are 409.6 and
// 614.4, and with a height of 768, three and four sevenths are 329.1 and 438.9. So y 328 is still
// upper and y 439 already lower. In the middle columns there is no sideways arrow, and the turn
// from up to down comes between y 575 and 600.
INSTANTIATE_TEST_SUITE_P(Cases, ExitArrows,
                         ::testing::Values(TArrowCase{"UpperLeft", 100, 100, "arrow_ul"},
                                           TArrowCase{"Left", 100, 400, "arrow_l"},
                                           TArrowCase{"LowerLeft", 100, 500, "arrow_dl"},
                                           TArrowCase{"Right", 700, 400, "arrow_r"},
                                           TArrowCase{"UpperRight", 700, 328, "arrow_ur"},
                                           TArrowCase{"LowerRight", 700, 439, "arrow_dr"},
                                           TArrowCase{"MiddleLow", 512, 600, "arrow_d"},
                                           TArrowCase{"MiddleHigh", 512, 575, "arrow_u"},
                                           TArrowCase{"LeftEdgeOfTheMiddle", 409, 300, "arrow_u"},
                                           TArrowCase{"RightEdgeOfTheMiddle", 614, 500, "arrow_u"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two scenes joined by links, with no saved quests set up, so that the exit to the yard counts as
// closed.
class GameSceneCursors : public SceneInputTest {
protected:
    // The hall's exit to the yard, the yard's way back, and a second link into the hall whose
    // widget keeps its place.
    void SetUp() override {
        SceneInputTest::SetUp();
        base.Write("data/locations/castle/navigation.xml",
                   std::string("<StorylineGraph><Edges>") + "<Edge startuid=\"" + kHall + "\" startw=\"" +
                       WidgetUidText(1) + "\" enduid=\"" + kYard + "\" endw=\"" + WidgetUidText(2) + "\"/>" +
                       "<Edge startuid=\"" + kYard + "\" startw=\"" + WidgetUidText(9) + "\" enduid=\"" + kHall +
                       "\" endw=\"" + WidgetUidText(3) + "\" autoresize=\"false\"/></Edges></StorylineGraph>");
        WriteSceneInfo("castle/yard", kYard);
        // The classes do nothing; they only accept the layer that is handed to their constructor.
        for (const char* module : {"CASTLE_HALL", "CASTLE_YARD"})
            WriteModule(module, std::string("class ") + module + ":\n    def __init__(self, layer):\n        pass\n");
        Start();
    }
    // Writes the hall with this kind and these widgets, then reads the scene list, which has to
    // come after the writing to know the hall. The yard's info from SetUp is read along with it.
    CBaseGameScene& Hall(const char* type, const std::string& widgets) {
        WriteSceneInfo("castle/hall", kHall, type);
        WriteSceneFile("castle/hall", "widgets.xml", "<Scene>" + widgets + "</Scene>");
        ReadSceneList();
        return LoadScene<CBaseGameScene>("castle/hall", kScene);
    }
};

}  // namespace

// Two values are kept apart: GetCursor gives what is shown, here the refusal "-", while the field
// still holds the "hand" from the widget's file. Once the exit opens, the field's cursor is there
// to show again.
TEST_F(GameSceneCursors, ClosedExitShowsTheRefusalOverItsOwnCursor) {
    CBaseGameScene& hall = Hall("none", WidgetXml(1, "to_yard", 900, 100, 50, 50, "cli=\"true\" cursor=\"hand\""));
    EXPECT_EQ(Widget(hall, "to_yard").GetCursor(), "-");
    EXPECT_EQ(Widget(hall, "to_yard").cursor, "hand");
}

// Widget 2 is the end of the hall's link and has no cursor of its own, so its place from the file,
// 20 by 20 at (10, 10), is replaced. In a "ho" scene the strip covers x 210 to 866 and y 674 to
// 767; in a "none" scene it is narrower and higher up, x 242 to 832 and y 641 to 672.
TEST_F(GameSceneCursors, WayBackBecomesAStripAlongTheBottomByTheSceneKind) {
    WriteSceneFile("castle/yard", "widgets.xml",
                   "<Scene>" + WidgetXml(2, "back", 10, 10, 20, 20, "cli=\"false\"") + "</Scene>");
    WriteSceneInfo("castle/yard", kYard, "ho");
    ReadSceneList();
    CBaseGameScene& ho = LoadScene<CBaseGameScene>("castle/yard", kScene);
    EXPECT_EQ(Widget(ho, "back").GetPosition(), irr::core::vector2df(210, 674));
    EXPECT_EQ(Widget(ho, "back").GetSizeRef(), irr::core::vector2df(656, 93));
    EXPECT_EQ(Widget(ho, "back").cursor, "arrow_d");

    // The new kind is written and the list read again before the second load. The reference to the
    // first scene is not used after this point.
    WriteSceneInfo("castle/yard", kYard, "none");
    ReadSceneList();
    CBaseGameScene& plain = LoadScene<CBaseGameScene>("castle/yard", kScene);
    EXPECT_EQ(Widget(plain, "back").GetPosition(), irr::core::vector2df(242, 641));
    EXPECT_EQ(Widget(plain, "back").GetSizeRef(), irr::core::vector2df(590, 31));
}

// Two separate reasons to leave the place alone. The link to widget 3 says autoresize="false": the
// place stays, yet the widget still gets the arrow for where it lies, near the upper left corner.
// Widget 2 may be resized by its link, but its own "hand" keeps both its place and its cursor.
TEST_F(GameSceneCursors, WayBackWithACursorOrWithoutAutoresizeKeepsItsPlace) {
    CBaseGameScene& hall = Hall("none", WidgetXml(3, "kept", 100, 100, 20, 20, "cli=\"false\""));
    EXPECT_EQ(Widget(hall, "kept").GetPosition(), irr::core::vector2df(100, 100));
    EXPECT_EQ(Widget(hall, "kept").cursor, "arrow_ul");

    WriteSceneFile("castle/yard", "widgets.xml",
                   "<Scene>" + WidgetXml(2, "back", 10, 10, 20, 20, "cli=\"false\" cursor=\"hand\"") + "</Scene>");
    // Only the widgets file has changed since the list was read in Hall, so the yard can be loaded
    // without reading the list again.
    CBaseGameScene& yard = LoadScene<CBaseGameScene>("castle/yard", kScene);
    EXPECT_EQ(Widget(yard, "back").GetPosition(), irr::core::vector2df(10, 10));
    EXPECT_EQ(Widget(yard, "back").cursor, "hand");
}

// An empty tooltip counts as none, so the wall stays without a cursor. A cursor from the widget's
// file wins over the tooltip, so the door keeps its hand.
TEST_F(GameSceneCursors, WidgetsWithATooltipZoom) {
    database.strings.SetString(StringToGuid<GUID_WIDGET>(WidgetUidText(5)), "TOOLTIP", {"A rusty lock"});
    database.strings.SetString(StringToGuid<GUID_WIDGET>(WidgetUidText(6)), "TOOLTIP", {""});
    CBaseGameScene& hall = Hall("none", WidgetXml(5, "lock", 0, 0, 10, 10) + WidgetXml(6, "wall", 0, 0, 10, 10) +
                                            WidgetXml(7, "door", 0, 0, 10, 10, "cursor=\"hand\""));
    // The door's tooltip arrives after the load, so SetupCursors is run again by hand: the hand
    // has to survive a pass that finds the tooltip.
    database.strings.SetString(StringToGuid<GUID_WIDGET>(WidgetUidText(7)), "TOOLTIP", {"A door"});
    hall.SetupCursors();
    EXPECT_EQ(Widget(hall, "lock").cursor, "zoom");
    EXPECT_EQ(Widget(hall, "wall").cursor, "");
    EXPECT_EQ(Widget(hall, "door").cursor, "hand");
}

TEST_F(GameSceneCursors, CursorsAreRefreshedEveryHalfSecondOfSceneTime) {
    CBaseGameScene& hall = Hall("none", WidgetXml(1, "to_yard", 900, 100, 50, 50));
    CWidget& exit = Widget(hall, "to_yard");
    // Clearing the override makes the next refresh visible: the refusal comes back only when
    // SetupCursors has run again.
    exit.SetCursorOverride("");
    hall.Update(100);  // the first update refreshes
    EXPECT_EQ(exit.GetCursor(), "-");
    exit.SetCursorOverride("");
    // The count starts anew at the refresh above: 100 + 499 ms have passed in all, but only 499
    // since that refresh. The next single millisecond makes the 500.
    hall.Update(499);
    EXPECT_EQ(exit.GetCursor(), "");
    hall.Update(1);
    EXPECT_EQ(exit.GetCursor(), "-");
}

namespace {

using Objective = Generated::ObjectiveType;

// Where a quest stands in the saved game when the hall is loaded; AddQuest turns it into entries
// of the quest engine's sets.
enum class State { NotStarted, Active, Completed };

// Only the last word varies, so quest 2 is told in the log as
// 0ee20000-0000-0000-0000-000000000002.
GuidT<GUID_QUEST> QuestUid(uint32_t n) { return GuidT<GUID_QUEST>(0x0ee20000, 0, 0, n); }

// The hall with its quests in the current saved game: its exit (widget 1, at the upper right)
// into the room, its bell (7), its door (6) and its lock (8), onto which the key is used; a
// second rule for the key names a widget the hall lacks.
class QuestCursors : public SceneInputTest {
protected:
    void SetUp() override {
        SceneInputTest::SetUp();
        app.savedGame = &saved;
        // The link ends at widget 99 of the room, a scene that is never loaded here; only its kind
        // in the scene list matters to the exit.
        base.Write("data/locations/castle/navigation.xml",
                   "<StorylineGraph><Edges>" + EdgeXml("hall_room", kHall, 1, kRoom, 99) + "</Edges></StorylineGraph>");
        // The key's rules are what lead from a use-item quest, which names just the item, to the
        // widget that shows the gears. The rule for the absent widget 77 has to be passed over
        // without harm.
        WriteSceneFile("castle/hall", "info_itemdrop.xml",
                       std::string("<Scene><ItemDrop draguid=\"") + kKey + "\" dropuid=\"" + WidgetUidText(8) +
                           "\"/><ItemDrop draguid=\"" + kKey + "\" dropuid=\"" + WidgetUidText(77) + "\"/></Scene>");
        WriteModule("CASTLE_HALL", "class CASTLE_HALL:\n    def __init__(self, layer):\n        pass\n");
        Start();
    }
    // The scenes go first, while the saved game they read is still set. They are held by the base
    // fixture, whose members outlive `saved`, so they must not be left for the destructors.
    void TearDown() override {
        scenes.clear();
        app.savedGame = nullptr;
        SceneInputTest::TearDown();
    }
    // The hall whose widgets carry these cursors from their file, and the room of that type
    // (none: the room is not in the scene list).
    CBaseGameScene& LoadHall(const std::string& exitCursor = "", const std::string& bellCursor = "",
                             const std::string& lockCursor = "", const char* roomType = "none") {
        // An empty name leaves the attribute out altogether, so the widget has no cursor of its
        // own instead of one with an empty name.
        const auto cursor = [](const std::string& name) {
            return name.empty() ? std::string("cli=\"true\"") : "cli=\"true\" cursor=\"" + name + "\"";
        };
        WriteSceneInfo("castle/hall", kHall);
        // The door's "zoom" is fixed, so a test can tell a widget left as its file made it.
        WriteSceneFile("castle/hall", "widgets.xml",
                       "<Scene>" + WidgetXml(1, "to_room", 900, 100, 50, 50, cursor(exitCursor)) +
                           WidgetXml(7, "bell", 300, 0, 50, 50, cursor(bellCursor)) +
                           WidgetXml(6, "door", 200, 0, 50, 50, cursor("zoom")) +
                           WidgetXml(8, "lock", 400, 0, 20, 20, cursor(lockCursor)) + "</Scene>");
        // With a null type the room's info is not written and the list read below lacks it. A test
        // that wants this must not have loaded the hall with a room before.
        if (roomType) WriteSceneInfo("castle/room", kRoom, roomType);
        ReadSceneList();
        return LoadScene<CBaseGameScene>("castle/hall", kScene);
    }
    // A quest of the scene in that state, as its file "q<n>.xml" of the location's quests gives
    // it; one not started waits for a quest that never ends.
    Quest::CQuest& AddQuest(uint32_t n, Objective obj, const std::string& objparam, State state,
                            const char* scene = kHall) {
        // The quest is made by the database's quest list and added to it by pointer. The reference
        // returned lets a test set scripts, order or award, which must happen before LoadHall to
        // count at the load.
        auto* quest = database.quests.CreateQuest<Quest::CQuest>();
        quest->uid = QuestUid(n);
        quest->id = "q" + std::to_string(n);
        quest->scene = StringToGuid<GUID_SCENE>(scene);
        quest->obj = obj;
        quest->objparam = objparam;
        quest->locationName = "CASTLE";
        database.quests.AddQuest(quest->uid, quest, "data/locations/CASTLE/quests/q" + std::to_string(n) + ".xml");
        // Without something to wait for, the quest could start when the hall loads. Quest 999 is
        // never added, so the wait does not end.
        if (state == State::NotStarted) quest->startAfter = {QuestUid(999)};
        // The sets are filled directly, so the quest is in its state without passing through a
        // start or a completion.
        if (state == State::Active) quests().activeQuests.insert(quest->uid);
        if (state == State::Completed) quests().completedQuests.insert(quest->uid);
        return *quest;
    }
    // The room's visit quest, of another scene so that loading the hall does not start it.
    void OpenTheRoom(State state = State::Active) { AddQuest(50, Objective::Visit, kRoom, state, kRoom); }
    // The lines that the quests' state scripts printed.
    std::vector<std::string> Printed() const {
        std::vector<std::string> lines;
        // A search from the back limited to position 0 is a test for the beginning of the text.
        // Scripts in these tests therefore have to print lines that begin with "state ", or they
        // are not seen here. The order of the log is kept.
        for (const LogEntry& entry : Log())
            if (entry.text.rfind("state ", 0) == 0 || entry.text.rfind("Script error in ", 0) == 0)
                lines.push_back(entry.text);
        return lines;
    }
    Quest::CQuestEngine& quests() { return saved.questState; }

    CSavedGame saved;
};

// The kind of scene behind an open exit, the exit's own cursor and the cursor expected.
struct TExitRow {
    const char* name;
    const char* roomType;  // none: not in the scene list
    const char* ownCursor;
    const char* cursor;
};

class OpenExitTest : public QuestCursors, public ::testing::WithParamInterface<TExitRow> {};

// The exit's middle (925, 125) lies to the upper right.
TEST_P(OpenExitTest, ZoomsIntoACloseLookAndOtherwiseShowsItsArrow) {
    // The visit quest is added before the load, so the exit is already open when the cursors are
    // first set.
    const TExitRow& row = GetParam();
    OpenTheRoom();
    CBaseGameScene& hall = LoadHall(row.ownCursor, "", "", row.roomType);
    // Shown cursor and field agree: the exit is open, so no refusal lies over it, and the zoom or
    // arrow is written into the widget itself.
    EXPECT_EQ(Widget(hall, "to_room").GetCursor(), row.cursor);
    EXPECT_EQ(Widget(hall, "to_room").cursor, row.cursor);
}

// The kinds for a close look give "zoom" even over the widget's own cursor. For the others the own
// cursor stays, and without one the arrow is worked out: x 925 is beyond three fifths of the width
// and y 125 above three sevenths of the height, so "arrow_ur". A room missing from the list is
// treated like those others.
INSTANTIATE_TEST_SUITE_P(Rows, OpenExitTest,
                         ::testing::Values(TExitRow{"IntoACloseUp", "pocket", "", "zoom"},
                                           TExitRow{"IntoACloseUpOverItsOwnCursor", "pocket", "hand", "zoom"},
                                           TExitRow{"IntoAHiddenObjectScene", "ho", "", "zoom"},
                                           TExitRow{"IntoAPairScene", "pair_ho", "", "zoom"},
                                           TExitRow{"IntoASingleWidgetScene", "cardinal_ho", "", "zoom"},
                                           TExitRow{"IntoAMinigame", "mg", "hand", "zoom"},
                                           TExitRow{"IntoAGameScene", "none", "", "arrow_ur"},
                                           TExitRow{"IntoAGameSceneWithItsOwnCursor", "none", "hand", "hand"},
                                           TExitRow{"IntoACutscene", "comics", "", "arrow_ur"},
                                           TExitRow{"IntoASceneTheListLacks", nullptr, "", "arrow_ur"}),
                         RowName());

// The quest sets are changed by hand and SetupCursors is called after each change, in place of
// waiting for the half-second refresh.
TEST_F(QuestCursors, AnExitOpensWhenItsVisitQuestStartsAndClosesWithItsSceneCompleted) {
    OpenTheRoom(State::NotStarted);
    CBaseGameScene& hall = LoadHall();
    CWidget& exit = Widget(hall, "to_room");
    EXPECT_EQ(exit.GetCursor(), "-");
    // While closed, the exit gets no arrow in its field either; the arrow is first written when
    // the exit opens below.
    EXPECT_EQ(exit.cursor, "");

    quests().activeQuests.insert(QuestUid(50));
    hall.SetupCursors();
    EXPECT_EQ(exit.GetCursor(), "arrow_ur");

    quests().activeQuests.erase(QuestUid(50));
    quests().completedQuests.insert(QuestUid(50));
    hall.SetupCursors();
    EXPECT_EQ(exit.GetCursor(), "arrow_ur");  // a completed visit quest keeps it open

    // The completed scene outweighs the visit quest, which is still completed and would keep the
    // exit open.
    quests().completedScenes.insert(StringToGuid<GUID_SCENE>(kRoom));
    hall.SetupCursors();
    EXPECT_EQ(exit.GetCursor(), "-");
    EXPECT_EQ(exit.cursor, "arrow_ur");  // kept under the refusal
}

// A use-item quest and the lock's cursor expected from it.
struct TUseItemRow {
    const char* name;
    std::string item;  // the quest's parameter
    State state;
    const char* ownCursor;
    const char* cursor;
};

class GearsTest : public QuestCursors, public ::testing::WithParamInterface<TUseItemRow> {};

TEST_P(GearsTest, TheDropTargetOfAnUnfinishedUseItemQuestShowsGears) {
    const TUseItemRow& row = GetParam();
    AddQuest(1, Objective::UseItem, row.item, row.state);
    CBaseGameScene& hall = LoadHall("", "", row.ownCursor);
    // Makes sure that loading the hall did not start the waiting quest, or its row would test the
    // same as the active one. A completed quest counts as started too.
    ASSERT_EQ(quests().IsQuestStarted(QuestUid(1)), row.state != State::NotStarted);
    EXPECT_EQ(Widget(hall, "lock").GetCursor(), row.cursor);
}

std::string UpperCase(std::string text) {
    // The cast is needed because toupper has no defined result for a negative char.
    for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Gears need no started quest, only one not yet completed, and they replace the widget's own
// cursor. The item is compared as text, so the same id in upper case finds no rule, and the rope
// has no rule in the hall at all.
INSTANTIATE_TEST_SUITE_P(Rows, GearsTest,
                         ::testing::Values(TUseItemRow{"Waiting", kKey, State::Active, "", "gears"},
                                           TUseItemRow{"NotStartedYet", kKey, State::NotStarted, "", "gears"},
                                           TUseItemRow{"OverTheWidgetsOwnCursor", kKey, State::Active, "hand", "gears"},
                                           TUseItemRow{"Completed", kKey, State::Completed, "", ""},
                                           TUseItemRow{"ItemInUpperCase", UpperCase(kKey), State::Active, "", ""},
                                           TUseItemRow{"AnotherItem", kRope, State::Active, "", ""}),
                         RowName());

// The cursor is written into the widget: its quest's completion leaves it there until the
// scene loads again.
TEST_F(QuestCursors, GearsStayForTheVisitAfterTheirQuestCompletes) {
    AddQuest(1, Objective::UseItem, kKey, State::Active);
    CBaseGameScene& hall = LoadHall();
    ASSERT_EQ(Widget(hall, "lock").GetCursor(), "gears");
    quests().activeQuests.erase(QuestUid(1));
    quests().completedQuests.insert(QuestUid(1));
    hall.SetupCursors();
    EXPECT_EQ(Widget(hall, "lock").GetCursor(), "gears");
    // The second load makes the widget anew from its file, which gives the lock no cursor, and the
    // completed quest adds none. The first scene is not used after this.
    EXPECT_EQ(Widget(LoadHall(), "lock").GetCursor(), "");
}

// A click quest on the bell and the cursor expected there.
struct TClickRow {
    const char* name;
    State state;
    const char* ownCursor;
    const char* cursor;
};

class HandTest : public QuestCursors, public ::testing::WithParamInterface<TClickRow> {};

// Unlike the gears, the hand needs the quest to be active and gives way to a cursor from the
// widget's file: the last row keeps its "zoom". Widget 7, the bell, is named by the quest's
// parameter directly, with no rule in between.
TEST_P(HandTest, TheWidgetOfAStartedClickQuestShowsTheHand) {
    const TClickRow& row = GetParam();
    AddQuest(1, Objective::Click, WidgetUidText(7), row.state);
    CBaseGameScene& hall = LoadHall("", row.ownCursor);
    EXPECT_EQ(Widget(hall, "bell").GetCursor(), row.cursor);
}

INSTANTIATE_TEST_SUITE_P(Rows, HandTest,
                         ::testing::Values(TClickRow{"Active", State::Active, "", "hand"},
                                           TClickRow{"NotStarted", State::NotStarted, "", ""},
                                           TClickRow{"Completed", State::Completed, "", ""},
                                           TClickRow{"ActiveOverItsOwnCursor", State::Active, "zoom", "zoom"}),
                         RowName());

// A quest's state and the lines its three scripts should print, in order.
struct TStateScriptRow {
    const char* name;
    State state;
    std::vector<std::string> printed;
};

class StateScriptTest : public QuestCursors, public ::testing::WithParamInterface<TStateScriptRow> {};

// All three texts are set in every row, so the state alone decides which run. The "before" script
// runs for a started quest, ahead of the one for its present state; a quest that has not started
// runs none, not even that one.
TEST_P(StateScriptTest, TheScriptsOfTheQuestsStateRunAtLoad) {
    const TStateScriptRow& row = GetParam();
    Quest::CQuest& quest = AddQuest(1, Objective::Script, "", row.state);
    quest.d_before = "print('state before')";
    quest.d_inprogress = "print('state in progress')";
    quest.d_after = "print('state after')";
    LoadHall();
    EXPECT_EQ(Printed(), row.printed);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, StateScriptTest,
    ::testing::Values(TStateScriptRow{"NotStarted", State::NotStarted, {}},
                      TStateScriptRow{"Active", State::Active, {"state before", "state in progress"}},
                      TStateScriptRow{"Completed", State::Completed, {"state before", "state after"}}),
    RowName());

// By "deporder": the failing script is told with its quest and quest file, once however often
// the hall loads, and the quests after it still run theirs at every load.
TEST_F(QuestCursors, StateScriptsRunInQuestOrderAndAnErrorIsToldOnceAndStopsNoOther) {
    AddQuest(1, Objective::Script, "", State::Active).d_inprogress = "print('state first')";
    // Added second, but its order of -1 puts it ahead of quests 1 and 3, so the error comes before
    // both of their lines.
    Quest::CQuest& failing = AddQuest(2, Objective::Script, "", State::Completed);
    failing.d_after = "raise ValueError('no')";
    failing.deporder = -1;
    AddQuest(3, Objective::Script, "", State::Completed).d_after = "print('state third')";
    LoadHall();
    LoadHall();
    // The first load gives the error, then "first" and "third"; the second load gives just the two
    // prints. The message names the script's text, the field it came from, the quest's id and uid,
    // and the file passed to AddQuest.
    EXPECT_THAT(Printed(),
                ::testing::ElementsAre("Script error in CScriptEngine.ExecScript: raise ValueError('no') -- d_after of "
                                       "quest 'q2' 0ee20000-0000-0000-0000-000000000002 in "
                                       "data/locations/CASTLE/quests/q2.xml",
                                       "state first", "state third", "state first", "state third"));
    EXPECT_EQ(log.Count("ValueError: no"), 1u);  // the traceback, once
}

// A completed click quest's award has been given: its widget goes. Without an award the
// widget stays as it is.
TEST_F(QuestCursors, ACompletedClickQuestWithAnAwardHidesItsWidget) {
    // The bell's quest has an award and hides it. The door's quest is the same without an award,
    // so the door stays.
    AddQuest(1, Objective::Click, WidgetUidText(7), State::Completed).award = StringToGuid<GUID_INVENTORY_ITEM>(kRope);
    AddQuest(2, Objective::Click, WidgetUidText(6), State::Completed);
    // A parameter that is no id names no widget: nothing more is hidden and the load still goes
    // through, as the visible exit shows.
    AddQuest(3, Objective::Click, "not a guid", State::Completed).award = StringToGuid<GUID_INVENTORY_ITEM>(kRope);
    CBaseGameScene& hall = LoadHall();
    EXPECT_FALSE(Widget(hall, "bell").GetVisible());
    EXPECT_TRUE(Widget(hall, "door").GetVisible());
    EXPECT_EQ(Widget(hall, "door").GetCursor(), "zoom");
    EXPECT_TRUE(Widget(hall, "to_room").GetVisible());
}

}  // namespace
