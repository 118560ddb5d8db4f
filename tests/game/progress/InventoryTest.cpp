// The inventory's entries (group and composite rules) and the quest awards and script
// functions that fill it.

#include "QuestTestSupport.h"

#include "game/progress/QuestFunctions.h"

namespace VE::Test {
namespace InventoryCases {

using Item = GuidT<GUID_INVENTORY_ITEM>;

// The items share their first guid word and the logs show only four digits of it, so "item4444"
// fits each of them; which item was meant has to be checked through the inventory.
const Item kKey(0x44440000, 0, 0, 1);
const Item kGroup(0x44440000, 0, 0, 2);
const Item kPartA(0x44440000, 0, 0, 3);
const Item kPartB(0x44440000, 0, 0, 4);
const Item kCompo(0x44440000, 0, 0, 5);
const GuidT<GUID_QUEST> kQuest(0x0ee20000, 0, 0, 1);

class InventoryTest : public QuestTest {
protected:
    // The tree is filled first, since the inventory refuses items it does not find there. The
    // group must be in it before Node can give the group its parts.
    InventoryTest() {
        TItemNode& root = database.items.GetRoot();
        AddItem(kKey, root);
        AddItem(kGroup, root, Generated::ItemType::Group);
        AddItem(kPartA, Node(kGroup));
        AddItem(kPartB, Node(kGroup));
    }
    CInventory& inventory() { return game.inventory; }
    // Hidden parts are included, so this can be longer than GetVisibleCount: four against two once
    // the key, the group and both parts are held.
    std::vector<Item> Order() const {
        std::vector<Item> order;
        for (const auto& slot : game.inventory.slots) order.push_back(slot->item);
        return order;
    }
};

TEST_F(InventoryTest, AddingRecordsTheFindOnceAndLogsIt) {
    EXPECT_TRUE(inventory().AddItem(kKey, true, false));
    EXPECT_TRUE(quests().IsItemFound(kKey));
    EXPECT_TRUE(Logged("New item by guid added: 44440000-0000-0000-0000-000000000001"));
    // The find is wiped so that a second record of it would show in the next checks.
    quests().foundItems.clear();
    EXPECT_FALSE(inventory().AddItem(kKey, true, false));  // held: nothing recorded
    EXPECT_FALSE(quests().IsItemFound(kKey));
    EXPECT_FALSE(inventory().AddItem({9, 9, 9, 9}, true, false));  // not in the item tree
    EXPECT_EQ(Order(), (std::vector<Item>{kKey}));
}

// Cells are 87 apart and start at x = 1. Without its group, part B is the third visible slot: 1 +
// 2 * 87 = 175. The group then goes in before part A, not at the end, and so lands at 1 + 87 = 88.
TEST_F(InventoryTest, CellsSkipHiddenPartsAndAGroupGoesBeforeItsFirstPart) {
    inventory().AddItem(kKey, false, false);
    inventory().AddItem(kPartA, false, false);
    inventory().AddItem(kPartB, false, false);
    EXPECT_EQ(inventory().GetItemCellPosition(kPartB), irr::core::vector2df(175, 1));
    inventory().AddItem(kGroup, false, false);
    EXPECT_EQ(Order(), (std::vector<Item>{kKey, kGroup, kPartA, kPartB}));
    EXPECT_EQ(inventory().GetItemCellPosition(kGroup), irr::core::vector2df(88, 1));
    EXPECT_EQ(inventory().GetItemCellPosition(kPartB), irr::core::vector2df(175, 1));  // parts hidden
    EXPECT_EQ(inventory().GetVisibleCount(), 2);
    EXPECT_TRUE(inventory().IsGroupPart(kPartA));
    EXPECT_FALSE(inventory().IsGroupPart(kGroup));
    EXPECT_TRUE(inventory().RemoveItem(kGroup));  // with every part
    EXPECT_EQ(Order(), (std::vector<Item>{kKey}));
    EXPECT_FALSE(inventory().RemoveItem(kGroup));
}

TEST_F(InventoryTest, TheFirstFoundPartBringsItsGroup1500MsLater) {
    inventory().AddItem(kPartA, true, false);
    Advance(1499);
    EXPECT_FALSE(inventory().Contains(kGroup));
    Advance(1);
    EXPECT_TRUE(inventory().Contains(kGroup));
    EXPECT_TRUE(Logged("Main group item added: item4444"));
    EXPECT_TRUE(quests().IsItemFound(kGroup));
    EXPECT_FALSE(inventory().AreAllPartsFound(kGroup));
    // Part B is reported found but never put in the inventory: AreAllPartsFound goes by the finds,
    // not by what is carried.
    quests().EventItemFound(kPartB, false);
    EXPECT_TRUE(inventory().AreAllPartsFound(kGroup));
}

// A group comes with its first part and keeps its parts; a composite waits for all of them and
// takes their place. The first delay ends with partD still missing, so nothing is built until the
// second.
TEST_F(InventoryTest, ACompositeReplacesItsPartsOnceAllAreCarried) {
    const Item partC(0x44440000, 0, 0, 6);
    const Item partD(0x44440000, 0, 0, 7);
    AddItem(kCompo, database.items.GetRoot(), Generated::ItemType::Compo);
    AddItem(partC, Node(kCompo));
    AddItem(partD, Node(kCompo));
    inventory().AddItem(partC, true, false);
    Advance(1500);
    EXPECT_FALSE(inventory().Contains(kCompo));
    inventory().AddItem(partD, true, false);
    Advance(1500);
    EXPECT_EQ(Order(), (std::vector<Item>{kCompo}));
    EXPECT_TRUE(Logged("Composite item built: item4444"));
}

// The inner block ends the inventory while its delay still runs. The fold must not turn to the
// game's own inventory instead, which is why that one is checked to be empty.
TEST_F(InventoryTest, AnInventoryGoneBeforeItsFoldDoesNothing) {
    {
        CInventory shortLived;
        shortLived.AddItem(kPartA, false, false);
    }
    Advance(1500);  // the delayed fold finds no inventory
    EXPECT_TRUE(inventory().slots.empty());
}

// The quest is marked completed directly, so its award was never given. The sync makes up for that
// and records the find, so an item removed later does not come back.
TEST_F(InventoryTest, MissingMessageBoxAwardsAreGivenAgain) {
    AddQuest(kQuest, Objective::MsgBox, "read").award = kKey;
    quests().completedQuests = {kQuest};
    inventory().SyncItemWidgets();
    EXPECT_TRUE(inventory().Contains(kKey));
    inventory().RemoveItem(kKey);
    inventory().SyncItemWidgets();  // found by now: not again
    EXPECT_FALSE(inventory().Contains(kKey));
}

TEST_F(InventoryTest, AnAwardWithoutHudStillEntersTheInventory) {
    AddQuest(kQuest, Objective::Script, "done").award = kKey;
    quests().CheckQuests();
    quests().EventScriptObjectiveReached("done");
    EXPECT_TRUE(inventory().Contains(kKey));
    EXPECT_TRUE(quests().IsItemFound(kKey));
    const std::string log = QuestLog();
    EXPECT_LT(log.find("Item found: Item=4444"), log.find("Quest completed: q0ee2 -- Quest=0ee2"));
}

// The only edge runs from the garden to the hall, and leaving the hall goes back along it. A
// hidden object scene leaves only if the quest gives an award, a minigame leaves without one, and
// a scene of kind None stays even with one.
TEST_F(InventoryTest, AnAwardLeavesAHiddenObjectSceneThroughItsLinkAndAMinigameLeavesWithout) {
    pack.Add("data/locations/loc/navigation.xml",
             "<StorylineGraph><Edges><Edge startuid=\"" + GuidToString(kGarden) + "\" enduid=\"" + GuidToString(kHall) +
                 "\"/></Edges></StorylineGraph>");
    struct Case {
        Generated::SceneType kind;
        Objective obj;
        bool award;
        bool leaves;
    };
    const Case cases[] = {
        {Generated::SceneType::Ho, Objective::Script, true, true},
        {Generated::SceneType::Ho, Objective::Script, false, false},
        {Generated::SceneType::None, Objective::Script, true, false},
        {Generated::SceneType::Mg, Objective::Mg, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        // Quests, finds, items and change requests of the previous case are wiped, since all cases
        // use the same quest and key.
        database.quests.Clear();
        quests() = Quest::CQuestEngine();
        inventory().Clear();
        app.changeRequests.clear();
        auto played = MakeScene(kHall, c.kind);  // of the location "loc"
        Put(EApplicationSceneLayer::SCENE, played.get());
        AddQuest(kQuest, c.obj, "").award = c.award ? kKey : Item();
        quests().CompleteQuest(kQuest);
        EXPECT_EQ(!app.changeRequests.empty(), c.leaves);
        if (c.leaves) {
            EXPECT_EQ(app.changeRequests.back().second, GuidToString(kGarden));
        }
        // The played scene dies with this pass of the loop and Put was given only a raw pointer to
        // it, so the fixture's scene goes back first.
        Put(EApplicationSceneLayer::SCENE, scene.get());
    }
}

// The quest waits for one that is never completed, so it stays pending and DragQuestComplete must
// not complete it. The objective is recorded all the same, and its name is matched by case.
TEST_F(InventoryTest, ScriptFunctionsAskAndReport) {
    const std::string quest = GuidToString(kQuest);
    AddQuest(kQuest, Objective::Script, "lamp", kHall).startAfter = {{0x0ee20000, 0, 0, 9}};
    quests().CheckQuests();  // pending
    Quest::DragQuestComplete(quest);
    EXPECT_FALSE(Quest::IsQuestCompleted(quest));
    EXPECT_FALSE(Quest::IsQuestCompleted(""));
    Quest::ShowHintForQuest("not a guid", false);
    Quest::ShowHintForQuest(quest, false);
    EXPECT_FALSE(Quest::CQuestEngine::FindQuest(kQuest)->show_hint);
    Quest::EventScriptObjectiveReached("lamp");
    Quest::EventScriptObjectiveReached("lamp");
    EXPECT_TRUE(Quest::IsObjectiveReached("lamp"));
    EXPECT_FALSE(Quest::IsObjectiveReached("Lamp"));
    EXPECT_EQ(quests().reachedObjectives.size(), 1u);
    const std::string log = QuestLog();
    // The first and the last match differ, so the line was logged twice although the objective is
    // kept once.
    EXPECT_NE(log.find("Script objective reached: lamp\n"), log.rfind("Script objective reached: lamp\n"));

    Quest::AddItem(GuidToString(kKey));
    EXPECT_TRUE(Logged("Script: Inventory add item=4444"));
    // This would match if the log spelled out more of the guid than its first four digits.
    EXPECT_FALSE(Logged("Script: Inventory add item=44440000"));
    EXPECT_TRUE(Quest::IsItemFound(GuidToString(kKey)));
    Quest::AddItem("12345678-0000-0000-0000-000000000000");
    EXPECT_FALSE(Logged("item=1234"));
    Quest::RemoveItem(GuidToString(kKey));
    EXPECT_TRUE(inventory().slots.empty());
}

}  // namespace InventoryCases
}  // namespace VE::Test
