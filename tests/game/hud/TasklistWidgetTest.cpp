// The HUD's task list drawn on the real OpenGL device and read back by screenshot. The font
// "script" draws every "a" as a solid 8 x 12 block 1 right of and 2 below the pen, its lines
// 16 + 5 apart; the widget lies at (-130, -105), so the first task's pen is at (20, 5), its
// bullet (a 4 x 4 red square) at (7, 12), and task n starts 21 * n lower.

#include "game/GameKinds.h"
#include "game/progress/Quest.h"
#include "game/progress/QuestEngine.h"
#include "game/progress/SavedGame.h"
#include "game/hud/TasklistWidget.h"
#include "resources/FontFixtures.h"
#include "scenery/SceneRenderTest.h"
#include "scenery/WidgetKinds.h"
#include "support/KindTablesGuard.h"

#include <deque>

using namespace VE;
using namespace VE::Test;
using irr::video::SColor;

namespace TasklistCases {

const SColor kGrey(255, 128, 128, 128);
constexpr int kLine = 21;

class TasklistWidgetTest : public SceneRenderTest {
protected:
    void SetUp() override {
        SceneRenderTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        LoadBlockFont(fixture, "script");
        fixture.app.savedGame = &game;
        fixture.app.scenes[size_t(EApplicationSceneLayer::UI)] = &hud;
    }
    void TearDown() override {
        fixture.app.scenes[size_t(EApplicationSceneLayer::UI)] = nullptr;
        fixture.app.savedGame = nullptr;
        CFontManager::Clear();
        SceneRenderTest::TearDown();
    }
    void AddBullet() {
        AddPicture("data/tex/bullet.png", 4, 4, SColor(255, 255, 0, 0));
        auto definition = std::make_shared<CTextureInfo>(TPathTemplate("data/tex"));
        definition->uid = StringToGuid<GUID_TEXTURE>(CTasklistWidget::kBulletTexture);
        definition->file = "bullet";
        definition->rawsz = {4, 4};
        definition->format = Generated::Format::Jpg24Alpha8;
        database.textures.Set(definition->uid, definition);
    }
    // Active shown quests whose TASK texts are the texts, in this order, and the list rebuilt.
    void SetTasks(const std::vector<std::string>& texts) {
        for (size_t i = 0; i < texts.size(); ++i) {
            const GuidT<GUID_QUEST> uid(0x0ee20000, 0, 0, uint32_t(i + 1));
            auto* quest = database.quests.CreateQuest<Quest::CQuest>();
            quest->uid = uid;
            quest->vis = true;
            quest->task = &taskTexts.emplace_back(CIntlString::TEntry{texts[i], Generated::EMessageType(1)});
            database.quests.AddQuest(uid, quest);
            game.questState.activeQuests.insert(uid);
        }
        game.questState.RefreshTaskList();
    }
    std::shared_ptr<IWidget> Arrow(const char* name) {
        auto arrow = std::make_shared<CWidget>(&hud, "");
        arrow->uid = GuidT<GUID_WIDGET>(0x77770000, 0, 0, uint32_t(hud.tree.GetIndex().size() + 1));
        arrow->id = name;
        arrow->SetVisible(true);
        return hud.AddRoot(arrow);
    }
    std::shared_ptr<CTasklistWidget> MakeList() {
        auto list = std::make_shared<CTasklistWidget>(&hud, "tasklist");
        list->uid = GuidT<GUID_WIDGET>(0x66660000, 0, 0, 1);
        list->SetPosition({-130, -105});
        list->SetColor({255, 255, 255, 255});
        return hud.AddRoot(list);
    }
    void Draw(CTasklistWidget& list) {
        Render(kGrey, [&] { list.Render(1); });
    }
    // Whether the n-th glyph of the line drawn at the task slot is there (dark blue).
    bool GlyphAt(int slot, int glyph) const {
        const SColor c = Pixel(irr::u32(24 + 10 * glyph), irr::u32(12 + kLine * slot));
        return c.getRed() < 10 && c.getGreen() < 10 && c.getBlue() > 20 && c.getBlue() < 50;
    }

    CSavedGame game;
    HudWidgetScene hud{int32_t(EApplicationSceneLayer::UI)};
    std::deque<CIntlString::TEntry> taskTexts;
};

TEST_F(TasklistWidgetTest, TasksWithBulletsOneUnderTheOtherInDarkBlue) {
    AddBullet();
    SetTasks({"a", "aa"});
    auto list = MakeList();
    Draw(*list);
    EXPECT_COLOUR_NEAR(Pixel(21, 7), 0, 0, 35);  // the first glyph's corner
    EXPECT_COLOUR_NEAR(Pixel(28, 18), 0, 0, 35);
    EXPECT_COLOUR_NEAR(Pixel(29, 18), 128, 128, 128);
    EXPECT_COLOUR_NEAR(Pixel(7, 12), 255, 0, 0);  // the bullet, 13 left and 7 below the pen
    EXPECT_COLOUR_NEAR(Pixel(10, 15), 255, 0, 0);
    EXPECT_COLOUR_NEAR(Pixel(11, 15), 128, 128, 128);
    EXPECT_COLOUR_NEAR(Pixel(7, 12 + kLine), 255, 0, 0);
    EXPECT_TRUE(GlyphAt(1, 1));
    EXPECT_FALSE(GlyphAt(0, 1));
    EXPECT_FALSE(GlyphAt(2, 0));
}

TEST_F(TasklistWidgetTest, HalfAlphaHalvesTheTextButNotTheBullet) {
    AddBullet();
    SetTasks({"a"});
    auto list = MakeList();
    list->SetAlpha(128);
    Draw(*list);
    EXPECT_COLOUR_NEAR(Pixel(24, 12), 64, 64, 81);
    EXPECT_COLOUR_NEAR(Pixel(8, 13), 255, 0, 0);
}

// Twelve one-line tasks fill 252 pixels: the twelfth is the last drawn; a thirteenth shows
// the down arrow and is left out.
TEST_F(TasklistWidgetTest, TheDownArrowShowsWhenTasksRemainBeyondTheLimit) {
    struct Case {
        size_t tasks;
        bool downShown;
    };
    auto down = Arrow("tasklist_down");
    auto list = MakeList();
    for (const Case& c : {Case{0, false}, Case{12, false}, Case{13, true}}) {
        SCOPED_TRACE(c.tasks);
        database.quests.Clear();
        game.questState.activeQuests.clear();
        SetTasks(std::vector<std::string>(c.tasks, "a"));
        down->SetVisible(!c.downShown);
        Draw(*list);
        EXPECT_EQ(down->GetVisible(), c.downShown);
        EXPECT_EQ(GlyphAt(11, 0), c.tasks >= 12);
    }
}

TEST_F(TasklistWidgetTest, ScrollingSkipsTasksAndShowsTheUpArrowWhileAboveTheTop) {
    SetTasks({"a", "aa", "aaa"});
    auto up = Arrow("tasklist_up");
    auto list = MakeList();
    up->SetVisible(false);
    EXPECT_TRUE(list->TaskUp());  // at the top: nothing moves
    EXPECT_EQ(list->GetScrollPos(), 0);
    EXPECT_FALSE(up->GetVisible());

    EXPECT_TRUE(list->TaskDown());
    EXPECT_TRUE(up->GetVisible());
    Draw(*list);
    EXPECT_TRUE(GlyphAt(0, 1));  // "aa" comes first
    EXPECT_FALSE(GlyphAt(0, 2));

    for (int i = 0; i < 3; ++i) list->TaskDown();  // beyond the end: nothing left to draw
    EXPECT_EQ(list->GetScrollPos(), 4);
    Draw(*list);
    EXPECT_FALSE(GlyphAt(0, 0));

    EXPECT_TRUE(list->TaskUp());
    EXPECT_EQ(list->GetScrollPos(), 3);
    EXPECT_TRUE(up->GetVisible());
    list->ResetScrollPos();
    EXPECT_EQ(list->GetScrollPos(), 0);
    EXPECT_FALSE(up->GetVisible());
}

// The reset hides both arrows; the next draw shows the down arrow again while tasks lie below.
TEST_F(TasklistWidgetTest, AfterAResetTheNextDrawShowsTheDownArrowAgain) {
    SetTasks(std::vector<std::string>(14, "a"));
    auto up = Arrow("tasklist_up");
    auto down = Arrow("tasklist_down");
    auto list = MakeList();
    list->TaskDown();
    Draw(*list);
    ASSERT_TRUE(up->GetVisible());
    ASSERT_TRUE(down->GetVisible());
    list->ResetScrollPos();
    EXPECT_FALSE(up->GetVisible());
    EXPECT_FALSE(down->GetVisible());
    Draw(*list);
    EXPECT_FALSE(up->GetVisible());
    EXPECT_TRUE(down->GetVisible());
    EXPECT_TRUE(GlyphAt(0, 0));
}

// The list's flag is kept and never read: a quarter pixel off, a glyph's first column is the
// blend of its edge and the ground, with the flag off as on.
TEST_F(TasklistWidgetTest, TheTextsAreSmoothedWhateverTheBilinearFlag) {
    SetTasks({"a"});
    auto list = MakeList();
    list->SetPosition({-129.75f, -105});
    for (const bool flag : {false, true}) {
        SCOPED_TRACE(flag);
        list->SetBilinearFlag(flag);
        Draw(*list);
        const SColor edge = Pixel(21, 12);  // a quarter of it ground, three quarters glyph
        EXPECT_GT(edge.getRed(), 20u);
        EXPECT_LT(edge.getRed(), 60u);
        EXPECT_COLOUR_NEAR(Pixel(24, 12), 0, 0, 35);
    }
}

TEST_F(TasklistWidgetTest, TaskDownStopsOnceTheTasksScrolledPastExceedTheLimit) {
    SetTasks(std::vector<std::string>(20, "a"));
    auto list = MakeList();
    for (int i = 0; i < 20; ++i) list->TaskDown();
    EXPECT_EQ(list->GetScrollPos(), 12);  // the 12 tasks scrolled past are 252 high: no further
}

TEST_F(TasklistWidgetTest, WithoutTheHudNothingIsDrawnAndNothingScrolls) {
    SetTasks({"a", "aa"});
    auto list = MakeList();
    fixture.app.scenes[size_t(EApplicationSceneLayer::UI)] = &scene;  // not a HUD
    Draw(*list);
    EXPECT_FALSE(GlyphAt(0, 0));
    EXPECT_TRUE(list->TaskDown());
    EXPECT_EQ(list->GetScrollPos(), 0);
}

// Hidden by its own flag or under a hidden parent, the list draws neither tasks nor bullets.
struct HiddenCase {
    const char* name;
    bool hideParent;
};

class HiddenTasklistTest : public TasklistWidgetTest, public ::testing::WithParamInterface<HiddenCase> {};

TEST_P(HiddenTasklistTest, DrawsNothing) {
    AddBullet();
    SetTasks({"a"});
    auto parent = std::make_shared<CWidget>(&hud, "");
    parent->uid = GuidT<GUID_WIDGET>(0x66660000, 0, 0, 2);
    hud.AddRoot(parent);
    auto list = std::make_shared<CTasklistWidget>(&hud, "tasklist");
    list->uid = GuidT<GUID_WIDGET>(0x66660000, 0, 0, 1);
    list->SetPosition({-130, -105});
    list->SetColor({255, 255, 255, 255});
    parent->AddChild(list);
    Render(kGrey, [&] { parent->Render(1); });
    ASSERT_TRUE(GlyphAt(0, 0));  // shown, as the parent draws it
    EXPECT_COLOUR_NEAR(Pixel(8, 13), 255, 0, 0);

    CWidget& hidden = GetParam().hideParent ? *parent : *list;
    hidden.SetVisible(false);
    Render(kGrey, [&] { parent->Render(1); });
    EXPECT_FALSE(GlyphAt(0, 0));
    EXPECT_COLOUR_NEAR(Pixel(24, 12), 128, 128, 128);
    EXPECT_COLOUR_NEAR(Pixel(8, 13), 128, 128, 128);
}

INSTANTIATE_TEST_SUITE_P(Tasklist, HiddenTasklistTest,
                         ::testing::Values(HiddenCase{"ItsOwnFlag", false}, HiddenCase{"AHiddenParent", true}),
                         [](const ::testing::TestParamInfo<HiddenCase>& info) { return std::string(info.param.name); });

TEST_F(TasklistWidgetTest, TheTextsChangeOnlyWhenTheListIsRebuilt) {
    SetTasks({"a"});
    auto list = MakeList();
    game.questState.activeQuests.clear();
    Draw(*list);
    EXPECT_TRUE(GlyphAt(0, 0));
    game.questState.RefreshTaskList();
    Draw(*list);
    EXPECT_FALSE(GlyphAt(0, 0));
}

TEST_F(TasklistWidgetTest, AMissingBulletIsLoggedOnceAndTheTasksStillDraw) {
    SetTasks({"a"});
    auto list = MakeList();
    auto second = std::make_shared<CTasklistWidget>(&hud, "tasklist");
    Draw(*list);
    EXPECT_TRUE(GlyphAt(0, 0));
    EXPECT_COLOUR_NEAR(Pixel(8, 13), 128, 128, 128);
    EXPECT_EQ(fixture.log.Count(std::string("Texture not found: ") + CTasklistWidget::kBulletTexture), 1u);
}

TEST_F(TasklistWidgetTest, TheWidgetFilesSubclassTasklistMakesIt) {
    const CKindTablesGuard kinds;
    AddGameKinds();
    EXPECT_NE(dynamic_cast<CTasklistWidget*>(MakeWidgetOfKind(&hud, nullptr, "tasklist").get()), nullptr);
}

}  // namespace TasklistCases
