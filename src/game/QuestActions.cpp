// What a quest does when it starts and when it completes. The boxes a quest opens (its
// start and finish texts, the item-found box of a message-box quest, the question of a
// yes/no quest) are the dialog scenes' and are not opened here.

#include "app/SceneLayer.h"
#include "app/Services.h"
#include "core/LogWriter.h"
#include "core/data/GameDatabase.h"
#include "game/Inventory.h"
#include "game/InventoryItemWidget.h"
#include "game/InventoryWidget.h"
#include "game/Quest.h"
#include "game/QuestEngine.h"
#include "game/SavedGame.h"
#include "game/UIScene.h"
#include "scenery/BaseGameScene.h"
#include "scenery/animator/EnvelopeAnimator.h"
#include "script/ScriptEngine.h"

#include <algorithm>

namespace VE::Quest {

namespace {

using Objective = Generated::ObjectiveType;
using Kind = Generated::SceneType;

constexpr uint16_t kQuestColor = 10;

CBaseGameScene* GameSceneOnSceneLayer() {
    return dynamic_cast<CBaseGameScene*>(GetScene(int32_t(EApplicationSceneLayer::SCENE)));
}

bool IsHiddenObjectKind(Kind kind) { return kind == Kind::Ho || kind == Kind::PairHo || kind == Kind::CardinalHo; }

// The award enters the inventory, found, with its sound, also while no HUD is there to show
// it: only its widget and flight need the HUD. Its widget flies in from the screen's centre.
void GrantAward(const CQuest& quest) {
    auto* game = dynamic_cast<CSavedGame*>(GetSavedGame());
    if (!game || !game->inventory.AddItem(quest.award, true, true)) return;
    if (CUIScene* hud = GetHud()) hud->FlyItemFromScreenCentre(game->inventory.FindItemWidget(quest.award));
}

std::shared_ptr<CEnvelopeAnimator> ClickAwardEnvelope(EAnimatorField field, float from, float to) {
    auto envelope = std::make_shared<CEnvelopeAnimator>();
    envelope->animatorfield = field;
    envelope->envelope = Generated::EnvelopeType::Linear;
    envelope->a_start = 0.0f;
    envelope->a_end = 1.0f;
    envelope->p_start = from;
    envelope->p_end = to;
    envelope->start = 0;
    envelope->duration = CQuest::kClickAwardTime;
    return envelope;
}

}  // namespace

void CQuest::OnStart() {
    if (!s_start.empty()) CScriptEngine::Exec(s_start);
}

// The clicked widget fades and shrinks to the bar's size while the award flies from it.
void CQuest::PlayClickAward() {
    CBaseScene* scene = CQuestEngine::GetCurrentScene();
    const GuidT<GUID_WIDGET> widgetUid = StringToGuid<GUID_WIDGET>(objparam);
    auto* widget = scene ? dynamic_cast<CWidget*>(scene->FindWidget(widgetUid).get()) : nullptr;
    if (!widget) return;
    const float larger = std::max(widget->GetWidth(), widget->GetHeight());
    widget->SetPivotXY(widget->GetWidth() * 0.5f, widget->GetHeight() * 0.5f);
    widget->AddAnimator(ClickAwardEnvelope(EAnimatorField::Alpha, 1.0f, 0.0f));
    widget->AddAnimator(ClickAwardEnvelope(EAnimatorField::Scale, std::min(widget->GetScaleX(), widget->GetScaleY()),
                                           larger > 0.0f ? 70.0f / larger : 1.0f));
    auto* game = dynamic_cast<CSavedGame*>(GetSavedGame());
    if (!game || !game->inventory.AddItem(award, true, true)) return;
    CUIScene* hud = GetHud();
    CInventoryItemWidget* item = game->inventory.FindItemWidget(award);
    CInventoryWidget* bar = hud ? hud->GetInventoryBar() : nullptr;
    if (!item || !bar) return;
    const irr::core::vector2df from = bar->ScreenToLocal(widget->GetCenter());
    item->SetPosition(from - item->GetPivot());
    hud->FlyItemFromPoint(item, from);
}

void CQuest::OnComplete() {
    CGameDatabase* database = GetDatabase();
    const TItemNode* node = database ? database->items.GetRoot().Find(award) : nullptr;
    const bool hasAward = node && node->value;
    if (hasAward) {
        if (obj == Objective::Click && GetHud())
            PlayClickAward();
        else
            GrantAward(*this);
    }
    CBaseGameScene* scene = GameSceneOnSceneLayer();
    if (scene && ((hasAward && IsHiddenObjectKind(scene->scenetype)) || (obj == Objective::Mg && scene->scenetype == Kind::Mg)))
        scene->FollowNavLink();
    if (!s_end.empty()) CScriptEngine::Exec(s_end);
    GetQuestLog().SetColor(kQuestColor) << "Quest completed: " << id << " -- " << GuidToShortText(uid);
}

}  // namespace VE::Quest
