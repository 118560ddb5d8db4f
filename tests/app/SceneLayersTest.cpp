#include "AppTestSupport.h"
#include "app/Crossfade.h"
#include "game/progress/Inventory.h"
#include "game/hud/InventoryItemWidget.h"
#include "game/hud/InventoryWidget.h"
#include "game/hud/ItemDrag.h"
#include "game/progress/SavedGame.h"
#include "game/hud/UIScene.h"
#include "scenery/Widget.h"
#include "scenery/animator/EnvelopeAnimator.h"
#include "support/LayerNumbers.h"
#include "support/RowName.h"

#include <gmock/gmock.h>

using namespace VE;
using namespace VE::Test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Records its loading and unloading; a name ending in "pocket" is a close-up, one ending in
// "_ho" a pair scene, one ending in "_mg" a minigame. A bottom scene starts the fade-in over a
// dark picture, as the scene base does, unless its name says that its folder is broken. It
// carries nothing.
class LayerScene : public IScene {
public:
    LayerScene(std::string id, int32_t layer, std::vector<std::string>& calls)
        : m_id(std::move(id)), m_layer(layer), m_calls(calls) {
        if (m_id.size() >= 6 && m_id.compare(m_id.size() - 6, 6, "pocket") == 0)
            scenetype = Generated::SceneType::Pocket;
        if (m_id.size() >= 3 && m_id.compare(m_id.size() - 3, 3, "_ho") == 0) scenetype = Generated::SceneType::PairHo;
        if (m_id.size() >= 3 && m_id.compare(m_id.size() - 3, 3, "_mg") == 0) scenetype = Generated::SceneType::Mg;
        m_calls.push_back("make " + m_id + " " + std::to_string(layer));
        IApplication* application = VE::GetApplication();
        const bool broken = m_id.find("broken") != std::string::npos;
        if (layer == kScene && !broken && application->GetFadeLevel() > 0.1f) application->StartFadeIn();
    }
    const std::string& GetId() const override { return m_id; }
    int32_t GetLayer() const override { return m_layer; }
    void OnSceneLoad() override { m_calls.push_back("load " + m_id); }
    void OnSceneUnLoad() override { m_calls.push_back("unload " + m_id); }
    bool CancelDrag(EDragCancel) override { return false; }

private:
    std::string m_id;
    int32_t m_layer;
    std::vector<std::string>& m_calls;
};

// Also says whose game was current when it unloaded, and when it updated (and so ran its
// delayed calls).
class VisitedScene : public LayerScene {
public:
    VisitedScene(std::string id, int32_t layer, std::vector<std::string>& calls)
        : LayerScene(id, layer, calls), m_calls(calls) {}
    bool Update(uint64_t /*step*/) override {
        m_calls.push_back("update " + GetId());
        return true;
    }
    void OnSceneUnLoad() override {
        m_calls.push_back("unload " + GetId() + " as " + GetCApplication()->GetCurrentSavedGame()->playerName);
    }

private:
    std::vector<std::string>& m_calls;
};

// The application with the test's scene factory; no device.
class LayerApplication : public CApplication {
public:
    explicit LayerApplication(std::vector<std::string>& calls)
        : CApplication("Test Title", "lnfw3", "VisualEngine", ""), m_calls(calls) {}
    std::shared_ptr<IScene> CreateScene(const std::string& name, int32_t layer) override {
        return std::make_shared<LayerScene>(name, layer, m_calls);
    }

private:
    std::vector<std::string>& m_calls;
};

class SceneLayers : public ApplicationTest {
protected:
    void SetUp() override {
        ApplicationTest::SetUp();
        application = std::make_unique<LayerApplication>(calls);
    }
    std::vector<std::string> TakeCalls() { return std::exchange(calls, {}); }
    const IScene* Shown(int32_t layer) { return application->GetScene(layer); }
    // Advances the application clock and takes one crossfade step, as a drawn frame does.
    void Frame(uint64_t step) {
        application->GetScheduler().Advance(step);
        application->Draw();
        application->GetCrossfade().Update();
    }

    // The HUD on the UI layer with widgets of those names, each with a sparkle.
    std::shared_ptr<CUIScene> PlaceHud(const std::vector<std::string>& names) {
        auto hud = std::make_shared<CUIScene>("ui/inv", kUi);
        uint32_t count = 0;
        for (const std::string& name : names) {
            auto widget = std::make_shared<CWidget>(hud.get(), "");
            widget->id = name;
            widget->uid = GuidT<GUID_WIDGET>(0x41000000, 0, 0, ++count);
            hud->GetWidgetTree().GetRoots().push_back(widget.get());
            hud->GetWidgetTree().RegisterWidget(widget);
            widget->AddRenderAnimator(std::make_shared<CEnvelopeAnimator>());
        }
        application->GetLayers().Set(EApplicationSceneLayer::UI, hud);
        return hud;
    }
    // The HUD's widgets that still sparkle, in tree order.
    static std::vector<std::string> Sparkling(CUIScene& hud) {
        std::vector<std::string> names;
        for (IWidget* widget : hud.GetWidgetList())
            if (widget->GetRenderAnimatorCount() > 0) names.push_back(widget->id);
        return names;
    }
    // A scene of the scene list.
    GuidT<GUID_SCENE> AddListedScene(uint32_t n, const std::string& name, Generated::SceneType kind) {
        auto entry = std::make_shared<TSceneInfoCacheItem>();
        entry->name = name;
        entry->scenetype = int32_t(kind);
        entry->uid = GuidT<GUID_SCENE>(0x5c000000, 0, 0, n);
        application->GetDatabase().sceneList.Set(entry->uid, entry);
        return entry->uid;
    }

    std::unique_ptr<LayerApplication> application;
};

const std::vector<std::string> kHints{"hint_widget1", "hint_widget2", "hint_drop1", "hint_drop2", "hint_other"};

}  // namespace

TEST_F(SceneLayers, ARequestForTheUiLayerLeavesTheHudStanding) {
    const std::shared_ptr<CUIScene> hud = PlaceHud({});
    application->ChangeScene(kUi, "UI/INV");
    EXPECT_EQ(application->GetPendingSceneName(kUi), "");
    application->Draw();
    EXPECT_THAT(TakeCalls(), IsEmpty());
    EXPECT_EQ(Shown(kUi), hud.get());
    for (const LogEntry& entry : Log()) EXPECT_EQ(entry.text.rfind("Change scene", 0), std::string::npos) << entry;

    // A UI layer whose scene is no HUD takes it.
    application->GetLayers().Set(EApplicationSceneLayer::UI, std::make_shared<LayerScene>("board", kUi, calls));
    TakeCalls();
    application->ChangeScene(kUi, "UI/INV");
    application->Draw();
    EXPECT_THAT(TakeCalls(), ElementsAre("make ui/inv 4", "load ui/inv"));
    EXPECT_TRUE(Logged({false, "Change scene board -> ui/inv"}));
}

TEST_F(SceneLayers, RequestsThatLeaveAScenePutOutTheHudsHints) {
    const GuidT<GUID_SCENE> yard = AddListedScene(1, "castle/yard", Generated::SceneType::None);
    const GuidT<GUID_SCENE> closet = AddListedScene(2, "castle/closet", Generated::SceneType::Pocket);
    std::shared_ptr<CUIScene> hud = PlaceHud(kHints);
    application->DestroyScene(kPocket);
    EXPECT_THAT(Sparkling(*hud), ElementsAre("hint_drop1", "hint_drop2", "hint_other"));
    application->ChangeSceneByGuid(kScene, yard);
    EXPECT_THAT(Sparkling(*hud), ElementsAre("hint_other"));
    EXPECT_EQ(application->GetPendingSceneName(kScene), "castle/yard");

    // A scene the list lacks asks nothing and puts nothing out.
    hud = PlaceHud(kHints);
    application->ChangeSceneByGuid(kScene, GuidT<GUID_SCENE>(0x5c000000, 0, 0, 9));
    EXPECT_EQ(Sparkling(*hud), kHints);

    // While an item is carried only a close-up is asked for, and only then do the hints go.
    auto item = std::make_shared<CInventoryItemWidget>(hud.get(), "");
    hud->GetWidgetTree().RegisterWidget(item);
    application->GetItemDrag().BeginDragItem(item.get(), {0.0f, 0.0f}, nullptr);
    ASSERT_EQ(application->GetItemDrag().GetDraggedItem(), item.get());
    application->ChangeSceneByGuid(kPocket, yard);
    EXPECT_EQ(application->GetPendingSceneName(kPocket), "");
    EXPECT_EQ(Sparkling(*hud), kHints);
    application->ChangeSceneByGuid(kPocket, closet);
    EXPECT_EQ(application->GetPendingSceneName(kPocket), "castle/closet");
    EXPECT_THAT(Sparkling(*hud), ElementsAre("hint_other"));

    // A HUD without them is no fault.
    application->GetItemDrag().ReleaseDraggedItem(false);
    hud = PlaceHud({"hint_other"});
    application->DestroyScene(kPocket);
    application->ChangeSceneByGuid(kScene, closet);
    EXPECT_THAT(Sparkling(*hud), ElementsAre("hint_other"));
    EXPECT_EQ(application->GetPendingSceneName(kScene), "castle/closet");
}

TEST_F(SceneLayers, RequestsAreCarriedOutAtTheNextDrawFromTheTopLayerDown) {
    application->ChangeScene(kUi, "UI/INV");
    application->ChangeScene(kCursor, "ui/cursor");
    application->ChangeScene(kCommon, "misc/anim");
    EXPECT_THAT(calls, IsEmpty());
    application->Update(20);
    EXPECT_THAT(calls, IsEmpty());
    application->Draw();
    EXPECT_THAT(TakeCalls(), ElementsAre("make ui/cursor 8", "load ui/cursor", "make ui/inv 4", "load ui/inv",
                                         "make misc/anim 1", "load misc/anim"));
    EXPECT_EQ(application->GetPendingSceneName(kUi), "");
    EXPECT_TRUE(Logged({false, "Change scene ui/inv"}));

    // Asking again for the shown scene reloads it.
    application->ChangeScene(kCommon, "misc/anim");
    application->Draw();
    EXPECT_THAT(TakeCalls(), ElementsAre("unload misc/anim", "make misc/anim 1", "load misc/anim"));
    EXPECT_TRUE(Logged({false, "Change scene misc/anim -> misc/anim"}));
}

TEST_F(SceneLayers, DialogLayersTakeOnlyTheirEndings) {
    application->ChangeScene(kTutorial, "ui/first_tutorial_msg_box");
    application->ChangeScene(kPopups, "ui/help");
    application->Draw();
    EXPECT_THAT(TakeCalls(), ElementsAre("make ui/first_tutorial_msg_box 5", "load ui/first_tutorial_msg_box"));
    EXPECT_EQ(Shown(kPopups), nullptr);

    application->ChangeScene(kTutorial, "ui/other");
    application->Draw();
    EXPECT_THAT(TakeCalls(), ElementsAre("unload ui/first_tutorial_msg_box"));
    EXPECT_EQ(Shown(kTutorial), nullptr);

    for (const char* name : {"ui/msgbox", "ui/item_msg_box", "ui/yes_no_box", "ui/tutorial_msg_box"}) {
        std::unique_ptr<CApplication> plain = Make();
        EXPECT_NE(plain->CreateSceneForLayer(name, kPopups), nullptr) << name;
        EXPECT_EQ(plain->CreateSceneForLayer(std::string(name) + "2", kPopups), nullptr) << name;
    }
}

TEST_F(SceneLayers, DestroyingTheBottomSceneClosesItsCloseUpsFirstTopDown) {
    application->GetLayers().Set(EApplicationSceneLayer::SCENE, std::make_shared<LayerScene>("hall", kScene, calls));
    application->GetLayers().Set(EApplicationSceneLayer::POCKET, std::make_shared<LayerScene>("chest_pocket", kPocket, calls));
    application->GetLayers().Set(EApplicationSceneLayer::SUBPOCKET, std::make_shared<LayerScene>("box_pocket", kSubpocket, calls));
    application->GetLayers().Set(EApplicationSceneLayer::UI, std::make_shared<LayerScene>("hud", kUi, calls));
    TakeCalls();
    application->DestroyScene(kScene);
    application->DestroyScene(kUi);
    EXPECT_THAT(calls, IsEmpty());
    // The close-ups are the bottom scene's: they go with it, before it, the upper one first.
    application->Draw();
    EXPECT_THAT(TakeCalls(), ElementsAre("unload box_pocket", "unload chest_pocket", "unload hall"));
    EXPECT_EQ(Shown(kPocket), nullptr);
    EXPECT_EQ(Shown(kSubpocket), nullptr);
    EXPECT_FALSE(application->IsDestructionPending(kPocket));
    EXPECT_FALSE(application->IsDestructionPending(kUi));
    EXPECT_NE(Shown(kUi), nullptr);  // the HUD is never destroyed
}

TEST_F(SceneLayers, BottomChangeFadesOutSwitchesAndFadesIn) {
    // At start the picture is black: the first request switches at the first step.
    application->ChangeScene(kScene, "MISC/2LOGO");
    application->GetScheduler().Advance(166);
    application->Draw();
    EXPECT_THAT(calls, IsEmpty());  // the draw leaves the bottom layer to the fade
    application->GetCrossfade().Update();
    EXPECT_THAT(TakeCalls(), ElementsAre("make misc/2logo 0", "load misc/2logo"));
    EXPECT_FLOAT_EQ(application->GetFadeLevel(), 1.0f);
    EXPECT_TRUE(application->GetCrossfade().HasState());

    Frame(100);
    EXPECT_NEAR(application->GetFadeLevel(), 0.75f, 0.001f);
    Frame(300);
    EXPECT_FLOAT_EQ(application->GetFadeLevel(), 0.0f);
    EXPECT_FALSE(application->GetCrossfade().HasState());

    // From a clear picture the fade-out takes 400 ms from its first frame to the switch.
    application->ChangeScene(kScene, "castle/hall");
    Frame(16);
    EXPECT_FLOAT_EQ(application->GetFadeLevel(), 0.0f);
    Frame(200);
    EXPECT_NEAR(application->GetFadeLevel(), 0.5f, 0.001f);
    EXPECT_THAT(calls, IsEmpty());
    Frame(200);
    EXPECT_THAT(TakeCalls(), ElementsAre("unload misc/2logo", "make castle/hall 0", "load castle/hall"));
    EXPECT_TRUE(Logged({false, "Change scene misc/2logo -> castle/hall"}));
    EXPECT_FLOAT_EQ(application->GetFadeLevel(), 1.0f);

    // A request during the fade-in starts again from a clear picture.
    Frame(200);
    EXPECT_NEAR(application->GetFadeLevel(), 0.5f, 0.001f);
    application->ChangeScene(kScene, "castle/yard");
    EXPECT_FLOAT_EQ(application->GetFadeLevel(), 0.0f);
    Frame(16);
    Frame(100);
    EXPECT_NEAR(application->GetFadeLevel(), 0.25f, 0.001f);
}

TEST_F(SceneLayers, BottomSceneThatStartsNoFadeInStaysBlack) {
    application->GetLayers().Set(EApplicationSceneLayer::SCENE, std::make_shared<LayerScene>("hall", kScene, calls));
    application->SetFadeLevel(0.0f);
    application->GetScheduler().Advance(1000);
    application->ChangeScene(kScene, "castle/broken");
    Frame(16);
    Frame(200);
    EXPECT_NEAR(application->GetFadeLevel(), 0.5f, 0.001f);
    Frame(200);
    EXPECT_NE(Shown(kScene), nullptr);
    EXPECT_FALSE(application->GetCrossfade().HasState());
    EXPECT_FLOAT_EQ(application->GetFadeLevel(), 1.0f);
    Frame(1000);
    EXPECT_FLOAT_EQ(application->GetFadeLevel(), 1.0f);
}

TEST_F(SceneLayers, RequestByUidNamesTheSceneOfTheList) {
    auto entry = std::make_shared<TSceneInfoCacheItem>();
    entry->name = "misc/hall";
    entry->scenetype = 3;
    entry->uid = StringToGuid<GUID_SCENE>("5c000000-0000-0000-0000-000000000001");
    application->GetDatabase().sceneList.Set(entry->uid, entry);

    application->ChangeSceneByGuid(kPocket, entry->uid);
    EXPECT_EQ(application->GetPendingSceneName(kPocket), "misc/hall");
    application->ChangeSceneByGuid(kCommon, StringToGuid<GUID_SCENE>("5c000000-0000-0000-0000-000000000002"));
    EXPECT_EQ(application->GetPendingSceneName(kCommon), "");
    EXPECT_TRUE(Logged({true, "ChangeSceneByGuid: Scene not found -- 5c000000-0000-0000-0000-000000000002"}));

    // The type by name is exact: another letter case is a plain game scene.
    EXPECT_EQ(application->GetSceneType("misc/hall"), 3);
    EXPECT_EQ(application->GetSceneType("Misc/Hall"), 0);
}

// The bottom scene's close-ups go with it, before it.
TEST_F(SceneLayers, TheTeardownUnloadsEveryLayersSceneFromTheBottomUpButTheHud) {
    for (const auto& [layer, id] : std::vector<std::pair<EApplicationSceneLayer, std::string>>{
             {EApplicationSceneLayer::CURSOR, "cursor"}, {EApplicationSceneLayer::UI, "hud"},
             {EApplicationSceneLayer::POCKET, "chest_pocket"}, {EApplicationSceneLayer::SCENE, "hall"},
             {EApplicationSceneLayer::DIALOG, "options"}})
        application->GetLayers().Set(layer, std::make_shared<LayerScene>(id, int32_t(layer), calls));
    TakeCalls();
    application.reset();
    EXPECT_THAT(TakeCalls(), ElementsAre("unload chest_pocket", "unload hall", "unload options", "unload cursor"));
}

TEST_F(SceneLayers, BottomSwitchRecordsTheGameplaySceneAsTheLastOne) {
    application->ChangePlayer("Ann", EDifficulty::NORMAL);
    const auto switchTo = [&](const std::string& name) {
        application->ChangeScene(kScene, name);
        for (int frame = 0; frame < 100 && application->GetCrossfade().HasState(); ++frame) Frame(20);
        EXPECT_EQ(Shown(kScene)->GetId(), name);
    };
    switchTo("castle/hall");
    EXPECT_EQ(application->GetCurrentSavedGame()->GetLastScene(), "castle/hall");
    switchTo("misc/main_menu");  // a menu is no place to come back to
    EXPECT_EQ(application->GetCurrentSavedGame()->GetLastScene(), "castle/hall");
}

// A checkpoint is a saved game of its own that the current player takes over: the close-ups,
// the bottom scene and the dialog go, the checkpoint's last scene comes, and the HUD's bar
// shows what the checkpoint carries.
TEST_F(SceneLayers, ACheckpointBecomesThePlayersGameAndReturnsToItsLastScene) {
    const GuidT<GUID_SCENE> hall(0x5c000000, 0, 0, 1);
    const GuidT<GUID_INVENTORY_ITEM> lamp(0x44440000, 0, 0, 1);
    auto* definition = new CInventoryItem();
    definition->uid = lamp;
    application->GetDatabase().items.GetRoot().AppendChild(definition);
    application->ChangePlayer("Ann", EDifficulty::NORMAL);
    application->Update(100);
    {
        CSavedGame chapter("chapter2", EDifficulty::CHALLENGE);
        chapter.SetFlag(hall, "lamp_lit", true);
        chapter.SetLastScene("castle/hall");
        chapter.inventory.AddItem(lamp, false, false);
        chapter.AutoSave();
    }
    auto hud = std::make_shared<CUIScene>("ui/inv", kUi);
    auto bar = std::make_shared<CInventoryWidget>(hud.get(), "Inventory");
    bar->id = "Inventory";
    bar->uid = GuidT<GUID_WIDGET>(0x0b000000, 0, 0, 1);
    hud->GetWidgetTree().GetRoots().push_back(bar.get());
    hud->GetWidgetTree().RegisterWidget(bar);
    hud->FindHudWidgets();
    application->GetLayers().Set(EApplicationSceneLayer::UI, hud);
    for (const auto& [layer, id] : std::vector<std::pair<EApplicationSceneLayer, std::string>>{
             {EApplicationSceneLayer::SCENE, "study"}, {EApplicationSceneLayer::POCKET, "desk_pocket"},
             {EApplicationSceneLayer::SUBPOCKET, "drawer_pocket"}, {EApplicationSceneLayer::DIALOG, "options"},
             {EApplicationSceneLayer::POPUPS, "msgbox"}, {EApplicationSceneLayer::CURSOR, "cursor"}})
        application->GetLayers().Set(layer, std::make_shared<LayerScene>(id, int32_t(layer), calls));
    ASSERT_EQ(FindHudItemWidget(lamp), nullptr);
    TakeCalls();

    ASSERT_TRUE(application->LoadCheckpoint("chapter2.save"));
    const CSavedGame* game = application->GetCurrentSavedGame();
    EXPECT_EQ(game->playerName, "Ann");
    EXPECT_EQ(game->GetDifficulty(), EDifficulty::CHALLENGE);
    EXPECT_TRUE(game->GetFlag(hall, "lamp_lit"));
    EXPECT_NE(FindHudItemWidget(lamp), nullptr);
    // The old visit ended at once, top down, in the old game.
    EXPECT_THAT(TakeCalls(), ElementsAre("unload options", "unload drawer_pocket", "unload desk_pocket", "unload study"));
    for (int32_t layer : {kPocket, kSubpocket, kScene, kDialog}) EXPECT_EQ(Shown(layer), nullptr) << layer;
    for (int32_t layer : {kUi, kPopups, kCursor}) EXPECT_NE(Shown(layer), nullptr) << layer;
    EXPECT_EQ(application->GetPendingSceneName(kScene), "castle/hall");

    // The checkpoint's scene comes at the next frame, out of a black picture.
    Frame(20);
    EXPECT_THAT(TakeCalls(), ElementsAre("make castle/hall 0", "load castle/hall"));
    EXPECT_NE(Shown(kPopups), nullptr);
}

// A checkpoint that cannot be read changes nothing.
TEST_F(SceneLayers, AMissingCheckpointLeavesTheGameAndTheScenes) {
    application->ChangePlayer("Ann", EDifficulty::NORMAL);
    const CSavedGame* game = application->GetCurrentSavedGame();
    application->GetLayers().Set(EApplicationSceneLayer::SCENE, std::make_shared<LayerScene>("study", kScene, calls));
    EXPECT_FALSE(application->LoadCheckpoint("chapter9.save"));
    EXPECT_EQ(application->GetCurrentSavedGame(), game);
    EXPECT_FALSE(application->IsDestructionPending(kScene));
    EXPECT_EQ(application->GetPendingSceneName(kScene), "");
}

struct PlayerChangeRow {
    const char* name;
    std::vector<std::pair<EApplicationSceneLayer, std::string>> shown;
    const char* askedBefore;  // the bottom scene a script asked for before the change; "" none
    std::vector<std::string> ended;
    const char* next;  // the bottom scene asked for after the change; "" none
};

class PlayerChange : public SceneLayers, public ::testing::WithParamInterface<PlayerChangeRow> {};

// The scenes that show the player's progress end their visit in the old player's game, the
// close-ups first, and no longer update (their delayed calls never run in the new game); the
// bottom one comes back for the new player at the next frame. A plain bottom scene (the title
// the player is chosen on) and a dialog stay. A bottom scene the old visit asked for goes with
// it: a walk's fade-out turns into the fade-in of the scene that stays.
TEST_P(PlayerChange, EndsTheVisitOfTheScenesThatShowProgressInTheOldGame) {
    const PlayerChangeRow& row = GetParam();
    application->ChangePlayer("Ann", EDifficulty::NORMAL);
    for (const auto& [layer, id] : row.shown)
        application->GetLayers().Set(layer, std::make_shared<VisitedScene>(id, int32_t(layer), calls));
    application->SetFadeLevel(0.0f);
    if (*row.askedBefore) application->ChangeScene(kScene, row.askedBefore);
    TakeCalls();

    application->ChangePlayer("Bob", EDifficulty::NORMAL);
    EXPECT_EQ(TakeCalls(), row.ended);
    EXPECT_EQ(application->GetPendingSceneName(kScene), row.next);
    std::vector<std::string> updates;  // of the scenes that stay, the layers from the top down
    for (int32_t layer = kCursor; layer >= kScene; --layer)
        for (const auto& [shownLayer, id] : row.shown) {
            if (int32_t(shownLayer) != layer) continue;
            const bool ended = std::count(row.ended.begin(), row.ended.end(), "unload " + id + " as Ann") == 1;
            EXPECT_EQ(Shown(layer) == nullptr, ended) << id;
            if (!ended) updates.push_back("update " + id);
        }
    application->Update(1000);
    EXPECT_EQ(TakeCalls(), updates);
    Frame(20);
    if (*row.next)
        EXPECT_THAT(TakeCalls(), ElementsAre("make " + std::string(row.next) + " 0", "load " + std::string(row.next)));
    else
        EXPECT_THAT(TakeCalls(), IsEmpty());
    EXPECT_EQ(application->GetCurrentSavedGame()->playerName, "Bob");
    // The picture comes back: nothing stays black over the scene the new player is in.
    for (int frame = 0; frame < 100 && application->GetCrossfade().HasState(); ++frame) Frame(20);
    if (Shown(kScene)) EXPECT_EQ(application->GetFadeLevel(), 0.0f);
}

const PlayerChangeRow kPlayerChangeRows[] = {
    {"AHiddenObjectSceneAndItsCloseUpsComeBackForTheNewPlayer",
     {{EApplicationSceneLayer::SCENE, "library_ho"},
      {EApplicationSceneLayer::POCKET, "desk_pocket"},
      {EApplicationSceneLayer::SUBPOCKET, "drawer_pocket"},
      {EApplicationSceneLayer::DIALOG, "profile"}},
     "",
     {"unload drawer_pocket as Ann", "unload desk_pocket as Ann", "unload library_ho as Ann"},
     "library_ho"},
    {"APlainSceneAndADialogStay",
     {{EApplicationSceneLayer::SCENE, "title"}, {EApplicationSceneLayer::DIALOG, "profile"}},
     "",
     {},
     ""},
    {"ACloseUpOverAPlainSceneEnds",
     {{EApplicationSceneLayer::SCENE, "hall"}, {EApplicationSceneLayer::POCKET, "desk_pocket"}},
     "",
     {"unload desk_pocket as Ann"},
     ""},
    {"AMinigameComesBackForTheNewPlayer",
     {{EApplicationSceneLayer::SCENE, "puzzle_mg"}},
     "",
     {"unload puzzle_mg as Ann"},
     "puzzle_mg"},
    {"TheSceneAScriptAskedForBeforeGoesWithTheVisit",
     {{EApplicationSceneLayer::SCENE, "library_ho"}},
     "castle/hall",
     {"unload library_ho as Ann"},
     "library_ho"},
    {"AWalkFromAPlainSceneGoesWithTheVisitAndTheSceneStays",
     {{EApplicationSceneLayer::SCENE, "hall"}},
     "castle/study",
     {},
     ""},
};

INSTANTIATE_TEST_SUITE_P(Rows, PlayerChange, ::testing::ValuesIn(kPlayerChangeRows), RowName());
