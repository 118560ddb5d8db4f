// The cursor scene (only the picture named exactly as the cursor shows; it follows the mouse)
// and the minigame scene's tooltip from its first open use-item quest that has one.

#include "DialogTestSupport.h"

#include "game/scenes/CursorScene.h"
#include "game/scenes/MgScene.h"
#include "scenery/CursorNames.h"

#include <algorithm>

using namespace VE;
using namespace VE::Test;

namespace {

class CursorSceneTest : public DialogTest {
protected:
    CCursorScene& Cursor(bool withWidget = true) {
        const std::string pictures = WidgetXml(2, "arrow", 0, 0, 32, 32, "") + WidgetXml(3, "hand", -8, 0, 32, 32, "") +
                                     WidgetXml(4, "zoom", 0, 0, 32, 32, "");
        WriteBox("ui/cursor", "cursor", withWidget ? WidgetXml(1, "cursor", 0, 0, 32, 32, "", pictures) : "");
        Start();
        return OpenBox<CCursorScene>("ui/cursor", kCursor);
    }
    std::vector<float> Alphas(CCursorScene& scene) {
        std::vector<float> alphas;
        for (const char* name : {"arrow", "hand", "zoom"}) alphas.push_back(Widget(scene, name).GetAlphaF());
        return alphas;
    }
};

TEST_F(CursorSceneTest, ShowsOnlyThePictureNamedExactly) {
    CCursorScene& scene = Cursor();
    scene.SetCursor("hand", nullptr);
    EXPECT_EQ(Alphas(scene), (std::vector<float>{0, 1, 0}));
    scene.SetCursor("zoom", nullptr);
    EXPECT_EQ(Alphas(scene), (std::vector<float>{0, 0, 1}));
    scene.SetCursor("Hand", nullptr);
    EXPECT_EQ(Alphas(scene), (std::vector<float>{0, 0, 0}));
    scene.SetCursor(" ", nullptr);
    EXPECT_EQ(Alphas(scene), (std::vector<float>{0, 0, 0}));
}

TEST_F(CursorSceneTest, FollowsTheMouse) {
    CCursorScene& scene = Cursor();
    Send(scene, AppInputEvent::MOVE, 120, 340);
    EXPECT_EQ(Widget(scene, "cursor").GetPosition(), irr::core::vector2df(120, 340));
}

// Without its picture the pointer vanishes: the author reads which name it was, once, however
// often it is asked for; the blank that asks for no pointer is no fault.
TEST_F(CursorSceneTest, LogsEachNameWithoutAPictureOnce) {
    CCursorScene& scene = Cursor();
    const auto logged = [&](const std::string& name) {
        return log.CountErrors("No picture for the cursor \"" + name +
                               "\" in the widget \"cursor\" of ui/cursor: the pointer is hidden where it is asked for");
    };
    for (const char* name : {"gears", "hand", "gears", " ", "arrow_u", "gears", "Hand"}) scene.SetCursor(name, nullptr);
    EXPECT_EQ(Alphas(scene), (std::vector<float>{0, 0, 0}));
    EXPECT_EQ(logged("gears"), 1u);
    EXPECT_EQ(logged("arrow_u"), 1u);
    EXPECT_EQ(logged("Hand"), 1u);
    EXPECT_EQ(logged("hand"), 0u);
    EXPECT_EQ(logged(" "), 0u);
}

// A widget's cursor (its file's, a script's or the engine's) names the widget and its file: each
// widget that asks for the name is said once.
TEST_F(CursorSceneTest, NamesEachWidgetThatAsksForANameWithoutAPicture) {
    WriteBox("castle/hall", "none", WidgetXml(5, "lamp", 0, 0, 10, 10, "") + WidgetXml(6, "door", 20, 0, 10, 10, ""));
    CCursorScene& scene = Cursor();
    CBaseScene& hall = LoadScene<CBaseScene>("castle/hall", kScene);
    for (const char* asker : {"lamp", "door", "lamp"}) scene.SetCursor("gears", &Widget(hall, asker));
    scene.SetCursor("gears", nullptr);
    const auto logged = [&](const std::string& asker) {
        return log.CountErrors("No picture for the cursor \"gears\" in the widget \"cursor\" of ui/cursor" + asker +
                               ": the pointer is hidden where it is asked for");
    };
    EXPECT_EQ(logged(", asked for by Widget 'lamp' of data/locations/castle/hall/widgets.xml"), 1u);
    EXPECT_EQ(logged(", asked for by Widget 'door' of data/locations/castle/hall/widgets.xml"), 1u);
    EXPECT_EQ(logged(""), 1u);
}

// The sample game's cursor scene as it stands shows a picture of its own for every cursor the
// engine asks for.
TEST_F(CursorSceneTest, TheSamplesPicturesCoverEveryCursorTheEngineNames) {
    WriteBox("ui/cursor", "cursor", "");
    WriteSceneFile("ui/cursor", "widgets.xml",
                   ReadFileBytes(std::string(VE_SOURCE_DIR) + "/sample/data/locations/UI/CURSOR/widgets.xml"));
    Start();
    CCursorScene& scene = OpenBox<CCursorScene>("ui/cursor", kCursor);
    for (const char* name : CursorName::kAll) {
        scene.SetCursor(name, nullptr);
        std::vector<std::string> shown;
        for (IWidget* child : Widget(scene, "cursor").children)
            if (child->GetAlphaF() > 0) shown.push_back(dynamic_cast<CWidget&>(*child).GetId());
        EXPECT_EQ(shown, std::vector<std::string>{name});
    }
    EXPECT_FALSE(log.Contains("No picture for the cursor"));
}

// Taking the moves would starve every layer below: no drag would follow the mouse.
TEST_F(CursorSceneTest, WithoutItsWidgetShowsNothingAndPassesTheMovesOn) {
    CCursorScene& scene = Cursor(false);
    scene.SetCursor("hand", nullptr);
    EXPECT_FALSE(scene.OnSceneMouseMove({10, 10}));
}

class MinigameTooltip : public DialogTest {
protected:
    // WriteBox's uid for a scene of type "mg".
    static constexpr const char* kGame = "0d000000-0000-0000-0000-000000000012";
    void SetUp() override {
        DialogTest::SetUp();
        WriteBox("mill/game", "mg", "");
    }
    void AddUseItemQuest(uint32_t n, const char* tooltip) {
        auto* quest = database.quests.CreateQuest<Quest::CQuest>();
        quest->uid = GuidT<GUID_QUEST>(0x0a000000, 0, 0, n);
        quest->id = "use" + std::to_string(n);
        quest->obj = Generated::ObjectiveType::UseItem;
        quest->deporder = int32_t(n);
        quest->scene = StringToGuid<GUID_SCENE>(kGame);
        database.quests.AddQuest(quest->uid, quest);
        if (tooltip) AddText(GuidToString(quest->uid), "TOOLTIP", tooltip);
    }
    void MakeGame() {
        scenes.push_back(std::make_shared<CMgScene>("mill/game", int32_t(EApplicationSceneLayer::SCENE)));
    }
};

TEST_F(MinigameTooltip, ShowsTheFirstOpenUseItemQuestsText) {
    FakeHud hud;
    app.scenes[size_t(kUi)] = &hud;
    Start();
    AddUseItemQuest(1, nullptr);
    AddUseItemQuest(2, "Mend the clock");
    AddUseItemQuest(3, "Not this one");
    MakeGame();
    EXPECT_EQ(hud.shown, std::vector<std::string>{"upper_tooltip -h Mend the clock"});

    hud.shown.clear();
    saved.questState.completedQuests.insert(GuidT<GUID_QUEST>(0x0a000000, 0, 0, 2));
    saved.questState.completedQuests.insert(GuidT<GUID_QUEST>(0x0a000000, 0, 0, 3));
    MakeGame();
    EXPECT_TRUE(hud.shown.empty());
}

TEST_F(MinigameTooltip, WithoutTheHudLogsAnError) {
    Start();
    AddUseItemQuest(1, "Mend the clock");
    MakeGame();
    EXPECT_TRUE(log.Contains("UI scene isn't loaded to show upper tooltip!"));
}

}  // namespace
