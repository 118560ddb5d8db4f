// The close-up scene: centring, shadow, the opening and closing effects, the delayed close,
// finds inside it and the hint.

#include "game/progress/Quest.h"
#include "game/scenes/PocketSceneSupport.h"
#include "support/RowName.h"

namespace VE::Test {
namespace {

using irr::core::vector2df;

constexpr const char* kOpaque = "cli=\"true\" rgba=\"255;255;255;255\"";
const std::string kContent = WidgetXml(50, "content", 100, 50, 200, 100, kOpaque);

std::string PocketObjectXml(uint32_t n, uint32_t widget, const std::string& name) {
    return "<Object uid=\"" + ObjectUidText(n) + "\" w_uid=\"" + WidgetUidText(widget) + "\" _name=\"" + name +
           "\" accessible=\"True\" type=\"pocket\" lockwidget=\"" + WidgetUidText(40) + "\" pocketscene=\"" +
           kDrawerUid + "\"/>";
}

struct CentringRow {
    const char* name;
    bool hud, label;
    vector2df offset;
};

class PocketCentring : public PocketSceneTest, public ::testing::WithParamInterface<CentringRow> {};

// Invisible and nearly transparent roots stay out of the box.
TEST_P(PocketCentring, ContentBoxGoesToTheMiddleAboveTheLabel) {
    WriteDrawer(kContent + WidgetXml(51, "hidden", 900, 700, 50, 50, "vis=\"false\" rgba=\"255;255;255;255\"") +
                WidgetXml(52, "faint", 0, 0, 20, 20, "rgba=\"255;255;255;5\""));
    Room(GetParam().label);
    if (!GetParam().hud) app.scenes[size_t(kUiLayer)] = nullptr;
    OpenDrawer();
    EXPECT_EQ(pocket->GetSceneOffset(), GetParam().offset);
}

INSTANTIATE_TEST_SUITE_P(Rows, PocketCentring,
                         ::testing::Values(CentringRow{"UnderTheLabel", true, true, {312, 234}},
                                           CentringRow{"WholeScreenWithoutTheLabel", true, false, {312, 284}},
                                           CentringRow{"StaysWithoutTheHud", false, false, {0, 0}}),
                         RowName());

TEST_F(PocketSceneTest, ShadowLiesUnderEverythingAndCoversTheScreen) {
    AddTexture(CPocketScene::kShadowTexture, 1024, 768);
    WriteDrawer(kContent);
    Room();
    OpenDrawer();
    IWidget& shadow = *pocket->GetWidgetList().front();
    EXPECT_EQ(shadow.id, "bg_shadow_pocket");
    EXPECT_TRUE(shadow.GetClickable());
    EXPECT_EQ(shadow.GetPosition(), vector2df(-312, -235));
    EXPECT_EQ(vector2df(shadow.GetWidth(), shadow.GetHeight()), vector2df(1024, 769));
}

TEST_F(PocketSceneTest, MissingShadowTextureIsLoggedAndLeftOut) {
    WriteDrawer(kContent);
    Room();
    OpenDrawer();
    EXPECT_EQ(RootNames(), std::vector<std::string>{"content"});
    EXPECT_NE(LogText().find("bg_shadow_pocket left out: no texture 6b10be8a"), std::string::npos);
}

// Alpha 4 is hidden for good, alpha 128 ends opaque, every root ends at the last root's scale.
TEST_F(PocketSceneTest, OpeningFadesAndZoomsInFromTheClick) {
    WriteDrawer(WidgetXml(50, "half", 100, 50, 200, 100, "rgba=\"255;255;255;128\" scale=\"0.5;0.5\"") +
                WidgetXml(51, "faint", 120, 60, 20, 20, "rgba=\"255;255;255;4\""));
    Room();
    app.mousePos.set(600, 500);
    OpenDrawer();
    IWidget& half = Widget(*pocket, "half");
    IWidget& faint = Widget(*pocket, "faint");
    EXPECT_EQ(half.GetPivot(), vector2df(600 - 312 - 100, 500 - 234 - 50));
    AdvancePocket(250);
    EXPECT_NEAR(half.GetAlphaF(), 0.5f, 0.02f);
    EXPECT_NEAR(half.GetScaleY(), 0.5f, 0.02f);
    AdvancePocket(250);
    EXPECT_EQ(half.GetAlpha(), 255);
    EXPECT_FLOAT_EQ(half.GetScaleY(), 1.0f);
    EXPECT_EQ(faint.GetAlpha(), 0);
}

TEST_F(PocketSceneTest, ShadowClickFadesOutCallsTheScriptAndDestroysLater) {
    OpenWithShadow();
    EXPECT_FALSE(pocket->IsClosing());
    EXPECT_TRUE(Press(*pocket, 5, 5));
    EXPECT_TRUE(pocket->IsClosing());
    EXPECT_EQ(Calls(*pocket), "['close']");
    AdvancePocket(300);
    EXPECT_EQ(Widget(*pocket, "content").GetAlpha(), 0);
    EXPECT_TRUE(app.destroyRequests.empty());
    AdvancePocket(200);
    EXPECT_EQ(app.destroyRequests, std::vector<int32_t>{kPocketLayer});
    // Closing: clicks are taken and change nothing.
    EXPECT_TRUE(Press(*pocket, 5, 5));
    EXPECT_EQ(Calls(*pocket), "['close']");
}

TEST_F(PocketSceneTest, ContentClickDoesNotClose) {
    OpenWithShadow();
    Press(*pocket, 512, 334);
    EXPECT_FALSE(pocket->IsClosing());
}

// Close requests (a click, a script, the quest state) for the drawer on POCKET and the box on
// SUBPOCKET, each of whose scripts says when it closes.
struct CloseRow {
    const char* name;
    std::vector<const char*> requests;  // "drawer" or "box", in order
    std::vector<std::string> closes;
    std::vector<int32_t> destroyed;
};

class PocketCloses : public PocketSceneTest, public ::testing::WithParamInterface<CloseRow> {};

// Each close-up closes once and takes its own layer only; the one under another closes with
// it, top down: none is left faded out and taking clicks.
TEST_P(PocketCloses, EachCloseUpClosesOnceTopDown) {
    const auto module = [](const std::string& name) {
        return "class CASTLE_" + name + ":\n    def __init__(self, layer):\n        pass\n"
               "    def CLOSE_POCKET(self):\n        print('close " + name + "')\n";
    };
    WriteDrawer(kContent, "", module("DRAWER"));
    WriteSceneFile("castle/box", "scene.xml", "<Scene uid=\"5c000000-0000-0000-0000-000000000004\" scenetype=\"pocket\"/>");
    WriteSceneFile("castle/box", "widgets.xml", "<Scene>" + kContent + "</Scene>");
    WriteModule("CASTLE_BOX", module("BOX"));
    Room();
    CPocketScene& drawer = OpenDrawer(kPocketLayer);
    CPocketScene& box = LoadScene<CPocketScene>("castle/box", kSubpocketLayer);
    for (const std::string request : GetParam().requests)
        (request == "drawer" ? drawer : box).FadeOutAndCloseLater();
    // The application updates the layers top down.
    box.Update(500);
    drawer.Update(500);
    std::vector<std::string> closes;
    for (const LogEntry& entry : Log())
        if (entry.text.rfind("close ", 0) == 0) closes.push_back(entry.text);
    EXPECT_EQ(closes, GetParam().closes);
    EXPECT_EQ(app.destroyRequests, GetParam().destroyed);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PocketCloses,
    ::testing::Values(
        CloseRow{"TheUpperTwice", {"box", "box"}, {"close BOX"}, {kSubpocketLayer}},
        // As the upper one's script asking for the close-up of POCKET to close.
        CloseRow{"TheLower", {"drawer"}, {"close BOX", "close DRAWER"}, {kSubpocketLayer, kPocketLayer}},
        // As the quest state after a completed scene, and once more.
        CloseRow{"BothTwice", {"box", "drawer", "box", "drawer"}, {"close BOX", "close DRAWER"},
                 {kSubpocketLayer, kPocketLayer}}),
    RowName());

class PocketFinds : public PocketSceneTest {
protected:
    // The hall with the ring (and the key when asked) in the drawer and the lamp in the hall.
    void OpenOverHall(bool twoInDrawer) {
        std::vector<std::string> rows = {PocketObjectXml(1, 50, "ring"), ObjectXml(2, "lamp")};
        if (twoInDrawer) rows.push_back(PocketObjectXml(3, 51, "key"));
        WriteDrawer(kContent + WidgetXml(51, "key", 400, 50, 50, 50, kOpaque));
        Hall(rows, 2, WidgetXml(40, "box", 600, 300, 50, 50));
        app.time = 2000;
        OpenDrawer();
        AdvancePocket(500);
        UpdateGeometry(*pocket);
    }
    // The ring's place on the screen: the content box (100, 50)-(450, 150) is centred on
    // the whole screen (the hall's HUD has no label), an offset of (237, 284).
    bool PressRing() { return Press(*pocket, 100 + 237 + 10, 50 + 284 + 10); }
};

TEST_F(PocketFinds, TheLastPocketObjectFliesAsACopyAndClosesThePocket) {
    OpenOverHall(false);
    ASSERT_TRUE(PressRing());
    EXPECT_TRUE(State(1)->found);
    EXPECT_EQ(pocket->FindWidget(WidgetUid(50)), nullptr);
    CWidget* copy = hudScene->FindWidgetByName("content");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetAnimatorCount(), 5u);  // the path and four envelopes
    EXPECT_EQ(copy->uid.w2, copy->uid.w0 / 65537u);
    EXPECT_TRUE(pocket->IsClosing());
    EXPECT_EQ(Calls(*pocket), "['close']");
    Advance(3000);
    EXPECT_EQ(hudScene->FindWidgetByName("content"), nullptr);
}

// The key's widget is neither in the drawer nor in the hall: said when the drawer opens, naming
// the drawer, and once however often it opens.
TEST_F(PocketSceneTest, APocketObjectItsCloseUpLacksIsToldWhenTheCloseUpOpens) {
    WriteDrawer(kContent);
    Hall({PocketObjectXml(1, 50, "ring"), PocketObjectXml(3, 52, "key")}, 2, WidgetXml(40, "box", 600, 300, 50, 50));
    const std::string file = "data/locations/castle/hall/hiddens.xml";
    EXPECT_TRUE(log.EntriesBeginningWith(file).empty());  // the hall cannot know the drawer's widgets
    for (int opening = 0; opening < 2; ++opening) OpenDrawer();
    EXPECT_EQ(log.EntriesBeginningWith(file),
              (std::vector<LogEntry>{{true, file + ": Object 'key' " + ObjectUidText(3) + " w_uid " +
                                                WidgetUidText(52) +
                                                " names no widget of castle/drawer: it cannot be found, and the "
                                                "scene completes only by the skip"}}));
}

TEST_F(PocketFinds, AnotherObjectInThePocketKeepsItOpen) {
    OpenOverHall(true);
    ASSERT_TRUE(PressRing());
    EXPECT_TRUE(State(1)->found);
    EXPECT_FALSE(pocket->IsClosing());
}

// The quest state's close after a completed scene goes the pocket's own way: its script hears
// "CLOSE_POCKET", it fades out, and the hall below restores its finds (the lock of an unfound
// pocket object gets "zoom" again) before the layer goes.
TEST_F(PocketFinds, ACompletedSceneClosesThePocketThroughItsScriptAndTheHallRestores) {
    OpenOverHall(true);
    IWidget& lock = ObjectWidget(40);
    lock.SetCursor("arrow");
    saved.questState.EventSceneCompleted(kHallGuid);
    app.scheduler.Advance(299);
    EXPECT_FALSE(pocket->IsClosing());
    app.scheduler.Advance(1);
    EXPECT_TRUE(pocket->IsClosing());
    EXPECT_EQ(Calls(*pocket), "['close']");
    AdvancePocket(300);
    EXPECT_EQ(Widget(*pocket, "content").GetAlpha(), 0);
    EXPECT_EQ(lock.GetCursor(), "arrow");
    EXPECT_TRUE(app.destroyRequests.empty());
    AdvancePocket(200);
    EXPECT_EQ(lock.GetCursor(), "zoom");
    EXPECT_EQ(app.destroyRequests, std::vector<int32_t>{kPocketLayer});
}

// A script reports the close-up's scene completed and closes it: the quest state's close that
// follows finds it closing already.
TEST_F(PocketFinds, AClosingPocketIgnoresTheQuestStatesClose) {
    OpenOverHall(true);
    saved.questState.EventSceneCompleted(kDrawerGuid);
    pocket->FadeOutAndCloseLater();
    app.scheduler.Advance(300);
    AdvancePocket(500);
    EXPECT_EQ(Calls(*pocket), "['close']");
    EXPECT_EQ(app.destroyRequests, std::vector<int32_t>{kPocketLayer});
}

// The ring's entry on the HUD asks for its drawer (highlighted) until the box in the hall
// opens it, is dark while the drawer is open, and asks again once the drawer has gone.
TEST_F(PocketFinds, APocketObjectsEntryIsDarkOnlyWhileItsCloseUpIsOpen) {
    WriteDrawer(kContent);
    Hall({PocketObjectXml(1, 50, "ring"), ObjectXml(2, "lamp")}, 2, WidgetXml(40, "box", 600, 300, 50, 50));
    Advance(1200);
    const CTextWidget& ring = Entry(2);  // after the lamp
    EXPECT_TRUE(Highlighted(ring));
    app.time = 2000;
    ASSERT_TRUE(Press(*hall, 610, 310));
    EXPECT_EQ(app.changeRequests.back(), std::make_pair(kPocketLayer, std::string(kDrawerUid)));
    OpenDrawer();  // as the next draw does
    Advance(200);
    EXPECT_TRUE(Dark(ring));

    pocket->FadeOutWidgets();  // as a script closes it
    pocket->CloseLater();
    AdvancePocket(500);
    EXPECT_EQ(app.destroyRequests, std::vector<int32_t>{kPocketLayer});
    app.scenes[size_t(kPocketLayer)] = nullptr;  // gone at the next draw
    Advance(200);
    EXPECT_TRUE(Highlighted(ring));
    EXPECT_FALSE(State(1)->found);
}

TEST_F(PocketFinds, HintPointsAtThePocketObject) {
    OpenOverHall(false);
    EXPECT_TRUE(pocket->PlayerClickHint());
    EXPECT_EQ(Calls(*pocket), "['hint 437 384 0 0']");
}

// A HUD that records the tooltips asked of it.
class TooltipHud : public CBaseScene {
public:
    using CBaseScene::CBaseScene;
    void ShowTooltip(const std::string& name, bool autoWidth, bool autoHeight, const std::string& text) override {
        asked.push_back("show " + name + (autoWidth ? " w" : " -") + (autoHeight ? "h " : "- ") + text);
    }
    void HideTooltip(const std::string& name, uint64_t delay) override {
        asked.push_back("hide " + name + " " + std::to_string(delay));
    }
    std::vector<std::string> asked;
};

// The text goes through the HUD's tooltip, which fades it in and out as every tooltip.
TEST_F(PocketSceneTest, HintWithoutTargetShowsTheTextAndFallsBackToTheGameHint) {
    WriteDrawer(kContent);
    Room<TooltipHud>();
    OpenDrawer();
    std::vector<std::string>& asked = static_cast<TooltipHud*>(hudScene)->asked;
    asked.clear();
    EXPECT_FALSE(pocket->PlayerClickHint());
    // Then the game scene's own search, which finds nothing either: "hint1" (no strings here).
    EXPECT_EQ(asked, (std::vector<std::string>{
                         "show upper_tooltip -h Nothing to do here right now. Try to search another scene.",
                         "hide upper_tooltip 6000", "show upper_tooltip -h ", "hide upper_tooltip 6000"}));
    EXPECT_EQ(Calls(*pocket), "['hint 0 0 0 0', 'hint 0 0 0 0']");
}

// Nothing to centre or frame: the pocket still opens over the whole screen and its shadow
// closes it.
TEST_F(PocketSceneTest, PocketWithoutVisibleWidgetsOpensAndCloses) {
    AddTexture(CPocketScene::kShadowTexture, 1024, 768);
    WriteDrawer(WidgetXml(50, "hidden", 100, 50, 200, 100, "vis=\"false\""));
    Room();
    OpenDrawer();
    EXPECT_EQ(pocket->GetSceneOffset(), vector2df(512, 334));
    AdvancePocket(500);
    UpdateGeometry(*pocket);
    EXPECT_TRUE(Press(*pocket, 5, 5));
    AdvancePocket(500);
    EXPECT_EQ(app.destroyRequests, std::vector<int32_t>{kPocketLayer});
}

// A close requested by a script with no scene below: nothing to restore, the pocket still goes.
TEST_F(PocketSceneTest, CloseWithoutASceneBelowStillDestroysThePocket) {
    WriteDrawer(kContent);
    Room();
    app.scenes[size_t(kSceneLayer)] = nullptr;
    OpenDrawer();
    pocket->FadeOutWidgets();
    pocket->CloseLater();
    AdvancePocket(500);
    EXPECT_EQ(app.destroyRequests, std::vector<int32_t>{kPocketLayer});
}

struct ItemHintRow {
    const char* name;
    int32_t layer;
    const char* calls;
};

class PocketItemHint : public PocketSceneTest, public ::testing::WithParamInterface<ItemHintRow> {};

// A started use-item quest of the pocket whose item is found points the hint at the drop
// target of the close-up on the POCKET layer; without one there the pocket's own look skips
// it, and the game scene's search that follows finds it in the close-up the player looks at.
TEST_P(PocketItemHint, UseItemTargetComesFromThePocketLayer) {
    const std::string item = "17e00000-0000-0000-0000-000000000001";
    WriteDrawer(kContent);
    WriteSceneFile("castle/drawer", "info_itemdrop.xml",
                   "<Scene><ItemDrop draguid=\"" + item + "\" dropuid=\"" + WidgetUidText(50) + "\"/></Scene>");
    Room();
    const GuidT<GUID_QUEST> questUid(0x99990000, 0, 0, 1);
    auto* quest = database.quests.CreateQuest<Quest::CQuest>();
    quest->uid = questUid;
    quest->scene = kDrawerGuid;
    quest->obj = Generated::ObjectiveType::UseItem;
    quest->objparam = item;
    database.quests.AddQuest(questUid, quest);
    saved.questState.activeQuests.insert(questUid);
    saved.questState.foundItems.insert(StringToGuid<GUID_INVENTORY_ITEM>(item));
    OpenDrawer(GetParam().layer);
    AdvancePocket(500);
    UpdateGeometry(*pocket);
    pocket->PlayerClickHint();
    EXPECT_EQ(Calls(*pocket), GetParam().calls);
}

INSTANTIATE_TEST_SUITE_P(Rows, PocketItemHint,
                         ::testing::Values(ItemHintRow{"OnThePocketLayer", kPocketLayer, "['hint 512 334 0 0']"},
                                           ItemHintRow{"NoneOnThePocketLayer", kSubpocketLayer,
                                                       "['hint 0 0 0 0', 'hint 512 334 0 0']"}),
                         RowName());

}  // namespace
}  // namespace VE::Test
