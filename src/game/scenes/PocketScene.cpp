/*
 * Runs a close-up that opens over a game scene: it centres its content, lays a clickable shadow
 * around it, fades and zooms in, and closes by the same effects reversed. Clicks are offered in
 * turn to closing, to the list scene's hidden-object game, to the base and to the objects this
 * close-up holds for that list. Closing has two stages: a request fades the widgets and sets
 * m_closing, then a scheduled call destroys the scene on its layer. The scene offset chosen while
 * centring is shared by the shadow and the zoom, so it must be set before either is made.
 */
#include "game/scenes/PocketScene.h"

#include "interfaces/SceneLayer.h"
#include "interfaces/Services.h"
#include "data/GameDatabase.h"
#include "game/scenes/HiddenScene.h"
#include "game/progress/Quest.h"
#include "game/scenes/RuntimeWidgetUid.h"
#include "game/progress/SavedGame.h"
#include "scenery/WidgetKinds.h"
#include "scenery/animator/EnvelopeAnimator.h"
#include "script/ScriptError.h"

#include <algorithm>

namespace VE {

using Generated::Type;
using irr::core::vector2df;
using Layer = EApplicationSceneLayer;
using Internal::CHiddenObjectGame;

namespace {

// Widgets below this effective alpha are invisible: they stay out of the content box and
// are not faded in.
constexpr uint8_t kVisibleAlpha = 5;
// Root widgets with these ids are decoration and must not influence where the content is centred.
const char* const kOutsideContent[] = {"frame1", CPocketScene::kShadowName, CPocketScene::kCloseButtonName};

vector2df ScreenSize() {
    // Without an application the size falls back to 1024 x 768, so callers need no null check.
    IApplication* application = GetApplication();
    const irr::core::dimension2di size = application ? application->GetScreenSize() : irr::core::dimension2di(1024, 768);
    return {float(size.Width), float(size.Height)};
}

CBaseGameScene* GameSceneBelow() { return SceneOn<CBaseGameScene>(Layer::SCENE); }

void RestoreFoundObjectsBelow() {
    if (CBaseGameScene* scene = GameSceneBelow()) scene->RestoreFoundObjects();
}

IWidget* HudWidget(const std::string& name) {
    IScene* hud = GetScene(Layer::UI);
    IScene::TWidgetList found;
    return hud && hud->FindWidgetsByName(name, found) ? found.front() : nullptr;
}

// The value runs from one end to the other over the duration from the moment it is attached.
std::shared_ptr<CEnvelopeAnimator> LinearEnvelope(EAnimatorField field, float from, float to, uint64_t duration) {
    return MakeLinearEnvelope(field, 0.0f, 1.0f, from, to, 0, duration);
}

// The HUD's upper tooltip fades in with the text and out again after the time; nothing
// without a HUD.
void ShowUpperText(const std::string& text, uint64_t duration) {
    IScene* hud = GetScene(Layer::UI);
    if (!hud) return;
    hud->ShowTooltip("upper_tooltip", false, true, text);
    hud->HideTooltip("upper_tooltip", duration);
}

}  // namespace

std::shared_ptr<CWidget> CPocketScene::MakeRuntimeWidget(const std::string& name, const std::string& texture,
                                                         bool atFront) {
    CGameDatabase* database = GetDatabase();
    std::shared_ptr<CTextureInfo> definition;
    const GuidT<GUID_TEXTURE> textureUid = StringToGuid<GUID_TEXTURE>(texture);
    // A missing texture is logged and gives null, so callers must cope without the widget.
    if (!database || !database->textures.TryGet(textureUid, definition) || !definition) {
        Log() << "Pocket widget " << name << " left out: no texture " << texture;
        return nullptr;
    }
    auto widget = std::dynamic_pointer_cast<CWidget>(MakeWidgetOfKind(this, nullptr, ""));
    if (!widget) return nullptr;
    Internal::CWidgetTree& tree = GetWidgetTree();
    // The number comes from the size of the widget index before this widget is registered: with 12
    // widgets indexed, it is 12.
    widget->uid = RuntimeWidgetUid(uint32_t(tree.GetIndex().size()));
    widget->id = name;
    widget->SetRed(255);
    widget->SetGreen(255);
    widget->SetBlue(255);
    widget->SetAlphaF(1.0f);
    widget->SetImage(textureUid);
    widget->SetWidth(float(definition->rawsz.Width));
    widget->SetHeight(float(definition->rawsz.Height));
    Internal::CWidgetTree::TRootList& roots = tree.GetRoots();
    // The root list takes a bare pointer; the shared one goes to the tree through RegisterWidget
    // and back to the caller.
    roots.insert(atFront ? roots.begin() : roots.end(), widget.get());
    tree.RegisterWidget(widget);
    return widget;
}

void CPocketScene::OnSceneLoad() {
    ISceneWithHO::OnSceneLoad();
    CBaseGameScene* below = GameSceneBelow();
    // The base load may already have ended the visit, and without a game scene below there is
    // nothing to open over; either way the set-up is skipped.
    if (!below || IsVisitEnded()) return;
    if (below->scenetype != Generated::SceneType::Ho) SetupFrame();
    // The order matters: the shadow is placed by the offset that centring sets, and it must exist
    // before the fade starts in order to fade in with the rest.
    CenterContent();
    CreateShadow();
    FadeInWidgets();
    // An item carried in goes on under the close-up's own rule for it.
    if (IApplication* application = GetApplication())
        if (IWidget* carried = application->GetDraggedItem()) application->StartInventoryItemDrag(this, carried);
    if (CHiddenScene* list = dynamic_cast<CHiddenScene*>(below))
        if (CHiddenObjectGame* game = list->GetHiddenObjectGame()) game->ApplyObjectStates();
}

void CPocketScene::SetupFrame() {
    BuildFrame();
    CreateCloseButton(kCloseButtonName, kCloseButtonTexture);
    OnFrameSet();
}

void CPocketScene::CenterContent() {
    // The limits start inverted so that the first widget replaces them all. If no widget counts,
    // minX stays above maxX and the centre remains (0, 0).
    float minX = 9999.0f, minY = 9999.0f, maxX = -9999.0f, maxY = -9999.0f;
    for (const auto& [widgetUid, widget] : GetWidgetTree().GetIndex()) {
        if (widget->GetParent() || !widget->GetVisible() || widget->GetAlpha() <= kVisibleAlpha) continue;
        const std::string& name = widget->id;
        if (std::any_of(std::begin(kOutsideContent), std::end(kOutsideContent),
                        [&name](const char* outside) { return name == outside; }))
            continue;
        const vector2df position = widget->GetPosition();
        minX = std::min(minX, position.X);
        maxX = std::max(maxX, position.X + widget->GetWidth());
        minY = std::min(minY, position.Y);
        maxY = std::max(maxY, position.Y + widget->GetHeight());
    }
    if (!GetScene(Layer::UI)) return;
    const vector2df screen = ScreenSize();
    const IWidget* label = HudWidget("inventory_label");
    const float labelY = label ? label->GetY() : screen.Y;
    vector2df centre(0.0f, 0.0f);
    if (minX <= maxX) centre.set(minX + (maxX - minX) * 0.5f, minY + (maxY - minY) * 0.5f);
    // The content's middle goes to the middle of the screen across and halfway down to the
    // inventory label. For a box from 100 to 500 on a 1024 wide screen, X is 512 - 300 = 212; for
    // a box from 100 to 300 with the label at 700, Y is 350 - 200 = 150.
    SetSceneOffset(vector2df(screen.X * 0.5f - centre.X, labelY * 0.5f - centre.Y));
    for (IWidget* root : GetWidgetList()) root->InvalidateMatrix();
}

void CPocketScene::CreateShadow() {
    // Placing it at the front of the root list also keeps it from being the last root, whose scale
    // ZoomWidget takes as its reference, as long as there are other roots.
    const std::shared_ptr<CWidget> shadow = MakeRuntimeWidget(kShadowName, kShadowTexture, true);
    if (!shadow) return;
    shadow->SetClickable(true);
    shadow->SetHeight(shadow->GetHeight() + 1.0f);
    const vector2df offset = GetSceneOffset();
    // Subtracting the offset cancels it, so the shadow starts at the screen's left edge and one
    // unit above its top. The extra unit of height keeps the bottom edge where it would have been:
    // 768 high becomes 769, reaching from -1 to 768.
    shadow->SetPosition(vector2df(-offset.X, -offset.Y - 1.0f));
}

void CPocketScene::FadeWidget(IWidget& widget, float from, float to, uint64_t duration) {
    // A widget that is practically invisible gets no animator, because the envelope would run it
    // up to full alpha and reveal it.
    if (widget.GetAlpha() < kVisibleAlpha) {
        widget.SetAlphaF(0.0f);
        return;
    }
    widget.AddAnimator(LinearEnvelope(EAnimatorField::Alpha, from, to, duration));
}

// One end of the zoom is always the last root's scale, not the argument given: from 0 the widget
// grows to that scale and "to" is ignored, otherwise it shrinks from that scale to "to". The
// shadow is left out, so it keeps covering the screen while it fades.
void CPocketScene::ZoomWidget(IWidget& widget, float from, float to, uint64_t duration, bool setPivot) {
    const TWidgetList& roots = GetWidgetList();
    if (roots.empty() || widget.id == kShadowName) return;
    const float referenceScale = roots.back()->GetScaleY();
    if (setPivot) {
        const vector2df origin = referenceScale <= 0.99f ? ScreenSize() * 0.5f : GetMousePosition();
        // Converts a screen point to the widget's own coordinates. With the mouse at (600, 400),
        // offset (212, 150) and position (100, 100), the pivot is (288, 150), so every root grows
        // out of the same point.
        widget.SetPivot(origin - GetSceneOffset() - widget.GetPosition());
    }
    widget.AddAnimator(from == 0.0f ? LinearEnvelope(EAnimatorField::Scale, 0.0f, referenceScale, duration)
                                    : LinearEnvelope(EAnimatorField::Scale, referenceScale, to, duration));
}

void CPocketScene::FadeInWidgets() {
    for (const auto& [widgetUid, widget] : GetWidgetTree().GetIndex()) {
        // Only roots are animated, the same set that fades out later.
        if (widget->GetParent()) continue;
        FadeWidget(*widget, 0.0f, 1.0f, kFadeInTime);
        ZoomWidget(*widget, 0.0f, 1.0f, kFadeInTime, true);
    }
}

void CPocketScene::FadeOutWidgets() {
    if (m_closing) return;
    for (IWidget* widget : GetWidgetList()) {
        FadeWidget(*widget, 1.0f, 0.0f, kFadeOutTime);
        // The pivot is left as the opening set it, so the widgets shrink back into the point they
        // grew from.
        ZoomWidget(*widget, 1.0f, 0.0f, kFadeOutTime, false);
    }
}

// Closing from the first request on: one the script makes meanwhile is ignored too.
void CPocketScene::CloseLater() {
    if (m_closing) return;
    // Set before the script handler runs, so a close requested from inside it returns at once and
    // Close is scheduled a single time.
    m_closing = true;
    // The pair closes top down: a close-up left open under another would take every click.
    if (GetLayer() == int32_t(Layer::POCKET))
        if (auto* above = SceneOn<CPocketScene>(Layer::SUBPOCKET)) above->FadeOutAndCloseLater();
    ClearRenderAnimatorsScene();
    GuardScriptCall("PocketScene.MethodClosePocket",
                    [&] { GetHandler(CLOSE_POCKET_HANDLER).Call(GetScriptObjectRef()); });
    GetScheduler().Schedule(kCloseDelay, [this] { Close(); });
}

void CPocketScene::FadeOutAndCloseLater() {
    // The fade must come first: once CloseLater has set m_closing, FadeOutWidgets does nothing.
    FadeOutWidgets();
    CloseLater();
}

void CPocketScene::Close() {
    RestoreFoundObjectsBelow();
    IApplication* application = GetApplication();
    const int32_t layer = GetLayer();
    if (!application || (layer != int32_t(Layer::POCKET) && layer != int32_t(Layer::SUBPOCKET))) return;
    // By the time the delay has passed the layer may hold another scene or be due for destruction
    // already, so the scene is destroyed only if it is still this one and not pending.
    if (application->GetScene(layer) == this && !application->IsDestructionPending(layer))
        application->DestroyScene(layer);
}

bool CPocketScene::TryCloseClick() {
    // During the fade-out each click is reported as used, so nothing in the closing scene or the
    // game below reacts to it.
    if (m_closing) return true;
    IWidget* found = nullptr;
    FindWidgetUnderCursor(found, false);
    if (!found || (found->id != kCloseButtonName && found->id != kShadowName)) return false;
    RestoreFoundObjectsBelow();
    Log() << "Closing pocket";
    FadeOutAndCloseLater();
    return true;
}

bool CPocketScene::OnWidgetClick(IWidget* widget) {
    if (TryCloseClick()) return true;
    CHiddenScene* list = Internal::LayerHiddenScene();
    if (list && list->TryGameClick(widget)) return true;
    if (ISceneWithHO::OnWidgetClick(widget)) return true;
    if (!list || !widget) return false;
    TPendingSet pending;
    list->CollectPendingObjects(pending);
    CHiddenObjectGame* game = list->GetHiddenObjectGame();
    if (pending.empty() || !game) return false;
    // Looks for a pending object of the Pocket kind that this widget stands for. It must be
    // accessible and not yet found; a widget that matches none leaves the click unused.
    for (CHiddenObjectIngame* state : pending) {
        TTemplatePtr object;
        if (!game->FindTemplate(state->uid, object)) continue;
        if (object->type == Type::Pocket && widget->uid == object->w_uid && object->accessible && !state->found) {
            HiddenObjectFound(state, pending);
            // The find may have started the closing of this scene, so the flight uses a copy in
            // the HUD that does not depend on the close-up.
            list->FindObjectAsCopy(widget);
            return true;
        }
    }
    return false;
}

void CPocketScene::HiddenObjectFound(CHiddenObjectIngame* state, const TPendingSet& pending) {
    // Marked before the loop below, since the pending set still contains this object and would
    // otherwise keep the close-up open. With two objects here, the first find returns at the
    // second one and the second find closes the scene.
    state->found = true;
    CHiddenScene* list = Internal::LayerHiddenScene();
    CHiddenObjectGame* game = list ? list->GetHiddenObjectGame() : nullptr;
    if (!game) return;
    game->DecrementEntry(*state);
    for (const CHiddenObjectIngame* other : pending) {
        TTemplatePtr object;
        if (!other->found && game->FindTemplate(other->uid, object) && object->type == Type::Pocket &&
            object->pocketscene == uid)
            return;
    }
    FadeOutAndCloseLater();
}

bool CPocketScene::PlayerClickHint() {
    // The point (0, 0) means "no target" throughout this method, and aimAt leaves it unchanged for
    // a null widget.
    vector2df point(0.0f, 0.0f);
    const vector2df second(0.0f, 0.0f);
    std::vector<Quest::CQuest*> quests;
    Quest::GetSceneQuests(uid, quests);
    if (!GetScene(Layer::UI)) return false;
    auto* pocket = SceneOn<CBaseScene>(Layer::POCKET);
    const auto aimAt = [&point](IWidget* widget) {
        if (widget) point = widget->GetCenter();
    };

    CHiddenScene* list = Internal::LayerHiddenScene();
    if (list && list->scenetype == Generated::SceneType::Ho) {
        TPendingSet pending;
        list->CollectPendingObjects(pending);
        CHiddenObjectGame* game = list->GetHiddenObjectGame();
        for (const CHiddenObjectIngame* state : pending) {
            TTemplatePtr object;
            if (!game || !game->FindTemplate(state->uid, object) || object->type != Type::Pocket) continue;
            // The loop does not stop at a match, so when several objects have widgets here, the
            // last one in the set is aimed at.
            if (!object->w_uid.IsNull()) aimAt(FindWidget(object->w_uid).get());
        }
    } else {
        const CSavedGame* saved = Internal::CurrentSavedGame();
        for (const Quest::CQuest* quest : quests) {
            // Completed quests are passed over; without a saved game all of them are, leaving only
            // the drop-target search below.
            if (!saved || saved->questState.IsQuestCompleted(quest->uid)) continue;
            const bool started = saved->questState.IsQuestStarted(quest->uid);
            if (quest->obj == Generated::ObjectiveType::Click && started) {
                const GuidT<GUID_WIDGET> target = StringToGuid<GUID_WIDGET>(quest->objparam);
                if (!target.IsNull()) aimAt(FindWidget(target).get());
                // The first started click quest ends the search even when its widget is not in
                // this scene; the point then stays (0, 0) and the drop targets are tried.
                break;
            }
            const GuidT<GUID_INVENTORY_ITEM> item = quest->GetTargetGuid();
            // The item must be found with all its parts before its place is shown, otherwise the
            // hint would point to a step the player cannot take yet.
            if (quest->obj == Generated::ObjectiveType::UseItem && started && saved->questState.IsItemFound(item) &&
                saved->inventory.AreAllPartsFound(item)) {
                // The item is used in the close-up of the POCKET layer, when one is open.
                if (pocket) aimAt(pocket->FindObjectWidget(item));
                break;
            }
        }
        if (point == vector2df(0.0f, 0.0f)) {
            // As a last resort, aims at a clickable widget that has a drag-and-drop rule; with
            // several, the last in index order wins.
            for (const auto& [widgetUid, widget] : GetWidgetTree().GetIndex())
                if (FindDragDropRule(widgetUid) && widget->GetClickable()) point = widget->GetCenter();
        }
    }
    if (point == vector2df(0.0f, 0.0f)) ShowUpperText(kNoTargetText, kHintTextTime);
    // The script handler is called whether or not a target was found, and gets (0, 0) when there
    // was none.
    GuardScriptCall("GameScene.PlayerClickHint", [&] {
        GetHintHandler().Call(GetScriptObjectRef(), boost::python::object(point), boost::python::object(second));
    });
    // A handler that ended the visit leaves nothing to look for below.
    const bool found = point != vector2df(0.0f, 0.0f);
    if (found || IsVisitEnded()) return found;
    return ISceneWithHO::PlayerClickHint();
}

}  // namespace VE
