/*
 * Draws the items of the inventory bar with their shadow and tooltip and, for counted items, a
 * text such as "3/5". An item is a child of the bar and the bar a child of a window, and an item
 * at rest is drawn only inside that window. Flying and dragged items are free of this limit; the
 * flight ends in OnAnimatorsFinished. CreateShadow prepares the sprite that OnPreDraw later draws.
 */
#include "game/hud/InventoryItemWidget.h"

#include "interfaces/Services.h"
#include "core/AuthorNotices.h"
#include "data/GameDatabase.h"
#include "game/progress/Inventory.h"
#include "game/hud/InventoryWidget.h"
#include "game/progress/Quest.h"
#include "game/progress/SavedGame.h"
#include "game/hud/UIScene.h"
#include "interfaces/ISprite.h"
#include "resources/TextPrinters.h"
#include "scenery/TextWidget.h"

#include <mutex>

namespace VE {

namespace {

using irr::core::vector2df;

constexpr uint32_t kCountColour = 0xFF323232;
constexpr uint32_t kCountLightColour = 0xFF5A5A5A;
constexpr float kTooltipGap = 51.0f;
const vector2df kCountAnchor(5.0f, -12.0f);

// Touching edges count as inside, but an item partly scrolled out does not.
bool Inside(const irr::core::rectf& inner, const irr::core::rectf& outer) {
    return inner.UpperLeftCorner.X >= outer.UpperLeftCorner.X && inner.UpperLeftCorner.Y >= outer.UpperLeftCorner.Y &&
           inner.LowerRightCorner.X <= outer.LowerRightCorner.X && inner.LowerRightCorner.Y <= outer.LowerRightCorner.Y;
}

bool IsDragged(const IWidget* widget) {
    IApplication* application = GetApplication();
    return application && application->GetDraggedItem() == widget;
}

}  // namespace

void CInventoryItemWidget::Render(uint64_t time) {
    if (IsDrawn()) CWidget::Render(time);
}

bool CInventoryItemWidget::IsDrawn() {
    IWidget* bar = GetParent();
    IWidget* window = bar ? bar->GetParent() : nullptr;
    // With a window from x 100 to 500, an item from 480 to 540 is left out whole, not cut, unless
    // it flies or is dragged.
    return window && (flying || IsDragged(this) || Inside(GetScreenBoundingBox(), window->GetScreenBoundingBox()));
}

void CInventoryItemWidget::OnAnimatorsFinished() {
    // OnPreDraw also asks for m_shadow, so this gives no shadow to an item that lacks the sprite.
    dropShadow = true;
    flying = false;
}

void CInventoryItemWidget::OnMouseEnter() {
    if (IsAnimated()) return;
    const CIntlString::TEntry* title = item ? Quest::FindText(item->uid, "TITLE") : nullptr;
    CUIScene* hud = GetHud();
    if (!hud) return;
    if (IApplication* application = GetApplication(); application && !application->GetDraggedItem())
        application->ShowDragHalo(*this);
    hud->ShowTooltip("tooltip", true, true, title ? title->text : std::string());
    CTextWidget* tooltip = hud->FindTextWidget("tooltip");
    if (IWidget* bar = GetParent(); tooltip && bar) {
        const vector2df centre = bar->LocalToScreen(GetPosition() + GetSize() * GetScale() * 0.5f);
        // Centred above the item: with its centre at 400, 500, an item 80 high and a tooltip 200
        // wide, both at scale 1, the tooltip goes to 300, 409.
        tooltip->SetPosition({centre.X - tooltip->GetWidth() * tooltip->GetScaleX() * 0.5f,
                              centre.Y - GetHeight() * GetScaleY() * 0.5f - kTooltipGap});
        tooltip->SetTextAlign(LEFT);
    }
    CWidget::OnMouseEnter();
}

void CInventoryItemWidget::OnMouseLeave() {
    if (IsAnimated()) return;
    if (CUIScene* hud = GetHud()) {
        hud->HideTooltip("tooltip", 0);
        ClearRenderAnimators();
    }
    CWidget::OnMouseLeave();
}

void CInventoryItemWidget::OnPreDraw() {
    if (!dropShadow || !m_shadow) return;
    // The shadow takes the item's own screen polygon, so it lies exactly where the item does.
    // Three indices make a triangle, so six give two.
    const CPolygon& quad = GetScreenPolygon();
    if (quad.indices.empty()) return;
    m_shadow->DrawVertices(quad.vertices.data(), uint32_t(quad.vertices.size()), quad.indices.data(),
                           uint32_t(quad.indices.size() / 3));
}

// A picture the item textures lack is logged once and not drawn.
std::shared_ptr<CTextureInfo> CInventoryItemWidget::FindTexture(const GuidT<GUID_TEXTURE>& uid) const {
    std::shared_ptr<CTextureInfo> definition;
    CGameDatabase* database = GetDatabase();
    if (database && database->itemTextures.TryGet(uid, definition) && definition) return definition;
    SayErrorOnce("Item texture not found: " + GuidToString(uid));
    return nullptr;
}

void CInventoryItemWidget::CreateShadow() {
    const TTextureInfoPtr texture = item ? item->GetTextureInfo() : nullptr;
    // Needs the item's sprite, so this must run after that is set.
    if (!GetSprite() || !texture || texture->GetPath().GetString().empty()) {
        dropShadow = false;
        return;
    }
    dropShadow = true;
    CGameDatabase* database = GetDatabase();
    if (!database) return;
    // A missing shadow texture is no error: m_shadow keeps its value, and OnPreDraw draws nothing
    // while it is null.
    if (const TTextureInfoPtr shadow = database->itemTextures.FindByPath(texture->GetPath().AppendSuffix("_sh")))
        m_shadow = database->MakeSprite(shadow);
}

bool CInventoryItemWidget::IsVisibleInInventory() {
    IWidget* bar = GetParent();
    IWidget* window = bar ? bar->GetParent() : nullptr;
    const CSavedGame* game = dynamic_cast<CSavedGame*>(GetSavedGame());
    if (!window || !game || !item) return false;
    // Measured at the place the inventory gives the item, not where it is now, so an item still on
    // its way is judged by its goal.
    const vector2df corner = bar->LocalToScreen(GetItemTargetPosition(game->inventory, item->uid));
    const irr::core::rectf cell(corner, corner + vector2df(kPictureSide, kPictureSide));
    return Inside(cell, window->GetScreenBoundingBox());
}

void CInventoryItemWidget::ScrollIntoView() {
    const CSavedGame* game = dynamic_cast<CSavedGame*>(GetSavedGame());
    if (!game || !item || !game->inventory.IsGroupPart(item->uid)) return;
    CUIScene* hud = GetHud();
    CInventoryWidget* bar = hud ? hud->GetInventoryBar() : nullptr;
    if (!bar || IsVisibleInInventory()) return;
    // Running animators could move the bar between the steps below, which rely on its position.
    bar->ClearAnimators();
    bar->ClearRenderAnimators();
    bar->ScrollToEnd(false);
    while (!IsVisibleInInventory()) {
        const vector2df before = bar->GetPosition();
        bar->ScrollLeft(false);
        // A step that moves nothing means the bar can go no further; without this test an item
        // that never fits the window would keep the loop running forever.
        if (bar->GetPosition().equals(before)) break;
    }
}

float CInventoryItemWidget::GetFitScale() const {
    const float side = GetHeight() > GetWidth() ? GetHeight() : GetWidth();
    // The longer side decides: 200 by 100 gets kPictureSide / 200, so the width fills the side and
    // the height half of it. A size of zero gives 1 instead of a division by zero.
    return side > 0.0f ? kPictureSide / side : 1.0f;
}

CNumericInvItemWidget::CNumericInvItemWidget(IScene* scene, const std::string& subclassName,
                                             const CInventoryItem* itemDefinition)
    : CInventoryItemWidget(scene, subclassName, itemDefinition),
      m_countPrinter(std::make_unique<COneLineTextPrinter>("arial_16")) {
    m_countPrinter->colour = kCountColour;
    m_countPrinter->bilinear = true;
}

// Defined here, where COneLineTextPrinter is a complete type, which unique_ptr needs to delete it.
CNumericInvItemWidget::~CNumericInvItemWidget() = default;

void CNumericInvItemWidget::DrawContent() {
    if (flying || IsDragged(this)) return;
    // The darker text goes first, one unit to the right in the item's own coordinates, and the
    // lighter one over it, which gives the digits an edge.
    const vector2df shade = LocalToScreen(kCountAnchor + vector2df(1.0f, 0.0f));
    const vector2df label = LocalToScreen(kCountAnchor);
    m_countPrinter->colour = kCountColour;
    m_countPrinter->Draw(shade.X, shade.Y);
    m_countPrinter->colour = kCountLightColour;
    m_countPrinter->Draw(label.X, label.Y);
}

void CNumericInvItemWidget::SetCountText(const std::string& text) { m_countPrinter->SetText(text); }

void CNumericInvItemWidget::UpdateCountText(int32_t count, int32_t total) {
    SetCountText(std::to_string(count) + "/" + std::to_string(total));
}

std::string CNumericInvItemWidget::GetCountText() const { return m_countPrinter->GetText(); }

}  // namespace VE
