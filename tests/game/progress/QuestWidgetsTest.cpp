// What quests do to a game scene's widgets and to a dropped item: the click quests' cursors
// and hidden widgets, the use of an item reported to the quests.

#include "QuestTestSupport.h"

#include "game/progress/QuestFunctions.h"
#include "scenery/Widget.h"

namespace VE::Test {
namespace QuestWidgetCases {

const GuidT<GUID_QUEST> kClick(0x0ee20000, 0, 0, 1);
const GuidT<GUID_QUEST> kUse(0x0ee20000, 0, 0, 2);
const GuidT<GUID_WIDGET> kBell(0x55550000, 0, 0, 5);
const GuidT<GUID_INVENTORY_ITEM> kRope(0x44440000, 0, 0, 4);

class QuestWidgetsTest : public QuestTest {
protected:
    // Puts one widget with a known uid into the hall's widget tree, where a click quest finds it
    // by the GUID text in its objparam.
    QuestWidgetsTest() {
        bell = std::make_shared<CWidget>(scene.get(), "");
        bell->uid = kBell;
        scene->GetWidgetTree().RegisterWidget(bell);
    }
    std::shared_ptr<CWidget> bell;
};

TEST_F(QuestWidgetsTest, AStartedClickQuestGivesItsWidgetTheHandAndACompletedOneWithAnAwardHidesIt) {
    Quest::CQuest& quest = AddQuest(kClick, Objective::Click, GuidToString(kBell));
    scene->ApplyQuestStates();
    EXPECT_EQ(bell->cursor, "");  // not started
    // The quest has no StartAfter, so this check starts it; the cursor changes only when
    // SetupCursors then runs over the started quests.
    quests().CheckQuests();
    scene->SetupCursors();
    EXPECT_EQ(bell->cursor, "hand");
    bell->SetVisible(true);
    quest.award = kRope;
    // The award is only a GUID, so the item behind it is put into the database before the click
    // completes the quest.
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
    quests().CheckQuests();
    // ItemUsed takes no engine: it works on the application's current saved game, which the
    // fixture sets to `game`. The log line shows the first four digits of the item's GUID, 4444.
    Quest::ItemUsed(kRope, &kBell);
    EXPECT_TRUE(quests().IsQuestCompleted(kUse));
    EXPECT_TRUE(quests().multiUsePairs.count({kRope, kBell}));
    EXPECT_FALSE(game.inventory.Contains(kRope));
    EXPECT_NE(QuestLog().find("Used: Item=4444"), std::string::npos);
}

TEST_F(QuestWidgetsTest, AClickAwardFadesAndShrinksItsWidgetOver400MsAndEntersTheInventory) {
    Quest::CQuest& quest = AddQuest(kClick, Objective::Click, GuidToString(kBell));
    quest.award = kRope;
    AddItem(kRope, database.items.GetRoot());
    bell->SetWidth(100);
    bell->SetHeight(50);
    bell->SetAlpha(255);
    quests().CheckQuests();
    EXPECT_TRUE(quests().EventObjectClicked(kHall, kBell));
    EXPECT_TRUE(game.inventory.Contains(kRope));
    // One animator fades and one scales, about the middle of the 100 by 50 widget. Halfway
    // through, alpha is 255 / 2, about 128, and scale is 1 - 0.3 / 2 = 0.85; at the end the scale
    // is 70 / 100 = 0.7 on both axes.
    EXPECT_EQ(bell->GetAnimatorCount(), 2u);
    EXPECT_EQ(bell->GetPivot(), irr::core::vector2df(50, 25));
    bell->UpdateAnimators(200);
    EXPECT_NEAR(bell->GetAlpha(), 128, 2);
    EXPECT_NEAR(bell->GetScaleX(), 0.85f, 0.01f);
    bell->UpdateAnimators(400);
    EXPECT_EQ(bell->GetAlpha(), 0);
    EXPECT_NEAR(bell->GetScaleY(), 0.7f, 0.001f);  // the larger side ends at 70
}

// The objparam names a widget that is not registered in the scene. The item does exist in the
// database, so the missing widget alone keeps the award out of the inventory, while the quest
// still completes.
TEST_F(QuestWidgetsTest, AClickAwardWithoutItsWidgetAddsNothing) {
    const GuidT<GUID_WIDGET> gone(0x55550000, 0, 0, 9);
    AddQuest(kClick, Objective::Click, GuidToString(gone)).award = kRope;
    AddItem(kRope, database.items.GetRoot());
    quests().CheckQuests();
    quests().CompleteQuest(kClick);
    EXPECT_TRUE(quests().IsQuestCompleted(kClick));
    EXPECT_FALSE(game.inventory.Contains(kRope));
    EXPECT_NE(QuestLog().find("Quest completed: q0ee2 -- Quest=0ee2"), std::string::npos);
}

}  // namespace QuestWidgetCases
}  // namespace VE::Test
