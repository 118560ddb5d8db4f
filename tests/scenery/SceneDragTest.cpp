#include "SceneInputSupport.h"
#include "data/InventoryItem.h"
#include "game/progress/Quest.h"
#include "game/progress/SavedGame.h"

#include <gmock/gmock.h>

#include <memory>

using namespace VE;
using namespace VE::Test;

namespace {

// A 20 x 20 key at (0, 0) that may be dropped on a lock or on a chest; a coin no rule drags.
std::string Widgets(const std::string& lockExtra = "cli=\"true\"") {
    return "<Scene>" + WidgetXml(1, "key", 0, 0, 20, 20) + WidgetXml(2, "lock", 200, 200, 40, 40, lockExtra) +
           WidgetXml(3, "chest", 400, 0, 40, 40) + WidgetXml(4, "coin", 600, 600, 20, 20) + "</Scene>";
}

std::string Rule(uint32_t drop, const std::string& extra) {
    return "<DragDrop draguid=\"" + WidgetUidText(1) + "\" dropuid=\"" + WidgetUidText(drop) + "\" " + extra + "/>";
}

const std::string kRules = "<Scene>" +
                           Rule(2, "dropclickable=\"true\" s_drag=\"log.append('drag')\" "
                                   "s_drop=\"log.append('drop lock')\" s_baddrop=\"log.append('bad')\"") +
                           Rule(3, "s_drop=\"log.append('drop chest')\"") + "</Scene>";

const std::string kModule = R"(calls = []
class CASTLE_HALL:
    log = calls  # the rules' functions see the class's namespace
    def __init__(self, layer):
        pass
    def CANCEL_DRAG(self, p):
        calls.append('cancel %g %g' % (p.x, p.y))
)";

class SceneDrag : public SceneInputTest {
protected:
    CBaseScene& Hall(const std::string& widgets = Widgets(), const std::string& scene = "",
                     const std::string& module = kModule) {
        WriteSceneFile("castle/hall", "scene.xml", "<Scene uid=\"5c000000-0000-0000-0000-000000000001\" " + scene + "/>");
        WriteSceneFile("castle/hall", "widgets.xml", widgets);
        WriteSceneFile("castle/hall", "info_dragdrop.xml", kRules);
        WriteModule("CASTLE_HALL", module);
        Start();
        ReadSceneList();
        return LoadScene("castle/hall", kScene);
    }
    // Picks the key up at (5, 5) and moves it so that its top left corner is at (x, y); once
    // picked up its pivot is its centre.
    void DragKeyTo(CBaseScene& scene, float x, float y) {
        UpdateGeometry(scene);
        ASSERT_TRUE(Press(scene, 5, 5));
        EXPECT_FALSE(Send(scene, AppInputEvent::LEFT_UP, 5, 5));  // a release plays no part
        ASSERT_TRUE(scene.IsDragActive());
        Send(scene, AppInputEvent::MOVE, x + 5, y + 5);
        UpdateGeometry(scene);
    }
};

// The player's quests, with the hall's drag-drop quest for the key.
class SceneDragQuest : public SceneDrag {
protected:
    SceneDragQuest() {
        app.savedGame = &game;
        keyQuest = database.quests.CreateQuest<Quest::CQuest>();
        keyQuest->uid = kKeyQuest;
        keyQuest->scene = StringToGuid<GUID_SCENE>("5c000000-0000-0000-0000-000000000001");
        keyQuest->obj = Generated::ObjectiveType::DragDrop;
        keyQuest->objparam = WidgetUidText(1);
        database.quests.AddQuest(keyQuest->uid, keyQuest);
    }
    ~SceneDragQuest() override { app.savedGame = nullptr; }

    const GuidT<GUID_QUEST> kKeyQuest{0x0ee20000, 0, 0, 1};
    Quest::CQuest* keyQuest = nullptr;
    CSavedGame game;
};

// The HUD, the lamp oil that an item-drop rule drops on the lock, and use-item quests of the
// hall for it.
class SceneDragHint : public SceneDragQuest {
protected:
    void SetUp() override {
        SceneDragQuest::SetUp();
        hud = std::make_unique<FakeHud>();
        app.scenes[size_t(kUi)] = hud.get();
        auto* oil = new CInventoryItem();
        oil->uid = kOil;
        database.items.GetRoot().AppendChild(oil);
        WriteSceneFile("castle/hall", "info_itemdrop.xml",
                       "<Scene><ItemDrop draguid=\"" + GuidToString(kOil) + "\" dropuid=\"" + WidgetUidText(2) +
                           "\"/></Scene>");
    }
    // A use-item quest of the hall for the oil, its hint the text (none when null).
    GuidT<GUID_QUEST> AddUseQuest(uint32_t n, const char* hint, Quest::TQuestGuidSet& state) {
        auto* quest = database.quests.CreateQuest<Quest::CQuest>();
        quest->uid = GuidT<GUID_QUEST>(0x0a000000, 0, 0, n);
        quest->scene = StringToGuid<GUID_SCENE>("5c000000-0000-0000-0000-000000000001");
        quest->obj = Generated::ObjectiveType::UseItem;
        quest->objparam = GuidToString(kOil);
        database.quests.AddQuest(quest->uid, quest);
        if (hint) database.strings.SetString(quest->uid, "TOOLTIP", {hint, Generated::EMessageType::Ok});
        state.insert(quest->uid);
        return quest->uid;
    }

    const GuidT<GUID_INVENTORY_ITEM> kOil{0x0011, 0, 0, 1};
    std::unique_ptr<FakeHud> hud;
};

}  // namespace

TEST_F(SceneDragHint, PressOnADraggableWidgetShowsItsTooltipForSixSeconds) {
    CBaseScene& scene = Hall();
    database.strings.SetString(StringToGuid<GUID_SCENE>(WidgetUidText(1)), "TOOLTIP",
                               {"Brass key", Generated::EMessageType::Ok});
    ASSERT_TRUE(Press(scene, 5, 5));
    EXPECT_TRUE(scene.IsDragActive());
    EXPECT_EQ(hud->shown, std::vector<std::string>{"upper_tooltip -h Brass key"});
    EXPECT_EQ(hud->hidden, std::vector<std::string>{"upper_tooltip 6000"});
    // While the key is carried no other widget shows its tooltip.
    EXPECT_FALSE(scene.StartDragByWidgetId("key"));
    EXPECT_EQ(hud->shown.size(), 1u);
}

TEST_F(SceneDragHint, UseItemHintComesFromThePendingQuestsBeforeTheActiveOnes) {
    CBaseScene& scene = Hall();
    const GuidT<GUID_QUEST> pending = AddUseQuest(2, "Oil from the pending quest", game.questState.pendingQuests);
    AddUseQuest(1, "Oil from the active quest", game.questState.activeQuests);
    EXPECT_FALSE(scene.StartDragByWidgetId("lock"));  // no rule drags the lock: the hint only
    EXPECT_EQ(hud->shown, std::vector<std::string>{"upper_tooltip -h Oil from the pending quest"});
    EXPECT_EQ(hud->hidden, std::vector<std::string>{"upper_tooltip 6000"});
    EXPECT_EQ(app.tooltipOwner, &Widget(scene, "lock"));

    hud->shown.clear();
    game.questState.completedQuests.insert(pending);  // a completed quest gives no hint
    EXPECT_FALSE(scene.StartDragByWidgetId("lock"));
    EXPECT_EQ(hud->shown, std::vector<std::string>{"upper_tooltip -h Oil from the active quest"});

    hud->shown.clear();
    EXPECT_FALSE(scene.StartDragByWidgetId("chest"));  // no rule drops the oil on the chest
    EXPECT_TRUE(hud->shown.empty());
}

TEST_F(SceneDragHint, NoUseItemHintWhileAnItemIsCarriedOrWithoutTheHud) {
    CBaseScene& scene = Hall();
    AddUseQuest(1, "Oil", game.questState.activeQuests);
    app.draggedItem = &Widget(scene, "coin");
    EXPECT_FALSE(scene.StartDragByWidgetId("lock"));
    app.draggedItem = nullptr;
    app.scenes[size_t(kUi)] = nullptr;
    EXPECT_FALSE(scene.StartDragByWidgetId("lock"));
    EXPECT_TRUE(hud->shown.empty());
    EXPECT_TRUE(hud->hidden.empty());
    EXPECT_EQ(app.tooltipOwner, nullptr);
}

struct THintHideCase {
    const char* name;
    const char* sceneAttributes;
    const char* hint;
    std::vector<std::string> shown;
    std::vector<std::string> hidden;
};

class SceneDragHintHide : public SceneDragHint, public ::testing::WithParamInterface<THintHideCase> {};

// The hide is asked for whether or not there was a text, but a minigame keeps its hint.
TEST_P(SceneDragHintHide, HintIsHiddenAfterSixSecondsButInAMinigame) {
    CBaseScene& scene = Hall(Widgets(), GetParam().sceneAttributes);
    AddUseQuest(1, GetParam().hint, game.questState.activeQuests);
    EXPECT_FALSE(scene.StartDragByWidgetId("lock"));
    EXPECT_EQ(hud->shown, GetParam().shown);
    EXPECT_EQ(hud->hidden, GetParam().hidden);
    EXPECT_EQ(app.tooltipOwner, &Widget(scene, "lock"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SceneDragHintHide,
    ::testing::Values(THintHideCase{"Game", "", "Oil", {"upper_tooltip -h Oil"}, {"upper_tooltip 6000"}},
                      THintHideCase{"GameWithoutText", "", nullptr, {}, {"upper_tooltip 6000"}},
                      THintHideCase{"Minigame", "scenetype=\"mg\"", "Oil", {"upper_tooltip -h Oil"}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneDragQuest, AWidgetWhoseDragDropQuestIsCompletedIsNotPickedUp) {
    CBaseScene& scene = Hall();
    game.questState.completedQuests.insert(kKeyQuest);
    EXPECT_FALSE(scene.StartDragByWidgetId("key"));
    game.questState.completedQuests.clear();
    game.questState.activeQuests.insert(kKeyQuest);
    EXPECT_TRUE(scene.StartDragByWidgetId("key"));
}

// Drag-drop quests for the key, in GUID order: one the hook starts during the drop, one of
// the yard that was active before it, and the hall's own.
TEST_F(SceneDragQuest, AGoodDropCompletesTheFirstQuestForTheWidgetActiveWhenItBegan) {
    CBaseScene& scene = Hall();
    const auto addQuest = [&](uint32_t first, const char* sceneUid) {
        auto* quest = database.quests.CreateQuest<Quest::CQuest>();
        quest->uid = GuidT<GUID_QUEST>(first, 0, 0, 1);
        quest->scene = StringToGuid<GUID_SCENE>(sceneUid);
        quest->obj = Generated::ObjectiveType::DragDrop;
        quest->objparam = WidgetUidText(1);
        database.quests.AddQuest(quest->uid, quest);
        return quest->uid;
    };
    const GuidT<GUID_QUEST> started = addQuest(0x0e000000, "5c000000-0000-0000-0000-000000000001");
    const GuidT<GUID_QUEST> yard = addQuest(0x0e100000, "5c000000-0000-0000-0000-000000000002");
    game.questState.activeQuests = {yard, kKeyQuest};
    scene.GetDragDropRules().front()->dropHook = [&] { game.questState.activeQuests.insert(started); };
    // The drop script fails: the quest is completed all the same.
    scene.GetDragDropRules().front()->dropMethod.Generate(scene.GetScriptClass(), "DRAGDROP_lock", "raise KeyError('x')");

    // A bad drop completes nothing.
    DragKeyTo(scene, 700, 100);
    EXPECT_TRUE(Press(scene, 705, 105));
    EXPECT_TRUE(game.questState.completedQuests.empty());

    DragKeyTo(scene, 190, 190);
    EXPECT_TRUE(Press(scene, 195, 195));
    EXPECT_FALSE(scene.IsDragActive());
    EXPECT_EQ(game.questState.completedQuests, Quest::TQuestGuidSet{yard});
    EXPECT_EQ(game.questState.activeQuests, (Quest::TQuestGuidSet{started, kKeyQuest}));
}

// What the quest's completion does (its award leading out of a hidden-object scene cancels
// every drag) finds the drop's drag ended: no bad drop follows the good one.
TEST_F(SceneDragQuest, AGoodDropHasEndedItsDragWhenItsQuestCompletes) {
    CBaseScene& scene = Hall();
    keyQuest->s_end = "print('dragging at the end: %s' % ve.GetScene(0).IsDragActive())";
    game.questState.activeQuests.insert(kKeyQuest);
    DragKeyTo(scene, 190, 190);
    EXPECT_TRUE(Press(scene, 195, 195));
    EXPECT_TRUE(game.questState.IsQuestCompleted(kKeyQuest));
    EXPECT_NE(LogText().find("dragging at the end: False"), std::string::npos) << LogText();
}

TEST_F(SceneDrag, PressPicksUpTheWidgetAndTheNextPressDropsItOnItsTarget) {
    CBaseScene& scene = Hall();
    CWidget& key = Widget(scene, "key");
    DragKeyTo(scene, 190, 190);
    EXPECT_EQ(scene.GetDragId(), "key");
    EXPECT_EQ(key.GetPosition(), irr::core::vector2df(190, 190));  // the grip follows the mouse
    EXPECT_EQ(key.GetPivot(), irr::core::vector2df(10, 10));

    EXPECT_TRUE(Press(scene, 195, 195));
    EXPECT_FALSE(scene.IsDragActive());
    EXPECT_EQ(key.GetPosition(), irr::core::vector2df(200, 200));  // placed on the target
    EXPECT_FALSE(key.GetClickable());
    EXPECT_EQ(Calls(scene), "['drag', 'drop lock']");
}

TEST_F(SceneDrag, PressAwayFromEveryTargetIsABadDrop) {
    CBaseScene& scene = Hall();
    bool hooked = false;
    scene.GetDragDropRules().front()->badDropHook = [&] { hooked = true; };
    DragKeyTo(scene, 700, 100);
    scene.SetDragStart(30, 40);
    EXPECT_TRUE(Press(scene, 705, 105));
    EXPECT_FALSE(scene.IsDragActive());
    EXPECT_TRUE(hooked);
    EXPECT_EQ(Widget(scene, "key").GetPosition(), irr::core::vector2df(30, 40));
    EXPECT_TRUE(Widget(scene, "key").GetClickable());
    EXPECT_EQ(Calls(scene), "['drag', 'bad', 'cancel 705 105']");
}

TEST_F(SceneDrag, RightPressCancelsTheDragAsABadDrop) {
    CBaseScene& scene = Hall();
    DragKeyTo(scene, 195, 195);
    EXPECT_TRUE(Send(scene, AppInputEvent::RIGHT_DOWN, 300, 300));
    EXPECT_FALSE(scene.IsDragActive());
    EXPECT_EQ(Widget(scene, "key").GetPosition(), irr::core::vector2df(0, 0));
    EXPECT_EQ(Calls(scene), "['drag', 'bad', 'cancel 300 300']");
    EXPECT_FALSE(scene.CancelDrag(EDragCancel::ENGINE));
}

TEST_F(SceneDrag, LaterRuleTakesADropTheFirstRefuses) {
    // The lock is not clickable and its rule wants a clickable target.
    CBaseScene& scene = Hall(Widgets("cli=\"false\""));
    DragKeyTo(scene, 195, 195);
    EXPECT_TRUE(Press(scene, 200, 200));
    EXPECT_EQ(Calls(scene), "['drag', 'bad', 'cancel 200 200']");
    DragKeyTo(scene, 410, 10);
    EXPECT_TRUE(Press(scene, 415, 15));
    EXPECT_EQ(Widget(scene, "key").GetPosition(), irr::core::vector2df(400, 0));
    EXPECT_EQ(Calls(scene), "['drag', 'bad', 'cancel 200 200', 'drag', 'drop chest']");
}

struct TDropCase {
    const char* name;
    const char* sceneAttributes;
    float x, y;  // where the key's top left corner is dropped
    bool good;
};

class SceneDropModes : public SceneDrag, public ::testing::WithParamInterface<TDropCase> {};

// The lock spans (200, 200) to (240, 240), its centre (220, 220), its pivot its top left
// corner; the key is 20 x 20.
TEST_P(SceneDropModes, DropIsGoodOrBad) {
    CBaseScene& scene = Hall(Widgets(), GetParam().sceneAttributes);
    DragKeyTo(scene, GetParam().x, GetParam().y);
    Press(scene, GetParam().x, GetParam().y);
    EXPECT_EQ(Widget(scene, "key").GetPosition(),
              GetParam().good ? irr::core::vector2df(200, 200) : irr::core::vector2df(0, 0));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SceneDropModes,
    ::testing::Values(TDropCase{"BoxesSharingAnEdge", "", 180, 200, true},
                      TDropCase{"BoxesApart", "", 179.5f, 200, false},
                      TDropCase{"CentresAtTheDistance", "dragdropmode=\"true\"", 190, 210, true},
                      TDropCase{"CentresBeyondTheDistance", "dragdropmode=\"true\"", 189.99f, 210, false},
                      TDropCase{"CentresWithinALargerDistance", "dragdropmode=\"true\" dragdropmodedistance=\"40\"",
                                170, 210, true},
                      // The key's pivot is its centre, the lock's its top left corner.
                      TDropCase{"PivotsAtTheDistance", "dragdropmode=\"true\" dragdropbypivotmode=\"true\"", 170, 190,
                                true},
                      TDropCase{"PivotsBeyondTheDistance", "dragdropmode=\"true\" dragdropbypivotmode=\"true\"",
                                190, 211, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneDrag, WidgetWithoutARuleIsNeverDragged) {
    CBaseScene& scene = Hall();
    EXPECT_FALSE(Press(scene, 605, 605));  // the coin's click is not taken either
    EXPECT_FALSE(scene.IsDragActive());
    EXPECT_FALSE(scene.StartDragByWidgetId("coin"));
    EXPECT_FALSE(scene.StartDragByWidgetId("nothing"));
    // No drag: the setters change nothing and there is no id.
    scene.SetDragStart(1, 2);
    scene.SetGripPosition(3, 4);
    EXPECT_EQ(scene.GetDragStart(), irr::core::vector2df(0, 0));
    EXPECT_EQ(scene.GetGripOffset(), irr::core::vector2df(0, 0));
    EXPECT_EQ(scene.GetDragId(), "");
}

TEST_F(SceneDrag, ScriptStartsADragAndASecondOneWaits) {
    CBaseScene& scene = Hall();
    app.mousePos.set(8, 6);
    EXPECT_TRUE(scene.StartDragByWidgetId("key"));
    EXPECT_EQ(scene.GetGripOffset(), irr::core::vector2df(8, 6));
    EXPECT_FALSE(scene.StartDragByWidgetId("key"));
    scene.SetGripPosition(1, 1);
    Send(scene, AppInputEvent::MOVE, 51, 61);
    EXPECT_EQ(Widget(scene, "key").GetPosition(), irr::core::vector2df(50, 60));
}

// Another carry is under way (an item, another scene's widget, a minigame's own): neither a
// press nor a script picks a widget up, and no drag text runs.
TEST_F(SceneDrag, NoDragStartsWhileTheHandIsBusy) {
    CBaseScene& scene = Hall();
    UpdateGeometry(scene);
    app.handBusy = true;
    EXPECT_FALSE(scene.StartDragByWidgetId("key"));
    Press(scene, 5, 5);
    EXPECT_FALSE(scene.IsDragActive());
    EXPECT_EQ(Calls(scene), "[]");
}

TEST_F(SceneDrag, HandlerTakingThePressKeepsTheDrag) {
    CBaseScene& scene = Hall(Widgets(), "", kModule + "    def LMOUSE_DOWN(self, p):\n        return True\n");
    ASSERT_TRUE(scene.StartDragByWidgetId("key"));
    EXPECT_TRUE(Press(scene, 215, 215));
    EXPECT_TRUE(scene.IsDragActive());
}

TEST_F(SceneDrag, DropScriptErrorStillEndsTheDrag) {
    CBaseScene& scene = Hall();
    scene.GetDragDropRules().back()->dropMethod.Generate(scene.GetScriptClass(), "DRAGDROP_chest", "raise KeyError('x')");
    DragKeyTo(scene, 410, 10);
    Mark("drop");
    EXPECT_TRUE(Press(scene, 415, 15));
    EXPECT_FALSE(scene.IsDragActive());
    ExpectScriptErrorAfter("drop", "Scene.MouseDown.Drop", "KeyError");
}

TEST_F(SceneDrag, ExternalDragIsCancelledThroughTheHandler) {
    CBaseScene& scene = Hall();
    app.externalDragActive = true;
    app.mousePos.set(7, 8);
    EXPECT_TRUE(scene.CancelDrag(EDragCancel::ENGINE));
    EXPECT_EQ(Calls(scene), "['cancel 7 8']");
}

// The external drag is the bottom scene's own carry: a scene above it (the cursor's, say) did
// not start it, and an item in hand is the item drag's to cancel.
TEST_F(SceneDrag, ExternalDragIsNoCancelOfASceneThatDidNotStartIt) {
    CBaseScene& scene = Hall();
    app.externalDragActive = true;
    app.draggedItem = &Widget(scene, "key");
    EXPECT_FALSE(scene.CancelDrag(EDragCancel::ENGINE));
    app.draggedItem = nullptr;
    app.scenes[size_t(kScene)] = nullptr;
    app.scenes[size_t(kCursor)] = &scene;
    EXPECT_FALSE(scene.CancelDrag(EDragCancel::ENGINE));
    EXPECT_EQ(Calls(scene), "[]");
}

TEST_F(SceneDrag, DraggedWidgetRemovedMeanwhileEndsTheDrag) {
    CBaseScene& scene = Hall();
    ASSERT_TRUE(scene.StartDragByWidgetId("key"));
    scene.GetWidgetTree().DestroyWidget(&Widget(scene, "key"));
    EXPECT_FALSE(scene.IsDragActive());
    EXPECT_FALSE(Press(scene, 215, 215));
}
