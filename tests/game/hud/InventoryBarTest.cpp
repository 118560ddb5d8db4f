// The inventory bar's and item widgets' own rules, without drawing: the sibling of a group
// part, the cell after the shown entries, whether an item's landing cell lies inside the
// bar's window, the scroll that brings a group part into view, and the item's title in the
// HUD's tooltip above it.

#include "HudTestSupport.h"

#include "support/RowName.h"

namespace VE::Test::HudCases {
namespace {

using irr::core::vector2df;

constexpr uint32_t kGroup = 20;       // parts 21 to 23
constexpr uint32_t kOtherGroup = 30;  // part 31

// Items 1 to 9 at the root, the group 20 with its parts 21 to 23 and the group 30 with its part
// 31; the items are carried in the order given.
class InventoryBarTest : public HudTest {
public:
    // What stills the tooltip.
    static void MoveItem(InventoryBarTest&, CInventoryItemWidget& item) {
        auto move = std::make_shared<CEnvelopeAnimator>();
        move->animatorfield = EAnimatorField::X;
        move->duration = 500;
        item.AddAnimator(move);
    }
    static void SlideBar(InventoryBarTest& test, CInventoryItemWidget&) { test.bar->ScrollLeft(true); }
    static void LeaveNoHud(InventoryBarTest& test, CInventoryItemWidget&) {
        test.Put(EApplicationSceneLayer::UI, nullptr);
    }

protected:
    InventoryBarTest() {
        for (uint32_t n = 1; n <= 9; ++n) AddItem(ItemUid(n), database.items.GetRoot());
        for (uint32_t group : {kGroup, kOtherGroup}) {
            AddItem(ItemUid(group), database.items.GetRoot(), Generated::ItemType::Group);
            for (uint32_t part = group + 1; part <= group + (group == kGroup ? 3u : 1u); ++part)
                AddItem(ItemUid(part), Node(ItemUid(group)));
        }
    }
    void CarryInOrder(const std::vector<uint32_t>& items) {
        for (uint32_t n : items) ASSERT_TRUE(game.inventory.AddItem(ItemUid(n), false, false)) << n;
    }
    CInventoryItemWidget* ItemWidget(uint32_t n) { return FindHudItemWidget(ItemUid(n)); }
    void DropWidget(uint32_t n) { hud->GetWidgetTree().DestroyWidget(ItemWidget(n)); }
};

struct TSiblingRow {
    const char* name;
    std::vector<uint32_t> carried;
    uint32_t asked;
    uint32_t sibling;  // 0: none
    uint32_t withoutWidget = 0;
};

class SiblingTest : public InventoryBarTest, public ::testing::WithParamInterface<TSiblingRow> {};

TEST_P(SiblingTest, TheFirstCarriedPartOfTheSameGroupOtherThanTheItem) {
    const TSiblingRow& row = GetParam();
    CarryInOrder(row.carried);
    if (row.withoutWidget) DropWidget(row.withoutWidget);
    EXPECT_EQ(bar->FindSiblingItemWidget(ItemUid(row.asked)), row.sibling ? ItemWidget(row.sibling) : nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SiblingTest,
    ::testing::Values(TSiblingRow{"TheFirstOfTheGroupsParts", {1, 31, 23, 22}, 21, 23},
                      TSiblingRow{"NotItself", {21}, 21, 0},
                      TSiblingRow{"NotThePartOfAnotherGroup", {31, 1}, 21, 0},
                      TSiblingRow{"NoneForAnItemAtTheRoot", {1, 2}, 1, 0},
                      TSiblingRow{"NoneForAnItemOutsideTheTree", {21, 22}, 99, 0},
                      TSiblingRow{"TheFirstSiblingDecidesEvenWithoutWidget", {22, 23}, 21, 0, 22}),
    RowName());

struct TAppendRow {
    const char* name;
    std::vector<uint32_t> carried;
    uint32_t asked;
    int cells;  // shown entries before the cell
    uint32_t withoutWidget = 0;
};

class AppendCellTest : public InventoryBarTest, public ::testing::WithParamInterface<TAppendRow> {};

TEST_P(AppendCellTest, TheCellAfterTheShownEntriesThatHaveWidgets) {
    const TAppendRow& row = GetParam();
    CarryInOrder(row.carried);
    if (row.withoutWidget) DropWidget(row.withoutWidget);
    const CInventoryItem& asked = *Node(ItemUid(row.asked)).value;
    EXPECT_EQ(bar->GetAppendCellPosition(asked), vector2df(float(row.cells) * 87.0f + 1.0f, 1.0f));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, AppendCellTest,
    ::testing::Values(TAppendRow{"EmptyBar", {}, 1, 0},
                      TAppendRow{"PlainItems", {1, 2, 3}, 4, 3},
                      TAppendRow{"PartsOfACarriedGroupStayUncounted", {1, 21, 22, kGroup}, 23, 2},
                      TAppendRow{"PartsOfAnUncarriedGroupCount", {21, 22, 1}, 23, 3},
                      TAppendRow{"ButNotTheAskedItemItself", {21, 22, 1}, 22, 2},
                      TAppendRow{"EntriesWithoutWidgetsStayUncounted", {1, 2, 3}, 4, 2, 2}),
    RowName());

struct TInViewRow {
    const char* name;
    std::vector<uint32_t> carried;
    uint32_t asked;
    float windowWidth;
    float barX;
    bool inView;
    float widgetX = 1.0f;  // where the asked item's widget itself lies
};

class InViewTest : public InventoryBarTest, public ::testing::WithParamInterface<TInViewRow> {};

// Item 7's cell lies at 523 to 593 on the bar; the window starts at 0.
TEST_P(InViewTest, TheLandingCellLiesWhollyInsideTheWindow) {
    const TInViewRow& row = GetParam();
    CarryInOrder(row.carried);
    window->SetWidth(row.windowWidth);
    bar->SetX(row.barX);
    ItemWidget(row.asked)->SetX(row.widgetX);
    EXPECT_EQ(ItemWidget(row.asked)->IsVisibleInInventory(), row.inView);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, InViewTest,
    ::testing::Values(TInViewRow{"Inside", {1, 2, 3, 4, 5, 6, 7}, 7, 609, 0, true, 523},
                      TInViewRow{"TouchingTheWindowsEdge", {1, 2, 3, 4, 5, 6, 7}, 7, 593, 0, true, 523},
                      TInViewRow{"OnePixelOver", {1, 2, 3, 4, 5, 6, 7}, 7, 592, 0, false, 523},
                      TInViewRow{"ScrolledOutToTheLeft", {1, 2, 3, 4, 5, 6, 7}, 1, 609, -87, false},
                      // A part of a carried group lands on its group's cell (the eighth), wherever
                      // its own widget is.
                      TInViewRow{"AHiddenPartLooksAtItsGroupsCell", {1, 2, 3, 4, 5, 6, 7, 21, kGroup}, 21, 609, 0,
                                 false, 100},
                      TInViewRow{"AHiddenPartLooksAtItsGroupsCellScrolled", {1, 2, 3, 4, 5, 6, 7, 21, kGroup}, 21,
                                 609, -87, true, 800}),
    RowName());

TEST_F(InventoryBarTest, OnlyAGroupPartIsScrolledIntoViewAndOnlyWithTheHudsBar) {
    CarryInOrder({1, 2, 3, 4, 5, 6, 7, 8, 9, 21});
    CInventoryItemWidget& part = *ItemWidget(21);
    ItemWidget(9)->ScrollIntoView();  // not a part: stays out of view
    EXPECT_EQ(bar->GetCellIndex(), 0);

    Put(EApplicationSceneLayer::UI, nullptr);
    part.ScrollIntoView();
    EXPECT_EQ(bar->GetCellIndex(), 0);
    Put(EApplicationSceneLayer::UI, hud.get());

    // The part lands after the nine: the slide under way is dropped, the bar moves at once.
    bar->ScrollRight(true);
    ASSERT_EQ(bar->GetAnimatorCount(), 1u);
    part.ScrollIntoView();
    EXPECT_EQ(bar->GetAnimatorCount(), 0u);
    EXPECT_EQ(bar->GetCellIndex(), -3);
    EXPECT_FLOAT_EQ(bar->GetX(), -3 * 87.0f);
    EXPECT_TRUE(part.IsVisibleInInventory());
}

// A part whose sibling flies to the first cell lands there too: from the end the bar scrolls
// back one cell at a time until that cell shows.
TEST_F(InventoryBarTest, APartLandingOnAnEarlyCellIsScrolledBackToFromTheEnd) {
    CarryInOrder({1, 2, 3, 4, 5, 6, 7, 8, 9, 21, 22});
    hud->FlyItem(ItemWidget(21), {500.0f, 300.0f}, {36.0f, 36.0f}, 0);
    for (int i = 0; i < 2; ++i) bar->ScrollRight(false);
    ASSERT_FALSE(ItemWidget(22)->IsVisibleInInventory());
    ItemWidget(22)->ScrollIntoView();
    EXPECT_EQ(bar->GetCellIndex(), 0);
    EXPECT_FLOAT_EQ(bar->GetX(), 0.0f);
    EXPECT_TRUE(ItemWidget(22)->IsVisibleInInventory());
}

// A cell the window can never show: the scroll ends once the bar stops moving.
TEST_F(InventoryBarTest, ScrollingIntoViewEndsWhereTheBarCannotMoveFurther) {
    CarryInOrder({1, 2, 3, 4, 5, 6, 7, 8, 9, 21});
    window->SetWidth(300.0f);
    ItemWidget(21)->ScrollIntoView();
    EXPECT_EQ(bar->GetCellIndex(), 0);
    EXPECT_FALSE(ItemWidget(21)->IsVisibleInInventory());
}

// The third of three items on a bar scrolled one cell, the item at half size and the tooltip
// at twice its width: the tooltip's middle stands over the item's, 51 above its top half.
TEST_F(InventoryBarTest, TheTooltipNamesTheItemCentredAboveIt) {
    CarryInOrder({1, 2, 3});
    AddText(ItemUid(3), "TITLE", "Brass key");
    bar->SetX(-87.0f);
    CInventoryItemWidget& item = *ItemWidget(3);
    item.SetScaleXY(0.5f, 0.5f);
    CTextWidget& tooltip = Tooltip();
    tooltip.SetScaleXY(2.0f, 1.0f);
    tooltip.SetTextAlign(RIGHT);

    item.OnMouseEnter();
    EXPECT_EQ(tooltip.GetText(), "Brass key");
    EXPECT_EQ(tooltip.GetTextAlign(), LEFT);
    const vector2df centre(-87.0f + 175.0f + 17.5f, 1.0f + 17.5f);
    EXPECT_EQ(tooltip.GetPosition(), vector2df(centre.X - tooltip.GetWidth(), centre.Y - 17.5f - 51.0f));
    EXPECT_EQ(tooltip.GetAnimatorCount(), 1u);  // fading in

    item.AddRenderAnimator(std::make_shared<CEnvelopeAnimator>());  // a halo stands for the glow
    item.OnMouseLeave();
    EXPECT_EQ(item.GetRenderAnimatorCount(), 0u);
    EXPECT_EQ(tooltip.GetAnimatorCount(), 2u);  // and fading out
}

TEST_F(InventoryBarTest, AnItemWithoutTitleShowsAnEmptyTooltip) {
    CarryInOrder({1});
    Tooltip().SetText("earlier", "");
    ItemWidget(1)->OnMouseEnter();
    EXPECT_EQ(Tooltip().GetText(), "");
}

struct TStillRow {
    const char* name;
    void (*arrange)(InventoryBarTest&, CInventoryItemWidget&);
};

class TooltipStillTest : public InventoryBarTest, public ::testing::WithParamInterface<TStillRow> {};

// While the item or the bar under it moves, or without a HUD, the pointer passing over an
// item changes nothing.
TEST_P(TooltipStillTest, NothingIsShownOrHidden) {
    CarryInOrder({1});
    AddText(ItemUid(1), "TITLE", "Brass key");
    CInventoryItemWidget& item = *ItemWidget(1);
    GetParam().arrange(*this, item);
    Tooltip().SetPositionXY(5.0f, 5.0f);
    item.AddRenderAnimator(std::make_shared<CEnvelopeAnimator>());
    item.OnMouseEnter();
    item.OnMouseLeave();
    EXPECT_EQ(Tooltip().GetText(), "");
    EXPECT_EQ(Tooltip().GetPosition(), vector2df(5.0f, 5.0f));
    EXPECT_EQ(Tooltip().GetAnimatorCount(), 0u);
    EXPECT_EQ(item.GetRenderAnimatorCount(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Rows, TooltipStillTest,
                         ::testing::Values(TStillRow{"WhileTheItemMoves", &InventoryBarTest::MoveItem},
                                           TStillRow{"WhileTheBarSlides", &InventoryBarTest::SlideBar},
                                           TStillRow{"WithoutHud", &InventoryBarTest::LeaveNoHud}),
    RowName());

}  // namespace
}  // namespace VE::Test::HudCases
