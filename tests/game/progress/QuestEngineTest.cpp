// The quest engine: starts, evaluation passes, events, restart, pockets, loading, storylines.

#include "QuestTestSupport.h"

#include "game/scenes/PocketScene.h"
#include "game/progress/QuestFunctions.h"
#include "game/progress/SaveFormat.h"
#include "support/LayerNumbers.h"
#include "support/RowName.h"

#include <functional>

namespace VE::Test {
namespace EngineCases {

// Puts quests into the database by hand, drives the engine through its events and passes, and
// reads back which quests are pending, in progress or completed. The usual path is AddQuest, a
// CheckQuests that starts the quest, an event that records a fact, and then a query, sometimes
// with a further pass between. Engine, database, clock, scene layers and log come from the base
// fixture, so a case that needs a fresh engine midway assigns a default-built one and the quest
// definitions stay. Scenes are put on their layers as raw pointers, while the test or the fixture
// keeps them alive. Tables of rows cover the cases that differ by objective, layer or completed
// scene alone.
const GuidT<GUID_QUEST> kQuest(0x0ee20000, 0, 0, 1);
const GuidT<GUID_QUEST> kOther(0x0ee20000, 0, 0, 2);
const GuidT<GUID_INVENTORY_ITEM> kKey(0x44440000, 0, 0, 4);
const GuidT<GUID_WIDGET> kDoor(0x55550000, 0, 0, 5);

class QuestEngineTest : public QuestTest {};

// Runs one quest of each listed kind through the same steps: a pass starts it, a second pass
// leaves it running, and its event completes it. Rows whose event only records a fact or moves the
// clock call CheckQuests themselves; the others complete inside the event call.
TEST_F(QuestEngineTest, EveryObjectiveCompletesOnItsEventOrPass) {
    struct Case {
        Objective obj;
        std::string param;
        // True for the second UseItem row alone, where the use is reported on kDoor, the quest's
        // own target.
        bool multi;
        std::function<void(Quest::CQuestEngine&)> event;
    };
    const std::string garden = GuidToString(kGarden);
    const std::string key = GuidToString(kKey);
    const Case cases[] = {
        {Objective::Mg, garden, false, [&](auto& q) { q.EventSceneCompleted(kGarden); }},
        {Objective::Visit, garden, false, [&](auto& q) { q.EventSceneVisited(kGarden); }},
        {Objective::FindItem, key, false, [&](auto& q) { q.EventItemFound(kKey, false); q.CheckQuests(); }},
        {Objective::Script, "lamp lit", false, [&](auto& q) { q.EventScriptObjectiveReached("lamp lit"); }},
        {Objective::MsgBox, "read", false, [&](auto& q) { q.EventScriptObjectiveReached("read"); }},
        {Objective::UseItem, key, false, [&](auto& q) { q.RecordItemUse(kKey, nullptr); q.CheckQuests(); }},
        {Objective::UseItem, key, true, [&](auto& q) { q.RecordItemUse(kKey, &kDoor); q.CheckQuests(); }},
        {Objective::Click, GuidToString(kDoor), false, [&](auto& q) { EXPECT_TRUE(q.EventObjectClicked(kHall, kDoor)); }},
        {Objective::Timer, "3000", false, [&](auto& q) { Advance(3000); q.CheckQuests(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.obj));
        // Each row reuses kQuest, so both the progress and the definition of the row before must
        // go; otherwise the quest would already count as completed.
        game.questState = Quest::CQuestEngine();
        database.quests.Clear();
        Quest::CQuest& quest = AddQuest(kQuest, c.obj, c.param);
        quest.multiQuest = c.multi;
        // Set for every row, yet the plain UseItem row completes with a null widget: the target
        // matters only when multiQuest is set.
        quest.multiuse_target = kDoor;
        quests().CheckQuests();
        ASSERT_TRUE(quests().IsQuestInProgress(kQuest));
        // Nothing has happened since the start, so this pass must not complete anything. For the
        // timer row the clock stands still between the two passes.
        quests().CheckQuests();
        ASSERT_TRUE(quests().IsQuestInProgress(kQuest));
        c.event(quests());
        EXPECT_TRUE(quests().IsQuestCompleted(kQuest));
        EXPECT_FALSE(quests().IsQuestInProgress(kQuest));
    }
    // Looked up once after the loop. The short guid is the first four hex digits of kQuest,
    // 0x0ee20000.
    EXPECT_NE(QuestLog().find("Quest completed: q0ee2 -- Quest=0ee2"), std::string::npos);
}

// EventItemFound by itself completes nothing, unlike EventScriptObjectiveReached, which completes
// its quest in the same call. A caller that reports a found item needs a pass afterwards before it
// can rely on the completion.
TEST_F(QuestEngineTest, AFoundItemWaitsForThePass) {
    AddQuest(kQuest, Objective::FindItem, GuidToString(kKey));
    quests().CheckQuests();
    quests().EventItemFound(kKey, false);
    EXPECT_TRUE(quests().IsQuestInProgress(kQuest));
    quests().CheckQuests();
    EXPECT_TRUE(quests().IsQuestCompleted(kQuest));
}

// Goes through what can hold a start back: another scene for a quest without objective, a message
// box on either of two layers, and a tutorial as the bottom scene. The script quest kOther ignores
// the scene gate, so the later steps use it to test the other gates alone.
TEST_F(QuestEngineTest, StartsAreGatedByTheCurrentSceneAndTheBoxLayers) {
    AddQuest(kQuest, Objective::None, "", kGarden);
    AddQuest(kOther, Objective::Script, "x", kGarden);
    quests().StartQuest(kQuest);  // a none quest of another scene
    quests().StartQuest(kOther);  // a script quest starts wherever it is asked
    EXPECT_FALSE(quests().IsQuestStarted(kQuest));
    EXPECT_TRUE(quests().IsQuestInProgress(kOther));

    // Drops the start of kOther from above; both definitions stay in the database.
    quests() = Quest::CQuestEngine();
    auto box = MakeScene({9, 9, 9, 9}, Generated::SceneType::Msg);
    // One layer at a time, so each is shown to block without help from the other.
    for (EApplicationSceneLayer layer : {EApplicationSceneLayer::POPUPS, EApplicationSceneLayer::DIALOG}) {
        Put(layer, box.get());
        quests().StartQuest(kOther);
        quests().EventScriptObjectiveReached("x");
        EXPECT_FALSE(quests().IsQuestStarted(kOther));
        EXPECT_TRUE(quests().IsObjectiveReached("x"));  // the fact counts once the box is gone
        Put(layer, nullptr);
    }
    // kOther starts in any scene and no box is up any more, so only the Tutorial type can hold
    // this start back.
    auto tutorial = MakeScene(kHall, Generated::SceneType::Tutorial);
    Put(EApplicationSceneLayer::SCENE, tutorial.get());
    quests().StartQuest(kOther);
    EXPECT_FALSE(quests().IsQuestStarted(kOther));
    Put(EApplicationSceneLayer::SCENE, scene.get());
    // "x" was reported while the boxes stood and is not reported again: a quest started after its
    // fact was recorded completes from the recorded fact.
    quests().StartQuest(kOther);
    quests().CheckQuests();
    EXPECT_TRUE(quests().IsQuestCompleted(kOther));
}

// The hall stayed on the bottom layer at a change of player: the new player is in it, and its
// quests start as in any visit, unless a script takes the new player away from it (a change of
// the bottom layer asked): while it is going, nothing starts. A scene of the new game's own
// visit starts its quests while it is left, as before.
TEST_F(QuestEngineTest, NoQuestStartsInAStayingSceneTheNewPlayerIsTakenAwayFrom) {
    AddQuest(kQuest, Objective::None);
    AddQuest(kOther, Objective::Script, "x", kGarden);
    // Placed in the pending set directly, so the case covers a waiting quest of another scene as
    // well as the hall's own quest.
    quests().pendingQuests.insert(kOther);
    // Marks the hall as a scene the new player did not enter by a visit. Without this call the
    // change asked next would not hold the quests back, as the last part shows.
    quests().TakeOverScene(scene);
    // The change is only asked for here, and the hall is still on the bottom layer during the pass
    // below.
    app.ChangeScene(kScene, "misc/bedroom");
    quests().CheckQuests();
    EXPECT_FALSE(quests().IsQuestStarted(kQuest));
    EXPECT_FALSE(quests().IsQuestStarted(kOther));

    // With the change withdrawn the new player stays, and the next pass starts both quests: the
    // hall's own and the pending one.
    app.DropSceneChange(kScene);
    quests().CheckQuests();
    EXPECT_TRUE(quests().IsQuestInProgress(kQuest));
    EXPECT_TRUE(quests().IsQuestInProgress(kOther));

    // A new engine that has not taken the scene over stands for an ordinary visit. The same
    // request for a change then leaves the start alone.
    quests() = Quest::CQuestEngine();
    app.ChangeScene(kScene, "misc/bedroom");
    quests().CheckQuests();
    EXPECT_TRUE(quests().IsQuestInProgress(kQuest));
}

struct BoxedEventRow {
    const char* name;
    EApplicationSceneLayer box;
    Objective obj;
    // Rows use the free functions of the Quest namespace, which take no engine, so the report has
    // to find its own way to the engine that quests() returns.
    std::function<void()> report;  // what the script reports
};

class EventUnderABox : public QuestEngineTest, public ::testing::WithParamInterface<BoxedEventRow> {};

// A report records its fact at once; while a box stands on POPUPS or DIALOG the quests are not
// checked, so the quest it meets completes at the first check after the box has gone.
TEST_P(EventUnderABox, CompletesItsQuestOnlyOnceTheBoxHasGone) {
    const BoxedEventRow& row = GetParam();
    // An Mg quest is matched by a scene guid in text form, the Script and MsgBox quests by the
    // text "read" that their rows report.
    AddQuest(kQuest, row.obj, row.obj == Objective::Mg ? GuidToString(kGarden) : "read");
    quests().CheckQuests();
    ASSERT_TRUE(quests().IsQuestInProgress(kQuest));
    auto box = MakeScene({9, 9, 9, 9}, Generated::SceneType::Msg);
    Put(row.box, box.get());
    row.report();
    EXPECT_TRUE(quests().IsQuestInProgress(kQuest));
    // An explicit pass under the box must change nothing either; the hold lies in the pass and not
    // just in the report.
    quests().CheckQuests();
    EXPECT_TRUE(quests().IsQuestInProgress(kQuest));
    // The report is not repeated after this, so the completion below can come only from the fact
    // recorded under the box.
    Put(row.box, nullptr);
    quests().CheckQuests();
    EXPECT_TRUE(quests().IsQuestCompleted(kQuest));
}

// Both layers and three kinds of objective appear, though not every pair of them. Script and
// MsgBox quests are met by the same report.
INSTANTIATE_TEST_SUITE_P(
    Rows, EventUnderABox,
    ::testing::Values(BoxedEventRow{"ScriptObjectiveUnderAMessageBox", EApplicationSceneLayer::POPUPS, Objective::Script,
                                    [] { Quest::EventScriptObjectiveReached("read"); }},
                      BoxedEventRow{"MessageBoxObjectiveUnderADialog", EApplicationSceneLayer::DIALOG, Objective::MsgBox,
                                    [] { Quest::EventScriptObjectiveReached("read"); }},
                      BoxedEventRow{"CompletedSceneUnderAMessageBox", EApplicationSceneLayer::POPUPS, Objective::Mg,
                                    [] { Quest::EventSceneCompleted(GuidToString(kGarden)); }}),
    RowName());

// One report does the whole chain: it completes kQuest, finds that the list of kOther is now met,
// starts kOther and takes it out of pendingQuests, with no CheckQuests call from the test. kOther
// then stays in progress, since "second" was not reported.
TEST_F(QuestEngineTest, StartAfterWaitsInPendingAndStartsInTheSamePass) {
    AddQuest(kQuest, Objective::Script, "first");
    AddQuest(kOther, Objective::Script, "second", kGarden).startAfter = {kQuest};
    quests().CheckQuests();
    // kQuest is in progress but not completed, so the request is kept in pendingQuests instead of
    // being dropped.
    quests().StartQuest(kOther);
    EXPECT_TRUE(quests().pendingQuests.count(kOther));
    quests().EventScriptObjectiveReached("first");
    EXPECT_TRUE(quests().IsQuestCompleted(kQuest));
    EXPECT_TRUE(quests().IsQuestInProgress(kOther));
    EXPECT_FALSE(quests().pendingQuests.count(kOther));
}

// A finishAfter list works both ways: the quest cannot complete while kQuest is open, even when
// its own objective is met, and it completes once kQuest does. No second click is needed.
TEST_F(QuestEngineTest, FinishAfterCompletesAnyObjectiveAndHoldsADirectCompletion) {
    AddQuest(kQuest, Objective::Script, "first");
    AddQuest(kOther, Objective::Click, GuidToString(kDoor)).finishAfter = {kQuest};
    quests().CheckQuests();
    EXPECT_TRUE(quests().EventObjectClicked(kHall, kDoor));  // taken, yet held by its list
    EXPECT_TRUE(quests().IsQuestInProgress(kOther));
    // Completes kQuest directly and, through the list, kOther within the same call.
    quests().EventScriptObjectiveReached("first");
    EXPECT_TRUE(quests().IsQuestCompleted(kOther));
}

// The quests are added with the higher guid first, so the order of adding cannot explain the
// result. One click completes one quest: kQuest, ending in 1, is chosen before kOther, ending in
// 2, which keeps waiting.
TEST_F(QuestEngineTest, TwoClickQuestsOnOneWidgetTheLowerGuidWins) {
    AddQuest(kOther, Objective::Click, GuidToString(kDoor));
    AddQuest(kQuest, Objective::Click, GuidToString(kDoor));
    quests().CheckQuests();
    EXPECT_TRUE(quests().EventObjectClicked(kHall, kDoor));
    EXPECT_TRUE(quests().IsQuestCompleted(kQuest));
    EXPECT_TRUE(quests().IsQuestInProgress(kOther));
    // No quest waits for this widget, and the return value tells the caller that the click was not
    // taken.
    EXPECT_FALSE(quests().EventObjectClicked(kHall, {1, 2, 3, 4}));
    EXPECT_NE(QuestLog().find("Object clicked: Scene=1111 Widget=5555:"), std::string::npos);
}

TEST_F(QuestEngineTest, UnknownQuestStartIsAnError) {
    quests().StartQuest(kQuest);
    EXPECT_NE(QuestLog().find("[ERROR] Quest start: Quest=0ee2 not in database"), std::string::npos);
    // Completing an unknown quest must not make it count as started.
    quests().CompleteQuest(kQuest);
    EXPECT_FALSE(quests().IsQuestStarted(kQuest));
}

// Lists naming quests the database lacks hold their quest (never an endless pass); an award
// naming an item the tree lacks gives nothing and the quest completes.
TEST_F(QuestEngineTest, UnknownQuestsInListsAndUnknownAwardsAreHarmless) {
    const GuidT<GUID_QUEST> missing(0x0ee20000, 0, 0, 99);
    // An unknown quest can't be completed, so this one stays pending: it is neither started nor
    // thrown out.
    AddQuest(kQuest, Objective::Script, "first").startAfter = {missing};
    // Unlike startAfter, finishAfter doesn't stop the start. The quest gets under way and is then
    // held from completing.
    AddQuest(kOther, Objective::Script, "second").finishAfter = {missing};
    const GuidT<GUID_QUEST> awarded(0x0ee20000, 0, 0, 3);
    AddQuest(awarded, Objective::Script, "third").award = GuidT<GUID_INVENTORY_ITEM>(0x44440000, 0, 0, 99);
    quests().CheckQuests();
    EXPECT_TRUE(quests().pendingQuests.count(kQuest));
    EXPECT_TRUE(quests().IsQuestInProgress(kOther));
    // A second pass checks that the pending entry survives being looked at again.
    quests().CheckQuests();
    EXPECT_TRUE(quests().pendingQuests.count(kQuest));
    // The unknown award belongs to this quest alone, so its completion shows that a failed award
    // doesn't hold a quest back.
    quests().EventScriptObjectiveReached("third");
    EXPECT_TRUE(quests().IsQuestCompleted(awarded));
    EXPECT_FALSE(game.inventory.Contains(GuidT<GUID_INVENTORY_ITEM>(0x44440000, 0, 0, 99)));
}

// With a length of 1000, the restart at 900 moves the deadline from 1000 to 1900. The count of
// "Quest start: " lines tells a real restart from a refused one.
TEST_F(QuestEngineTest, RestartRunsTheStartAgainAndAnewTimer) {
    AddQuest(kQuest, Objective::Timer, "1000").restart = true;
    quests().CheckQuests();
    Advance(900);
    // Only while its scene is the current one.
    const std::shared_ptr<CBaseGameScene> garden = MakeScene(kGarden, Generated::SceneType::None);
    Put(EApplicationSceneLayer::SCENE, garden.get());
    quests().RestartSceneQuests(kHall);
    // Still the first start: a restart asked for the hall while the garden is current does
    // nothing.
    EXPECT_EQ(QuestLogCount("Quest start: "), 1u);
    Put(EApplicationSceneLayer::SCENE, scene.get());
    quests().RestartSceneQuests(kHall);
    // 1800 ms since the first start but 900 since the restart, so the old deadline has passed and
    // must have no effect.
    Advance(900);
    quests().CheckQuests();
    EXPECT_TRUE(quests().IsQuestInProgress(kQuest));  // 1000 ms after the restart, not the start
    Advance(100);
    quests().CheckQuests();
    EXPECT_TRUE(quests().IsQuestCompleted(kQuest));
    // The restart flag covers a running quest only. A completed one is not started again, and the
    // log stays at two starts.
    quests().RestartSceneQuests(kHall);
    EXPECT_FALSE(quests().IsQuestInProgress(kQuest));
    EXPECT_EQ(QuestLogCount("Quest start: "), 2u);
}

// Two engines run the same quest definition on one clock. The first starts at 10000 and is due at
// 13000; the other has its first pass at 12000 and is due at 15000. A deadline kept with the
// shared definition would make them finish together.
TEST_F(QuestEngineTest, TimerDeadlinesBelongToEachPlayer) {
    AddQuest(kQuest, Objective::Timer, "3000").vis = true;
    quests().CheckQuests();  // started at 10000 for this player
    Quest::CQuestEngine other;
    // Fills the set without a start, so the engine has no deadline yet and must begin one at its
    // first pass.
    other.activeQuests = {kQuest};  // another player whose game has it running
    Advance(2000);
    other.CheckQuests();  // that player's timer starts only now
    quests().CheckQuests();
    EXPECT_TRUE(quests().IsQuestInProgress(kQuest));
    // The clock now reads 13000: due for the first player, 2000 ms short for the other.
    Advance(1000);
    quests().CheckQuests();
    other.CheckQuests();
    EXPECT_TRUE(quests().IsQuestCompleted(kQuest));
    EXPECT_TRUE(other.IsQuestInProgress(kQuest));
    Advance(2000);
    other.CheckQuests();
    EXPECT_TRUE(other.IsQuestCompleted(kQuest));
}

// Four active quests go through the save format and OnLoaded sorts them: the shown timer stays
// active, the hidden timer is dropped, and a message box quest counts as completed unless it has a
// finishAfter list.
TEST_F(QuestEngineTest, ALoadedGameStartsItsShownTimersAgainAndDropsOthers) {
    const GuidT<GUID_QUEST> hidden(0x0ee20000, 0, 0, 3);
    const GuidT<GUID_QUEST> box(0x0ee20000, 0, 0, 4);
    AddQuest(kQuest, Objective::Timer, "3000").vis = true;
    AddQuest(hidden, Objective::Timer, "3000");
    AddQuest(box, Objective::MsgBox, "read").finishAfter = {kQuest};
    AddQuest(kOther, Objective::MsgBox, "read");
    CSavedGame saved;  // no player: never written
    saved.questState.activeQuests = {kQuest, hidden, box, kOther};
    // Encoded and decoded in memory, so the sets checked below are those that survive the file
    // format.
    Internal::TSaveFileRead read = Internal::DecodeSaveFile(Internal::EncodeSaveFile(saved));
    ASSERT_TRUE(read.game);
    // Must come before the first pass: this call does the sorting, while decoding alone hands back
    // the game.
    read.game->questState.OnLoaded();
    Quest::CQuestEngine& loaded = read.game->questState;
    // hidden is in neither set afterwards. box stays because its finishAfter names kQuest, which
    // is still running.
    EXPECT_EQ(loaded.activeQuests, (Quest::TQuestGuidSet{kQuest, box}));
    EXPECT_EQ(loaded.completedQuests, (Quest::TQuestGuidSet{kOther}));
    // The timer begins its full 3000 ms at this pass, whatever had run before the save; 2999 is
    // one too few.
    loaded.CheckQuests();
    EXPECT_TRUE(loaded.IsQuestInProgress(kQuest));
    Advance(2999);
    loaded.CheckQuests();
    EXPECT_TRUE(loaded.IsQuestInProgress(kQuest));
    Advance(1);
    loaded.CheckQuests();
    EXPECT_TRUE(loaded.IsQuestCompleted(kQuest));
}

// A game scene that counts the restores a closing pocket asks of it.
class RestoringScene : public CBaseGameScene {
public:
    using CBaseGameScene::CBaseGameScene;
    // Replaces the base behaviour and does not call it, so nothing but the counter changes.
    void RestoreFoundObjects() override { ++restores; }
    int restores = 0;
};

struct PocketCloseRow {
    const char* name;
    bool subpocketCompleted;  // else another scene
    bool lowerCloses;
    // Layers asked to be destroyed, in the order of the requests. The subpocket is updated first,
    // so its 3 comes before the 2.
    std::vector<int32_t> destroyed;
};

class QuestEnginePockets : public QuestEngineTest, public ::testing::WithParamInterface<PocketCloseRow> {};

// 300 ms after the completion each pocket to close fades out and runs its own close, which
// restores the scene below and destroys the topmost pocket layer 500 ms later.
TEST_P(QuestEnginePockets, ACompletedSceneClosesTheOpenPocketsLikeTheirOwnClose) {
    const PocketCloseRow& row = GetParam();
    auto below = std::make_shared<RestoringScene>("loc/none", int32_t(EApplicationSceneLayer::SCENE));
    Put(EApplicationSceneLayer::SCENE, below.get());
    auto pocket = std::make_shared<CPocketScene>("loc/none", int32_t(EApplicationSceneLayer::POCKET));
    pocket->uid = {0x77, 0, 0, 1};
    auto sub = std::make_shared<CPocketScene>("loc/none", int32_t(EApplicationSceneLayer::SUBPOCKET));
    sub->uid = {0x77, 0, 0, 2};
    Put(EApplicationSceneLayer::POCKET, pocket.get());
    Put(EApplicationSceneLayer::SUBPOCKET, sub.get());

    // kGarden is the guid of neither pocket, so both close. The subpocket's own guid closes that
    // one and leaves the pocket under it open.
    quests().EventSceneCompleted(row.subpocketCompleted ? sub->uid : kGarden);
    // 299 and then 1 pin the delay to exactly 300 ms on the game clock.
    Advance(299);
    EXPECT_FALSE(sub->IsClosing());
    EXPECT_FALSE(pocket->IsClosing());
    Advance(1);
    EXPECT_TRUE(sub->IsClosing());
    EXPECT_EQ(pocket->IsClosing(), row.lowerCloses);
    // The fade runs on the time passed to each pocket's Update, not on Advance, so both are driven
    // by hand: 499 ms is too early and one more ends it.
    sub->Update(499);
    pocket->Update(499);
    EXPECT_TRUE(app.destroyRequests.empty());
    EXPECT_EQ(below->restores, 0);
    sub->Update(1);
    // Has no effect in the row where the pocket isn't closing; destroyed then holds just the 3.
    pocket->Update(1);
    EXPECT_EQ(app.destroyRequests, row.destroyed);
    // One restore for each pocket that closed: two in the first row, one in the second.
    EXPECT_EQ(below->restores, int(row.destroyed.size()));
    Put(EApplicationSceneLayer::POCKET, nullptr);
    Put(EApplicationSceneLayer::SUBPOCKET, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Rows, QuestEnginePockets,
                         ::testing::Values(PocketCloseRow{"AnotherSceneClosesBoth", false, true, {3, 2}},
                                           PocketCloseRow{"TheSubpocketClosesOnlyItself", true, false, {3}}),
                         RowName());

// The garden becomes a link target when a quest that asks for a visit there starts, not when it is
// defined. The visit completes the quest but leaves the target open; completing the scene closes
// it.
TEST_F(QuestEngineTest, OpenLinkTargets) {
    AddQuest(kQuest, Objective::Visit, GuidToString(kGarden));
    EXPECT_FALSE(quests().IsOpenLinkTarget(kGarden));
    quests().CheckQuests();
    EXPECT_TRUE(quests().IsOpenLinkTarget(kGarden));
    quests().EventSceneVisited(kGarden);
    EXPECT_TRUE(quests().IsQuestCompleted(kQuest));
    EXPECT_TRUE(quests().IsOpenLinkTarget(kGarden));
    quests().EventSceneCompleted(kGarden);
    EXPECT_FALSE(quests().IsOpenLinkTarget(kGarden));
}

// A plain item is used up by its use; a multi-quest item once each of its quests is completed
// or met by its use on the quest's widget, before the pass that completes it.
TEST_F(QuestEngineTest, UsedUpItems) {
    // Makes the answer depend on the quests that take the item, here one on the door and one on
    // the gate.
    AddItem(kKey, database.items.GetRoot()).multiquest = true;
    const GuidT<GUID_INVENTORY_ITEM> plain(0x88, 0, 0, 8);
    AddItem(plain, database.items.GetRoot());
    const GuidT<GUID_WIDGET> gate(0x55550000, 0, 0, 6);
    for (const auto& [quest, target] : {std::pair(kQuest, kDoor), std::pair(kOther, gate)}) {
        Quest::CQuest& use = AddQuest(quest, Objective::UseItem, GuidToString(kKey));
        use.multiQuest = true;
        use.multiuse_target = target;
    }
    EXPECT_FALSE(quests().IsItemUsedUp(kKey));
    EXPECT_FALSE(quests().IsItemUsedUp(plain));
    quests().RecordItemUse(plain, nullptr);
    EXPECT_TRUE(quests().IsItemUsedUp(plain));
    // Completed without any recorded use, which settles the door's half of the rule. The gate's
    // quest is still open, so the key must be kept.
    quests().completedQuests.insert(kQuest);
    EXPECT_FALSE(quests().IsItemUsedUp(kKey));
    quests().RecordItemUse(kKey, &kDoor);  // the door's quest again: the gate's still waits
    EXPECT_FALSE(quests().IsItemUsedUp(kKey));
    // Recorded but not yet evaluated: kOther isn't completed, and the key is already used up.
    quests().RecordItemUse(kKey, &gate);
    EXPECT_FALSE(quests().IsQuestCompleted(kOther));
    EXPECT_TRUE(quests().IsItemUsedUp(kKey));
    EXPECT_TRUE(quests().IsItemUsedUp({0x99, 0, 0, 9}));  // outside the tree, no quest
}

// Fills each store of progress with entries of the cleared storyline and of others, then clears
// "MILL". Scenes are matched by the part of their path before the slash and items by sl, without
// regard to case: "mill/hall" and "Mill" both match, "windmill/garden" does not.
TEST_F(QuestEngineTest, ClearingAStorylineForgetsItsProgressOnly) {
    database.sceneList.Set(kHall, std::make_shared<TSceneInfoCacheItem>(TSceneInfoCacheItem{"mill/hall", 0, kHall, {}}));
    // A storyline whose name ends in the cleared one's is another storyline.
    database.sceneList.Set(kGarden,
                           std::make_shared<TSceneInfoCacheItem>(TSceneInfoCacheItem{"windmill/garden", 0, kGarden, {}}));
    AddItem(kKey, database.items.GetRoot()).sl = "Mill";
    const GuidT<GUID_INVENTORY_ITEM> kxItem(0x99, 0, 0, 9);
    AddItem(kxItem, database.items.GetRoot()).sl = "KX";
    AddQuest(kQuest, Objective::Script, "x");
    // The location name, not the scene, decides for a quest, and KX keeps this one completed.
    AddQuest(kOther, Objective::Script, "y").locationName = "KX";
    Quest::CQuestEngine& q = quests();
    q.activeQuests = {kQuest};
    q.completedQuests = {kOther};
    q.completedScenes = q.visitedScenes = {kHall, kGarden};
    q.usedItems = q.foundItems = {kKey, kxItem};
    q.multiUsePairs = {{kKey, kDoor}, {kxItem, kDoor}};
    q.reachedObjectives = {"x", "y"};
    // The slot holds an item of KX, and the clear still empties it: slots go whatever their
    // storyline, while usedItems and foundItems are filtered.
    game.inventory.slots.push_back(std::make_unique<CInventorySlot>(kxItem));
    // The same flag name is set in both scenes, which shows that the clear goes by scene and not
    // by name.
    game.SetFlag(kHall, "open", true);
    game.SetFlag(kGarden, "open", true);
    game.SetString(kHall, "door", "ajar");
    game.SetString(kGarden, "door", "shut");
    game.hiddenObjectStates[kHall] = {{{1, 0, 0, 1}, true, true}};
    game.hiddenObjectStates[kGarden] = {{{1, 0, 0, 2}, false, true}};
    game.SetLastScene("windmill/garden");  // the last scene goes whatever its storyline
    ASSERT_EQ(game.GetLastScene(), "windmill/garden");
    game.ClearProgressByStoryline("MILL");
    EXPECT_TRUE(q.activeQuests.empty());
    EXPECT_EQ(q.completedQuests, (Quest::TQuestGuidSet{kOther}));
    EXPECT_EQ(q.completedScenes, (Quest::TSceneGuidSet{kGarden}));
    EXPECT_EQ(q.visitedScenes, (Quest::TSceneGuidSet{kGarden}));
    EXPECT_EQ(q.usedItems, (Quest::TItemGuidSet{kxItem}));
    EXPECT_EQ(q.foundItems, (Quest::TItemGuidSet{kxItem}));
    EXPECT_EQ(q.multiUsePairs.size(), 1u);
    // "y" goes too, although its quest belongs to KX: reached objectives are plain texts and are
    // dropped together.
    EXPECT_TRUE(q.reachedObjectives.empty());
    EXPECT_TRUE(game.inventory.slots.empty());
    EXPECT_FALSE(game.GetFlag(kHall, "open"));
    EXPECT_TRUE(game.GetFlag(kGarden, "open"));
    // A string that is gone reads as empty text.
    EXPECT_EQ(game.GetString(kHall, "door"), "");
    EXPECT_EQ(game.GetString(kGarden, "door"), "shut");
    EXPECT_EQ(game.hiddenObjectStates.count(kHall), 0u);
    ASSERT_EQ(game.hiddenObjectStates.count(kGarden), 1u);
    EXPECT_EQ(game.hiddenObjectStates.at(kGarden).size(), 1u);
    EXPECT_EQ(game.GetLastScene(), "");
}

// The list follows the guids, so "first" of kQuest precedes "second" of kOther even though kOther
// is active under the text "a" and was added first.
TEST_F(QuestEngineTest, TaskListHoldsTheTextsOfShownActiveQuestsInGuidOrder) {
    AddQuest(kOther, Objective::Script, "a").vis = true;
    AddQuest(kQuest, Objective::Script, "b").vis = true;
    const GuidT<GUID_QUEST> untold(0x0ee20000, 0, 0, 3);
    AddQuest(untold, Objective::Script, "c").vis = true;  // no TASK text: no line
    AddText(kQuest, "TASK", "first");
    AddText(kOther, "TASK", "second");
    database.quests.Clear();  // texts are looked up at load: load again
    for (const auto& [uid, id] : {std::pair{kQuest, "b"}, std::pair{kOther, "a"}, std::pair{untold, "c"}}) {
        Quest::CQuest& quest = AddQuest(uid, Objective::Script, id);
        quest.vis = true;
        // Set by hand because these quests do not come from a quest file.
        quest.task = Quest::FindText(uid, "TASK");
    }
    quests().CheckQuests();
    // GetTaskList returns what the last refresh built. A pass or a completed quest alone doesn't
    // update it, so callers have to refresh after a change.
    quests().RefreshTaskList();
    EXPECT_EQ(quests().GetTaskList(), (std::vector<std::string>{"first", "second"}));
    quests().EventScriptObjectiveReached("b");
    EXPECT_EQ(quests().GetTaskList().size(), 2u);  // until the next refresh
    quests().RefreshTaskList();
    EXPECT_EQ(quests().GetTaskList(), (std::vector<std::string>{"second"}));
}

}  // namespace EngineCases
}  // namespace VE::Test
