/*
 * Runs the HUD scene: its look-ups, tooltips, item flights, task texts and kept scripts.
 * OnSceneLoad comes first, since it fills the weak pointers to the bar and the arrows and binds
 * the script handlers that the later calls use. From then on each Render brings the arrows in line
 * with the bar, while UpdateButtons takes visibility from the gameplay scene. Item flights go from
 * FlyItemFromScreenCentre through FlyItemFromPoint to FlyItem, which only adds animators with
 * start times. StoreActiveLoadScripts writes the active scripts' GUIDs as one string, and
 * RestoreActiveLoadScripts reads it back and runs those not active yet.
 */
#include "game/progress/LinearEnvelope.h"
#include "game/hud/UIScene.h"

#include "interfaces/SceneLayer.h"
#include "interfaces/Services.h"
#include "core/LogWriter.h"
#include "data/GameDatabase.h"
#include "game/progress/Inventory.h"
#include "game/hud/InventoryItemWidget.h"
#include "game/hud/InventoryWidget.h"
#include "game/progress/Quest.h"
#include "game/progress/QuestEngine.h"
#include "game/progress/SavedGame.h"
#include "scenery/BaseGameScene.h"
#include "scenery/TextWidget.h"
#include "scenery/animator/EnvelopeAnimator.h"
#include "scenery/animator/ParticleAnimator.h"
#include "scenery/animator/PathAnimator.h"
#include "script/ScriptEngine.h"
#include "script/ScriptError.h"

#include <algorithm>

namespace VE {

namespace {

using irr::core::vector2df;
using SceneKind = Generated::SceneType;
using Layer = EApplicationSceneLayer;

// Milliseconds. The lead is both the wait between a flight's start and its movement and the delay
// FlyItemFromPoint passes on.
constexpr uint64_t kFlightLead = 200;
constexpr uint64_t kFlightTime = 1000;
constexpr float kCellCentre = 35.0f;
constexpr const char* kActiveScripts = "active_scripts";


bool IsDragging() {
    IApplication* application = GetApplication();
    return application && application->GetDraggedItem();
}

// A template because the scene's mode fields need not share one enum type; each only needs a True.
// Every other value hides the widget.
template <class TMode>
void ShowForMode(CBaseScene& hud, const char* name, TMode mode) {
    if (CWidget* widget = hud.FindWidgetByName(name)) widget->SetVisible(mode == TMode::True);
}

// The active quests of the current scene shown in the task list, in GUID order.
std::vector<const Quest::CQuest*> CurrentTasks() {
    std::vector<const Quest::CQuest*> tasks;
    const CBaseScene* current = Quest::CQuestEngine::GetCurrentScene();
    const Quest::CQuestEngine* quests = Quest::GetQuestEngine();
    if (!current || !quests) return tasks;
    for (const GuidT<GUID_QUEST>& key : quests->activeQuests) {
        const Quest::CQuest* quest = Quest::CQuestEngine::FindQuest(key);
        if (quest && quest->IsShownInTaskList() && quest->scene == current->uid) tasks.push_back(quest);
    }
    return tasks;
}

}  // namespace

CUIScene* GetHud() { return SceneOn<CUIScene>(Layer::UI); }

CUIScene::CUIScene(const std::string& name, int32_t layer) : CBaseScene(name, layer) {}

CUIScene::~CUIScene() = default;

// The lock lasts only for this expression, so the pointer is good only while the widget tree holds
// the bar. It is null when the bar is gone or is a widget of another kind.
CInventoryWidget* CUIScene::GetInventoryBar() const { return dynamic_cast<CInventoryWidget*>(m_bar.lock().get()); }

void CUIScene::Render() {
    // Before the base drawing, so that a change in the bar shows on its arrows in the same frame.
    UpdateScrollArrows();
    CBaseScene::Render();
}

void CUIScene::OnSceneLoad() {
    CBaseScene::OnSceneLoad();
    FindHudWidgets();
    const boost::python::object self = GetScriptObjectRef();
    m_onGameSceneLoad.Bind(self, "GAME_SCENE_LOAD");
    m_onChangePlayer.Bind(self, "CHANGE_PLAYER");
    m_onSkipStarted.Bind(self, "SKIP_STARTED");
    m_onHideSkip.Bind(self, "HIDE_SKIP");
    if (CSavedGame* game = dynamic_cast<CSavedGame*>(GetSavedGame())) game->inventory.SyncWidgetsAndGroups();
    // Last, so that the scripts run with the bar, the handlers and the item widgets in place. The
    // null GUID asks for the whole game's scripts and not one scene's.
    RestoreActiveLoadScripts(GuidT<GUID_SCENE>());
}

void CUIScene::FindHudWidgets() {
    // The look-ups by name give plain pointers; going through the uid yields the shared pointer
    // that the weak members need.
    const auto shared = [this](IWidget* widget) {
        return widget ? FindWidget(widget->uid) : std::shared_ptr<IWidget>();
    };
    m_bar = shared(FindInventoryWidget("Inventory"));
    if (CBaseGameScene* game = SceneOn<CBaseGameScene>(Layer::SCENE)) game->SetUIMode();
    m_leftArrow = shared(FindWidgetByName("ScrollLeft"));
    m_rightArrow = shared(FindWidgetByName("ScrollRight"));
    // A HUD without them still runs: what needs them does nothing.
    for (const char* name : {"Inventory", "ScrollLeft", "ScrollRight", "tooltip", "upper_tooltip"})
        if (!FindWidgetByName(name)) Log().BeginError() << "HUD widget not found: \"" << name << "\"";
}

bool CUIScene::OnSceneMouseMove(const vector2df& position) {
    IApplication* application = GetApplication();
    CInventoryWidget* bar = GetInventoryBar();
    IWidget* dragged = application ? application->GetDraggedItem() : nullptr;
    if (dragged && bar) {
        // Half the item's size is taken off to centre it: an 80 by 60 item with the mouse at (400,
        // 300) gets its corner at (360, 270), which is then turned into bar coordinates.
        const vector2df corner = application->GetMousePos() - vector2df(dragged->GetWidth(), dragged->GetHeight()) * 0.5f;
        dragged->SetPosition(bar->ScreenToLocal(corner));
    }
    return CBaseScene::OnSceneMouseMove(position);
}

void CUIScene::UpdateScrollArrows() {
    CInventoryWidget* bar = GetInventoryBar();
    if (!bar) return;
    const bool can = bar->CanScroll();
    for (const auto& arrow : {m_leftArrow.lock(), m_rightArrow.lock()}) {
        if (!arrow) continue;
        // Alpha and clickability, not visibility: UpdateButtons sets that by the kind of scene,
        // and this runs at every draw and would override it.
        arrow->SetAlpha(can ? 255 : 0);
        arrow->SetClickable(can);
    }
    if (!can) bar->ResetX();
}

void CUIScene::UpdateButtons() {
    const CBaseGameScene* game = SceneOn<CBaseGameScene>(Layer::SCENE);
    if (!game) return;
    ShowForMode(*this, "comics_skip", game->skipcomics);
    ShowForMode(*this, "strategy", game->strategy);
    ShowForMode(*this, "btn_hint", game->hint);
    ShowForMode(*this, "skip_main", game->skip);
    ShowForMode(*this, "btn_skip", game->skip);
    ShowForMode(*this, "btn_help", game->help);
    ShowForMode(*this, "inventory", game->inventory);
    const auto left = m_leftArrow.lock();
    const auto right = m_rightArrow.lock();
    if (!left || !right) return;
    const SceneKind kind = game->scenetype;
    // In these three kinds of scene the arrows stay hidden even when the bar could scroll.
    const bool shown = kind != SceneKind::Ho && kind != SceneKind::PairHo && kind != SceneKind::CardinalHo;
    left->SetVisible(shown);
    right->SetVisible(shown);
}

void CUIScene::ShowPunishArrow(const vector2df& pointer) {
    CWidget* arrow = FindWidgetByName("punish_arrow");
    if (!arrow) {
        Log().BeginError() << "HUD widget not found: \"punish_arrow\"";
        return;
    }
    using Curve = Generated::EnvelopeType;
    auto swing = MakeEnvelope(EAnimatorField::Angle, Curve::Cos, 1.0f, 0.0f, -5.0f, 5.0f, 0, 0);
    swing->speed = 0.001f;
    auto pulse = MakeEnvelope(EAnimatorField::Scale, Curve::Sin, 1.0f, 0.0f, 0.8f, 1.2f, 0, 0);
    pulse->speed = 0.002f;
    arrow->AddAnimator(swing);
    arrow->AddAnimator(pulse);
    arrow->SetPositionXY(pointer.X - 6.0f, pointer.Y - 4.0f);
    arrow->SetVisible(true);
}

void CUIScene::HidePunishArrow() {
    if (CWidget* arrow = FindWidgetByName("punish_arrow")) {
        arrow->SetVisible(false);
        // Takes off the swing and the pulse, so that the next ShowPunishArrow does not add a
        // second pair on top of them.
        arrow->ClearAnimators();
    }
}

void CUIScene::ShowTooltip(const std::string& name, bool autoWidth, bool autoHeight, const std::string& text) {
    if (IsDragging()) return;
    CTextWidget* tooltip = FindTextWidget(name);
    if (!tooltip) {
        GetAppLog() << "ShowTooltip: widget \"tooltip\" not found";
        return;
    }
    tooltip->SetAutoWidth(autoWidth);
    tooltip->SetAutoHeight(autoHeight);
    tooltip->SetTextAlign(CENTER);
    tooltip->SetMargins(5.0f, 3.0f, 0.0f, 0.0f);
    tooltip->SetText(text, kTooltipFont);
    // Drops a fade-out still waiting from an earlier HideTooltip, which would otherwise take the
    // new text away too early.
    tooltip->ClearAnimators();
    CAnimatorBase* fade = GetAnimator("tooltip_fade_in");
    if (!fade) {
        GetAppLog() << "Animator not found: \"tooltip_fade_in\"";
        return;
    }
    fade->auto_p_s = true;
    tooltip->AddLocalAnimatorByUid(fade->uid);
}

void CUIScene::HideTooltip(const std::string& name, uint64_t delay) {
    if (IsDragging()) return;
    CTextWidget* tooltip = FindTextWidget(name);
    if (!tooltip) {
        GetAppLog() << "HideTooltip: widget \"tooltip\" not found";
        return;
    }
    CAnimatorBase* fade = GetAnimator("tooltip_fade_out");
    if (!fade) {
        GetAppLog() << "Animator not found: \"tooltip_fade_out\"";
        return;
    }
    // The wait is the animator's own start time, so the call returns at once. The tooltip's other
    // animators are kept, and a fade-in added just before can still play.
    fade->start = delay;
    fade->auto_p_s = true;
    tooltip->AddLocalAnimatorByUid(fade->uid);
}

void CUIScene::ShowUpperTooltip(const std::string& groupGuidText, const std::string& key) {
    const CIntlString::TEntry* text = Quest::FindText(ParseGuidWords(groupGuidText), key);
    if (!text) return;
    // The order matters: ShowTooltip clears the widget's animators and would remove a fade-out
    // added before it.
    ShowTooltip("upper_tooltip", false, true, text->text);
    HideTooltip("upper_tooltip", kUpperTooltipTime);
}

// All parts of a flight end together at delay + 1000. With the delay of 200 from FlyItemFromPoint,
// the scale and the fade run from 200 to 1200, the path and the turn from 400 to 1200. A widget
// without a parent gets no path and is not marked as flying, but the other animators are still
// added.
void CUIScene::FlyItem(CInventoryItemWidget* widget, const vector2df& from, const vector2df& to, uint64_t delay) {
    if (!widget) return;
    widget->ClearAnimators();
    widget->ClearRenderAnimators();
    if (IWidget* parent = widget->GetParent()) {
        auto path = std::make_shared<CPathAnimator>();
        path->start = delay + kFlightLead;
        path->duration = kFlightTime - kFlightLead;
        irr::core::dimension2di size(0, 0);
        if (IApplication* application = GetApplication()) size = application->GetScreenSize();
        // The path is bounded by the screen, whose two opposite corners are turned into the
        // parent's coordinates, the ones the path is built in.
        const vector2df corner = parent->ScreenToLocal(vector2df(0.0f, 0.0f));
        const vector2df far = parent->ScreenToLocal(vector2df(float(size.Width), float(size.Height)));
        path->BuildFlightPath(from, to, irr::core::rectf(corner, far));
        widget->AddAnimator(path);
        widget->flying = true;
    }
    auto scale = Envelope(EAnimatorField::Scale, Generated::EnvelopeType::User, 0.0f, 1.0f, delay, kFlightTime);
    // Each point is a share of the flight time and a scale: the item swells to 1.7 at 200 ms, just
    // as the path starts, shrinks to 0.5 at 700 ms and ends at the scale that fits its cell.
    scale->points = {{0.0f, 1.5f}, {0.2f, 1.7f}, {0.7f, 0.5f}, {1.0f, widget->GetFitScale()}};
    widget->AddAnimator(scale);
    widget->AddAnimator(Envelope(EAnimatorField::Angle, Generated::EnvelopeType::Linear, 0.0f, 360.0f,
                                 delay + kFlightLead, kFlightTime - kFlightLead));
    // Keeps the item unseen through the delay, until the fade's first point raises the alpha.
    widget->SetAlpha(0);
    auto fade = Envelope(EAnimatorField::Alpha, Generated::EnvelopeType::User, 0.0f, 1.0f, delay, kFlightTime);
    fade->_name = "flying item fade out";
    // The alpha falls from 1 to 0.5 at 700 ms and is back at 1 on landing.
    fade->points = {{0.0f, 1.0f}, {0.7f, 0.5f}, {1.0f, 1.0f}};
    widget->AddAnimator(fade);
    AddParticles(this, widget, "ItemFly", widget->GetWidth() * 0.5f, widget->GetHeight() * 0.5f, 0,
                 delay + kFlightTime, true, 0);
}

void CUIScene::FlyItemFromPoint(CInventoryItemWidget* widget, const vector2df& from) {
    if (!widget) return;
    widget->ScrollIntoView();
    // The offset from a cell's corner to its centre: a target of (140, 0) becomes (175, 35).
    // Without a saved game or an item the flight ends at (35, 35).
    vector2df to(kCellCentre, kCellCentre);
    if (const CSavedGame* game = dynamic_cast<CSavedGame*>(GetSavedGame()); game && widget->item)
        to += GetItemTargetPosition(game->inventory, widget->item->uid);
    FlyItem(widget, from, to, kFlightLead);
}

void CUIScene::FlyItemFromScreenCentre(CInventoryItemWidget* widget) {
    CInventoryWidget* bar = GetInventoryBar();
    IApplication* application = GetApplication();
    if (!widget || !bar || !application) return;
    const irr::core::dimension2di size = application->GetScreenSize();
    const vector2df from = bar->ScreenToLocal(vector2df(float(size.Width), float(size.Height)) * 0.5f);
    // Placed at once, because the path starts only 400 ms later: the delay of 200 and the lead of
    // 200.
    widget->SetPosition(from - vector2df(widget->GetWidth(), widget->GetHeight()) * 0.5f);
    FlyItemFromPoint(widget, from);
}

// Quests without a "TASK" text count too, so the last indexes below this count may get "" from
// GetTaskText.
int32_t CUIScene::GetTaskCount() const { return int32_t(CurrentTasks().size()); }

std::string CUIScene::GetTaskText(int32_t index) const {
    int32_t shown = 0;
    for (const Quest::CQuest* quest : CurrentTasks()) {
        const CIntlString::TEntry* text = Quest::FindText(quest->uid, "TASK");
        if (!text || text->text.empty()) continue;
        // Only quests with a text move the index on: if the second of three has none, index 1
        // gives the third's text. A negative index matches nothing.
        if (shown++ == index) return text->text;
    }
    return std::string();
}

// This and the next three methods each call a handler bound in OnSceneLoad, with the scene's
// script object as its argument.
void CUIScene::OnChangePlayer() {
    GuardScriptCall("UIScene.OnChangePlayer", [&] { m_onChangePlayer.Call(GetScriptObjectRef()); });
}

void CUIScene::OnGameSceneLoad() {
    GuardScriptCall("UIScene.OnGameSceneLoad", [&] { m_onGameSceneLoad.Call(GetScriptObjectRef()); });
}

void CUIScene::StartSkipCharging() {
    GuardScriptCall("UIScene.StartSkipCharging", [&] { m_onSkipStarted.Call(GetScriptObjectRef()); });
}

void CUIScene::Hide_Skip() {
    GuardScriptCall("UIScene.HideSkip", [&] { m_onHideSkip.Call(GetScriptObjectRef()); });
}

void CUIScene::StoreActiveLoadScripts() {
    const CGameDatabase* database = GetDatabase();
    if (!database) return;
    std::string joined;
    for (const auto& [storyline, storage] : database->GetSceneScriptStorages()) {
        if (!storage) continue;
        std::vector<std::pair<TScriptGuid, bool>> scripts;
        for (const auto& [key, script] : storage->GetIndex()) scripts.emplace_back(key, script && script->active);
        // Sorted by GUID, so that the kept string does not depend on the order of the storage's
        // index.
        std::sort(scripts.begin(), scripts.end(),
                  [](const auto& a, const auto& b) { return GuidWordsLess(a.first, b.first); });
        for (const auto& [key, active] : scripts) {
            if (!active) continue;
            if (!joined.empty()) joined += ';';
            // A script active in several storylines is written once for each. That does no harm on
            // restoring, where the first mention marks the copies active and later ones find none
            // waiting.
            joined += GuidToString(key);
        }
    }
    // With no active script an empty string replaces what was kept before.
    SetString(kActiveScripts, joined);
}

void CUIScene::RestoreActiveLoadScripts(const GuidT<GUID_SCENE>& scene) {
    CGameDatabase* database = GetDatabase();
    if (!database) return;
    const std::string kept = GetString(kActiveScripts);
    size_t begin = 0;
    while (begin <= kept.size()) {
        // Without a further ';' the end is the string's size, and the next begin lies beyond it
        // and stops the loop. "a;b" gives "a" from 0 and "b" from 2, then begin is 4 with a size
        // of 3. Begin moves on before the checks below, so each continue goes to the next piece.
        const size_t end = std::min(kept.find(';', begin), kept.size());
        const std::string piece = kept.substr(begin, end - begin);
        begin = end + 1;
        if (piece.empty()) continue;
        const TScriptGuid key = StringToGuid<GUID_SCRIPT>(piece);
        std::vector<TSceneLoadScriptPtr> waiting;
        for (const auto& [storyline, storage] : database->GetSceneScriptStorages()) {
            if (!storage) continue;
            TSceneLoadScriptPtr script;
            const bool found = scene.IsNull() ? storage->TryGetByKey(key, script) : storage->TryGet(scene, key, script);
            // Scripts already active are left out, so restoring again, for instance at a scene's
            // load, does not run them twice.
            if (found && script && !script->active) waiting.push_back(script);
        }
        if (waiting.empty()) continue;
        // A whole game restored (its start, a change of player) runs each text once, however
        // many locations hold a copy of the record; a scene's load runs it for each copy.
        if (scene.IsNull()) {
            CScriptEngine::Exec(waiting.front()->script);
            // The copies that did not run are marked too; otherwise the load of their scene would
            // run the same text again.
            for (const TSceneLoadScriptPtr& script : waiting) script->active = true;
            continue;
        }
        for (const TSceneLoadScriptPtr& script : waiting) {
            CScriptEngine::Exec(script->script);
            script->active = true;
        }
    }
}

CTextWidget* CUIScene::FindTextWidget(const std::string& name) {
    TWidgetList found;
    // The count is tested first, as front() needs an entry. Only the first match is looked at: if
    // it is of another kind the result is null, even when a later one would fit.
    return FindWidgetsByName(name, found) ? dynamic_cast<CTextWidget*>(found.front()) : nullptr;
}

CInventoryWidget* CUIScene::FindInventoryWidget(const std::string& name) {
    TWidgetList found;
    return FindWidgetsByName(name, found) ? dynamic_cast<CInventoryWidget*>(found.front()) : nullptr;
}

}  // namespace VE
