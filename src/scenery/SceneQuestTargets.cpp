// The widgets of a scene that its click and use-item quests wait for, and their highlights:
// the script's system particle while the quest still wants the widget, none once it is done.

#include "interfaces/Services.h"
#include "data/GameDatabase.h"
#include "interfaces/ISavedGame.h"
#include "scenery/BaseScene.h"
#include "scene_interfaces/IWidget.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace VE {

namespace {

// A close-up marks its targets once it has opened.
constexpr uint64_t kPocketMarkDelay = 500;

// A quest of this scene that waits for a widget: a click quest for the widget it names, a
// use-item quest (an item of the item tree) for the widgets the item may be dropped on.
struct TWaitingQuest {
    GuidT<GUID_QUEST> key;
    bool useItem = false;
    GuidT<GUID_WIDGET> clicked;
    GuidT<GUID_INVENTORY_ITEM> item;
};

// The subtree of the root, parents before children, earlier siblings first.
std::vector<IWidget*> Subtree(IWidget* root) {
    std::vector<IWidget*> order;
    std::vector<IWidget*> work{root};
    while (!work.empty()) {
        IWidget* widget = work.back();
        work.pop_back();
        if (!widget) continue;
        order.push_back(widget);
        work.insert(work.end(), widget->children.rbegin(), widget->children.rend());
    }
    return order;
}

}  // namespace

Generated::MQuest* CBaseScene::FindQuestRecord(const GuidT<GUID_QUEST>& quest) {
    CGameDatabase* database = GetDatabase();
    Generated::MQuest* found = nullptr;
    return database && database->quests.TryGetByKey(quest, found) ? found : nullptr;
}

std::optional<GuidT<GUID_INVENTORY_ITEM>> CBaseScene::UseItemOfQuest(const Generated::MQuest& quest) const {
    CGameDatabase* database = GetDatabase();
    if (!database || quest.obj != Generated::ObjectiveType::UseItem || quest.scene != uid) return std::nullopt;
    const auto item = StringToGuid<GUID_INVENTORY_ITEM>(quest.objparam);
    if (!database->items.GetRoot().Find(item)) return std::nullopt;
    return item;
}

size_t CBaseScene::CountItemDropRules(const GuidT<GUID_INVENTORY_ITEM>& item, const GuidT<GUID_WIDGET>& widget) const {
    return size_t(std::count_if(m_itemDropRules.begin(), m_itemDropRules.end(), [&](const auto& rule) {
        return rule && rule->draguid == item && rule->dropuid == widget;
    }));
}

void CBaseScene::CollectQuestTargets() {
    const ISavedGame* game = GetSavedGame();
    if (!game) return;
    // Each set's quests of this scene that wait for a widget, read once rather than once per
    // widget: nothing the walk below does changes them.
    constexpr EQuestSet kSets[] = {EQuestSet::PENDING, EQuestSet::ACTIVE, EQuestSet::COMPLETED};
    std::vector<TWaitingQuest> waiting[std::size(kSets)];
    for (size_t i = 0; i < std::size(kSets); ++i) {
        for (const GuidT<GUID_QUEST>& key : game->GetQuestSet(kSets[i])) {
            // A quest whose box a change of player put off is pending and active at once: it
            // counts as active.
            if (kSets[i] == EQuestSet::PENDING && game->IsQuestStarted(key)) continue;
            const Generated::MQuest* quest = FindQuestRecord(key);
            if (!quest || quest->scene != uid) continue;
            if (quest->obj == Generated::ObjectiveType::Click)
                waiting[i].push_back({key, false, StringToGuid<GUID_WIDGET>(quest->objparam), {}});
            else if (const auto item = UseItemOfQuest(*quest))
                waiting[i].push_back({key, true, {}, *item});
        }
    }
    for (IWidget* root : m_widgetTree.GetRoots()) {
        const std::vector<IWidget*> widgets = Subtree(root);
        for (const std::vector<TWaitingQuest>& quests : waiting) {
            for (IWidget* widget : widgets) {
                for (const TWaitingQuest& quest : quests) {
                    if (!quest.useItem) {
                        if (quest.clicked == widget->uid) m_questTargets.emplace_back(quest.key, widget->uid);
                        continue;
                    }
                    m_questTargets.insert(m_questTargets.end(), CountItemDropRules(quest.item, widget->uid),
                                          {quest.key, widget->uid});
                }
            }
        }
    }
}

void CBaseScene::ApplyQuestTargetStates() {
    const ISavedGame* game = GetSavedGame();
    if (!game) return;
    const TQuestGuidSet& active = game->GetQuestSet(EQuestSet::ACTIVE);
    for (const auto& [key, widgetUid] : m_questTargets) {
        const Generated::MQuest* quest = FindQuestRecord(key);
        const std::shared_ptr<IWidget> widget = m_widgetTree.FindWidget(widgetUid);
        if (!quest || quest->scene != uid || !widget) continue;
        const bool completed = game->IsQuestCompleted(key);
        const bool clickable = widget->GetClickable();
        const bool free = widget->GetRenderAnimatorCount() == 0;
        bool mark = false;
        if (quest->obj == Generated::ObjectiveType::UseItem) {
            if (completed || (!clickable && !free))
                ClearHighlight(*widget);
            else
                mark = clickable && free;
        } else if (quest->obj == Generated::ObjectiveType::Click) {
            if (completed)
                ClearHighlight(*widget);
            else
                mark = active.count(key) && (quest->spark_obj_param || quest->award != GuidT<GUID_INVENTORY_ITEM>()) &&
                       clickable && free;
        }
        if (!mark) continue;
        if (scenetype != Generated::SceneType::Pocket) {
            SetSystemParticle(*widget);
            continue;
        }
        m_scheduler.Schedule(kPocketMarkDelay, [this, target = std::weak_ptr<IWidget>(widget)] {
            if (const std::shared_ptr<IWidget> still = target.lock()) SetSystemParticle(*still);
        });
    }
}

}  // namespace VE
