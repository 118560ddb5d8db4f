// What quests do to a game scene's widgets and to a dropped item: the click quests' cursors
// and hidden widgets, the use of an item reported to the quests.

#include "QuestTestSupport.h"

#include "game/QuestFunctions.h"
#include "scenery/Widget.h"

namespace VE::Test {
namespace QuestWidgetCases {

const GuidT<GUID_QUEST> kClick(0x0ee20000, 0, 0, 1);
const GuidT<GUID_QUEST> kUse(0x0ee20000, 0, 0, 2);
const GuidT<GUID_WIDGET> kBell(0x55550000, 0, 0, 5);
const GuidT<GUID_INVENTORY_ITEM> kRope(0x44440000, 0, 0, 4);

class QuestWidgetsTest : public QuestTest {
protected:
    // The quests name their widget by GuidToString(kBell), so the bell has to stand in the scene's
    // tree under that uid.
    QuestWidgetsTest() {
        bell = std::make_shared<CWidget>(scene.get(), "");
        bell->uid = kBell;
        scene->GetWidgetTree().RegisterWidget(bell);
    }
    std::shared_ptr<CWidget> bell;
};

// Follows one click quest through its states. CheckQuests starts it, and only then does
// SetupCursors give the bell the hand; applying the states before that leaves the cursor empty.
TEST_F(QuestWidgetsTest, AStartedClickQuestGivesItsWidgetTheHandAndACompletedOneWithAnAwardHidesIt) {
    Quest::CQuest& quest = AddQuest(kClick, Objective::Click, GuidToString(kBell));
    scene->ApplyQuestStates();
    EXPECT_EQ(bell->cursor, "");  // not started
    quests().CheckQuests();
    scene->SetupCursors();
    EXPECT_EQ(bell->cursor, "hand");
    // Shown explicitly, so that the hidden state checked at the end can only come from the
    // completed quest.
    bell->SetVisible(true);
    // The award is set before the click, because the click completes the quest and puts the rope
    // in the inventory.
    quest.award = kRope;
    AddItem(kRope, database.items.GetRoot());
    bell->SetClickable(true);
    EXPECT_TRUE(quests().EventObjectClicked(kHall, kBell));
    scene->ApplyQuestStates();
    EXPECT_FALSE(bell->GetVisible());
    EXPECT_TRUE(game.inventory.Contains(kRope));
}

TEST_F(QuestWidgetsTest, AGoodDropReportsTheUseAndTakesAnItemWithNoUseLeft) {
    AddItem(kRope, database.items.GetRoot());
    AddQuest(kUse, Objective::UseItem, GuidToString(kRope));
    game.inventory.AddItem(kRope, true, false);
    // The quest has to be started before the use is reported, so that the use can complete it.
    quests().CheckQuests();
    Quest::ItemUsed(kRope, &kBell);
    EXPECT_TRUE(quests().IsQuestCompleted(kUse));
    // The use is remembered as a pair of item and target, in that order.
    EXPECT_TRUE(quests().multiUsePairs.count({kRope, kBell}));
    EXPECT_FALSE(game.inventory.Contains(kRope));
    EXPECT_NE(QuestLog().find("Used: Item=4444"), std::string::npos);
}

}  // namespace QuestWidgetCases
}  // namespace VE::Test
