/*
 * Builds a small HUD by hand, so tests can call its widgets directly and read back positions,
 * texts and animators. The fixture's constructor fills the scene's widget tree and animator table,
 * puts the scene on the UI layer and only then has it find its widgets. A test then carries items
 * and reaches widgets and fades through the lookup helpers.
 */
#pragma once
// The HUD scene made in place over the quest tests' game: its inventory bar (609 wide, seven
// cells) in a window of the same size, its buttons, its two tooltips and their fades; items
// carried by number, each with its widget on the bar.

#include "game/progress/QuestTestSupport.h"

#include "game/progress/Inventory.h"
#include "game/hud/InventoryItemWidget.h"
#include "game/hud/InventoryWidget.h"
#include "game/hud/UIScene.h"
#include "core/Random.h"
#include "scenery/TextWidget.h"
#include "scenery/animator/EnvelopeAnimator.h"

namespace VE::Test::HudCases {

using Kind = Generated::SceneType;

const GuidT<GUID_SCENE> kHudUid(0x99990000, 0, 0, 9);
const GuidT<GUID_ANIMATOR> kFadeIn(0x77770000, 0, 0, 1);
const GuidT<GUID_ANIMATOR> kFadeOut(0x77770000, 0, 0, 2);

inline GuidT<GUID_INVENTORY_ITEM> ItemUid(uint32_t n) { return GuidT<GUID_INVENTORY_ITEM>(0x44440000, 0, 0, n); }

class HudTest : public QuestTest {
protected:
    HudTest() : hud(std::make_shared<CUIScene>("ui/none", int32_t(EApplicationSceneLayer::UI))) {
        InitRandomGenerator();  // flight paths take one of their shapes at random
        hud->uid = kHudUid;
        window = Root("window");
        // The tests place cells 87 apart from 1, so the seventh starts at 6 * 87 + 1 = 523 and
        // still fits in 609.
        window->SetWidth(609.0f);
        window->SetHeight(90.0f);
        bar = MakeWidget<CInventoryWidget>(hud.get(), window.get(), "Inventory");
        bar->id = "Inventory";
        bar->SetWidth(609.0f);
        bar->SetHeight(90.0f);
        for (const char* name : {"ScrollLeft", "ScrollRight", "comics_skip", "strategy", "btn_hint", "skip_main",
                                 "btn_skip", "btn_help", "inventory"})
            Root(name);
        for (const char* name : {"tooltip", "upper_tooltip"}) {
            auto text = std::make_shared<CTooltipWidget>(hud.get(), "tooltip");
            text->id = name;
            AddRoot(text);
        }
        AddFade(kFadeIn, "tooltip_fade_in");
        AddFade(kFadeOut, "tooltip_fade_out");
        Put(EApplicationSceneLayer::UI, hud.get());
        // Comes last: a widget or fade added above must already be in the tree or table when the
        // scene looks for it.
        hud->FindHudWidgets();
    }

    std::shared_ptr<CWidget> Root(const std::string& name) {
        auto widget = std::make_shared<CWidget>(hud.get(), "");
        widget->id = name;
        AddRoot(widget);
        return widget;
    }
    void AddRoot(const std::shared_ptr<IWidget>& widget) {
        // The counter grows before use, so "window" gets 1, the nine named widgets 2 to 10 and the
        // tooltips 11 and 12.
        widget->uid = GuidT<GUID_WIDGET>(0x12340000, 0, 0, ++widgets);
        hud->GetWidgetTree().GetRoots().push_back(widget.get());
        hud->GetWidgetTree().RegisterWidget(widget);
    }
    void AddFade(const GuidT<GUID_ANIMATOR>& uid, const std::string& name) {
        auto fade = std::make_shared<CEnvelopeAnimator>();
        fade->uid = uid;
        fade->_name = name;
        fade->animatorfield = EAnimatorField::Alpha;
        fade->duration = 300;
        hud->GetAnimatorTable().Set(uid, fade);
    }
    // The name must exist, since the lookup's result is dereferenced unchecked.
    CWidget& Named(const std::string& name) { return *hud->FindWidgetByName(name); }
    CTextWidget& Tooltip(const std::string& name = "tooltip") { return *hud->FindTextWidget(name); }
    CEnvelopeAnimator& Stored(const GuidT<GUID_ANIMATOR>& uid) {
        std::shared_ptr<IWidgetAnimator> stored;
        hud->GetAnimatorTable().TryGet(uid, stored);
        // An animator of another type throws std::bad_cast. The reference outlives the local
        // pointer only while something else, such as the table, owns the animator.
        return dynamic_cast<CEnvelopeAnimator&>(*stored);
    }
    // Items 1..count carried, each with its widget on the bar.
    void Carry(uint32_t count) {
        for (uint32_t n = 1; n <= count; ++n) {
            // The database entry comes first, so the inventory is given an item that is already
            // defined.
            AddItem(ItemUid(n), database.items.GetRoot()).Id = "item" + std::to_string(n);
            game.inventory.AddItem(ItemUid(n), false, false);
        }
    }

    // Declared before the window and bar, so it is released after them; both were made with a raw
    // pointer to it.
    std::shared_ptr<CUIScene> hud;
    std::shared_ptr<CWidget> window;
    std::shared_ptr<CInventoryWidget> bar;
    uint32_t widgets = 0;
};

}  // namespace VE::Test::HudCases
