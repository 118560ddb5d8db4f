#pragma once
// One player's quest progress inside the saved game: the quests waiting, running and done
// and the facts quests wait for. Sets are ordered (GUIDs word by word, strings byte by byte)
// and that order is visible to players, so they stay ordered sets.

#include "core/Guid.h"

#include <set>
#include <string>
#include <utility>

namespace VE::Quest {

using TQuestGuidSet = std::set<GuidT<GUID_QUEST>>;
using TSceneGuidSet = std::set<GuidT<GUID_SCENE>>;
using TItemGuidSet = std::set<GuidT<GUID_INVENTORY_ITEM>>;
using TItemWidgetPair = std::pair<GuidT<GUID_INVENTORY_ITEM>, GuidT<GUID_WIDGET>>;

// The short form of a GUID in quest-log lines: the kind word, "=" and the first four digits.
std::string GuidToShortText(const char* kind, const TGuidWords& guid);

class CQuestEngine {
public:
    bool IsSceneCompleted(const GuidT<GUID_SCENE>& scene) const { return completedScenes.count(scene) != 0; }
    // The scene joins the completed scenes, with its quest-log line.
    void EventSceneCompleted(const GuidT<GUID_SCENE>& scene);

    TQuestGuidSet activeQuests;
    // Asked to start while a quest they start after was not yet completed.
    TQuestGuidSet pendingQuests;
    TQuestGuidSet completedQuests;
    TSceneGuidSet completedScenes;
    TSceneGuidSet visitedScenes;
    TItemGuidSet usedItems;
    // Items used on a widget.
    std::set<TItemWidgetPair> multiUsePairs;
    // Objectives that scripts reported.
    std::set<std::string> reachedObjectives;
    TItemGuidSet foundItems;
};

}  // namespace VE::Quest
