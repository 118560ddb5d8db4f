#pragma once
// Quests grouped by the scene they belong to. The storage keeps each quest through its record
// (the model); the quest engine's run-time quest derives from the record and is made here by
// CreateQuest with its class as the argument.
//
// Ownership: the storage owns every quest handed to AddQuest (or stored with Set) and deletes
// the quests of its index when it is destroyed, through the record's virtual destructor;
// groups and index hold plain pointers.

#include "core/GroupedStorage.h"
#include "core/Guid.h"
#include "generated/MQuest.h"

#include <algorithm>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

namespace VE::Quest {

class CQuestGroupedStorage : public CGroupedStorage<GuidT<GUID_SCENE>, GuidT<GUID_QUEST>, Generated::MQuest*> {
public:
    ~CQuestGroupedStorage() override { DeleteQuests(); }

    // Deletes every quest.
    void Clear() override {
        DeleteQuests();
        m_files.clear();
        CGroupedStorage::Clear();
    }

    // Quests come only through AddQuest and Set.
    bool LoadGroup(const GuidT<GUID_SCENE>&) override { return true; }

    // A new default quest; the caller fills it and hands it to AddQuest, or deletes it.
    template <class TQuest>
    TQuest* CreateQuest() {
        static_assert(std::is_base_of_v<Generated::MQuest, TQuest>, "a quest derives from its record");
        return new TQuest();
    }
    // Stores the quest under its scene, with the quest file it was read from (empty for one
    // made otherwise); from then on the storage owns it. A quest already stored under the key
    // is dropped from its scene and deleted, so none leaks or dangles.
    void AddQuest(const GuidT<GUID_QUEST>& key, Generated::MQuest* quest, std::string file = std::string()) {
        Generated::MQuest* previous = nullptr;
        if (TryGetByKey(key, previous) && previous != quest) {
            Remove(previous->scene, key);
            delete previous;
        }
        Set(quest->scene, key, quest);
        m_files[key] = std::move(file);
    }

    // The resource path of the quest's file, for what the author is told; empty when the
    // quest came from no file.
    const std::string& GetFile(const GuidT<GUID_QUEST>& key) const {
        static const std::string none;
        const auto found = m_files.find(key);
        return found == m_files.end() ? none : found->second;
    }

    // Every quest whose scene or end scene is the scene, by deporder; quests of one deporder
    // in GUID order.
    std::vector<Generated::MQuest*> GetSceneQuests(const GuidT<GUID_SCENE>& scene) const {
        std::vector<Generated::MQuest*> list;
        for (const auto& [key, quest] : GetIndex())
            if (quest->scene == scene || quest->endsceneuid == scene) list.push_back(quest);
        std::stable_sort(list.begin(), list.end(),
                         [](const Generated::MQuest* a, const Generated::MQuest* b) { return a->deporder < b->deporder; });
        return list;
    }

private:
    void DeleteQuests() {
        for (const auto& [key, quest] : GetIndex()) delete quest;
    }

    std::map<GuidT<GUID_QUEST>, std::string> m_files;
};

}  // namespace VE::Quest
