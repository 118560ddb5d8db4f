// The HUD scene and its inventory bar: buttons by the gameplay scene's kind, tooltips with
// their margins and fades, an item's flight into the bar, the bar's cells, scrolling and group
// counts, the task texts of the current scene and the active load scripts kept in the saved
// game. The HUD is made in place over the quest tests' game.

#include "HudTestSupport.h"

#include "scenery/animator/PathAnimator.h"

#include <gmock/gmock.h>

namespace VE::Test {
namespace HudCases {

// One row of the button table: a gameplay scene's kind, the buttons it must show and whether the
// scroll arrows are visible. A button that is not listed in shown must be hidden.
struct ButtonRow {
    const char* name;
    Kind kind;
    std::vector<std::string> shown;
    bool arrows;
};

class HudButtonsTest : public HudTest, public ::testing::WithParamInterface<ButtonRow> {};

TEST_P(HudButtonsTest, TheGameSceneKindDecidesTheButtonsAndArrows) {
    const ButtonRow& row = GetParam();
    // The layer is given a bare pointer, so the fixture's scene member has to keep the new scene
    // alive.
    scene = MakeScene(kHall, row.kind);  // every mode on auto
    Put(EApplicationSceneLayer::SCENE, scene.get());
    // This resolves the auto modes from the scene's kind and refreshes the HUD; without it auto
    // would show nothing.
    scene->SetUIMode();
    // All seven names are checked in each row, so a button left visible by mistake fails as surely
    // as a missing one.
    for (const char* name : {"comics_skip", "strategy", "btn_hint", "skip_main", "btn_skip", "btn_help", "inventory"}) {
        const bool expected = std::find(row.shown.begin(), row.shown.end(), name) != row.shown.end();
        EXPECT_EQ(Named(name).GetVisible(), expected) << name;
    }
    // The arrows follow a rule apart from the inventory's: a cutscene hides the inventory but
    // keeps them, and a hidden object scene does the reverse.
    EXPECT_EQ(Named("ScrollLeft").GetVisible(), row.arrows);
    EXPECT_EQ(Named("ScrollRight").GetVisible(), row.arrows);
}

// The last argument names each case after its row, so the names must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Rows, HudButtonsTest,
    ::testing::Values(ButtonRow{"Game", Kind::None, {"btn_hint", "inventory", "strategy"}, true},
                      ButtonRow{"HiddenObject", Kind::Ho, {"btn_hint", "inventory", "strategy"}, false},
                      ButtonRow{"Pair", Kind::PairHo, {"btn_hint", "inventory", "strategy"}, false},
                      ButtonRow{"Cutscene", Kind::Comics, {"comics_skip"}, true},
                      ButtonRow{"Minigame", Kind::Mg, {"skip_main", "btn_skip", "btn_help", "inventory", "strategy"},
                                true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HudTest, AnExplicitModeWinsOverTheKindAndAutoShowsNothingBeforeTheModesAreResolved) {
    scene = MakeScene(kHall, Kind::None);
    Put(EApplicationSceneLayer::SCENE, scene.get());
    // The button is shown by hand first, so its being hidden below is the work of UpdateButtons
    // with modes still unresolved.
    Named("btn_hint").SetVisible(true);
    hud->UpdateButtons();
    EXPECT_FALSE(Named("btn_hint").GetVisible());
    scene->scenetype = Kind::Comics;
    // The comics kind alone would hide the hint button, as the Cutscene row shows; the explicit
    // mode has to win.
    scene->hint = Generated::HintMode::True;
    scene->SetUIMode();
    EXPECT_TRUE(Named("btn_hint").GetVisible());
}

// A close-up's kind sets no mode of its own, but its load shows the buttons the scene below
// asks for by then: here its script has turned the hint off since its own load.
TEST_F(HudTest, ACloseUpOpenedOverASceneRefreshesTheButtons) {
    scene->SetUIMode();
    EXPECT_TRUE(Named("btn_hint").GetVisible());
    // This changes the scene's mode only; the buttons follow when something refreshes them.
    scene->SetHintMode(false);
    EXPECT_TRUE(Named("btn_hint").GetVisible());  // until the next refresh
    // The local pointer owns the close-up while the layer refers to it. The layer is emptied at
    // the end of the test, before the owner goes.
    const std::shared_ptr<CBaseGameScene> closeUp = MakeScene(kGarden, Kind::Pocket);
    Put(EApplicationSceneLayer::POCKET, closeUp.get());
    closeUp->SetUIMode();
    EXPECT_FALSE(Named("btn_hint").GetVisible());
    EXPECT_TRUE(Named("inventory").GetVisible());
    // The close-up's own mode is still auto, so the hidden hint button comes from the mode of the
    // scene below.
    EXPECT_EQ(closeUp->hint, Generated::HintMode::Auto);
    Put(EApplicationSceneLayer::POCKET, nullptr);
}

TEST_F(HudTest, ATooltipTakesItsTextMarginsAndTheFadeInThatStartsFromItsAlpha) {
    // This stands for an animator left from an earlier tooltip, which ShowTooltip must take away
    // before it adds its fade.
    Tooltip().AddAnimator(std::make_shared<CEnvelopeAnimator>());
    hud->ShowTooltip("tooltip", true, false, "Brass key");
    EXPECT_EQ(Tooltip().GetText(), "Brass key");
    EXPECT_EQ(Tooltip().GetTextAlign(), CENTER);
    EXPECT_TRUE(Stored(kFadeIn).auto_p_s);
    ASSERT_EQ(Tooltip().GetAnimatorCount(), 1u);  // the earlier one removed
    EXPECT_EQ(Tooltip().FindAnimatorOfClass<CEnvelopeAnimator>()->GetUid(), kFadeIn);

    // The fade-out is added beside the fade-in, which gives two animators, and its delay is
    // written into the stored record.
    hud->HideTooltip("tooltip", 6000);
    EXPECT_EQ(Stored(kFadeOut).start, 6000u);  // kept in the record for later copies
    EXPECT_EQ(Tooltip().GetAnimatorCount(), 2u);
}

TEST_F(HudTest, TooltipsStayAsTheyAreWhileAnItemIsDraggedAndMissingPartsAreLogged) {
    // Any widget serves as the dragged item here; what counts is that the pointer is not null.
    app.draggedItem = bar.get();
    hud->ShowTooltip("tooltip", true, true, "ignored");
    EXPECT_EQ(Tooltip().GetText(), "");
    app.draggedItem = nullptr;

    hud->ShowTooltip("nowhere", true, true, "x");
    hud->HideTooltip("nowhere", 0);
    EXPECT_TRUE(Logged("ShowTooltip: widget \"tooltip\" not found"));
    EXPECT_TRUE(Logged("HideTooltip: widget \"tooltip\" not found"));
    // With the animator table empty, the fade cannot be found. The text must be set all the same,
    // and only the fade is left out.
    hud->GetAnimatorTable().Clear();
    hud->ShowTooltip("tooltip", true, true, "Without fade");
    EXPECT_EQ(Tooltip().GetText(), "Without fade");
    EXPECT_TRUE(Logged("Animator not found: \"tooltip_fade_in\""));
}

TEST_F(HudTest, TheUpperTooltipShowsALocalisedTextForSixSeconds) {
    AddText(kHall, "HINT", "Look behind the portrait");
    hud->ShowUpperTooltip(GuidToString(kHall), "HINT");
    EXPECT_EQ(Tooltip("upper_tooltip").GetText(), "Look behind the portrait");
    EXPECT_EQ(Stored(kFadeOut).start, CUIScene::kUpperTooltipTime);
    // A key without a text leaves the tooltip as it was, so the earlier sentence stays.
    hud->ShowUpperTooltip(GuidToString(kHall), "MISSING");
    EXPECT_EQ(Tooltip("upper_tooltip").GetText(), "Look behind the portrait");
}

TEST_F(HudTest, AFlightWithDelay200StartsThePathAt400AndEndsEverythingAt1200) {
    Carry(1);
    CInventoryItemWidget* item = FindHudItemWidget(ItemUid(1));
    ASSERT_NE(item, nullptr);
    // The cell's picture is 70 wide, so the end scale is 70 / 140 = 0.5.
    item->SetWidth(140.0f);  // a picture twice as wide as the cell ends at half its size
    item->SetHeight(70.0f);
    hud->FlyItem(item, {500.0f, 300.0f}, {36.0f, 36.0f}, 200);
    EXPECT_TRUE(item->flying);
    // The item is invisible at first, so nothing shows at the starting point during the delay.
    EXPECT_EQ(item->GetAlpha(), 0);
    const CPathAnimator* path = item->FindAnimatorOfClass<CPathAnimator>();
    ASSERT_NE(path, nullptr);
    // The path starts 200 ms after the delay of 200, at 400, and takes 800 ms to reach 1200.
    EXPECT_EQ(path->GetStart(), 400u);
    EXPECT_EQ(path->GetEnd(), 1200u);
    EXPECT_EQ(item->GetRenderAnimatorCount(), 1u);  // the "ItemFly" trail
    item->UpdateAnimators(1199);
    EXPECT_NE(item->GetPosition(), irr::core::vector2df(1.0f, 1.0f));
    item->UpdateAnimators(1200);  // every curve at its end
    EXPECT_FLOAT_EQ(item->GetScaleX(), 0.5f);
    // The target of 36 less half a cell picture, 35, gives 1 in both directions.
    EXPECT_EQ(item->GetPosition(), irr::core::vector2df(1.0f, 1.0f));  // pivot at the cell's centre
    // The animators and the flying flag are checked one millisecond past the end, since the update
    // at 1200 still has to write the final values.
    item->UpdateAnimators(1201);
    EXPECT_EQ(item->GetAnimatorCount(), 0u);
    EXPECT_FALSE(item->flying);
}

TEST_F(HudTest, TheBarShowsSevenCellsAt609AndScrollsBetweenItsStops) {
    // A cell is 87 wide, and 609 / 87 = 7.
    EXPECT_EQ(bar->GetVisibleCellCount(), 7);
    Carry(10);
    EXPECT_TRUE(bar->CanScroll());
    // Ten entries in seven cells leave three steps, so five presses stop at 7 - 10 = -3. The
    // argument false moves the bar at once, without a slide.
    for (int i = 0; i < 5; ++i) bar->ScrollRight(false);
    EXPECT_EQ(bar->GetCellIndex(), -3);
    EXPECT_FLOAT_EQ(bar->GetX(), -3 * 87.0f);
    for (int i = 0; i < 5; ++i) bar->ScrollLeft(false);
    EXPECT_EQ(bar->GetCellIndex(), 0);
    EXPECT_FLOAT_EQ(bar->GetX(), 0.0f);
}

// A slide takes 500 ms from wherever the bar stands when it begins; a second one asked for
// during the first runs beside it, takes the bar over from where it stands and ends at its
// own cell.
TEST_F(HudTest, AnimatedSlidesReachTheirCellAfter500Ms) {
    Carry(10);
    for (int i = 0; i < 3; ++i) bar->ScrollRight(false);
    ASSERT_FLOAT_EQ(bar->GetX(), -261.0f);
    const uint64_t start = hud->GetTime();
    // The HUD's clock at start + ms, and the bar's animators run to it.
    const auto frameAt = [&](uint64_t ms) {
        // Advance takes a step, not a time. The times are unsigned, so calls must never go
        // backwards: a smaller ms than before would wrap round to a huge step.
        hud->GetScheduler().Advance(start + ms - hud->GetTime());
        bar->UpdateAnimators(hud->GetTime());
        return bar->GetX();
    };
    bar->ScrollLeft(true);
    // The cell index changes at once; only the bar's position takes the 500 ms.
    EXPECT_EQ(bar->GetCellIndex(), -2);
    EXPECT_FLOAT_EQ(frameAt(0), -261.0f);
    // The slide is linear: half of the 87 to go is 43.5, and -261 + 43.5 = -217.5.
    EXPECT_FLOAT_EQ(frameAt(250), -217.5f);
    EXPECT_FLOAT_EQ(frameAt(500), -174.0f);
    EXPECT_FLOAT_EQ(frameAt(501), -174.0f);
    EXPECT_EQ(bar->GetAnimatorCount(), 0u);

    frameAt(1000);
    bar->ScrollLeft(true);  // to -87 from 1000 on
    // This update at the slide's own start lets it take its starting position, -174, before time
    // moves on.
    frameAt(1000);
    // After 100 of 500 ms a fifth of the way is done: -174 + 17.4 = -156.6.
    EXPECT_NEAR(frameAt(1100), -156.6f, 1e-3f);
    bar->ScrollLeft(true);  // to 0 from 1100 on, from -156.6
    // The target comes from the cell index, already -1 from the slide still running, and not from
    // where the bar stands.
    EXPECT_EQ(bar->GetCellIndex(), 0);
    EXPECT_EQ(bar->GetAnimatorCount(), 2u);
    frameAt(1100);
    // The later slide has run 400 of its 500 ms, so a fifth of -156.6 is left, about -31.3. The
    // first slide ends at -87 in the same update, but its value is overwritten.
    EXPECT_NEAR(frameAt(1500), -156.6f * 0.2f, 1e-3f);  // the first at its end, the later one writes last
    EXPECT_FLOAT_EQ(frameAt(1601), 0.0f);
    EXPECT_EQ(bar->GetAnimatorCount(), 0u);
}

TEST_F(HudTest, ScrollToEndMovesOnlyWhenTheEntriesLeaveNoSpareCell) {
    // Each pair is the number of entries and the cell index expected, with 99 for a bar that must
    // not move. Seven entries give 7 - 7 = 0 and six give 7 - 6 = 1; five or three leave two or
    // more cells free, and the bar stays.
    const std::vector<std::pair<uint32_t, int32_t>> cases = {{7, 0}, {6, 1}, {5, 99}, {3, 99}};
    for (const auto& [count, cell] : cases) {
        game.inventory.Clear();
        bar->ScrollRight(false);  // a known index of its own: 7 - 0 entries
        // The index is read before the entries are added, so the cases marked 99 also need Carry
        // to leave the bar where it is.
        const int32_t before = bar->GetCellIndex();
        Carry(count);
        bar->ScrollToEnd(false);
        EXPECT_EQ(bar->GetCellIndex(), cell == 99 ? before : cell) << count;
    }
}

TEST_F(HudTest, ItemWidgetsSitInTheirCellsCloseUpOnRemovalAndAreRebuilt) {
    Carry(3);
    CInventoryItemWidget* third = FindHudItemWidget(ItemUid(3));
    ASSERT_NE(third, nullptr);
    // The third cell starts at 2 * 87 = 174, and the widget sits 1 inside it.
    EXPECT_EQ(third->GetPosition(), irr::core::vector2df(175.0f, 1.0f));
    EXPECT_EQ(third->id, "item3 ItemWidget");
    EXPECT_EQ(third->GetCursor(), "hand");
    EXPECT_TRUE(game.inventory.RemoveItem(ItemUid(2)));
    // Removal shifts the later widget left by 70, not by a whole cell of 87: 175 - 70 = 105. It is
    // off the grid until the widgets are synchronised.
    EXPECT_EQ(third->GetPosition(), irr::core::vector2df(105.0f, 0.0f));
    game.inventory.SyncItemWidgets();
    EXPECT_EQ(bar->children.size(), 2u);
    // The widget is looked up again, because the rebuild may have replaced the one that third
    // points to. The second cell gives 87 + 1 = 88.
    EXPECT_EQ(FindHudItemWidget(ItemUid(3))->GetPosition(), irr::core::vector2df(88.0f, 1.0f));
    EXPECT_TRUE(Logged("Item widgets syncronization"));
}

TEST_F(HudTest, AGroupItemCountsItsFoundPartsAndTakesTheirPlaces) {
    const auto group = ItemUid(20);
    AddItem(group, database.items.GetRoot(), Generated::ItemType::Group);
    // The parts are children of the group's node in the item tree, and their number is the total
    // in the counter.
    for (uint32_t n = 21; n <= 25; ++n) AddItem(ItemUid(n), Node(group));
    game.inventory.AddItem(ItemUid(21), true, false);
    game.inventory.AddItem(ItemUid(22), true, false);
    // Both found parts leave the inventory together with their widgets, and one group item with a
    // counter takes their place.
    game.inventory.SyncGroupItems();
    auto* counter = dynamic_cast<CNumericInvItemWidget*>(FindHudItemWidget(group));
    ASSERT_NE(counter, nullptr);
    // Two parts were carried out of five defined.
    EXPECT_EQ(counter->GetCountText(), "2/5");
    EXPECT_EQ(FindHudItemWidget(ItemUid(21)), nullptr);
    EXPECT_FALSE(game.inventory.Contains(ItemUid(22)));
    EXPECT_TRUE(Logged("Part of group item deleted: item4444 ItemWidget"));  // the parts keep their test ids
    EXPECT_TRUE(app.dragCancels.empty());
}

TEST_F(HudTest, APartStillFlyingToItsCellIsNotFoldedYet) {
    const auto group = ItemUid(20);
    AddItem(group, database.items.GetRoot(), Generated::ItemType::Group);
    for (uint32_t n = 21; n <= 22; ++n) AddItem(ItemUid(n), Node(group));
    game.inventory.AddItem(ItemUid(21), true, false);
    // The flag is set by hand, as if the part were still on its way to the bar. Folding now would
    // take away a widget in the middle of its flight.
    FindHudItemWidget(ItemUid(21))->flying = true;
    game.inventory.SyncGroupItems();
    EXPECT_FALSE(game.inventory.Contains(group));
    FindHudItemWidget(ItemUid(21))->flying = false;
    // The same call folds the part once the flag is cleared, so a put-off folding needs only
    // another synchronisation.
    game.inventory.SyncGroupItems();
    EXPECT_TRUE(game.inventory.Contains(group));
    EXPECT_FALSE(game.inventory.Contains(ItemUid(21)));
}

// The item in hand goes back before each part's widget goes; the scenes' own drags are left
// alone.
TEST_F(HudTest, FoldingPartsIntoTheirGroupEndsACarryWithoutTheFlightBack) {
    const auto group = ItemUid(20);
    AddItem(group, database.items.GetRoot(), Generated::ItemType::Group);
    for (uint32_t n = 21; n <= 22; ++n) {
        AddItem(ItemUid(n), Node(group));
        game.inventory.AddItem(ItemUid(n), true, false);
    }
    // The second part is the one in hand, so its widget must be let go before folding removes it.
    app.draggedItem = FindHudItemWidget(ItemUid(22));
    game.inventory.SyncGroupItems();
    // The test clears the pointer itself, since folding has taken away the part it referred to.
    app.draggedItem = nullptr;
    // There is one release for each of the two parts, and false means that the item does not fly
    // back.
    EXPECT_THAT(app.itemReleases, ::testing::ElementsAre(false, false));
    EXPECT_TRUE(app.dragCancels.empty());
    EXPECT_FALSE(game.inventory.Contains(ItemUid(22)));
}

TEST_F(HudTest, TaskTextsSkipQuestsWithoutOneWhileTheCountHasThem) {
    Quest::CQuest& silent = AddQuest({0x0ee20000, 0, 0, 1}, Objective::Script);
    silent.vis = true;
    Quest::CQuest& told = AddQuest({0x0ee20000, 0, 0, 2}, Objective::Script);
    told.vis = true;
    // This quest is active and visible but belongs to the garden, so the hall must neither count
    // it nor show it.
    AddQuest({0x0ee20000, 0, 0, 3}, Objective::Script, "", kGarden).vis = true;
    AddText(told.uid, "TASK", "Open the chest");
    for (const auto* quest : {&silent, &told}) quests().activeQuests.insert(quest->uid);
    quests().activeQuests.insert({0x0ee20000, 0, 0, 3});
    // The count includes the quest without a text, while the texts skip it. Index 0 is therefore
    // the second quest, and index 1 gives an empty string although the count is 2.
    EXPECT_EQ(hud->GetTaskCount(), 2);
    EXPECT_EQ(hud->GetTaskText(0), "Open the chest");
    EXPECT_EQ(hud->GetTaskText(1), "");
    Put(EApplicationSceneLayer::SCENE, nullptr);
    EXPECT_EQ(hud->GetTaskCount(), 0);
}

TEST_F(HudTest, ActiveLoadScriptsAreKeptInTheSavedGameAndRunAgainAfterALoad) {
    CSceneScriptStorage& storage = database.GetSceneScriptStorage("castle");
    std::vector<TSceneLoadScriptPtr> scripts;
    for (uint32_t n : {3, 1, 2}) {
        auto script = std::make_shared<Generated::MSceneLoadScript>();
        script->uid = GuidT<GUID_SCRIPT>(n, 0, 0, 0);
        // Script 2 is the inactive one, so it must be missing from the stored list.
        script->active = n != 2;
        // Script 3 belongs to the garden and the other two to the hall, which lets the restore by
        // scene be told from the restore of all.
        storage.Set(n == 3 ? kGarden : kHall, script->uid, script);
        scripts.push_back(script);
    }
    hud->StoreActiveLoadScripts();
    EXPECT_EQ(game.GetString(kHudUid, "active_scripts"),
              GuidToString(GuidT<GUID_SCRIPT>(1, 0, 0, 0)) + ";" + GuidToString(GuidT<GUID_SCRIPT>(3, 0, 0, 0)));

    for (const auto& script : scripts) script->active = false;  // a new start reads them inactive
    // Only scripts that are both in the stored list and of the hall become active. The vector
    // holds them in the order 3, 1, 2, so just its middle entry is true.
    hud->RestoreActiveLoadScripts(kHall);
    EXPECT_THAT((std::vector<bool>{scripts[0]->active, scripts[1]->active, scripts[2]->active}),
                ::testing::ElementsAre(false, true, false));
    // A null scene id sets no limit, so the garden's script becomes active as well.
    hud->RestoreActiveLoadScripts(GuidT<GUID_SCENE>());
    EXPECT_TRUE(scripts[0]->active);

    for (const auto& script : scripts) script->active = false;
    // Storing with nothing active writes an empty string over the old list, so a later restore
    // cannot bring back finished scripts.
    hud->StoreActiveLoadScripts();
    EXPECT_EQ(game.GetString(kHudUid, "active_scripts"), "");
}

TEST_F(HudTest, AHudWithoutItsNamedWidgetsLogsThemAndGoesOn) {
    // The scene has no widgets at all, so every lookup by name in the calls below comes back empty
    // and has to be passed over.
    auto bare = std::make_shared<CUIScene>("ui/none", int32_t(EApplicationSceneLayer::UI));
    Put(EApplicationSceneLayer::UI, bare.get());
    bare->FindHudWidgets();
    bare->UpdateButtons();
    bare->UpdateScrollArrows();
    bare->OnSceneMouseMove({10.0f, 10.0f});
    Carry(1);  // no bar: the item is carried without a widget
    EXPECT_TRUE(game.inventory.Contains(ItemUid(1)));
    // The missing bar is reported a single time, however many of these calls would need it.
    EXPECT_EQ(log.CountErrors("HUD widget not found: \"Inventory\""), 1u);
    EXPECT_TRUE(Logged("CInventory::AddItemWidget: can't get ui scene"));
}

TEST_F(HudTest, AnItemPictureMissingFromTheItemTexturesIsLoggedOnceAndNotDrawn) {
    Carry(1);
    CInventoryItemWidget* item = FindHudItemWidget(ItemUid(1));
    const GuidT<GUID_TEXTURE> missing(0x5eed0000, 0, 0, 1);
    item->SetImage(missing);
    // The second call with the same id must not write the message again.
    item->SetImage(missing);
    EXPECT_EQ(item->GetSprite(), nullptr);
    EXPECT_EQ(log.Count("Item texture not found: " + GuidToString(missing)), 1u);
}

TEST_F(HudTest, ThePunishArrowSwingsAndPulsesAtThePointerUntilHidden) {
    CWidget& arrow = *Root("punish_arrow");
    arrow.SetVisible(false);
    hud->ShowPunishArrow({100.0f, 50.0f});
    EXPECT_TRUE(arrow.GetVisible());
    // The arrow's corner is placed 6 left of the given point and 4 above it.
    EXPECT_EQ(arrow.GetPosition(), irr::core::vector2df(94.0f, 46.0f));
    // The angle follows -5 * cos(pi * t / 1000), a full swing in 2000 ms, and the scale 1 - 0.2 *
    // sin(2 * pi * t / 1000), a pulse each 1000 ms. At 250 this gives -5 * 0.7071 = -3.5355 and
    // 0.8.
    struct {
        uint64_t time;
        float angle, scale;
    } const kCurve[] = {{0, -5.0f, 1.0f}, {250, -3.5355f, 0.8f}, {1000, 5.0f, 1.0f}, {2750, 3.5355f, 1.2f}};
    for (const auto& point : kCurve) {
        arrow.UpdateAnimators(point.time);
        EXPECT_NEAR(arrow.GetAngle(), point.angle, 0.01f) << point.time;
        EXPECT_NEAR(arrow.GetScaleX(), point.scale, 0.01f) << point.time;
    }
    hud->HidePunishArrow();
    EXPECT_FALSE(arrow.GetVisible());
    EXPECT_EQ(arrow.GetAnimatorCount(), 0u);
}

TEST_F(HudTest, APunishmentShowsTheArrowAtTheMouseForItsBlockTime) {
    CWidget& arrow = *Root("punish_arrow");
    arrow.SetVisible(false);
    game.difficulty = EDifficulty::EXTREME;
    app.mousePos = irr::core::vector2df(300.0f, 200.0f);
    // Five misclicks at this difficulty, followed by an update, bring on the punishment.
    for (int press = 0; press < 5; ++press) scene->CountMisclick();
    scene->Update(250);
    EXPECT_TRUE(arrow.GetVisible());
    EXPECT_EQ(arrow.GetPosition(), irr::core::vector2df(294.0f, 196.0f));
    EXPECT_EQ(app.inputBlockedUntil, app.time + 2000);
    // The block lasts 2000 ms: after 1999 the arrow is still there, and the next millisecond takes
    // it away along with its animators.
    scene->Update(1999);
    EXPECT_TRUE(arrow.GetVisible());
    scene->Update(1);
    EXPECT_FALSE(arrow.GetVisible());
    EXPECT_EQ(arrow.GetAnimatorCount(), 0u);

    // The game's own pointer off: the system pointer is held, no arrow.
    CAppConfig config;
    // Without the game's own pointer there is nothing for the arrow to stand in for, so the same
    // five misclicks must leave it hidden.
    config.customcursor = false;
    app.config = &config;
    for (int press = 0; press < 5; ++press) scene->CountMisclick();
    scene->Update(250);
    EXPECT_FALSE(arrow.GetVisible());
    EXPECT_GT(app.inputBlockedUntil, 0u);
    // The config is local to this test, so the application must not keep a pointer to it.
    app.config = nullptr;
}

// The hint button over the hall: its quests, its draggable widgets, the quests behind its
// exits; the HUD's texts "hint1" to "hint7" in the upper tooltip.
class HintTest : public HudTest {
protected:
    HintTest() {
        // Each hint has a text of its own, so the tooltip's text tells which one was chosen.
        for (int n = 1; n <= 7; ++n) AddText(kHudUid, "hint" + std::to_string(n), "text " + std::to_string(n));
    }
    // A clickable widget of the hall whose centre is (x, y).
    GuidT<GUID_WIDGET> HallWidget(uint32_t n, float x, float y) {
        auto widget = std::make_shared<CWidget>(scene.get(), "");
        widget->uid = GuidT<GUID_WIDGET>(0x56780000, 0, 0, n);
        // The corner is 10 up and left of the centre, half of the size of 20 set below.
        widget->SetPositionXY(x - 10.0f, y - 10.0f);
        widget->SetWidth(20.0f);
        widget->SetHeight(20.0f);
        widget->SetClickable(true);
        scene->GetWidgetTree().GetRoots().push_back(widget.get());
        // The roots hold a bare pointer; the shared one handed over here has to keep the widget
        // alive once this method returns. The uid is set before this, so the widget is registered
        // under it.
        scene->GetWidgetTree().RegisterWidget(widget);
        return widget->uid;
    }
    // The hall's exits in file order: (exit widget, end scene).
    void Exits(const std::vector<std::pair<GuidT<GUID_WIDGET>, GuidT<GUID_SCENE>>>& exits) {
        std::string edges;
        for (const auto& [widget, end] : exits)
            edges += "<Edge startuid=\"" + GuidToString(kHall) + "\" startw=\"" + GuidToString(widget) +
                     "\" enduid=\"" + GuidToString(end) + "\"/>";
        pack.Add("data/locations/loc/navigation.xml", "<StorylineGraph><Edges>" + edges + "</Edges></StorylineGraph>");
    }
    GuidT<GUID_QUEST> QuestUid(uint32_t n) { return GuidT<GUID_QUEST>(0x9e570000, 0, 0, n); }
    std::string Shown() { return Tooltip("upper_tooltip").GetText(); }
    irr::core::vector2df Hint() {
        // Both points start at (0, 0), which is what the caller gets when no hint is found. The
        // second point is not passed on.
        irr::core::vector2df point, second;
        scene->FindHint(point, second);
        return point;
    }
};

TEST_F(HintTest, NothingToDoShowsHint1ForSixSeconds) {
    // An empty list still writes a navigation file, one without exits.
    Exits({});
    EXPECT_FALSE(scene->PlayerClickHint());
    EXPECT_EQ(Shown(), "text 1");
    EXPECT_EQ(Stored(kFadeOut).start, CBaseGameScene::kHintTextTime);
}

TEST_F(HintTest, TheHallsOwnQuestsComeFirst) {
    Exits({});
    const GuidT<GUID_WIDGET> portrait = HallWidget(1, 200.0f, 100.0f);
    const std::string minigame = AddQuest(QuestUid(1), Objective::Mg).id;  // not started
    // Both quests have to be passed over: the minigame is not started, and this one is active but
    // does not allow hints. The click below therefore finds nothing.
    AddQuest(QuestUid(2), Objective::Click, GuidToString(portrait)).show_hint = false;
    quests().activeQuests.insert(QuestUid(2));
    EXPECT_FALSE(scene->PlayerClickHint());

    quests().activeQuests.insert(QuestUid(1));
    // A minigame has no widget to point at, so the point is the middle of the 1024 by 768 screen.
    EXPECT_EQ(Hint(), irr::core::vector2df(512.0f, 384.0f));
    EXPECT_EQ(Shown(), "text 3");
    EXPECT_TRUE(Logged(minigame));

    // The minigame stays among the active quests; being completed is enough for it to be passed
    // over.
    quests().completedQuests.insert(QuestUid(1));
    AddQuest(QuestUid(3), Objective::Click, GuidToString(portrait));
    quests().activeQuests.insert(QuestUid(3));
    EXPECT_EQ(Hint(), irr::core::vector2df(200.0f, 100.0f));
    EXPECT_EQ(Shown(), "text 2");

    // A click quest whose widget is missing ends the look without a point: "hint1" follows.
    quests().completedQuests.insert(QuestUid(3));
    AddQuest(QuestUid(4), Objective::Click, GuidToString(GuidT<GUID_WIDGET>(1, 2, 3, 4)));
    quests().activeQuests.insert(QuestUid(4));
    EXPECT_FALSE(scene->PlayerClickHint());
    EXPECT_EQ(Shown(), "text 1");
}

TEST_F(HintTest, TheLaterExitWithAHintableFirstQuestTakesThePoint) {
    const GuidT<GUID_WIDGET> door = HallWidget(1, 100.0f, 100.0f);
    const GuidT<GUID_WIDGET> gate = HallWidget(2, 300.0f, 100.0f);
    // Order matters here: the door comes first in the file and the gate later, and a later exit
    // can take the point from an earlier one.
    Exits({{door, kGarden}, {gate, GuidT<GUID_SCENE>(0x33330000, 0, 0, 3)}});
    AddQuest(QuestUid(1), Objective::Script, "", kGarden);
    // The visit gives no hint of its own. With order 0 it stands before the click quest with order
    // 1, so the gate's first quest is not hintable.
    AddQuest(QuestUid(2), Objective::Visit, "", GuidT<GUID_SCENE>(0x33330000, 0, 0, 3)).deporder = 0;
    Quest::CQuest& later = AddQuest(QuestUid(3), Objective::Click, "", GuidT<GUID_SCENE>(0x33330000, 0, 0, 3));
    later.deporder = 1;
    // Behind the gate the hintable quest comes second: the door keeps the point.
    EXPECT_EQ(Hint(), irr::core::vector2df(100.0f, 100.0f));
    EXPECT_EQ(Shown(), "text 6");
    // With order -1 the click quest moves ahead of the visit. The gate's first quest is now
    // hintable, and the point passes from the door to the gate.
    later.deporder = -1;
    EXPECT_EQ(Hint(), irr::core::vector2df(300.0f, 100.0f));
}

TEST_F(HintTest, AnItemFoundWholeIsHintedAtTheExitBehindWhichItIsUsed) {
    const GuidT<GUID_WIDGET> door = HallWidget(1, 100.0f, 100.0f);
    Exits({{door, kGarden}});
    AddItem(ItemUid(1), database.items.GetRoot());
    AddQuest(QuestUid(1), Objective::UseItem, GuidToString(ItemUid(1)), kGarden);
    // The item has not been found yet, so the quest behind the door gives no hint and the point
    // stays at its starting value.
    EXPECT_EQ(Hint(), irr::core::vector2df(0.0f, 0.0f));
    // Being among the found items is enough; the item is never put into the inventory here.
    quests().foundItems.insert(ItemUid(1));
    EXPECT_EQ(Hint(), irr::core::vector2df(100.0f, 100.0f));
    EXPECT_EQ(Shown(), "text 7");
}

// One row for CanQuestStart: the state of the quest that has to come first, whether the tested
// quest is already active, and the answer expected.
struct TStartCase {
    const char* name;
    Objective before;        // the kind of the quest it starts after; None: not defined
    bool beforeCompleted;
    bool started;
    bool canStart;
};

class QuestStartTest : public HintTest, public ::testing::WithParamInterface<TStartCase> {};

TEST_P(QuestStartTest, OnlyADefinedUnfinishedQuestOtherThanAVisitHoldsItBack) {
    const TStartCase& row = GetParam();
    Quest::CQuest& quest = AddQuest(QuestUid(1), Objective::Click, "", kGarden);
    // Only the id is recorded here, so it can name a quest that is not defined at all.
    quest.startAfter.insert(QuestUid(2));
    if (row.before != Objective::None) AddQuest(QuestUid(2), row.before);
    if (row.beforeCompleted) quests().completedQuests.insert(QuestUid(2));
    if (row.started) quests().activeQuests.insert(QuestUid(1));
    EXPECT_EQ(scene->CanQuestStart(quest), row.canStart);
}

// An unfinished click quest holds the tested one back; a completed one, a visit or an undefined
// quest does not. In the last row the quest before is completed, so the answer is false only
// because the tested quest has already started.
INSTANTIATE_TEST_SUITE_P(Rows, QuestStartTest,
                         ::testing::Values(TStartCase{"AfterAnActiveClick", Objective::Click, false, false, false},
                                           TStartCase{"AfterACompletedClick", Objective::Click, true, false, true},
                                           TStartCase{"AfterAVisit", Objective::Visit, false, false, true},
                                           TStartCase{"AfterAnUndefinedQuest", Objective::None, false, false, true},
                                           TStartCase{"AlreadyStarted", Objective::Click, true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace HudCases
}  // namespace VE::Test
