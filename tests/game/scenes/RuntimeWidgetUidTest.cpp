// Uids of widgets made at run time: their form, a number already taken in the same
// millisecond passed over, and the inventory's item widgets each kept under a uid of its own.

#include "game/progress/QuestTestSupport.h"

#include "game/progress/Inventory.h"
#include "game/hud/InventoryItemWidget.h"
#include "game/hud/InventoryWidget.h"
#include "game/scenes/RuntimeWidgetUid.h"
#include "game/hud/UIScene.h"

namespace VE::Test {
namespace RuntimeUidCases {

using WidgetUid = GuidT<GUID_WIDGET>;

// A HUD of the quest tests' game with only its inventory bar, in a window.
class RuntimeUidTest : public QuestTest {
protected:
    RuntimeUidTest() : hud(std::make_shared<CUIScene>("ui/none", int32_t(EApplicationSceneLayer::UI))) {
        auto window = std::make_shared<CWidget>(hud.get(), "");
        AddRoot(window, WidgetUid(0x12340000, 0, 0, 1));
        window->SetWidth(609.0f);
        window->SetHeight(90.0f);
        bar = MakeWidget<CInventoryWidget>(hud.get(), window.get(), "Inventory");
        bar->id = "Inventory";
        Put(EApplicationSceneLayer::UI, hud.get());
        hud->FindHudWidgets();
    }
    void AddRoot(const std::shared_ptr<IWidget>& widget, const WidgetUid& uid) {
        widget->uid = uid;
        hud->GetWidgetTree().GetRoots().push_back(widget.get());
        hud->GetWidgetTree().RegisterWidget(widget);
    }
    GuidT<GUID_INVENTORY_ITEM> Carry(uint32_t n) {
        const GuidT<GUID_INVENTORY_ITEM> item(0x44440000, 0, 0, n);
        AddItem(item, database.items.GetRoot()).Id = "item" + std::to_string(n);
        game.inventory.AddItem(item, false, false);
        return item;
    }

    std::shared_ptr<CUIScene> hud;
    std::shared_ptr<CInventoryWidget> bar;
};

TEST_F(RuntimeUidTest, TheFormHoldsTheNumberTheTickAndTheNumberTwice) {
    EXPECT_EQ(RuntimeWidgetUid(3, 77), WidgetUid(3 * 0x10001u, 77, 3, 3));
    EXPECT_EQ(RuntimeWidgetUid(0x12345, 77), WidgetUid(0x2345 * 0x10001u, 77, 0x12345, 0x12345));
}

TEST_F(RuntimeUidTest, ANumberTakenInTheSameMillisecondIsPassedOver) {
    for (uint32_t n : {1u, 2u}) AddRoot(std::make_shared<CWidget>(hud.get(), ""), RuntimeWidgetUid(n, 77));
    const Internal::CWidgetTree& tree = hud->GetWidgetTree();
    EXPECT_EQ(FreeRuntimeWidgetUid(tree, 1, 77), RuntimeWidgetUid(3, 77));
    EXPECT_EQ(FreeRuntimeWidgetUid(tree, 0, 77), RuntimeWidgetUid(0, 77));
    EXPECT_EQ(FreeRuntimeWidgetUid(tree, 1, 78), RuntimeWidgetUid(1, 78));
}

// The bar's child count goes down and up again: the widget made last takes the count the
// second one had, in the same millisecond most of the time. Every round must leave each item
// widget found under its own uid.
TEST_F(RuntimeUidTest, ItemWidgetsMadeAfterARemovalKeepUidsOfTheirOwn) {
    uint32_t next = 1;
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        const GuidT<GUID_INVENTORY_ITEM> first = Carry(next++);
        Carry(next++);
        game.inventory.RemoveItem(first);
        Carry(next++);
        ASSERT_EQ(bar->children.size(), size_t(2 * (round + 1)));
        for (IWidget* child : bar->children) {
            EXPECT_EQ(hud->FindWidget(child->uid).get(), child) << child->id;
            EXPECT_EQ(child->uid.w2, child->uid.w3);
            EXPECT_EQ(child->uid.w0, (child->uid.w2 & 0xFFFFu) * 0x10001u);
        }
    }
}

}  // namespace RuntimeUidCases
}  // namespace VE::Test
