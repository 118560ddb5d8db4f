/*
 * Runs a hidden-object scene around its game: loading builds the game, clicks are offered to it
 * first, and found objects fly to the HUD list. The saved states are shared by all of this;
 * CollectPendingObjects gathers pointers to them, so a change made through one is a change to the
 * saved game. HiddenObjectFound counts down the list entry, marks the state and, once nothing is
 * left, schedules CompleteScene. The flight in OnObjectFound changes no state. GetHiddenObjectGame
 * gives null off the SCENE layer, so its callers must test the result.
 */
#include "game/scenes/HiddenScene.h"

#include "interfaces/SceneLayer.h"
#include "interfaces/Services.h"
#include "game/scenes/HudLookup.h"
#include "game/scenes/PreviousHiddenScene.h"
#include "game/scenes/RuntimeWidgetUid.h"
#include "game/progress/SavedGame.h"
#include "resources/SpriteStandalone.h"
#include "scenery/CursorNames.h"
#include "scenery/WidgetKinds.h"
#include "scenery/WidgetTree.h"
#include "scenery/TextWidget.h"
#include "scenery/animator/EnvelopeAnimator.h"
#include "scenery/animator/ParticleAnimator.h"
#include "scenery/animator/PathAnimator.h"
#include "sound/SoundFunctions.h"

#include <algorithm>

namespace VE {

using Generated::Type;
using irr::core::vector2df;
using Internal::CHiddenObjectGame;

namespace {

// Passed to the game's list refresh when the scene itself asks for it; finds and the skip use the
// shorter kActionListDuration.
constexpr uint64_t kSceneListDuration = 1200;
// Longer than the flight, whose last step ends at 1750 + 250 = 2000, so the widget stays above the
// HUD until it has faded.
constexpr uint64_t kAfterUiTime = 2500;
// Where a found object flies when no list entry shows its label.
const vector2df kListCorner(535.0f, 730.0f);

// One linear change of one field; start counts from the beginning of the flight, so steps can
// overlap or follow each other.
struct TFlightStep {
    EAnimatorField field;
    float from, to;
    uint64_t start, duration;
};
// Grows, then shrinks and turns once (to 361 degrees) along the path, then fades.
constexpr TFlightStep kFlightSteps[] = {{EAnimatorField::Scale, 1.0f, 1.25f, 0, 500},
                                        {EAnimatorField::Scale, 1.25f, 0.3f, 500, 1250},
                                        {EAnimatorField::Angle, 0.0f, 361.0f, 500, 1250},
                                        {EAnimatorField::Alpha, 1.0f, 0.0f, 1750, 250}};
// The path runs from 500 to 1750, together with the shrinking and the turn; the fade starts where
// it ends.
constexpr uint64_t kPathStart = 500, kPathDuration = 1250;
// The trail ends at 500 + 1500 = 2000, with the fade.
constexpr uint64_t kTrailStart = 500, kTrailDuration = 1500;

// Uids of copies flown out of close-ups, counted through 16 bits from 500.
uint16_t g_copyCounter = 500;

// A widget of the HUD in the place and with the picture of the found one, which is destroyed.
std::shared_ptr<IWidget> CopyIntoHud(IWidget& found, IScene& hud) {
    auto copy = std::dynamic_pointer_cast<CWidget>(MakeWidgetOfKind(&hud, nullptr, ""));
    if (!copy) return nullptr;
    const uint32_t n = g_copyCounter++;
    copy->id = found.id;
    copy->uid = RuntimeWidgetUid(n);
    copy->SetRed(255);
    copy->SetGreen(255);
    copy->SetBlue(255);
    copy->SetAlphaF(1.0f);
    copy->SetScale(vector2df(1.0f, 1.0f));
    copy->SetWidth(found.GetWidth());
    copy->SetHeight(found.GetHeight());
    copy->CenterPivot();
    const vector2df position = found.GetScreenPos();
    copy->SetPositionXY(position.X, position.Y);
    // The picture is copied into a sprite of its own because the found widget is destroyed just
    // below.
    if (auto* sprite = dynamic_cast<CSpriteBase*>(found.GetSprite()))
        copy->SetMainSprite(std::make_shared<CSpriteStandalone>("found copy", *sprite));
    // Everything needed from the found widget has been read by now. After this the reference is
    // dead, and the caller must go on with the copy only.
    if (IScene* owner = found.GetScene()) owner->GetWidgetTree().DestroyWidget(&found);
    // The copy becomes a root of the HUD, without a parent, so OnObjectFound leaves its flight
    // path in screen coordinates.
    hud.GetWidgetTree().GetRoots().push_back(copy.get());
    hud.GetWidgetTree().RegisterWidget(copy);
    return copy;
}

// An empty list counts as all found, here and in the overload below; callers for whom that matters
// test for empty first.
bool AllFound(const std::list<CHiddenObjectIngame>& states) {
    return std::all_of(states.begin(), states.end(), [](const CHiddenObjectIngame& state) { return state.found; });
}

bool AllFound(const TPendingSet& pending) {
    return std::all_of(pending.begin(), pending.end(), [](const CHiddenObjectIngame* state) { return state->found; });
}

}  // namespace

CHiddenScene::~CHiddenScene() = default;

CHiddenObjectGame* CHiddenScene::GetHiddenObjectGame() const {
    return GetLayer() == int32_t(EApplicationSceneLayer::SCENE) ? m_game.get() : nullptr;
}

bool CHiddenScene::HasSavedState() const { return Internal::SavedStatesOf(uid) != nullptr; }

void CHiddenScene::OnSceneLoad() {
    // Begins the visit before the base load, whose scripts may already end it; IsVisitEnded is
    // asked after each stage that can run them.
    m_completion.BeginVisit();
    ISceneWithHO::OnSceneLoad();
    // A script of the load may have ended the visit (a change of player).
    if (IsVisitEnded()) return;
    ApplyPreviousHOScene(prev_ho_scene_uid);
    // The game works on the scene of the SCENE layer: another layer's scene makes none.
    if (GetLayer() == int32_t(EApplicationSceneLayer::SCENE)) {
        // Destroys the game of an earlier load before the new one is constructed, so the two never
        // exist side by side.
        m_game.reset();
        m_game = std::make_unique<CHiddenObjectGame>();
        // Setup chooses or loads the states that ApplyObjectStates then puts on the widgets, so
        // the order matters.
        m_game->Setup();
        m_game->ApplyObjectStates();
        if (IsVisitEnded()) return;
    }
    UpdateObjectList();
    // Covers a return to a scene whose objects were all found before: no find will follow that
    // could complete it.
    if (const std::list<CHiddenObjectIngame>* states = Internal::SavedStatesOf(uid))
        if (AllFound(*states)) CompleteScene();
}

void CHiddenScene::OnSceneUnLoad() {
    ISceneWithHO::OnSceneUnLoad();
    // Uses m_game directly, not GetHiddenObjectGame, so the list is emptied whatever layer the
    // scene reports by now.
    if (m_game) m_game->ClearObjectList();
}

// Despite the name, found states are gathered too; AllFound relies on that, and callers that want
// only the open ones test found. The pointers lead into the saved game's lists and own nothing.
void CHiddenScene::CollectPendingObjects(TPendingSet& pending) {
    const auto add = [&pending](const GuidT<GUID_SCENE>& scene) {
        if (std::list<CHiddenObjectIngame>* states = Internal::SavedStatesOf(scene))
            for (CHiddenObjectIngame& state : *states)
                if (std::find(pending.begin(), pending.end(), &state) == pending.end()) pending.push_back(&state);
    };
    if (HasSavedState() || !prev_ho_scene_uid.IsNull()) add(uid);
    if (!prev_ho_scene_uid.IsNull()) add(prev_ho_scene_uid);
}

bool CHiddenScene::LMouseDown(const vector2df& position) {
    CHiddenObjectGame* game = GetHiddenObjectGame();
    // Every press on a ready game counts as a misclick at first; TryGameClick takes it back when
    // the game accepts the click. Only presses that hit nothing remain counted.
    if (game && game->IsReady()) CountMisclick();
    return ISceneWithHO::LMouseDown(position);
}

bool CHiddenScene::TryGameClick(IWidget* widget) {
    CHiddenObjectGame* game = GetHiddenObjectGame();
    if (!game || !game->IsReady() || !game->OnWidgetClicked(widget)) return false;
    ReduceMisclickCount();
    return true;
}

// The base handles the click only when the game did not take it.
bool CHiddenScene::OnWidgetClick(IWidget* widget) { return TryGameClick(widget) || ISceneWithHO::OnWidgetClick(widget); }

// Call it once per object, with a state not found yet: a second call would count the entry down
// again. The pending set must hold this same state, since AllFound is asked right after the mark.
// With five objects and four found, the fifth call schedules the completion.
void CHiddenScene::HiddenObjectFound(CHiddenObjectIngame* state, const TPendingSet& pending) {
    if (CHiddenObjectGame* game = GetHiddenObjectGame()) game->DecrementEntry(*state);
    state->found = true;
    if (AllFound(pending)) GetScheduler().Schedule(kCompletionDelay, [this] { CompleteScene(); });
}

void CHiddenScene::CompleteScene() { m_completion.Report(uid); }

void CHiddenScene::UpdateObjectList() {
    if (CHiddenObjectGame* game = GetHiddenObjectGame()) game->UpdateObjectList(kSceneListDuration);
}

void CHiddenScene::FindObject(IWidget* widget) {
    SoundEvent("find_clue");
    OnObjectFound(widget, false);
}

void CHiddenScene::FindObjectAsCopy(IWidget* widget) {
    SoundEvent("find_clue");
    OnObjectFound(widget, true);
}

void CHiddenScene::OnObjectFound(IWidget* found, bool copy) {
    IScene* hud = GetHudScene();
    if (!hud || !found) return;
    // Clears what still moves the widget so that it cannot disturb the flight, and centres the
    // pivot so that it scales and turns about its middle.
    found->ClearAnimators();
    found->CenterPivot();
    found->BringToFront();
    // A widget in flight must not be clicked a second time.
    found->SetClickable(false);
    found->SetRenderAfterUiTimer(kAfterUiTime);
    if (copy) found->SetVisible(false);

    vector2df target = kListCorner;
    if (CHiddenObjectGame* game = GetHiddenObjectGame()) {
        TPendingSet pending;
        CollectPendingObjects(pending);
        if (pending.empty()) return;
        for (const CHiddenObjectIngame* state : pending) {
            TTemplatePtr object;
            if (!game->FindTemplate(state->uid, object) || found->uid != object->w_uid) continue;
            const std::string& name = object->Label();
            for (int32_t position = 1; position <= CHiddenObjectGame::kListSize; ++position) {
                CTextWidget* entry = FindTextWidget(hud, "hidden_" + std::to_string(position));
                // Looks for the label inside the text, since an entry may read "2x " before it.
                // The target is the middle of the entry: at (100, 700) with a size of 80 by 20 it
                // is (140, 710).
                if (entry && entry->GetText().find(name) != std::string::npos)
                    target = entry->GetScreenPos() + vector2df(entry->GetWidth(), entry->GetHeight()) * 0.5f;
            }
        }
    }

    // The flying widget: the found one, or its copy in the HUD.
    IWidget* widget = found;
    std::shared_ptr<IWidget> flying;
    if (copy) {
        flying = CopyIntoHud(*found, *hud);
        if (!flying) return;
        widget = flying.get();
        // The HUD's tree keeps the copy alive, not this task. If the copy is gone before the time
        // is up, lock gives null and nothing is destroyed.
        const std::weak_ptr<IWidget> removal = flying;
        GetScheduler().Schedule(kCopyLifetime, [removal] {
            const std::shared_ptr<IWidget> copied = removal.lock();
            if (IScene* owner = copied ? GetHudScene() : nullptr) owner->GetWidgetTree().DestroyWidget(copied.get());
        });
    }

    auto path = std::make_shared<CPathAnimator>();
    path->start = kPathStart;
    path->duration = kPathDuration;
    vector2df from = widget->GetCenter();
    // A child widget is placed relative to its parent, so both ends of the path are converted; a
    // root keeps screen coordinates.
    if (IWidget* parent = widget->GetParent()) {
        from = parent->ScreenToLocal(from);
        target = parent->ScreenToLocal(target);
    }
    irr::core::rectf screen(0.0f, 0.0f, 0.0f, 0.0f);
    if (IApplication* application = GetApplication()) {
        const irr::core::dimension2di size = application->GetScreenSize();
        screen.LowerRightCorner = vector2df(float(size.Width), float(size.Height));
    }
    path->BuildFlightPath(from, target, screen);
    widget->AddAnimator(path);
    // The second scale step starts at the 1.25 where the first ends, so the size does not jump.
    // Halfway through it, at 1125, the scale is 0.775.
    for (const TFlightStep& step : kFlightSteps) {
        auto envelope = std::make_shared<CEnvelopeAnimator>();
        envelope->animatorfield = step.field;
        envelope->envelope = Generated::EnvelopeType::Linear;
        envelope->a_start = step.from;
        envelope->a_end = step.to;
        envelope->p_start = 0.0f;
        envelope->p_end = 1.0f;
        envelope->start = step.start;
        envelope->duration = step.duration;
        widget->AddAnimator(envelope);
    }
    AddParticles(hud, widget, "ItemFly", widget->GetWidth() * 0.5f, widget->GetHeight() * 0.5f, kTrailStart,
                 kTrailDuration, true, 0);
}

void CHiddenScene::PlayerClickSkip() {
    CHiddenObjectGame* game = GetHiddenObjectGame();
    const CSavedGame* saved = Internal::CurrentSavedGame();
    if (game && saved && HasSavedState() && !saved->questState.IsSceneCompleted(uid)) {
        TPendingSet pending;
        CollectPendingObjects(pending);
        if (pending.empty()) return;
        // What was found before is counted and flown once already, and a widget that stands
        // for several states flies once.
        std::vector<IWidget*> flown;
        for (CHiddenObjectIngame* state : pending) {
            if (state->found) continue;
            TTemplatePtr object;
            // The result can be ignored: a failed search empties object, which is tested below.
            // The state is marked found even without a template or widget, so the skip can
            // complete the scene where play could not.
            game->FindTemplate(state->uid, object);
            // Set before the list refresh, so no skipped object still shows as waiting for
            // something.
            state->accessible = true;
            HiddenObjectFound(state, pending);
            const std::shared_ptr<IWidget> widget = object && !object->w_uid.IsNull() ? FindWidget(object->w_uid) : nullptr;
            if (!widget || std::find(flown.begin(), flown.end(), widget.get()) != flown.end()) continue;
            flown.push_back(widget.get());
            FindObject(widget.get());
        }
        // The entries of what the skip found are struck, as after a find.
        game->UpdateObjectList(CHiddenObjectGame::kActionListDuration);
    }
    ISceneWithHO::PlayerClickSkip();
}

void CHiddenScene::RestoreFoundObjects() {
    ISceneWithHO::RestoreFoundObjects();
    GetScheduler().Schedule(kRestoreListDelay, [this] { UpdateObjectList(); });
    CHiddenObjectGame* game = GetHiddenObjectGame();
    TPendingSet pending;
    CollectPendingObjects(pending);
    if (pending.empty()) return;
    for (const CHiddenObjectIngame* state : pending) {
        TTemplatePtr object;
        // Only a pocket object still to be found gets the zoom cursor on its lock, the widget that
        // opens its close-up.
        if (state->found || !game || !game->FindTemplate(state->uid, object) || object->type != Type::Pocket) continue;
        if (!object->lockwidget.IsNull())
            if (const std::shared_ptr<IWidget> lock = FindWidget(object->lockwidget)) lock->SetCursor(CursorName::kZoom);
    }
    if (AllFound(pending)) CompleteScene();
}

void CHiddenScene::ShowPointParticle() {
    ISceneWithHO::ShowPointParticle();
    const ISavedGame* game = GetSavedGame();
    if (game && game->GetDifficulty() == EDifficulty::NORMAL) Internal::AddPointSparkle(GetDraggedWidget(), false);
}

std::vector<vector2df> CHiddenScene::GetHintPoints() {
    CHiddenObjectGame* game = GetHiddenObjectGame();
    const TTemplatePtr object = game ? game->PickHintObject() : nullptr;
    if (!object) return {};
    std::vector<GuidT<GUID_WIDGET>> widgets;
    switch (object->type) {
    case Type::Norm: widgets = {object->w_uid}; break;
    case Type::Click: widgets = {object->accessible ? object->w_uid : object->lockwidget}; break;
    case Type::Pocket: widgets = {object->lockwidget}; break;
    case Type::Drag:
        // A drag object still locked gives two points, first the key and then the place to carry
        // it to.
        widgets = object->accessible ? std::vector{object->w_uid} : std::vector{object->keywidget, object->lockwidget};
        break;
    }
    std::vector<vector2df> points;
    for (const GuidT<GUID_WIDGET>& uid : widgets) {
        const std::shared_ptr<IWidget> widget = uid.IsNull() ? nullptr : FindWidget(uid);
        // Stops instead of skipping, so a lock never moves up into the key's place: without the
        // key there is no point at all, without the lock just the key's.
        if (!widget) break;
        points.push_back(widget->GetCenter());
    }
    return points;
}

void CHiddenScene::FindHint(vector2df& point, vector2df& second) {
    // (0, 0) stands for no point: both stay so without a hint, and second does unless a drag
    // object gives two.
    point = second = vector2df(0.0f, 0.0f);
    const std::vector<vector2df> points = GetHintPoints();
    if (!points.empty()) point = points[0];
    if (points.size() > 1) second = points[1];
}

}  // namespace VE
