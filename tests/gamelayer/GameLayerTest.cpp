#include "GameLayerTestSupport.h"

#include "HiddenSceneLnfw3.h"
#include "PocketSceneLnfw3.h"
#include "data/GameDatabase.h"
#include "game/scenes/CursorScene.h"
#include "game/progress/Quest.h"
#include "game/progress/SavedGame.h"
#include "game/hud/InventoryItemWidget.h"
#include "game/hud/UIScene.h"
#include "scenery/TextWidget.h"
#include "script/ScriptCallback.h"
#include "script/ScriptEngine.h"
#include "scenery/animator/EnvelopeAnimator.h"
#include "sound/SoundScenes.h"
#include "sound/kit/KitTestSupport.h"
#include "support/RowName.h"

#include <gmock/gmock.h>

#include <optional>
#include <set>
#include <typeinfo>

using namespace VE;
using namespace VE::Test;

namespace {

using Layer = EApplicationSceneLayer;

const char* const kHall = "5c000000-0000-0000-0000-000000000001";
const char* const kCloset = "5c000000-0000-0000-0000-000000000002";
const char* const kKey = "17e00000-0000-0000-0000-000000000001";
const char* const kLock = "00000000-0000-0000-0000-00000000000a";
const char* const kBox = "00000000-0000-0000-0000-00000000000b";
const char* const kClose = "00000000-0000-0000-0000-00000000000c";
const char* const kPiece = "00000000-0000-0000-0000-00000000000d";
const char* const kSlot = "00000000-0000-0000-0000-00000000000e";

std::string Widget(const char* uid, const char* id, const char* xy, const char* extra = "cli=\"true\"") {
    return std::string("<Widget uid=\"") + uid + "\" id=\"" + id + "\" xy=\"" + xy + "\" size=\"40;40\" " + extra + "/>";
}

// An effect of the hall.
std::string Sound(const char* code) {
    return std::string("<Sound uid=\"") + kHall + "\" code=\"" + code + "\" file=\"tone_100ms\"/>";
}

std::string Module(const std::string& name) {
    return "calls = []\nclass " + name + ":\n    log = calls\n    def __init__(self, layer):\n        pass\n";
}

// A method of a module that imports ve: the scene declares a carry of its own.
const std::string kDeclaresCarry = "    def DeclareCarry(self):\n        ve.SetExternalDragActive(True)\n";

class GameLayer : public GameApplicationTest {
protected:
    // The hall with a lock the key opens and a box that can be dragged onto the lock; a
    // close-up whose way back leads to the hall; the HUD's scene, which holds the key.
    void SetUp() override {
        GameApplicationTest::SetUp();
        if (!RunsInThisProcess()) return;
        WriteScene("castle/hall", kHall, "none",
                   Widget(kLock, "lock", "500;300") + Widget(kBox, "box", "100;100"),
                   {{"info_itemdrop.xml", std::string("<Scene><ItemDrop draguid=\"") + kKey + "\" dropuid=\"" + kLock +
                                              "\" s_drop=\"log.append('drop')\" s_baddrop=\"log.append('bad')\"/></Scene>"},
                    {"info_dragdrop.xml", std::string("<Scene><DragDrop draguid=\"") + kBox + "\" dropuid=\"" + kLock +
                                              "\" s_baddrop=\"log.append('box back')\"/></Scene>"},
                    {"sounds.xml", "<Scene>" + Sound("use_bad") + Sound("mouse_misclick") + "</Scene>"},
                    {"sound/tone_100ms.ogg", SoundFixture("tone_100ms.ogg")}});
        WriteScene("castle/closet", kCloset, "pocket", Widget(kClose, "close", "0;0", "cli=\"false\""));
        base.Write("data/locations/castle/navigation.xml",
                   std::string("<StorylineGraph><Edges><Edge startuid=\"") + kHall + "\" enduid=\"" + kCloset +
                       "\" endw=\"" + kClose + "\"/></Edges></StorylineGraph>");
        WriteScene("ui/inv", "5c000000-0000-0000-0000-0000000000aa", "interface");
        WriteScene("castle/vault", "5c000000-0000-0000-0000-000000000003", "ho");
        WriteScene("castle/intro", "5c000000-0000-0000-0000-000000000004", "comics");
        WriteScene("ui/cursor", "5c000000-0000-0000-0000-000000000005", "cursor");
        // A minigame whose piece, carried, is a carry its script declares.
        WriteScene("castle/puzzle", "5c000000-0000-0000-0000-000000000006", "mg",
                   Widget(kPiece, "piece", "100;100") + Widget(kSlot, "slot", "500;300"),
                   {{"info_dragdrop.xml", std::string("<Scene><DragDrop draguid=\"") + kPiece + "\" dropuid=\"" + kSlot +
                                              "\" s_drag=\"self.DeclareCarry()\" s_baddrop=\"log.append('piece back')\"/>"
                                              "</Scene>"}});
        for (const char* module : {"CASTLE_HALL", "CASTLE_CLOSET", "UI_INV", "UI_CURSOR"}) WriteModule(module, Module(module));
        WriteModule("CASTLE_PUZZLE", "import ve\n" + Module("CASTLE_PUZZLE") + kDeclaresCarry +
                                         "    def CANCEL_DRAG(self, position):\n"
                                         "        self.log.append('cancel')\n");
        base.Write("data/locations/castle/strings/hints.xml",
                   "<Strings><String uid=\"d662dce9-6608-443b-83bc-b79330053b54\" type=\"H1\" en=\"Not there.\"/>"
                   "</Strings>");
        Open();
    }
    // The HUD with its bar (in its window at (100, 600)) and its two tooltips.
    CBaseScene& ShowHud() {
        WriteScene("ui/inv", "5c000000-0000-0000-0000-0000000000aa", "interface",
                   "<Widget uid=\"00000000-0000-0000-0000-0000000000b0\" id=\"window\" xy=\"100;600\" size=\"600;90\">"
                   "<Widget uid=\"00000000-0000-0000-0000-0000000000b1\" id=\"Inventory\" subclass=\"Inventory\" "
                   "xy=\"0;0\" size=\"600;90\"/></Widget>"
                   "<Widget uid=\"00000000-0000-0000-0000-0000000000b2\" id=\"tooltip\" subclass=\"tooltip\"/>"
                   "<Widget uid=\"00000000-0000-0000-0000-0000000000b3\" id=\"upper_tooltip\" subclass=\"tooltip\"/>");
        return Show(Layer::UI, "ui/inv");
    }
    // The HUD; the key is an item of the bar at (100, 600) to (170, 670) on the screen.
    CBaseScene& ShowHudWithTheKey() {
        CBaseScene& hud = ShowHud();
        key = MakeWidget<CInventoryItemWidget>(&hud, hud.FindWidgetByName("Inventory"), "");
        key->uid = StringToGuid<GUID_WIDGET>("00000000-0000-0000-0000-0000000000b4");  // as the bar's items have one
        key->id = "key";
        key->SetWidth(70);
        key->SetHeight(70);
        key->SetClickable(true);
        keyItem.uid = StringToGuid<GUID_INVENTORY_ITEM>(kKey);
        key->item = &keyItem;
        hud.GetWidgetTree().RegisterWidget(key);
        key->UpdateMatrix();
        return hud;
    }
    // The key on the HUD's scene; the pointer at (x, y) when the drag starts.
    CInventoryItemWidget& StartKeyDrag(float x, float y) {
        IScene* shown = application->GetScene(int32_t(Layer::UI));
        CBaseScene& hud = shown ? dynamic_cast<CBaseScene&>(*shown) : Show(Layer::UI, "ui/inv");
        if (!key) {
            key = MakeWidget<CInventoryItemWidget>(&hud, nullptr, "");
            key->id = "key";
            key->SetWidth(40);
            key->SetHeight(40);
            keyItem.uid = StringToGuid<GUID_INVENTORY_ITEM>(kKey);
            key->item = &keyItem;
            hud.GetWidgetTree().GetRoots().push_back(key.get());
            hud.GetWidgetTree().RegisterWidget(key);
        }
        Send(AppInputEvent::MOVE, x, y);
        application->GetItemDrag().StartInventoryItemDrag(application->GetScene(int32_t(Layer::SCENE)), key.get());
        key->UpdateMatrix();
        return *key;
    }
    // An active use-item quest for the key.
    void WaitForTheKey() {
        auto* quest = application->GetDatabase().quests.CreateQuest<Generated::MQuest>();
        quest->uid = StringToGuid<GUID_QUEST>("9e000000-0000-0000-0000-000000000001");
        quest->obj = Generated::ObjectiveType::UseItem;
        quest->objparam = kKey;
        application->GetDatabase().quests.AddQuest(quest->uid, quest);
        application->GetCurrentSavedGame()->questState.activeQuests.insert(quest->uid);
    }
    // An item of the item tree, under the group item when one is given.
    CInventoryItem& Define(const char* uid, const char* id, Generated::ItemType type = Generated::ItemType::Norm,
                           const CInventoryItem* group = nullptr) {
        auto* definition = new CInventoryItem();
        definition->uid = StringToGuid<GUID_INVENTORY_ITEM>(uid);
        definition->Id = id;
        definition->type = type;
        TItemNode& root = application->GetDatabase().items.GetRoot();
        (group ? *root.Find(group->uid) : root).AppendChild(definition);
        return *definition;
    }
    // Found and carried: the inventory gives it its widget on the HUD's bar.
    CInventoryItemWidget& Carry(const CInventoryItem& item) {
        EXPECT_TRUE(application->GetCurrentSavedGame()->inventory.AddItem(item.uid, true, false)) << item.Id;
        CInventoryItemWidget* widget = FindHudItemWidget(item.uid);
        EXPECT_NE(widget, nullptr) << item.Id;
        return *widget;
    }
    // The sound events of the scene playing now.
    std::set<std::string> Playing(const CBaseScene& scene) const {
        std::set<std::string> codes;
        const auto& tracked = application->GetSoundEngine().GetTrackedSounds();
        if (const auto group = tracked.find(Internal::SceneSoundGroup(scene)); group != tracked.end())
            for (const auto& entry : group->second) codes.insert(entry.first);
        return codes;
    }
    static std::string Calls(const CBaseScene& scene) {
        namespace bp = boost::python;
        return bp::extract<std::string>(bp::str(scene.GetScriptModule().attr("calls")))();
    }

    CInventoryItem keyItem;
    std::shared_ptr<CInventoryItemWidget> key;
};

}  // namespace

TEST_F(GameLayer, SceneClassesByTheKindOfTheExactName) {
    if (!RunsInThisProcess()) return;
    const auto made = [&](const std::string& name) -> const std::type_info& {
        const std::shared_ptr<IScene> scene = application->CreateScene(name, 0);
        const IScene& object = *scene;
        return typeid(object);
    };
    EXPECT_EQ(made("castle/vault"), typeid(CHiddenSceneLnfw3));
    EXPECT_EQ(made("castle/closet"), typeid(CPocketSceneLnfw3));
    EXPECT_EQ(made("castle/intro"), typeid(CBaseGameScene));
    EXPECT_EQ(made("castle/hall"), typeid(CBaseGameScene));
    EXPECT_EQ(made("castle/Vault"), typeid(CBaseGameScene));  // the scene list's names are lower case
    EXPECT_EQ(made("castle/nowhere"), typeid(CBaseGameScene));
    EXPECT_EQ(made("ui/inv"), typeid(CUIScene));
    EXPECT_EQ(made("ui/cursor"), typeid(CCursorScene));
}

TEST_F(GameLayer, ItemDragTakesTheScenesRuleForTheItem) {
    if (!RunsInThisProcess()) return;
    CBaseScene& hall = Show(Layer::SCENE, "castle/hall");
    CInventoryItemWidget& item = StartKeyDrag(300, 400);
    EXPECT_EQ(application->GetItemDrag().GetDraggedItem(), &item);
    EXPECT_EQ(application->GetItemDrag().GetItemDropRule(), hall.GetItemDropRules().front());
    EXPECT_EQ(item.GetScale(), irr::core::vector2df(1.5f, 1.5f));
    EXPECT_EQ(item.GetPosition(), irr::core::vector2df(280, 380));  // centred under the pointer
    EXPECT_FALSE(item.dropShadow);
    EXPECT_TRUE(application->IsMouseBusy());
    EXPECT_THAT(Log(), ::testing::Contains(LogEntry{false, "Begin Drag: Item key"}));
}

TEST_F(GameLayer, PressThatNothingTakesPlaysTheScenesMisclick) {
    if (!RunsInThisProcess()) return;
    ASSERT_TRUE(application->GetSoundEngine().Init());
    CBaseScene& hall = Show(Layer::SCENE, "castle/hall");
    Press(AppInputEvent::LEFT_DOWN, 900, 700);
    hall.GetScheduler().Advance(100);
    EXPECT_THAT(Playing(hall), ::testing::ElementsAre("mouse_misclick"));
}

TEST_F(GameLayer, ItemDroppedWithoutAQuestWaitingForItIsABadDrop) {
    if (!RunsInThisProcess()) return;
    ASSERT_TRUE(application->GetSoundEngine().Init());
    CBaseScene& hall = Show(Layer::SCENE, "castle/hall");
    StartKeyDrag(520, 320);  // right over the lock
    Press(AppInputEvent::LEFT_DOWN, 520, 320);
    EXPECT_EQ(application->GetItemDrag().GetDraggedItem(), nullptr);
    EXPECT_TRUE(key->GetVisible());
    EXPECT_EQ(Calls(hall), "['bad']");
    EXPECT_FALSE(application->IsExternalDragActive());
    hall.GetScheduler().Advance(100);  // a sound event starts 100 ms after it is asked for
    EXPECT_THAT(Playing(hall), ::testing::ElementsAre("use_bad"));  // the press was a drop, no misclick
}

TEST_F(GameLayer, ItemDroppedOnItsTargetWhileAQuestWaitsForItIsUsed) {
    if (!RunsInThisProcess()) return;
    CBaseScene& hall = Show(Layer::SCENE, "castle/hall");
    WaitForTheKey();
    StartKeyDrag(200, 600);  // away from the lock: a bad drop
    Press(AppInputEvent::LEFT_DOWN, 200, 600);
    StartKeyDrag(520, 320);
    Press(AppInputEvent::LEFT_DOWN, 520, 320);
    EXPECT_EQ(application->GetItemDrag().GetDraggedItem(), nullptr);
    EXPECT_EQ(Calls(hall), "['bad', 'drop']");
    EXPECT_EQ(application->GetItemDrag().FindObjectWidget(&hall, StringToGuid<GUID_INVENTORY_ITEM>(kKey)),
              hall.FindWidgetByName("lock"));
}

TEST_F(GameLayer, RightPressCancelsEveryDrag) {
    if (!RunsInThisProcess()) return;
    CBaseScene& hall = Show(Layer::SCENE, "castle/hall");
    Press(AppInputEvent::LEFT_DOWN, 110, 110);  // picks the box up
    ASSERT_TRUE(hall.IsDragActive());
    EXPECT_TRUE(application->IsMouseBusy());
    StartKeyDrag(300, 300);
    Press(AppInputEvent::RIGHT_DOWN, 300, 300);
    EXPECT_EQ(application->GetItemDrag().GetDraggedItem(), nullptr);
    EXPECT_FALSE(hall.IsDragActive());
    EXPECT_EQ(Calls(hall), "['box back']");
    EXPECT_FALSE(application->IsExternalDragActive());
}

TEST_F(GameLayer, PressOnTheWayIntoACloseUpKeepsTheItem) {
    if (!RunsInThisProcess()) return;
    Show(Layer::SCENE, "castle/hall");
    CBaseScene& closet = Show(Layer::POCKET, "castle/closet");
    IWidget& back = *closet.FindWidgetByName("close");
    ASSERT_TRUE(back.GetClickable());
    const irr::core::vector2df centre = back.GetScreenBoundingBox().getCenter();
    StartKeyDrag(centre.X, centre.Y);
    Press(AppInputEvent::LEFT_DOWN, centre.X, centre.Y);
    EXPECT_EQ(application->GetItemDrag().GetDraggedItem(), key.get());
}

TEST_F(GameLayer, PressWhileTheCloseUpClosesKeepsTheItem) {
    if (!RunsInThisProcess()) return;
    class ClosingCloseUp : public CPocketSceneLnfw3 {
    public:
        using CPocketSceneLnfw3::CPocketSceneLnfw3;
        bool IsClosing() const override { return true; }
    };
    Show(Layer::SCENE, "castle/hall");
    WaitForTheKey();
    application->GetLayers().Set(Layer::POCKET, std::make_shared<ClosingCloseUp>("castle/closet", int32_t(Layer::POCKET)));
    StartKeyDrag(520, 320);  // over the hall's lock, under the close-up
    Press(AppInputEvent::LEFT_DOWN, 520, 320);
    EXPECT_EQ(application->GetItemDrag().GetDraggedItem(), key.get());
}

TEST_F(GameLayer, PressIsHitTestedWhereThePointerLastMoved) {
    if (!RunsInThisProcess()) return;
    CBaseScene& hall = Show(Layer::SCENE, "castle/hall");
    Send(AppInputEvent::MOVE, 600, 600);
    Send(AppInputEvent::LEFT_DOWN, 110, 110);  // the press's own position is over the box
    EXPECT_FALSE(hall.IsDragActive());
    Send(AppInputEvent::MOVE, 110, 110);
    Send(AppInputEvent::LEFT_DOWN, 600, 600);
    EXPECT_TRUE(hall.IsDragActive());
    EXPECT_EQ(application->GetLastClickPosition(), irr::core::vector2df(600, 600));
}

TEST_F(GameLayer, DraggedItemHidesForAWhile) {
    if (!RunsInThisProcess()) return;
    Show(Layer::SCENE, "castle/hall");
    CInventoryItemWidget& item = StartKeyDrag(10, 10);
    item.SetAlpha(255);
    application->GetItemDrag().DragWStopRender(300);
    EXPECT_EQ(item.GetAlpha(), 0);
    EXPECT_EQ(item.GetAnimatorCount(), 1u);
}

TEST_F(GameLayer, ItemUnderThePointerGlowsAndItsDragLeavesATrailInstead) {
    if (!RunsInThisProcess()) return;
    Show(Layer::SCENE, "castle/hall");
    ShowHudWithTheKey();
    application->ShowDragHalo(*key);
    EXPECT_EQ(key->GetRenderAnimatorCount(), 4u);
    StartKeyDrag(10, 10);
    EXPECT_EQ(key->GetRenderAnimatorCount(), 1u);
}

// A press over an item of the bar takes it up before the scene below sees the press: the
// hall's box under the pointer, moved beneath the bar, stays where it is. The press is taken
// where the pointer is, though no frame was drawn since it came there.
TEST_F(GameLayer, PressOverAnItemOfTheBarPicksItUp) {
    if (!RunsInThisProcess()) return;
    CBaseScene& hall = Show(Layer::SCENE, "castle/hall");
    hall.FindWidgetByName("box")->SetPosition({100, 600});
    ShowHudWithTheKey();
    Press(AppInputEvent::LEFT_DOWN, 110, 610);
    EXPECT_EQ(application->GetItemDrag().GetDraggedItem(), key.get());
    EXPECT_FALSE(hall.IsDragActive());
    EXPECT_EQ(application->GetItemDrag().GetItemDropRule(), hall.GetItemDropRules().front());
    EXPECT_EQ(key->GetScale(), irr::core::vector2df(1.5f, 1.5f));
    EXPECT_EQ(key->GetPosition(), irr::core::vector2df(-25, -25));  // centred under the pointer, in the bar
}

// An item under the pointer that the bar does not draw there, or cannot give, leaves the
// press to the scene: the hall's box beneath the bar is picked up instead.
TEST_F(GameLayer, ItemThatCannotBePickedLeavesThePressToTheScene) {
    if (!RunsInThisProcess()) return;
    const struct {
        const char* name;
        void (*spoil)(CInventoryItemWidget& key, CBaseScene& hud);
    } rows[] = {
        {"flying to its cell", [](CInventoryItemWidget& key, CBaseScene&) { key.flying = true; }},
        {"without an item", [](CInventoryItemWidget& key, CBaseScene&) { key.item = nullptr; }},
        {"HUD without its bar", [](CInventoryItemWidget&, CBaseScene& hud) { hud.FindWidgetByName("Inventory")->id = "bar"; }},
        {"partly left of the bar's window", [](CInventoryItemWidget& key, CBaseScene&) { key.SetX(-30); }},
        {"in a hidden window", [](CInventoryItemWidget&, CBaseScene& hud) { hud.FindWidgetByName("window")->SetVisible(false); }},
        {"not clickable", [](CInventoryItemWidget& key, CBaseScene&) { key.SetClickable(false); }},
    };
    for (const auto& row : rows) {
        CBaseScene& hall = Show(Layer::SCENE, "castle/hall");
        hall.FindWidgetByName("box")->SetPosition({100, 600});
        CBaseScene& hud = ShowHudWithTheKey();
        row.spoil(*key, hud);
        dynamic_cast<CUIScene&>(hud).FindHudWidgets();
        Press(AppInputEvent::LEFT_DOWN, 110, 610);
        EXPECT_EQ(application->GetItemDrag().GetDraggedItem(), nullptr) << row.name;
        EXPECT_TRUE(hall.IsDragActive()) << row.name;  // the box
    }
}

TEST_F(GameLayer, BadDropShowsAHintOverTheHud) {
    if (!RunsInThisProcess()) return;
    Show(Layer::SCENE, "castle/hall");
    CBaseScene& hud = ShowHudWithTheKey();
    Press(AppInputEvent::LEFT_DOWN, 120, 620);
    ASSERT_EQ(application->GetItemDrag().GetDraggedItem(), key.get());
    Press(AppInputEvent::LEFT_DOWN, 300, 300);
    EXPECT_EQ(application->GetItemDrag().GetDraggedItem(), nullptr);
    EXPECT_EQ(dynamic_cast<CUIScene&>(hud).FindTextWidget("upper_tooltip")->GetText(), "Not there.");
    EXPECT_TRUE(key->flying);  // back to its cell
}

TEST_F(GameLayer, ItemCarriedIntoACloseUpGoesOnUnderTheCloseUpsRule) {
    if (!RunsInThisProcess()) return;
    WriteScene("castle/closet", kCloset, "pocket", Widget(kClose, "close", "0;0", "cli=\"false\""),
               {{"info_itemdrop.xml", std::string("<Scene><ItemDrop draguid=\"") + kKey + "\" dropuid=\"" + kClose +
                                          "\" s_drop=\"log.append('closet')\"/></Scene>"}});
    Show(Layer::SCENE, "castle/hall");
    StartKeyDrag(300, 300);
    CBaseScene& closet = Show(Layer::POCKET, "castle/closet");
    EXPECT_EQ(application->GetItemDrag().GetDraggedItem(), key.get());
    EXPECT_EQ(application->GetItemDrag().GetItemDropRule(), closet.GetItemDropRules().front());
}

struct TCloseUpUseRow {
    const char* name;
    bool byScript;  // "FinalizeItemUse" on the lock, else the player lets go over it
};

class CarryThroughACloseUpTest : public GameLayer, public ::testing::WithParamInterface<TCloseUpUseRow> {};

// The key is carried into the closet, which has a rule of its own for it, and out again: once
// the closet has gone the carry goes on under the hall's rule, so that the key used on the
// hall's lock runs the hall's drop method.
TEST_P(CarryThroughACloseUpTest, TheCarryGoesOnUnderTheHallsRuleOnceTheCloseUpHasGone) {
    if (!RunsInThisProcess()) return;
    WriteScene("castle/closet", kCloset, "pocket", Widget(kClose, "close", "0;0", "cli=\"false\""),
               {{"info_itemdrop.xml", std::string("<Scene><ItemDrop draguid=\"") + kKey + "\" dropuid=\"" + kClose +
                                          "\" s_drop=\"log.append('closet')\"/></Scene>"}});
    CBaseScene& hall = Show(Layer::SCENE, "castle/hall");
    WaitForTheKey();
    StartKeyDrag(520, 320);  // over the lock
    Show(Layer::POCKET, "castle/closet");
    application->DestroySceneNow(int32_t(Layer::POCKET));
    ASSERT_EQ(application->GetItemDrag().GetDraggedItem(), key.get());
    EXPECT_EQ(application->GetItemDrag().GetItemDropRule(), hall.GetItemDropRules().front());
    EXPECT_TRUE(application->IsMouseBusy());  // the item's carry goes on as the closet goes

    if (GetParam().byScript)
        CScriptEngine::Exec("import ve, scenery\nve.FinalizeItemUse(scenery.QueryWidget(0, 'lock'))\n");
    else
        Press(AppInputEvent::LEFT_DOWN, 520, 320);
    EXPECT_EQ(application->GetItemDrag().GetDraggedItem(), nullptr);
    EXPECT_EQ(Calls(hall), "['drop']");
    EXPECT_EQ(application->GetCurrentSavedGame()->questState.usedItems.count(StringToGuid<GUID_INVENTORY_ITEM>(kKey)), 1u);
}

INSTANTIATE_TEST_SUITE_P(Rows, CarryThroughACloseUpTest,
                         ::testing::Values(TCloseUpUseRow{"PlayersDrop", false}, TCloseUpUseRow{"ScriptsUse", true}),
                         RowName());

// A drop method may declare a carry of the minigame's own (what the item became goes on in
// hand): the use lowers the item's flag before the method, which raises it again.
TEST_F(GameLayer, FinalizeItemUseLeavesTheCarryItsDropMethodDeclares) {
    if (!RunsInThisProcess()) return;
    base.Write("data/locations/castle/puzzle/info_itemdrop.xml", std::string("<Scene><ItemDrop draguid=\"") + kKey +
                                                                     "\" dropuid=\"" + kSlot +
                                                                     "\" s_drop=\"self.DeclareCarry()\"/></Scene>");
    Show(Layer::SCENE, "castle/puzzle");
    StartKeyDrag(300, 300);
    ASSERT_NE(application->GetItemDrag().GetItemDropRule(), nullptr);
    CScriptEngine::Exec("import ve\nve.FinalizeItemUse(None)\n");
    EXPECT_EQ(application->GetItemDrag().GetDraggedItem(), nullptr);
    EXPECT_TRUE(application->IsExternalDragActive());
}

// Whose code declares a carry of its own while the closet is open over the hall.
struct TDeclaredCarryRow {
    const char* name;
    std::optional<Layer> declarer;  // the scene whose handler declares it; none: code of no scene
    bool closetDeclaresToo;         // the closet declares it again afterwards
    bool standsAfterTheCloset;
};

class DeclaredCarry : public GameLayer {
protected:
    // The hall, the closet and the HUD each declare a carry of their own by their DeclareCarry.
    void WriteDeclaringModules() const {
        for (const char* module : {"CASTLE_HALL", "CASTLE_CLOSET", "UI_INV"})
            WriteModule(module, "import ve\n" + Module(module) + kDeclaresCarry);
    }
    // The scene's handler runs, as the engine runs a scene's handlers.
    static void Declare(IScene* scene) { Declare(dynamic_cast<CBaseScene&>(*scene)); }
    static void Declare(const CBaseScene& scene) {
        const boost::python::object self = scene.GetScriptObjectRef();
        CScriptCallback handler;
        handler.Bind(self, "DeclareCarry");
        handler.Call(self);
    }
};

class DeclaredCarryTest : public DeclaredCarry, public ::testing::WithParamInterface<TDeclaredCarryRow> {};

// A carry belongs to the game scene whose code declared it, the bottom scene's for any other
// code (the HUD's, or none): it ends with that scene or the bottom scene, a close-up's end
// leaves one of the scene beneath, and a declaration while the carry stands leaves it the first
// scene's.
TEST_P(DeclaredCarryTest, EndsWithTheSceneThatDeclaredIt) {
    if (!RunsInThisProcess()) return;
    const TDeclaredCarryRow& row = GetParam();
    WriteDeclaringModules();
    Show(Layer::UI, "ui/inv");
    Show(Layer::SCENE, "castle/hall");
    Show(Layer::POCKET, "castle/closet");
    if (row.declarer)
        Declare(application->GetScene(int32_t(*row.declarer)));
    else
        CScriptEngine::Exec("import ve\nve.SetExternalDragActive(True)\n");
    if (row.closetDeclaresToo) Declare(application->GetScene(int32_t(Layer::POCKET)));
    ASSERT_TRUE(application->IsMouseBusy());

    application->DestroySceneNow(int32_t(Layer::POCKET));
    EXPECT_EQ(application->IsMouseBusy(), row.standsAfterTheCloset);
    application->DestroySceneNow(int32_t(Layer::SCENE));
    EXPECT_FALSE(application->IsMouseBusy());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, DeclaredCarryTest,
    ::testing::Values(TDeclaredCarryRow{"TheClosets", Layer::POCKET, false, false},
                      TDeclaredCarryRow{"TheHalls", Layer::SCENE, false, true},
                      TDeclaredCarryRow{"TheHallsDeclaredAgainByTheCloset", Layer::SCENE, true, true},
                      TDeclaredCarryRow{"TheHudsIsTheHalls", Layer::UI, false, true},
                      TDeclaredCarryRow{"CodeOfNoSceneIsTheHalls", std::nullopt, false, true}),
    RowName());

// A carry declared in a scene's unload, where it counts, is that scene's and ends with it: the
// closet's over the hall, the hall's over an empty layer.
TEST_F(DeclaredCarry, DeclaredInASceneUnloadEndsWithIt) {
    if (!RunsInThisProcess()) return;
    for (const char* module : {"CASTLE_HALL", "CASTLE_CLOSET"})
        WriteModule(module, "import builtins, ve\n" + Module(module) + kDeclaresCarry +
                                "    def SCENE_UNLOAD(self):\n"
                                "        self.DeclareCarry()\n"
                                "        builtins.counted_in_unload = ve.IsDragDropActive()\n");
    Show(Layer::SCENE, "castle/hall");
    Show(Layer::POCKET, "castle/closet");
    for (const Layer layer : {Layer::POCKET, Layer::SCENE}) {
        CScriptEngine::Exec("import builtins\nbuiltins.counted_in_unload = False\n");
        application->DestroySceneNow(int32_t(layer));
        EXPECT_TRUE(ExecScriptSnippet("counted_in_unload")) << int32_t(layer);
        EXPECT_FALSE(application->IsMouseBusy()) << int32_t(layer);
    }
}

// A carry declared with the bottom layer empty goes with the next bottom scene.
TEST_F(DeclaredCarry, DeclaredWithTheBottomLayerEmptyGoesWithTheNextBottomScene) {
    if (!RunsInThisProcess()) return;
    WriteDeclaringModules();
    CScriptEngine::Exec("import ve\nve.SetExternalDragActive(True)\n");
    Show(Layer::SCENE, "castle/hall");
    ASSERT_TRUE(application->IsMouseBusy());
    application->DestroySceneNow(int32_t(Layer::SCENE));
    EXPECT_FALSE(application->IsMouseBusy());
}

// The close-ups go with the bottom scene, before it: the closet's end ends its carry, and the
// puzzle that comes next declares a carry of its own as it sets up, which stands until the
// puzzle's end.
TEST_F(DeclaredCarry, TheBottomScenesEndEndsTheCarryOfACloseUpThatGoesWithIt) {
    if (!RunsInThisProcess()) return;
    WriteDeclaringModules();
    WriteModule("CASTLE_PUZZLE", "import ve\n" + Module("CASTLE_PUZZLE") + kDeclaresCarry +
                                     "    def SCENE_SETUP(self):\n        self.DeclareCarry()\n");
    Show(Layer::SCENE, "castle/hall");
    Declare(Show(Layer::POCKET, "castle/closet"));
    Show(Layer::SCENE, "castle/puzzle");
    EXPECT_EQ(application->GetScene(int32_t(Layer::POCKET)), nullptr);
    EXPECT_TRUE(application->IsHandBusy());
    application->DestroySceneNow(int32_t(Layer::SCENE));
    EXPECT_FALSE(application->IsMouseBusy());
}

struct TMinigameCancelRow {
    const char* name;
    bool item;  // the key carried from the bar, else the piece, whose carry the puzzle declares
    const char* calls;
};

class MinigameCancelTest : public GameLayer, public ::testing::WithParamInterface<TMinigameCancelRow> {};

// In the puzzle, under the HUD and the cursor scene, a right press cancels the carry: neither
// of those scenes started it. The key goes back to the bar, or the piece to its place, and the
// puzzle's "CANCEL_DRAG" runs once.
TEST_P(MinigameCancelTest, RightPressCancelsTheCarryUnderTheCursorScene) {
    if (!RunsInThisProcess()) return;
    const TMinigameCancelRow& row = GetParam();
    CBaseScene& puzzle = Show(Layer::SCENE, "castle/puzzle");
    ShowHudWithTheKey();
    Show(Layer::CURSOR, "ui/cursor");
    if (row.item)
        StartKeyDrag(300, 300);
    else
        Press(AppInputEvent::LEFT_DOWN, 120, 120);  // picks the piece up
    ASSERT_TRUE(application->IsExternalDragActive());

    Press(AppInputEvent::RIGHT_DOWN, 300, 300);
    EXPECT_EQ(application->GetItemDrag().GetDraggedItem(), nullptr);
    EXPECT_FALSE(puzzle.IsDragActive());
    EXPECT_EQ(puzzle.FindWidgetByName("piece")->GetPosition(), irr::core::vector2df(100, 100));
    EXPECT_EQ(Calls(puzzle), row.calls);
}

INSTANTIATE_TEST_SUITE_P(Rows, MinigameCancelTest,
                         ::testing::Values(TMinigameCancelRow{"ItemFromTheBar", true, "['cancel']"},
                                           TMinigameCancelRow{"PieceItsScriptCarries", false, "['piece back', 'cancel']"}),
                         RowName());

// The rule holds the scene's script methods: it goes with the drag, whichever way it ends.
TEST_F(GameLayer, ItemDropRuleGoesWhenTheDragEnds) {
    if (!RunsInThisProcess()) return;
    Show(Layer::SCENE, "castle/hall");
    WaitForTheKey();
    const struct {
        const char* end;
        float x, y;
        int32_t press;
    } ends[] = {{"bad drop", 200, 600, AppInputEvent::LEFT_DOWN},
                {"drop", 520, 320, AppInputEvent::LEFT_DOWN},
                {"cancel", 300, 300, AppInputEvent::RIGHT_DOWN}};
    for (const auto& row : ends) {
        StartKeyDrag(row.x, row.y);
        ASSERT_NE(application->GetItemDrag().GetItemDropRule(), nullptr) << row.end;
        Press(row.press, row.x, row.y);
        EXPECT_EQ(application->GetItemDrag().GetDraggedItem(), nullptr) << row.end;
        EXPECT_EQ(application->GetItemDrag().GetItemDropRule(), nullptr) << row.end;
    }
}

struct TReusableRow {
    const char* name;
    bool consume;
    bool multiquest;
    uint8_t alpha;        // of the item in hand
    bool multiUseHandler;  // the hall's script has "MULTI_USE"
    bool dropped;
    const char* calls;
    bool lockClickable;
};

class ReusableItemTest : public GameLayer, public ::testing::WithParamInterface<TReusableRow> {};

// The key, carried as the hall's use-item quest waits for it, is let go over the lock. An item
// that is not used up serves its target once: the lock stops taking it, and the drop counts
// only for an item of several quests that the scene's own "MULTI_USE" leaves alone. Until the
// item has faded in, it stays in hand.
TEST_P(ReusableItemTest, AnItemNotUsedUpStaysInHandUnlessItServesSeveralQuests) {
    if (!RunsInThisProcess()) return;
    const TReusableRow& row = GetParam();
    if (row.multiUseHandler)
        WriteModule("CASTLE_HALL", Module("CASTLE_HALL") + "    def MULTI_USE(self, item, widget):\n"
                                                           "        self.log.append(item + ' on ' + widget)\n");
    CBaseScene& hall = Show(Layer::SCENE, "castle/hall");
    WaitForTheKey();
    auto* definition = new CInventoryItem();
    definition->uid = StringToGuid<GUID_INVENTORY_ITEM>(kKey);
    definition->Id = "key";
    definition->consume = row.consume;
    definition->multiquest = row.multiquest;
    application->GetDatabase().items.GetRoot().AppendChild(definition);
    ASSERT_TRUE(application->GetCurrentSavedGame()->inventory.AddItem(definition->uid, true, false));

    CInventoryItemWidget& item = StartKeyDrag(520, 320);
    item.SetAlpha(row.alpha);
    Press(AppInputEvent::LEFT_DOWN, 520, 320);
    EXPECT_EQ(application->GetItemDrag().GetDraggedItem(), row.dropped ? nullptr : &item);
    EXPECT_EQ(Calls(hall), row.calls);
    EXPECT_EQ(hall.FindWidgetByName("lock")->GetClickable(), row.lockClickable);
    EXPECT_EQ(application->GetCurrentSavedGame()->questState.usedItems.count(definition->uid), row.dropped ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ReusableItemTest,
    ::testing::Values(TReusableRow{"UsedUp", true, false, 255, false, true, "['drop']", true},
                      TReusableRow{"StillFadingIn", false, true, 252, false, false, "[]", true},
                      TReusableRow{"JustFadedIn", false, true, 253, false, true, "['drop']", false},
                      TReusableRow{"OfOneQuest", false, false, 255, false, false, "[]", false},
                      TReusableRow{"TakenByTheScenesMultiUse", false, true, 255, true, false, "['key on lock']", false}),
    RowName());

TEST_F(GameLayer, DuringAnItemDragOnlyACloseUpMayBeOpened) {
    if (!RunsInThisProcess()) return;
    Show(Layer::SCENE, "castle/hall");
    const GuidT<GUID_SCENE> vault = StringToGuid<GUID_SCENE>("5c000000-0000-0000-0000-000000000003");
    StartKeyDrag(300, 300);
    application->ChangeSceneByGuid(int32_t(Layer::SCENE), vault);
    EXPECT_EQ(application->GetPendingSceneName(int32_t(Layer::SCENE)), "");
    application->ChangeSceneByGuid(int32_t(Layer::POCKET), StringToGuid<GUID_SCENE>(kCloset));
    EXPECT_EQ(application->GetPendingSceneName(int32_t(Layer::POCKET)), "castle/closet");

    application->CancelDrag(false, EDragCancel::ENGINE);
    application->ChangeSceneByGuid(int32_t(Layer::SCENE), vault);
    EXPECT_EQ(application->GetPendingSceneName(int32_t(Layer::SCENE)), "castle/vault");
}

// Quitting unloads every scene shown (its save and its "SCENE_UNLOAD") while the interpreter
// still runs, and lets go of the item being carried before the interpreter ends.
TEST_F(GameLayer, QuittingUnloadsEveryShownSceneButTheHud) {
    if (!RunsInThisProcess()) return;
    for (const char* module : {"CASTLE_HALL", "CASTLE_CLOSET", "UI_INV"})
        WriteModule(module, Module(module) + "    def SCENE_UNLOAD(self):\n        print('unload " + module + "')\n");
    Show(Layer::SCENE, "castle/hall");
    Show(Layer::POCKET, "castle/closet");
    StartKeyDrag(300, 300);
    application.reset();
    const std::vector<LogEntry> log = Log();
    EXPECT_THAT(log, ::testing::IsSupersetOf({LogEntry{false, "unload CASTLE_HALL"}, LogEntry{false, "unload CASTLE_CLOSET"}}));
    EXPECT_THAT(log, ::testing::Not(::testing::Contains(LogEntry{false, "unload UI_INV"})));
}

// A quest of the vault completes with an award while the key is in hand, and the vault leaves
// along its way in: the key is back in its cell, shown with its shadow as the bar's other
// items, and the hall is asked for.
TEST_F(GameLayer, AnItemCarriedWhenACompletedSceneLeavesAlongItsLinkIsBackInTheBar) {
    if (!RunsInThisProcess()) return;
    const char* const vaultUid = "5c000000-0000-0000-0000-000000000003";
    base.Write("data/locations/castle/navigation.xml",
               std::string("<StorylineGraph><Edges><Edge startuid=\"") + kHall + "\" enduid=\"" + vaultUid +
                   "\"/></Edges></StorylineGraph>");
    CBaseScene& hud = ShowHud();
    CBaseScene& vault = Show(Layer::SCENE, "castle/vault");
    CInventoryItemWidget& carried = Carry(Define(kKey, "key"));
    const CInventoryItem& ring = Define("17e00000-0000-0000-0000-000000000002", "ring");
    Send(AppInputEvent::MOVE, 300, 300);
    application->GetItemDrag().StartInventoryItemDrag(&vault, &carried);
    ASSERT_EQ(application->GetItemDrag().GetDraggedItem(), &carried);

    auto* quest = application->GetDatabase().quests.CreateQuest<Quest::CQuest>();
    quest->uid = StringToGuid<GUID_QUEST>("9e000000-0000-0000-0000-000000000002");
    quest->scene = StringToGuid<GUID_SCENE>(vaultUid);
    quest->obj = Generated::ObjectiveType::Script;
    quest->award = ring.uid;
    application->GetDatabase().quests.AddQuest(quest->uid, quest);
    CSavedGame& game = *application->GetCurrentSavedGame();
    game.questState.activeQuests.insert(quest->uid);
    game.CompleteQuest(quest->uid);

    EXPECT_EQ(application->GetItemDrag().GetDraggedItem(), nullptr);
    const CInventoryItemWidget* key = FindHudItemWidget(StringToGuid<GUID_INVENTORY_ITEM>(kKey));
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->GetParent(), hud.FindWidgetByName("Inventory"));
    EXPECT_EQ(key->GetPosition(), irr::core::vector2df(1, 1));
    EXPECT_EQ(key->GetScale(), irr::core::vector2df(1, 1));
    EXPECT_TRUE(key->GetVisible());
    EXPECT_TRUE(key->dropShadow);
    ASSERT_NE(FindHudItemWidget(ring.uid), nullptr);
    EXPECT_EQ(FindHudItemWidget(ring.uid)->GetParent(), key->GetParent());
    EXPECT_EQ(application->GetPendingSceneName(int32_t(Layer::SCENE)), "castle/hall");
}

// The seed packet found earlier folds into its group item while the box is in hand and the
// key is carried: the key goes straight back to its cell, the box stays in hand.
TEST_F(GameLayer, FoldingGroupItemsPutsTheCarriedItemBackAndLeavesTheScenesDragAlone) {
    if (!RunsInThisProcess()) return;
    CBaseScene& hall = Show(Layer::SCENE, "castle/hall");
    ShowHud();
    const CInventoryItem& seeds = Define("17e00000-0000-0000-0000-000000000010", "seeds", Generated::ItemType::Group);
    Carry(Define("17e00000-0000-0000-0000-000000000011", "seed", Generated::ItemType::Norm, &seeds));
    CInventoryItemWidget& carried = Carry(Define(kKey, "key"));
    Press(AppInputEvent::LEFT_DOWN, 110, 110);  // picks the box up
    ASSERT_TRUE(hall.IsDragActive());
    Send(AppInputEvent::MOVE, 300, 300);
    application->GetItemDrag().StartInventoryItemDrag(&hall, &carried);
    ASSERT_EQ(application->GetItemDrag().GetDraggedItem(), &carried);

    application->GetCurrentSavedGame()->inventory.SyncGroupItems();
    EXPECT_EQ(application->GetItemDrag().GetDraggedItem(), nullptr);
    EXPECT_EQ(carried.GetPosition(), irr::core::vector2df(88, 1));  // after the group item
    EXPECT_TRUE(carried.GetVisible());
    EXPECT_FALSE(carried.flying);
    EXPECT_TRUE(hall.IsDragActive());
    EXPECT_EQ(Calls(hall), "[]");
    EXPECT_TRUE(application->GetCurrentSavedGame()->inventory.Contains(seeds.uid));
}

// What a script's IsDragDropActive answers: the carry as the last left press or release found
// it, or an item's carry (the external-drag flag its pick-up raised).
struct TDragStateRow {
    const char* name;
    bool pressOnTheBox;  // a left press picks the hall's box up
    bool carryTheKey;    // a left press picks the key up from the HUD's bar
    const char* script;  // then run in the start-up module
    bool answerThen;
    bool answerAfterTheNextPress;  // at (300, 300), on the bare floor: it drops whatever is carried
};

class DragStateTest : public GameLayer, public ::testing::WithParamInterface<TDragStateRow> {};

TEST_P(DragStateTest, IsDragDropActiveAnswersTheCarryOfTheLastLeftPressOrRelease) {
    if (!RunsInThisProcess()) return;
    const TDragStateRow& row = GetParam();
    Show(Layer::SCENE, "castle/hall");
    if (row.pressOnTheBox) Press(AppInputEvent::LEFT_DOWN, 110, 110);
    if (row.carryTheKey) {
        ShowHudWithTheKey();
        Press(AppInputEvent::LEFT_DOWN, 120, 620);
        ASSERT_EQ(application->GetItemDrag().GetDraggedItem(), key.get());
    }
    CScriptEngine::Exec(std::string("import ve\n") + row.script + "\n");
    const auto answer = [] {
        CScriptEngine::Exec("import ve\nactive = ve.IsDragDropActive()\n");
        return boost::python::extract<bool>(CScriptEngine::GetStartupModule().attr("active"))();
    };
    EXPECT_EQ(answer(), row.answerThen);
    Press(AppInputEvent::LEFT_DOWN, 300, 300);
    EXPECT_EQ(answer(), row.answerAfterTheNextPress);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, DragStateTest,
    ::testing::Values(TDragStateRow{"WidgetPickedUpByAPress", true, false, "", true, false},
                      TDragStateRow{"WidgetPickedUpByAScript", false, false,
                                    "ve.GetScene(ve.SCENELAYER.SCENE).StartDragByWidgetId('box')", false, false},
                      TDragStateRow{"CarryCancelledByAScript", true, false, "ve.CancelDrag()", true, false},
                      TDragStateRow{"ItemPickedUp", false, true, "", true, false},
                      TDragStateRow{"ItemUsedByAScript", false, true, "ve.FinalizeItemUse(None)", true, false}),
    RowName());
