// The cursors a game scene gives its widgets: exit arrows or "zoom" on the exits of its
// navigation links, the override "-" on closed exits, an arrow on the widget that leads
// back (placed as a strip along the bottom of the screen when the link asks for it), and
// "zoom" on widgets with a tooltip text, and the cursors of the scene's quest widgets ("hand"
// for click quests, "gears" for the drop targets of use-item quests). A cursor set here is
// written into the widget's own field, so a later pass leaves it alone where a widget without
// one is asked for. The quests' state scripts run here too.

#include "interfaces/IApplication.h"
#include "interfaces/Services.h"
#include "data/GameDatabase.h"
#include "interfaces/ISavedGame.h"
#include "scenery/BaseGameScene.h"
#include "scenery/CursorNames.h"
#include "scenery/QuestScriptTexts.h"
#include "scene_interfaces/IWidget.h"

namespace VE {

namespace {

using Kind = Generated::SceneType;

bool IsHiddenObjectKind(int32_t kind) {
    return kind == int32_t(Kind::Ho) || kind == int32_t(Kind::PairHo) || kind == int32_t(Kind::CardinalHo);
}

// Exits into these scenes zoom in rather than walk on.
bool IsCloseLookKind(int32_t kind) {
    return IsHiddenObjectKind(kind) || kind == int32_t(Kind::Pocket) || kind == int32_t(Kind::Mg);
}

// The widget a click quest names; none.
std::shared_ptr<IWidget> ClickTarget(IScene& scene, const Generated::MQuest& quest) {
    return scene.FindWidget(StringToGuid<GUID_WIDGET>(quest.objparam));
}

void SetHandCursor(IScene& scene, const Generated::MQuest& quest) {
    const std::shared_ptr<IWidget> widget = ClickTarget(scene, quest);
    if (widget && widget->cursor.empty()) widget->SetCursor(CursorName::kHand);
}

irr::core::vector2df MiddleOf(const IWidget& widget) {
    return widget.GetPosition() + irr::core::vector2df(widget.GetWidth(), widget.GetHeight()) * 0.5f;
}

}  // namespace

std::string CBaseGameScene::GetArrowCursor(const irr::core::vector2df& point) const {
    const ISceneHost* host = GetSceneHost();
    const irr::core::dimension2di screen = host ? host->GetScreenSize() : irr::core::dimension2di(1024, 768);
    const int32_t w = screen.Width;
    const int32_t h = screen.Height;
    const bool left = point.X < float(2 * w / 5);
    const bool right = point.X > float(3 * w / 5);
    using namespace CursorName;
    if (!left && !right) return point.Y < float(3 * h / 4) ? kArrowUp : kArrowDown;
    // By row (upper, level, lower), then left or right.
    static constexpr const char* kSideArrows[3][2] = {
        {kArrowUpLeft, kArrowUpRight}, {kArrowLeft, kArrowRight}, {kArrowDownLeft, kArrowDownRight}};
    const int row = point.Y < float(3 * h / 7) ? 0 : point.Y > float(4 * h / 7) ? 2 : 1;
    return kSideArrows[row][left ? 0 : 1];
}

// Every 500 ms of scene time: a walk over the links, the widget tree and a string lookup per
// widget; the sound gets a time slice after each link.
void CBaseGameScene::SetupCursors() {
    CGameDatabase* database = GetDatabase();
    const CSceneScriptStorage* storage = GetStorylineStorage();
    if (!database || !storage) return;
    for (const Generated::MNavLink& link : storage->GetLinks()) {
        if (link.startuid == uid) {
            const std::shared_ptr<IWidget> exit = GetWidgetTree().FindWidget(link.startw);
            if (!exit) continue;
            exit->SetCursorOverride("");
            if (IsOpenLinkTarget(link.enduid)) {
                std::shared_ptr<TSceneInfoCacheItem> target;
                if (database->sceneList.TryGet(link.enduid, target) && target && IsCloseLookKind(target->scenetype))
                    exit->SetCursor(CursorName::kZoom);
                else if (exit->cursor.empty())
                    exit->SetCursor(GetArrowCursor(MiddleOf(*exit)));
            } else {
                exit->SetCursorOverride("-");
            }
        }
        if (link.enduid == uid) {
            const std::shared_ptr<IWidget> back = GetWidgetTree().FindWidget(link.endw);
            if (back && back->cursor.empty()) {
                if (link.autoresize) {
                    std::shared_ptr<TSceneInfoCacheItem> self;
                    const bool listed = database->sceneList.TryGet(uid, self) && self;
                    const bool wide = !listed || IsHiddenObjectKind(self->scenetype);
                    back->SetPositionXY(wide ? 210.0f : 242.0f, wide ? 674.0f : 641.0f);
                    back->SetWidth(wide ? 656.0f : 590.0f);
                    back->SetHeight(wide ? 93.0f : 31.0f);
                }
                back->SetCursor(GetArrowCursor(MiddleOf(*back)));
            }
        }
        VE::UpdateSound();
    }
    for (const Generated::MQuest* quest : database->quests.GetSceneQuests(uid)) {
        if (!IsQuestCompletedInGame(quest->uid)) {
            if (quest->obj == Generated::ObjectiveType::Click && IsQuestStartedInGame(quest->uid)) SetHandCursor(*this, *quest);
            if (quest->obj == Generated::ObjectiveType::UseItem) {
                for (const auto& rule : GetItemDropRules()) {
                    if (GuidToString(rule->draguid) != quest->objparam) continue;
                    if (const std::shared_ptr<IWidget> target = FindWidget(rule->dropuid)) target->SetCursor(CursorName::kGears);
                }
            }
        }
        VE::UpdateSound();
    }
    for (const auto& [widgetUid, widget] : GetWidgetTree().GetIndex()) {
        const CIntlString::TEntry* tooltip = database->strings.FindString(widgetUid, "TOOLTIP");
        if (tooltip && !tooltip->text.empty() && widget->cursor.empty()) widget->SetCursor(CursorName::kZoom);
    }
}

void CBaseGameScene::ApplyQuestStates() {
    CGameDatabase* database = GetDatabase();
    if (!database) return;
    for (const Generated::MQuest* quest : database->quests.GetSceneQuests(uid)) {
        // A quest's text may end the visit (a change of player): the rest are the next visit's.
        if (IsVisitEnded()) return;
        const bool started = IsQuestStartedInGame(quest->uid);
        const bool completed = IsQuestCompletedInGame(quest->uid);
        if (started) RunQuestScriptText(*quest, "d_before", quest->d_before);
        if (started && !completed) RunQuestScriptText(*quest, "d_inprogress", quest->d_inprogress);
        const bool click = quest->obj == Generated::ObjectiveType::Click;
        if (completed) {
            RunQuestScriptText(*quest, "d_after", quest->d_after);
            if (click && quest->award != GuidT<GUID_INVENTORY_ITEM>())
                if (const std::shared_ptr<IWidget> widget = ClickTarget(*this, *quest)) widget->SetVisible(false);
        } else if (click && started) {
            SetHandCursor(*this, *quest);
        }
    }
}

}  // namespace VE
