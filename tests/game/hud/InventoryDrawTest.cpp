// The HUD's inventory bar and its item widgets drawn on the real OpenGL device and read back by
// screenshot: the bar only over a game, minigame or close-up scene; an item only while its box
// lies inside the bar's window, unless it flies or is dragged; its shadow on the quad of its
// picture, under it; its title in the tooltip above it.
//
// The bar's window lies at (20, 100), 180 x 80 (two cells of the bar). An item's picture is
// 70 x 70, its left half transparent and its right half red; its shadow is solid blue, so a
// drawn item shows blue on the left and red on the right, and without its shadow only red.

#include "game/progress/Inventory.h"
#include "game/hud/InventoryItemWidget.h"
#include "game/hud/InventoryWidget.h"
#include "game/progress/SavedGame.h"
#include "game/hud/UIScene.h"
#include "resources/FontFixtures.h"
#include "scenery/BaseGameScene.h"
#include "scenery/SceneRenderTest.h"
#include "scenery/TextWidget.h"
#include "support/RowName.h"

using namespace VE;
using namespace VE::Test;
using irr::video::SColor;

namespace InventoryDrawCases {

using Kind = Generated::SceneType;
using Layer = EApplicationSceneLayer;

const SColor kGrey(255, 128, 128, 128);
const SColor kRed(255, 255, 0, 0);
const SColor kBlue(255, 0, 0, 255);
const SColor kGreen(255, 0, 255, 0);
const TPathTemplate kItemFolder("data/locations/loc/items/tex");
const irr::core::vector2df kWindow(20.0f, 100.0f);

GuidT<GUID_INVENTORY_ITEM> ItemUid(uint32_t n) { return GuidT<GUID_INVENTORY_ITEM>(0x44440000, 0, 0, n); }
const GuidT<GUID_TEXTURE> kKeyPicture(0x7e570000, 0, 0, 1);
const GuidT<GUID_TEXTURE> kKeyShadow(0x7e570000, 0, 0, 2);

enum class Colour { Background, Blue, Red };

class InventoryDrawTest : public SceneRenderTest {
protected:
    void SetUp() override {
        SceneRenderTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        fixture.app.savedGame = &game;
        hud = std::make_shared<CUIScene>("ui/none", int32_t(Layer::UI));
        window = AddRoot(std::make_shared<CWidget>(hud.get(), ""), "window");
        window->SetPosition(kWindow);
        window->SetWidth(180.0f);
        window->SetHeight(80.0f);
        bar = MakeWidget<CInventoryWidget>(hud.get(), window.get(), "Inventory");
        Register(bar, "Inventory");
        bar->SetWidth(180.0f);
        bar->SetHeight(80.0f);
        for (CWidget* frame : {window.get(), static_cast<CWidget*>(bar.get())}) frame->SetColor({255, 255, 255, 255});
        tooltip = AddRoot(std::make_shared<CTooltipWidget>(hud.get(), "tooltip"), "tooltip");
        tooltip->SetColor({255, 255, 255, 255});
        fixture.app.scenes[size_t(Layer::UI)] = hud.get();
        hud->FindHudWidgets();
        ShowOver(Kind::None);
        AddItemPicture(kKeyPicture, "key", [&] { AddHalvesPicture(PicturePath("key"), 70, 70, SColor(0, 0, 0, 0), kRed); });
        for (uint32_t n = 1; n <= 3; ++n) {
            auto* item = new CInventoryItem();
            item->uid = ItemUid(n);
            item->Id = "item" + std::to_string(n);
            item->tex = kKeyPicture;
            database.items.GetRoot().AppendChild(item);
        }
    }
    void TearDown() override {
        for (IScene*& layer : fixture.app.scenes) layer = nullptr;
        fixture.app.savedGame = nullptr;
        fixture.app.draggedItem = nullptr;
        CFontManager::Clear();
        SceneRenderTest::TearDown();
    }

    template <class TWidget>
    std::shared_ptr<TWidget> Register(std::shared_ptr<TWidget> widget, const std::string& name) {
        widget->id = name;
        widget->uid = GuidT<GUID_WIDGET>(0x12340000, 0, 0, uint32_t(hud->GetWidgetTree().GetIndex().size() + 1));
        hud->GetWidgetTree().RegisterWidget(widget);
        return widget;
    }
    template <class TWidget>
    std::shared_ptr<TWidget> AddRoot(std::shared_ptr<TWidget> widget, const std::string& name) {
        hud->GetWidgetTree().GetRoots().push_back(widget.get());
        return Register(std::move(widget), name);
    }
    // A game scene of that kind on the SCENE layer.
    void ShowOver(Kind kind) {
        room = std::make_shared<CBaseGameScene>("loc/none", int32_t(Layer::SCENE));
        room->scenetype = kind;
        fixture.app.scenes[size_t(Layer::SCENE)] = room.get();
    }
    static std::string PicturePath(const std::string& file) { return kItemFolder.Join(file + ".png").GetString(); }
    // An item-texture definition of the picture file, the picture made by `paint`.
    template <class TPaint>
    TTextureInfoPtr AddItemPicture(const GuidT<GUID_TEXTURE>& uid, const std::string& file, TPaint paint) {
        paint();
        auto definition = std::make_shared<CTextureInfo>(kItemFolder);
        definition->uid = uid;
        definition->file = file;
        definition->rawsz = {70, 70};
        database.itemTextures.Set(uid, definition);
        return definition;
    }
    void DeclareShadow() {
        AddItemPicture(kKeyShadow, "key_sh", [&] { AddPicture(PicturePath("key_sh"), 70, 70, kBlue); });
    }
    // A sprite of one colour that the item textures do not know.
    std::shared_ptr<ISprite> LoosePicture(const std::string& file, irr::u32 width, irr::u32 height, SColor colour) {
        AddPicture("data/loose/" + file + ".png", width, height, colour);
        CTextureInfo definition{TPathTemplate("data/loose")};
        definition.file = file;
        definition.rawsz = {int32_t(width), int32_t(height)};
        return definition.CreateSprite();
    }
    CInventoryItemWidget& Carry(uint32_t n) {
        EXPECT_TRUE(game.inventory.AddItem(ItemUid(n), false, false));
        return *FindHudItemWidget(ItemUid(n));
    }
    void DrawHud() {
        Render(kGrey, [&] {
            for (IWidget* root : hud->GetWidgetTree().GetRoots()) root->Render(1);
        });
    }
    // The colour a quarter and three quarters across the item's picture, half way down.
    void ExpectItemAt(const irr::core::vector2df& corner, Colour left, Colour right) {
        const auto check = [&](float x, Colour expected, const char* where) {
            SCOPED_TRACE(where);
            const SColor pixel = Pixel(irr::u32(corner.X + x), irr::u32(corner.Y + 35.0f));
            const SColor want = expected == Colour::Blue ? kBlue : expected == Colour::Red ? kRed : kGrey;
            EXPECT_COLOUR_NEAR(pixel, int(want.getRed()), int(want.getGreen()), int(want.getBlue()));
        };
        check(17.0f, left, "left half");
        check(53.0f, right, "right half");
    }

    CSavedGame game;
    std::shared_ptr<CUIScene> hud;
    std::shared_ptr<CBaseGameScene> room;
    std::shared_ptr<CWidget> window;
    std::shared_ptr<CInventoryWidget> bar;
    std::shared_ptr<CTooltipWidget> tooltip;
};

// ---- the bar over the scene below

enum class Below { Kind, Nothing, NotAGameScene };

struct TBelowRow {
    const char* name;
    Below below;
    Kind kind;
    bool drawn;
};

class BarOverSceneTest : public InventoryDrawTest, public ::testing::WithParamInterface<TBelowRow> {};

// The bar is green; the item lies in its first cell.
TEST_P(BarOverSceneTest, TheBarAndItsItemsShowOnlyOverAGameMinigameOrCloseUp) {
    const TBelowRow& row = GetParam();
    DeclareShadow();
    bar->SetMainSprite(LoosePicture("green", 180, 80, kGreen));
    Carry(1);
    if (row.below == Below::Kind) ShowOver(row.kind);
    if (row.below == Below::Nothing) fixture.app.scenes[size_t(Layer::SCENE)] = nullptr;
    if (row.below == Below::NotAGameScene) fixture.app.scenes[size_t(Layer::SCENE)] = &scene;
    DrawHud();
    const SColor barPixel = Pixel(150, 140);
    if (row.drawn) {
        EXPECT_COLOUR_NEAR(barPixel, 0, 255, 0);
        ExpectItemAt(kWindow + irr::core::vector2df(1, 1), Colour::Blue, Colour::Red);
    } else {
        EXPECT_COLOUR_NEAR(barPixel, 128, 128, 128);
        ExpectItemAt(kWindow + irr::core::vector2df(1, 1), Colour::Background, Colour::Background);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, BarOverSceneTest,
                         ::testing::Values(TBelowRow{"Game", Below::Kind, Kind::None, true},
                                           TBelowRow{"Minigame", Below::Kind, Kind::Mg, true},
                                           TBelowRow{"CloseUp", Below::Kind, Kind::Pocket, true},
                                           TBelowRow{"HiddenObject", Below::Kind, Kind::Ho, false},
                                           TBelowRow{"PairHiddenObject", Below::Kind, Kind::PairHo, false},
                                           TBelowRow{"SingleWidgetHiddenObject", Below::Kind, Kind::CardinalHo, false},
                                           TBelowRow{"Cutscene", Below::Kind, Kind::Comics, false},
                                           TBelowRow{"NoScene", Below::Nothing, Kind::None, false},
                                           TBelowRow{"NotAGameScene", Below::NotAGameScene, Kind::None, false}),
                         RowName());

// ---- an item clipped by the window

struct TClipRow {
    const char* name;
    float x, y;  // on the bar
    bool flying;
    bool dragged;
    bool drawn;
};

class ItemClipTest : public InventoryDrawTest, public ::testing::WithParamInterface<TClipRow> {};

TEST_P(ItemClipTest, AnItemIsDrawnWhollyOrNotAtAll) {
    const TClipRow& row = GetParam();
    DeclareShadow();
    CInventoryItemWidget& item = Carry(1);
    item.SetPositionXY(row.x, row.y);
    item.flying = row.flying;
    if (row.dragged) fixture.app.draggedItem = &item;
    DrawHud();
    const Colour left = row.drawn ? Colour::Blue : Colour::Background;
    const Colour right = row.drawn ? Colour::Red : Colour::Background;
    ExpectItemAt(kWindow + irr::core::vector2df(row.x, row.y), left, right);
}

INSTANTIATE_TEST_SUITE_P(Rows, ItemClipTest,
                         ::testing::Values(TClipRow{"Inside", 1, 1, false, false, true},
                                           TClipRow{"TouchingTheWindowsCorner", 110, 10, false, false, true},
                                           TClipRow{"HalfOutside", 145, 1, false, false, false},
                                           TClipRow{"OnePixelBelow", 1, 11, false, false, false},
                                           TClipRow{"HalfOutsideWhileFlying", 145, 1, true, false, true},
                                           TClipRow{"HalfOutsideWhileDragged", 145, 1, false, true, true},
                                           TClipRow{"AboveTheWindowWhileFlying", 1, -95, true, false, true}),
                         RowName());

// Without the bar's window there is nothing to lie inside: not even a flying item is drawn.
TEST_F(InventoryDrawTest, AnItemOutsideABarInAWindowIsNeverDrawn) {
    DeclareShadow();
    Carry(1);
    CInventorySlot& slot = *game.inventory.FindSlot(ItemUid(1));
    for (IWidget* parent : {static_cast<IWidget*>(nullptr), static_cast<IWidget*>(window.get())}) {
        SCOPED_TRACE(parent ? "in the window" : "at the root");
        auto item = MakeWidget<CInventoryItemWidget>(hud.get(), parent, "");
        Register(item, "loose");
        if (!parent) hud->GetWidgetTree().GetRoots().push_back(item.get());
        item->SetMainSprite(slot.GetSprite());
        item->SetShadowSprite(slot.GetShadowSprite());
        item->SetWidth(70.0f);
        item->SetHeight(70.0f);
        item->SetPositionXY(100.0f, 5.0f);
        item->SetVisible(true);
        item->SetColor({255, 255, 255, 255});
        item->flying = true;
        DrawHud();
        ExpectItemAt(kWindow + irr::core::vector2df(100.0f, 5.0f), Colour::Background, Colour::Background);
        hud->GetWidgetTree().DestroyWidget(item.get());
    }
}

// ---- the shadow

struct TShadowRow {
    const char* name;
    bool declared;    // the item textures hold "key_sh"
    bool dropShadow;  // off while dragged
    bool shown;
};

class ShadowTest : public InventoryDrawTest, public ::testing::WithParamInterface<TShadowRow> {};

TEST_P(ShadowTest, TheShadowLiesUnderThePicture) {
    const TShadowRow& row = GetParam();
    if (row.declared) DeclareShadow();
    CInventoryItemWidget& item = Carry(1);
    item.dropShadow = row.dropShadow;
    DrawHud();
    ExpectItemAt(kWindow + irr::core::vector2df(1, 1), row.shown ? Colour::Blue : Colour::Background, Colour::Red);
}

INSTANTIATE_TEST_SUITE_P(Rows, ShadowTest,
                         ::testing::Values(TShadowRow{"Declared", true, true, true},
                                           TShadowRow{"OffWhileDragged", true, false, false},
                                           TShadowRow{"NotDeclared", false, true, false}),
                         RowName());

// At half size about its centre the picture covers 38.5 to 73.5 across: so does its shadow.
TEST_F(InventoryDrawTest, TheShadowTakesThePicturesOwnQuad) {
    DeclareShadow();
    CInventoryItemWidget& item = Carry(1);
    item.SetScaleXY(0.5f, 0.5f);
    DrawHud();
    EXPECT_COLOUR_NEAR(Pixel(45, 136), 0, 0, 255);
    EXPECT_COLOUR_NEAR(Pixel(66, 136), 255, 0, 0);
    EXPECT_COLOUR_NEAR(Pixel(33, 136), 128, 128, 128);
    EXPECT_COLOUR_NEAR(Pixel(45, 113), 128, 128, 128);
    EXPECT_COLOUR_NEAR(Pixel(78, 136), 128, 128, 128);
}

struct TCreateShadowRow {
    const char* name;
    bool declared;
    bool earlierShadow;  // one the item textures do not know
    bool picture;        // the widget has its main picture
    bool shown;
    bool dropShadowAfter;
};

class CreateShadowTest : public InventoryDrawTest, public ::testing::WithParamInterface<TCreateShadowRow> {};

// The item's slot was made before the shadow was declared: the widget has none of its own.
TEST_P(CreateShadowTest, TheShadowIsTheDeclaredShPicture) {
    const TCreateShadowRow& row = GetParam();
    CInventoryItemWidget& item = Carry(1);
    ASSERT_EQ(item.GetShadowSprite(), nullptr);
    if (row.declared) DeclareShadow();
    if (row.earlierShadow) item.SetShadowSprite(LoosePicture("blue", 70, 70, kBlue));
    if (!row.picture) item.SetMainSprite(nullptr);
    item.dropShadow = !row.dropShadowAfter;
    item.CreateShadow();
    EXPECT_EQ(item.dropShadow, row.dropShadowAfter);
    DrawHud();
    ExpectItemAt(kWindow + irr::core::vector2df(1, 1), row.shown ? Colour::Blue : Colour::Background,
                 row.picture ? Colour::Red : Colour::Background);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CreateShadowTest,
    ::testing::Values(TCreateShadowRow{"Declared", true, false, true, true, true},
                      TCreateShadowRow{"NotDeclared", false, false, true, false, true},
                      TCreateShadowRow{"NotDeclaredKeepsTheEarlierOne", false, true, true, true, true},
                      TCreateShadowRow{"WithoutPictureOff", true, true, false, false, false}),
    RowName());

// ---- the tooltip's place

// The third of three items, on the bar scrolled one cell to the left, lies at (108, 101): its
// title's tooltip stands centred over it, its top 51 above the item's. The block font draws
// each "a" 1 right of and 2 below the pen; the tooltip's left margin is 5.
TEST_F(InventoryDrawTest, TheTitleShowsCentredAboveTheItem) {
    LoadBlockFont(fixture, CUIScene::kTooltipFont);
    database.strings.SetString(ItemUid(3), "TITLE", {"aa", Generated::EMessageType(1)});
    for (uint32_t n = 1; n <= 3; ++n) Carry(n);
    bar->ScrollRight(false);
    ASSERT_FLOAT_EQ(bar->GetX(), -87.0f);
    CInventoryItemWidget& item = *FindHudItemWidget(ItemUid(3));
    item.OnMouseEnter();

    const float centreX = 108.0f + 35.0f;
    const float left = centreX - tooltip->GetWidth() / 2.0f;
    EXPECT_EQ(tooltip->GetY(), 101.0f - 51.0f);
    DrawHud();
    const irr::u32 pen = irr::u32(left + 5.0f + 0.5f);
    EXPECT_COLOUR_NEAR(Pixel(pen + 2, 53), 254, 254, 254);  // the first "a"
    EXPECT_COLOUR_NEAR(Pixel(pen + 7, 62), 254, 254, 254);
    EXPECT_COLOUR_NEAR(Pixel(pen + 12, 53), 254, 254, 254);  // the second
    EXPECT_COLOUR_NEAR(Pixel(pen - 2, 56), 128, 128, 128);
    EXPECT_COLOUR_NEAR(Pixel(pen + 4, 50), 128, 128, 128);
    ExpectItemAt({108.0f, 101.0f}, Colour::Background, Colour::Red);
}

}  // namespace InventoryDrawCases
