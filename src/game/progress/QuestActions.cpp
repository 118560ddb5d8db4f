// What a quest does when it starts and when it completes: its texts, scripts and boxes (the
// item-found box of a message-box quest, the question of a yes/no quest, which the box's
// closing completes through the dialogs' quest slot), its award and the leaving of the scene
// it finishes.

#include "interfaces/SceneLayer.h"
#include "interfaces/Services.h"
#include "core/LogWriter.h"
#include "data/GameDatabase.h"
#include "game/progress/Dialogs.h"
#include "interfaces/IInventoryView.h"
#include "game/progress/Inventory.h"
#include "game/progress/LinearEnvelope.h"
#include "game/progress/Quest.h"
#include "game/progress/QuestEngine.h"
#include "game/progress/SavedGame.h"
#include "scenery/BaseGameScene.h"
#include "scenery/QuestScriptTexts.h"
#include "scene_interfaces/IWidget.h"
#include "scenery/Widget.h"

#include <boost/algorithm/string/replace.hpp>

#include <algorithm>

namespace VE::Quest {

namespace {

using Objective = Generated::ObjectiveType;
using Kind = Generated::SceneType;

// The owner of the item-found texts.
const GuidT<GUID_QUEST> kQuestGroup = StringToGuid<GUID_QUEST>("0ee20a75-5245-4191-a457-5906c673dc32");

const CInventoryItem* AwardItem(const CQuest& quest) {
    CGameDatabase* database = GetDatabase();
    const TItemNode* node = database ? database->items.GetRoot().Find(quest.award) : nullptr;
    return node ? node->value : nullptr;
}

// A text of message type ok in a message box; the other types show nothing here.
void PostDialogText(const CIntlString::TEntry* record) {
    if (record && record->type == Generated::EMessageType::Ok) UI::ShowMessageBox(record->text, nullptr);
}

void OpenItemBox(const GuidT<GUID_QUEST>& quest, const std::string& text, std::shared_ptr<ISprite> picture,
                 std::shared_ptr<ISprite> shadow, irr::core::vector2df pos, irr::core::vector2df size,
                 irr::core::vector2df shadowPos, irr::core::vector2df shadowSize) {
    UI::SetDialogQuest(quest);
    if (IApplication* application = GetApplication()) application->DestroyScene(int32_t(EApplicationSceneLayer::DIALOG));
    UI::ShowItemMessageBox(text, std::move(picture), std::move(shadow), pos.X, pos.Y, size.X, size.Y, shadowPos.X,
                           shadowPos.Y, shadowSize.X, shadowSize.Y);
}

// The item-found box of a message-box quest; without its award item, the quest's own
// "MESSAGE" text when it has one.
void ShowItemFoundBox(const CQuest& quest) {
    const irr::core::vector2df none(0, 0);
    const CInventoryItem* item = AwardItem(quest);
    if (!item) {
        if (const CIntlString::TEntry* message = FindText(quest.uid, "MESSAGE"))
            OpenItemBox(quest.uid, message->text, nullptr, nullptr, none, none, none, none);
        return;
    }
    const CIntlString::TEntry* title = FindText(item->uid, "TITLE");
    const std::string name = title ? title->text : "Invalid item name";
    std::string text;
    if (const CIntlString::TEntry* found = FindText(kQuestGroup, item->plural ? "ITEM_FOUND_PLURAL" : "ITEM_FOUND")) {
        text = found->text;
        boost::replace_all(text, "{ITM}", name);
        text += "!";
    }
    if (std::shared_ptr<ISprite> picture = item->GetMessageTexture())
        OpenItemBox(quest.uid, text, std::move(picture), item->GetMessageShadowTexture(), item->GetMessageTexturePos(),
                    item->GetMessageTextureSize(), item->GetMessageShadowTexturePos(), item->GetMessageShadowTextureSize());
    else
        OpenItemBox(quest.uid, text, item->GetTexture(), nullptr, none, none, none, none);
}

constexpr uint64_t kClickAwardDuration = 400;
// The clicked widget's larger side shrinks to this.
constexpr float kClickAwardSize = 70.0f;


bool IsHiddenObjectKind(Kind kind) { return kind == Kind::Ho || kind == Kind::PairHo || kind == Kind::CardinalHo; }

// The award enters the inventory, found, with its sound, also while no HUD is there to show
// it: only its widget and flight need the HUD. Its widget flies in from the screen's centre.
void GrantAward(const GuidT<GUID_INVENTORY_ITEM>& item) {
    auto* game = dynamic_cast<CSavedGame*>(GetSavedGame());
    if (!game || !game->inventory.AddItem(item, true, true)) return;
    if (IInventoryView* view = GetInventoryView()) view->FlyItemFromScreenCentre(item);
}

}  // namespace

void CQuest::OnStart() {
    PostDialogText(onStart);
    RunQuestScriptText(*this, "s_start", s_start);
    ShowStartBox();
}

bool CQuest::HasStartBox() const {
    if (obj == Objective::YesNo) return onStart != nullptr;
    if (obj == Objective::MsgBox) return AwardItem(*this) || FindText(uid, "MESSAGE");
    return false;
}

void CQuest::ShowStartBox() const {
    if (obj == Objective::MsgBox) ShowItemFoundBox(*this);
    if (obj == Objective::YesNo) {
        UI::SetDialogQuest(uid);
        if (onStart) UI::ShowYesNoBox(onStart->text);
    }
}

void CQuest::OnComplete() {
    const bool hasAward = AwardItem(*this) != nullptr;
    if (hasAward && obj == Objective::Click)
        PlayClickAward(award);
    else if (hasAward)
        GrantAward(award);
    CBaseGameScene* scene = SceneOn<CBaseGameScene>(EApplicationSceneLayer::SCENE);
    if (scene && ((hasAward && IsHiddenObjectKind(scene->scenetype)) || (obj == Objective::Mg && scene->scenetype == Kind::Mg)))
        scene->FollowNavLink();
    PostDialogText(onFinish);
    RunQuestScriptText(*this, "s_end", s_end);
    GetQuestLog().SetColor(kQuestLogColor) << "Quest completed: " << id << " -- " << GuidToShortText(uid);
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
    auto* game = dynamic_cast<CSavedGame*>(GetSavedGame());
    if (!game || !game->inventory.AddItem(item, true, true)) return;
    // With a HUD, the item flies from the clicked widget into the bar.
    IInventoryView* view = GetInventoryView();
    if (auto* clicked = dynamic_cast<CWidget*>(widget.get()); view && clicked)
        view->FlyItemFromScreenPoint(item, clicked->GetCenter());
}

}  // namespace VE::Quest
