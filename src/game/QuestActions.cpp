// What a quest does when it starts and when it completes. The boxes a quest opens (its
// start and finish texts, the item-found box of a message-box quest, the question of a
// yes/no quest) are the dialog scenes' and are not opened here.

#include "app/SceneLayer.h"
#include "app/Services.h"
#include "core/LogWriter.h"
#include "core/data/GameDatabase.h"
#include "game/Inventory.h"
#include "game/LinearEnvelope.h"
#include "game/Quest.h"
#include "game/QuestEngine.h"
#include "game/SavedGame.h"
#include "scenery/BaseGameScene.h"
#include "scenery/IWidget.h"
#include "script/ScriptEngine.h"

#include <algorithm>

namespace VE::Quest {

namespace {

using Objective = Generated::ObjectiveType;
using Kind = Generated::SceneType;

constexpr uint16_t kQuestColor = 10;
constexpr uint64_t kClickAwardDuration = 400;
// The clicked widget's larger side shrinks to this.
constexpr float kClickAwardSize = 70.0f;

CBaseGameScene* GameSceneOnSceneLayer() {
    return dynamic_cast<CBaseGameScene*>(GetScene(int32_t(EApplicationSceneLayer::SCENE)));
}

bool IsHiddenObjectKind(Kind kind) { return kind == Kind::Ho || kind == Kind::PairHo || kind == Kind::CardinalHo; }

// The award enters the inventory, found, with its sound, also while no HUD is there to show
// it: only its widget and flight need the HUD.
void GrantAward(const GuidT<GUID_INVENTORY_ITEM>& item) {
    if (auto* game = dynamic_cast<CSavedGame*>(GetSavedGame())) game->inventory.AddItem(item, true, true);
}

}  // namespace

void CQuest::OnStart() {
    if (!s_start.empty()) CScriptEngine::Exec(s_start);
}

void CQuest::OnComplete() {
    CGameDatabase* database = GetDatabase();
    const TItemNode* node = database ? database->items.GetRoot().Find(award) : nullptr;
    const bool hasAward = node && node->value;
    if (hasAward && obj == Objective::Click)
        PlayClickAward(award);
    else if (hasAward)
        GrantAward(award);
    CBaseGameScene* scene = GameSceneOnSceneLayer();
    if (scene && ((hasAward && IsHiddenObjectKind(scene->scenetype)) || (obj == Objective::Mg && scene->scenetype == Kind::Mg)))
        scene->FollowNavLink();
    if (!s_end.empty()) CScriptEngine::Exec(s_end);
    GetQuestLog().SetColor(kQuestColor) << "Quest completed: " << id << " -- " << GuidToShortText(uid);
}

void CQuest::PlayClickAward(const GuidT<GUID_INVENTORY_ITEM>& item) {
    CBaseScene* scene = CQuestEngine::GetCurrentScene();
    const std::shared_ptr<IWidget> widget = scene ? scene->FindWidget(StringToGuid<GUID_WIDGET>(objparam)) : nullptr;
    if (!widget) return;
    const irr::core::vector2df scale = widget->GetScale();
    const float larger = std::max(widget->GetWidth(), widget->GetHeight());
    const float shrunk = larger > 0.0f ? kClickAwardSize / larger : std::min(scale.X, scale.Y);
    widget->CenterPivot();
    widget->AddAnimator(LinearEnvelope(EAnimatorField::Alpha, 1.0f, 0.0f, 0, kClickAwardDuration));
    widget->AddAnimator(
        LinearEnvelope(EAnimatorField::Scale, std::min(scale.X, scale.Y), shrunk, 0, kClickAwardDuration));
    GrantAward(item);
}

}  // namespace VE::Quest
