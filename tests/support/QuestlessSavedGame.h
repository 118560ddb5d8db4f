#pragma once
// The quest and inventory side of a saved game for doubles that have neither: no pass, no
// fact, nothing started, every exit shut, no item widgets.

#include "interfaces/ISavedGame.h"

namespace VE::Test {

class QuestlessSavedGame : public ISavedGame {
public:
    void CheckQuests() override {}
    void OnSceneVisited(const GuidT<GUID_SCENE>&) override {}
    void RestartSceneQuests(const GuidT<GUID_SCENE>&) override {}
    bool EventObjectClicked(const GuidT<GUID_SCENE>&, const GuidT<GUID_WIDGET>&) override { return false; }
    bool IsOpenLinkTarget(const GuidT<GUID_SCENE>&) const override { return false; }
    const TQuestGuidSet& GetQuestSet(EQuestSet) const override { return none; }
    bool IsQuestStarted(const GuidT<GUID_QUEST>&) const override { return false; }
    bool IsQuestCompleted(const GuidT<GUID_QUEST>&) const override { return false; }
    void CompleteQuest(const GuidT<GUID_QUEST>&) override {}
    bool CanQuestStart(const GuidT<GUID_QUEST>&) const override { return false; }
    bool IsItemFoundWhole(const GuidT<GUID_INVENTORY_ITEM>&) const override { return false; }
    void SyncItemWidgets() override {}

private:
    TQuestGuidSet none;
};

}  // namespace VE::Test
