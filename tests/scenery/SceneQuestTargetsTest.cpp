// The highlights a scene gives what quests point at: its quest-target widgets (click and
// use-item quests) and its open exits, set at load and refreshed by quest changes.

#include "SceneInputSupport.h"

#include "game/progress/Quest.h"
#include "game/progress/QuestEngine.h"
#include "game/progress/SavedGame.h"
#include "scenery/BaseGameScene.h"
#include "core/TextAffixes.h"
#include "scenery/animator/BuiltinParticleAnimator.h"
#include "support/RowName.h"

#include <gmock/gmock.h>

using namespace VE;
using namespace VE::Test;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Uids are kept as text because the tests paste them into XML files and quest parameters; code
// that needs a typed uid converts them with StringToGuid.
const char* const kHall = "5c000000-0000-0000-0000-000000000001";
const char* const kStudy = "5c000000-0000-0000-0000-000000000002";
const char* const kYard = "5c000000-0000-0000-0000-000000000003";
const char* const kBox = "5c000000-0000-0000-0000-000000000004";
const char* const kKey = "44440000-0000-0000-0000-000000000001";
const char* const kMissingItem = "44440000-0000-0000-0000-000000000002";

const GuidT<GUID_QUEST> kRingBell(0x0ee20000, 0, 0, 1);
const GuidT<GUID_QUEST> kRingAgain(0x0ee20000, 0, 0, 2);  // starts after kRingBell: pending
const GuidT<GUID_QUEST> kOpenLock(0x0ee20000, 0, 0, 3);
const GuidT<GUID_QUEST> kUseMissing(0x0ee20000, 0, 0, 4);
const GuidT<GUID_QUEST> kVisitStudy(0x0ee20000, 0, 0, 5);
const GuidT<GUID_QUEST> kVisitYard(0x0ee20000, 0, 0, 6);
const GuidT<GUID_QUEST> kVisitBox(0x0ee20000, 0, 0, 7);
const GuidT<GUID_QUEST> kTurnKnob(0x0ee20000, 0, 0, 8);

// Widget n gets its uid from the same text that the quest parameters and drop rules use, so a
// target expected by a test equals the one parsed at load.
GuidT<GUID_WIDGET> WidgetUid(uint32_t n) { return StringToGuid<GUID_WIDGET>(WidgetUidText(n)); }

// Every scene's module records its particle handlers' calls.
const char* const kModuleText = R"(calls = []
class {0}:
    def __init__(self, layer):
        pass
    def SET_SYSTEM_PARTICLE(self, name):
        calls.append('set ' + name)
    def CLEAR_SYSTEM_PARTICLE(self, name):
        calls.append('clear ' + name)
)";

// Fixture with a hall, the three scenes its exits lead to, and no quests. A test adds the quests
// it needs first and loads the hall afterwards, because targets and highlights are worked out at
// load. What the scene asked of its script is then read back from the module's calls list.
class SceneQuestTargets : public SceneInputTest {
protected:
    // The hall's exits lead into the study (a hidden-object scene), the yard and the box (a
    // close-up); its bell is a click target and the lock inside the cabinet the drop target of
    // the key.
    void SetUp() override {
        SceneInputTest::SetUp();
        app.savedGame = &saved;
        // Widgets 1, 3 and 5 of the hall are where the edges start, so these numbers must match
        // to_study, to_yard and to_box below.
        base.Write("data/locations/castle/navigation.xml",
                   "<StorylineGraph><Edges>" + EdgeXml("hall_study", kHall, 1, kStudy, 99) +
                       EdgeXml("hall_yard", kHall, 3, kYard, 99) + EdgeXml("hall_box", kHall, 5, kBox, 99) +
                       "</Edges></StorylineGraph>");
        // The widgets stand side by side without overlap, so a press at x 310 can only meet the
        // bell (300 to 350). The lock is a child of the cabinet, not a root of the scene.
        WriteScene("castle/hall", kHall, "none",
                   WidgetXml(1, "to_study", 0, 0, 50, 50) + WidgetXml(3, "to_yard", 100, 0, 50, 50) +
                       WidgetXml(5, "to_box", 200, 0, 50, 50) + WidgetXml(7, "bell", 300, 0, 50, 50) +
                       WidgetXml(10, "cabinet", 400, 0, 100, 100, "cli=\"true\"", WidgetXml(8, "lock", 10, 10, 20, 20)),
                   kModuleText);
        // Both rules drop onto the lock, but only the first names an item that exists in the item
        // tree. The second is there to show that such a rule yields no quest target.
        WriteSceneFile("castle/hall", "info_itemdrop.xml",
                       std::string("<Scene><ItemDrop draguid=\"") + kKey + "\" dropuid=\"" + WidgetUidText(8) +
                           "\"/><ItemDrop draguid=\"" + kMissingItem + "\" dropuid=\"" + WidgetUidText(8) +
                           "\"/></Scene>");
        WriteScene("castle/study", kStudy, "ho", "", kModuleText);
        WriteScene("castle/yard", kYard, "none", "", kModuleText);
        WriteScene("castle/box", kBox, "pocket", WidgetXml(20, "knob", 0, 0, 20, 20), kModuleText);
        Start();
        ReadSceneList();
        // The key must be in the item tree for its use-item quest to find a target; kMissingItem
        // is deliberately not added.
        auto* key = new CInventoryItem();
        key->uid = StringToGuid<GUID_INVENTORY_ITEM>(kKey);
        database.items.GetRoot().AppendChild(key);
    }
    // The scenes go while the saved game is still attached. The pointer is then reset because
    // saved belongs to this class and is destroyed before the members of the base classes.
    void TearDown() override {
        scenes.clear();
        app.savedGame = nullptr;
        SceneInputTest::TearDown();
    }
    // Registers a quest of the given scene and returns it, so that a test can still set startAfter
    // or spark_obj_param before the load. The meaning of objparam follows obj: a widget uid for
    // Click, an item uid for UseItem, a scene uid for Visit.
    Quest::CQuest& AddQuest(const GuidT<GUID_QUEST>& uid, Generated::ObjectiveType obj, const std::string& objparam,
                            const char* scene = kHall) {
        auto* quest = database.quests.CreateQuest<Quest::CQuest>();
        quest->uid = uid;
        quest->id = "q" + GuidToString(uid).substr(0, 4);
        quest->scene = StringToGuid<GUID_SCENE>(scene);
        quest->obj = obj;
        quest->objparam = objparam;
        quest->locationName = "CASTLE";
        database.quests.AddQuest(uid, quest);
        return *quest;
    }
    void AddVisitQuests() {
        AddQuest(kVisitStudy, Generated::ObjectiveType::Visit, kStudy);
        // Only the yard's quest asks for a spark, which sets its exit apart from the other two.
        AddQuest(kVisitYard, Generated::ObjectiveType::Visit, kYard).spark_obj_param = true;
        AddQuest(kVisitBox, Generated::ObjectiveType::Visit, kBox);
    }
    // The hall's quests that wait for no other quest are in progress once this returns; the tests
    // don't start them by hand.
    CBaseGameScene& LoadHall() { return LoadScene<CBaseGameScene>("castle/hall", kScene); }
    // The module's calls since the last take, emptied.
    static std::vector<std::string> TakeCalls(CBaseScene& scene) {
        namespace bp = boost::python;
        const bp::list calls = bp::extract<bp::list>(scene.GetScriptModule().attr("calls"));
        std::vector<std::string> taken;
        for (bp::ssize_t i = 0; i < bp::len(calls); ++i) taken.push_back(bp::extract<std::string>(calls[i]));
        // The handlers look up the module's global calls at each call, so binding a new list is
        // enough: later entries go there and the next take sees only those.
        scene.GetScriptModule().attr("calls") = bp::list();
        return taken;
    }
    // The calls about the widget, each "set" or "clear".
    static std::vector<std::string> Of(const std::vector<std::string>& calls, const std::string& id) {
        // The space before the id makes the whole name match. For "set bell" and "bell" the kept
        // part is 8 - 4 - 1 = 3 characters, "set".
        std::vector<std::string> about;
        for (const std::string& call : calls)
            if (EndsWith(call, " " + id)) about.push_back(call.substr(0, call.size() - id.size() - 1));
        return about;
    }
    // The engine lives inside the saved game, so this is the one the scenes reach through
    // app.savedGame.
    Quest::CQuestEngine& quests() { return saved.questState; }

    CSavedGame saved;
};

TEST_F(SceneQuestTargets, TargetsAreCollectedPerRootAndQuestSetFromClicksAndItemDropRules) {
    AddQuest(kRingBell, Generated::ObjectiveType::Click, WidgetUidText(7));
    // Waiting for kRingBell keeps this quest pending, yet its target is collected too.
    AddQuest(kRingAgain, Generated::ObjectiveType::Click, WidgetUidText(7)).startAfter = {kRingBell};
    AddQuest(kOpenLock, Generated::ObjectiveType::UseItem, kKey);
    AddQuest(kUseMissing, Generated::ObjectiveType::UseItem, kMissingItem);  // not in the item tree
    AddQuest(kTurnKnob, Generated::ObjectiveType::Click, WidgetUidText(7), kBox);  // another scene's
    CBaseGameScene& hall = LoadHall();
    ASSERT_TRUE(quests().pendingQuests.count(kRingAgain));
    // Five quests give three targets. The bell's root comes before the cabinet's, and within the
    // bell the pending quest precedes the active one although its uid is higher. The missing item
    // yields nothing, and neither does the box's quest, even though its parameter names the hall's
    // bell.
    EXPECT_THAT(hall.GetQuestTargets(),
                ElementsAre(CBaseScene::TQuestTarget{kRingAgain, WidgetUid(7)},
                            CBaseScene::TQuestTarget{kRingBell, WidgetUid(7)},
                            CBaseScene::TQuestTarget{kOpenLock, WidgetUid(8)}));
}

TEST_F(SceneQuestTargets, QuestTargetsAreMarkedWhileWantedAndClearedOnceDone) {
    AddQuest(kRingBell, Generated::ObjectiveType::Click, WidgetUidText(7)).spark_obj_param = true;
    AddQuest(kOpenLock, Generated::ObjectiveType::UseItem, kKey);
    CBaseGameScene& hall = LoadHall();
    std::vector<std::string> calls = TakeCalls(hall);
    EXPECT_THAT(Of(calls, "bell"), ElementsAre("set"));
    EXPECT_THAT(Of(calls, "lock"), ElementsAre("set"));
    // The mark goes to the nested lock itself, not to the root that holds it.
    EXPECT_THAT(Of(calls, "cabinet"), IsEmpty());

    // The lock already glows: a refresh keeps that and adds nothing.
    Widget(hall, "lock").AddRenderAnimator(std::make_shared<CParticleAnimator_Old>("spark", "spark", true));
    EXPECT_TRUE(Press(hall, 310, 10));  // the click quest takes the bell
    EXPECT_TRUE(quests().IsQuestCompleted(kRingBell));
    calls = TakeCalls(hall);
    EXPECT_THAT(Of(calls, "bell"), ElementsAre("clear"));
    EXPECT_THAT(Of(calls, "lock"), IsEmpty());
    // Still one animator: the refresh neither removed the glow nor added a second.
    EXPECT_EQ(Widget(hall, "lock").GetRenderAnimatorCount(), 1u);

    // An unclickable lock that still glows loses its highlight.
    Widget(hall, "lock").SetClickable(false);
    // Changing the clickable state alone isn't relied on to update the highlight; the refresh
    // compares the two and clears the leftover glow.
    hall.RefreshSystemParticles();
    EXPECT_EQ(Widget(hall, "lock").GetRenderAnimatorCount(), 0u);
    EXPECT_THAT(Of(TakeCalls(hall), "lock"), ElementsAre("clear"));
    Widget(hall, "lock").SetClickable(true);
    hall.RefreshSystemParticles();
    EXPECT_THAT(Of(TakeCalls(hall), "lock"), ElementsAre("set"));

    // The use is recorded first and CheckQuests then evaluates it; after both, the quest is done
    // and its target is cleared without a direct refresh from the test.
    quests().RecordItemUse(StringToGuid<GUID_INVENTORY_ITEM>(kKey), nullptr);
    quests().CheckQuests();
    EXPECT_TRUE(quests().IsQuestCompleted(kOpenLock));
    EXPECT_THAT(Of(TakeCalls(hall), "lock"), ElementsAre("clear"));
}

TEST_F(SceneQuestTargets, AClickTargetWithoutSparkOrAwardIsNotMarked) {
    AddQuest(kRingBell, Generated::ObjectiveType::Click, WidgetUidText(7));
    CBaseGameScene& hall = LoadHall();
    // Makes sure the bell is unmarked for lack of a spark or award, not because its quest never
    // started.
    ASSERT_TRUE(quests().IsQuestInProgress(kRingBell));
    EXPECT_THAT(Of(TakeCalls(hall), "bell"), IsEmpty());
}

TEST_F(SceneQuestTargets, ExitsAreHighlightedByTheirTargetsKindUntilTheTargetIsDone) {
    AddVisitQuests();
    CBaseGameScene& hall = LoadHall();
    // The study gets the built-in area sparkle; the yard's visit quest asks for a spark; the
    // box is a close-up.
    IWidget& study = Widget(hall, "to_study");
    // The built-in sparkle is an animator on the widget and makes no script call, so it is counted
    // here while the other exits are checked through the calls.
    EXPECT_EQ(study.GetRenderAnimatorCount(), 1u);
    std::vector<std::string> calls = TakeCalls(hall);
    EXPECT_THAT(Of(calls, "to_study"), IsEmpty());
    EXPECT_THAT(Of(calls, "to_yard"), Contains("set"));
    EXPECT_THAT(Of(calls, "to_box"), Contains("set"));

    hall.RefreshSystemParticles();  // the sparkle is there: nothing new
    EXPECT_EQ(study.GetRenderAnimatorCount(), 1u);
    calls = TakeCalls(hall);
    EXPECT_THAT(Of(calls, "to_study"), IsEmpty());
    EXPECT_THAT(Of(calls, "to_yard"), ElementsAre("set"));

    // Completing the study shuts its exit: the refresh makes the widget unclickable, drops the
    // sparkle and also calls the script's clear handler.
    quests().EventSceneCompleted(StringToGuid<GUID_SCENE>(kStudy));
    hall.RefreshSystemParticles();  // as the next quest change does
    EXPECT_FALSE(study.GetClickable());
    EXPECT_EQ(study.GetRenderAnimatorCount(), 0u);
    EXPECT_THAT(Of(TakeCalls(hall), "to_study"), Contains("clear"));
}

TEST_F(SceneQuestTargets, ClosedExitsAreClearedAndAnExitIntoAnUnlistedSceneIsLeftAlone) {
    CBaseGameScene& hall = LoadHall();
    const std::vector<std::string> calls = TakeCalls(hall);
    // No visit quests were added, so each exit gets exactly one clear at load and no set.
    for (const char* exit : {"to_study", "to_yard", "to_box"}) EXPECT_THAT(Of(calls, exit), ElementsAre("clear"));
    // A link from the hall to a uid that none of the written scenes has; highlighting it must
    // cause neither a set nor a clear.
    Generated::MNavLink nowhere;
    nowhere.startuid = hall.uid;
    nowhere.enduid = StringToGuid<GUID_SCENE>("5c000000-0000-0000-0000-0000000000ff");
    hall.HighlightLinkTarget(Widget(hall, "to_study"), nowhere);
    EXPECT_THAT(TakeCalls(hall), IsEmpty());
}

// One difficulty with the highlight expected on to_study: the number of built-in animators, and
// whether the script's set handler is called.
struct TDifficultyCase {
    const char* name;
    EDifficulty difficulty;
    size_t animators;
    bool scriptParticle;
};

class ExitIntoHiddenObjectScene : public SceneQuestTargets, public ::testing::WithParamInterface<TDifficultyCase> {};

TEST_P(ExitIntoHiddenObjectScene, IsHighlightedByTheDifficulty) {
    AddQuest(kVisitStudy, Generated::ObjectiveType::Visit, kStudy);
    // Must be set before the load, since the load already chooses the highlight.
    saved.difficulty = GetParam().difficulty;
    CBaseGameScene& hall = LoadHall();
    EXPECT_EQ(Widget(hall, "to_study").GetRenderAnimatorCount(), GetParam().animators);
    const std::vector<std::string> calls = Of(TakeCalls(hall), "to_study");
    if (GetParam().scriptParticle)
        EXPECT_THAT(calls, Contains("set"));
    else
        EXPECT_THAT(calls, IsEmpty());
}

// Normal uses the built-in sparkle, Challenge the script's particle instead, and Extreme shows
// nothing.
INSTANTIATE_TEST_SUITE_P(Cases, ExitIntoHiddenObjectScene,
                         ::testing::Values(TDifficultyCase{"Normal", EDifficulty::NORMAL, 1, false},
                                           TDifficultyCase{"Challenge", EDifficulty::CHALLENGE, 0, true},
                                           TDifficultyCase{"Extreme", EDifficulty::EXTREME, 0, false}),
                         RowName());

TEST_F(SceneQuestTargets, CloseUpMarksItsTargetsHalfASecondLaterAndIsRefreshedAfterTheBottomScene) {
    AddQuest(kVisitBox, Generated::ObjectiveType::Visit, kBox);
    AddQuest(kTurnKnob, Generated::ObjectiveType::Click, WidgetUidText(20), kBox).spark_obj_param = true;
    CBaseGameScene& hall = LoadHall();
    // Loading the hall isn't relied on to start a quest that belongs to the box, so it is started
    // by hand.
    quests().StartQuest(kTurnKnob);
    ASSERT_TRUE(quests().IsQuestInProgress(kTurnKnob));
    CBaseScene& box = LoadScene("castle/box", kPocket);
    // Drops what the hall recorded so far, so that the later check sees the refresh alone.
    TakeCalls(hall);
    EXPECT_THAT(TakeCalls(box), IsEmpty());
    box.Update(499);
    EXPECT_THAT(TakeCalls(box), IsEmpty());
    // 499 + 1 reaches 500 ms, the first moment at which the knob may be marked.
    box.Update(1);
    EXPECT_THAT(TakeCalls(box), ElementsAre("set knob"));

    // Done in the close-up: the hall is refreshed, then the close-up.
    EXPECT_TRUE(quests().EventObjectClicked(box.uid, WidgetUid(20)));
    // The visit quest for the box is still open, so the refreshed hall sets its exit again, while
    // the finished knob is cleared.
    EXPECT_THAT(Of(TakeCalls(hall), "to_box"), ElementsAre("set"));
    EXPECT_THAT(TakeCalls(box), ElementsAre("clear knob"));

    // Without a bottom scene nothing is refreshed.
    app.scenes[size_t(kScene)] = nullptr;
    Quest::CQuestEngine::RefreshScenes();
    EXPECT_THAT(TakeCalls(box), IsEmpty());
}

}  // namespace
