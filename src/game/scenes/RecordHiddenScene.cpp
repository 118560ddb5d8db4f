/*
 * Shows finds on screen and reports a finished scene, whatever the record kind. The derived
 * template restores earlier finds, enables the record widgets and then calls the load here, which
 * checks completion. Finds go through MarkWidgetFound, which hides the widget at once or sends it
 * through FlyToBar and hides it by a timer. The flight's animators and that timer must stay in
 * step with kFlightTime. The counter text belongs to the HUD, so it is looked up again for each
 * use.
 */
#include "game/scenes/RecordHiddenScene.h"

#include "interfaces/SceneLayer.h"
#include "core/AuthorNotices.h"
#include "core/LogWriter.h"
#include "data/IntlString.h"
#include "game/scenes/HudLookup.h"
#include "game/progress/LinearEnvelope.h"
#include "game/progress/SavedGame.h"
#include "scenery/TextWidget.h"
#include "scenery/animator/EnvelopeAnimator.h"
#include "scenery/animator/ParticleAnimator.h"
#include "scenery/animator/PathAnimator.h"

#include <boost/algorithm/string/replace.hpp>

namespace VE {

using irr::core::vector2df;

namespace {

// Path and turn both end at 200 + 800 = 1000 ms, which is kFlightTime, when the widget is hidden;
// a longer one would be cut off.
constexpr uint64_t kPathStart = 200, kPathDuration = 800;
constexpr uint64_t kTurnStart = 200, kTurnDuration = 800;
// The inventory item's size in pixels, which the flown widget shrinks to.
constexpr float kItemSize = 70.0f;

}  // namespace

void CBaseHiddenScene::OnSceneLoad() {
    m_completion.BeginVisit();
    // The derived load has restored the earlier finds by now. A record group without entries also
    // counts as all found, so such a scene is reported on load.
    if (IsAllFound()) CompleteScene();
    CBaseGameScene::OnSceneLoad();
}

void CBaseHiddenScene::CompleteScene() { m_completion.Report(uid); }

void CBaseHiddenScene::SetWidgetVisible(IWidget* widget, bool visible) {
    if (widget) widget->SetVisible(visible);
}

void CBaseHiddenScene::EnableRecordWidget(const GuidT<GUID_WIDGET>& uid, const char* fileName,
                                          const std::string& record) {
    const std::shared_ptr<IWidget> widget = uid.IsNull() ? nullptr : FindWidget(uid);
    if (!widget) {
        SayAuthorMistakeOnce("record widget", GetPath().Join(fileName).GetString(), record + '\n' + GuidToString(uid),
                             "Record " + record + " names the widget " + GuidToString(uid) + ", which " + GetId() +
                                 " lacks: it cannot be found, and the scene completes only by the skip");
        return;
    }
    widget->CenterPivot();
    widget->SetClickable(true);
}

CTextWidget* CBaseHiddenScene::GetCounterWidget() { return FindTextWidget(GetHudScene(), kCounterName); }

void CBaseHiddenScene::SetCounterVisible(bool visible) {
    if (CTextWidget* counter = GetCounterWidget()) counter->SetVisible(visible);
}

CBaseGameScene* CBaseHiddenScene::LayerGameScene() {
    return SceneOn<CBaseGameScene>(EApplicationSceneLayer::SCENE);
}

void CBaseHiddenScene::ShowCounter(const std::string& key, const std::string* ownText, int32_t total, int32_t found) {
    CTextWidget* counter = GetCounterWidget();
    IScene* hud = GetHudScene();
    if (!counter || !hud) return;
    const std::string* hudText = GetLocalizedString(hud->uid, key);
    if (!hudText) return;
    // The scene's own text is joined before the replacement, so a placeholder in it is filled too.
    // With total 5 and found 3, each placeholder becomes 2.
    std::string message = *hudText + (ownText ? *ownText : std::string());
    if (found == total) {
        SetCounterVisible(false);
        return;
    }
    boost::replace_all(message, "$(HCNT)", std::to_string(total - found));
    counter->SetText(message, kCounterFont);
}

void CBaseHiddenScene::MarkWidgetFound(const std::shared_ptr<IWidget>& widget, bool animate) {
    if (!widget) return;
    if (animate) {
        widget->SetRenderAfterUi(true);
        FlyToBar(*widget);
        // The timer holds only a weak reference, so it neither keeps the widget alive nor touches
        // one destroyed during its flight.
        std::weak_ptr<IWidget> flown = widget;
        GetScheduler().Schedule(kFlightTime, [flown] {
            if (const std::shared_ptr<IWidget> widget = flown.lock()) SetWidgetVisible(widget.get(), false);
        });
    } else {
        widget->SetVisible(false);
    }
    // Done at once even for a flight, so the widget takes no second click while it is still
    // visible.
    widget->SetClickable(false);
}

// The widget swells, then shrinks to the item size on its way along the path, turning once,
// trailed by the HUD's "ItemFly" particles.
void CBaseHiddenScene::FlyToBar(IWidget& widget) {
    IScene* hud = GetHudScene();
    IScene::TWidgetList bars;
    if (!hud || !hud->FindWidgetsByName(kBarName, bars)) {
        // Without a bar there is no flight, but the timer set by MarkWidgetFound still hides the
        // widget after kFlightTime.
        GetAppLog() << "[SCN] No HUD inventory bar \"" << kBarName << "\" for the flight of " << widget.id;
        return;
    }
    vector2df from = widget.GetScreenPos() + vector2df(widget.GetWidth(), widget.GetHeight()) * 0.5f;
    vector2df to = bars.front()->GetCenter();
    vector2df corner(0.0f, 0.0f), farCorner(0.0f, 0.0f);
    if (IApplication* application = GetApplication()) {
        const irr::core::dimension2di size = application->GetScreenSize();
        farCorner = vector2df(float(size.Width), float(size.Height));
    }
    // The path is built in the parent's coordinates, so both ends and the corners of the screen
    // rectangle are converted together; mixing the two spaces would misplace the flight.
    if (IWidget* parent = widget.GetParent()) {
        from = parent->ScreenToLocal(from);
        to = parent->ScreenToLocal(to);
        corner = parent->ScreenToLocal(corner);
        farCorner = parent->ScreenToLocal(farCorner);
    }
    auto path = std::make_shared<CPathAnimator>();
    path->start = kPathStart;
    path->duration = kPathDuration;
    path->BuildFlightPath(from, to, irr::core::rectf(corner, farCorner));
    widget.AddAnimator(path);

    // The longer side sets the final scale, so the whole widget fits the item size: 140 by 100
    // pixels ends at 70 / 140 = 0.5, that is 70 by 50.
    const float largest = widget.GetWidth() >= widget.GetHeight() ? widget.GetWidth() : widget.GetHeight();
    auto swell = Envelope(EAnimatorField::Scale, Generated::EnvelopeType::User, 0.0f, 1.0f, 0, kFlightTime);
    swell->points = {{0.0f, 1.5f}, {0.2f, 1.7f}, {0.7f, 0.5f}, {1.0f, kItemSize / largest}};
    widget.AddAnimator(swell);
    widget.AddAnimator(
        Envelope(EAnimatorField::Angle, Generated::EnvelopeType::Linear, 0.0f, 360.0f, kTurnStart, kTurnDuration));
    AddParticles(hud, &widget, "ItemFly", widget.GetWidth() * 0.5f, widget.GetHeight() * 0.5f, 0, kFlightTime, true,
                 0);
}

}  // namespace VE
