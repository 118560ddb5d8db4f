/*
 * Walks from one scene down through the links to its child scenes and answers whether an open
 * quest turns up on the way. IsSceneFullyCompleted makes a new checker for each call, so visited
 * scenes and messages do not carry over. Check calls itself for a child and stops at the first
 * incomplete one, and the messages are logged only after the walk ends.
 */
#include "game/scenes/SceneCompleteness.h"

#include "interfaces/Services.h"
#include "core/LogWriter.h"
#include "data/GameDatabase.h"
#include "game/progress/Quest.h"
#include "game/progress/QuestEngine.h"
#include "scenery/BaseScene.h"

#include <memory>
#include <set>

namespace VE {

namespace {

using TSceneGuid = GuidT<GUID_SCENE>;

class CCompletenessCheck {
public:
    CCompletenessCheck(CGameDatabase& database, const Quest::CQuestEngine* engine)
        : m_database(database), m_engine(engine) {}

    bool Check(const TSceneGuid& scene) {
        if (!m_checked.insert(scene).second) return true;  // answered by the check already running on it
        std::shared_ptr<TSceneInfoCacheItem> entry;
        if (!m_database.sceneList.TryGet(scene, entry) || !entry) {
            GetAppLog().BeginError() << "No scene definition for scen uid " << GuidToString(scene);
            return false;
        }
        bool complete = true;
        for (const auto& [uid, record] : m_database.quests.GetIndex()) {
            // Without a quest engine no quest counts as completed. The loop goes on after an open
            // quest, so that every open quest of this scene gets its message.
            if (record->scene != scene || (m_engine && m_engine->IsQuestCompleted(uid))) continue;
            const auto* quest = dynamic_cast<const Quest::CQuest*>(record);
            messages.insert("[" + entry->name + "] quest " + (quest ? quest->GetDebugTitle() : GuidToString(uid)) +
                            " incomplete");
            complete = false;
        }
        if (!complete) return false;
        const std::string location = LocationNameFromPath("data/locations/" + entry->name);
        for (const Generated::MNavLink& link : m_database.GetSceneScriptStorage(location).GetLinks()) {
            // A child scene the engine holds completed is passed over without looking at its
            // quests.
            if ((m_engine && m_engine->IsSceneCompleted(link.enduid)) || link.startuid != scene) continue;
            std::shared_ptr<TSceneInfoCacheItem> end;
            // Links back to the parent or across to a sibling lead to scenes with another parent
            // and are skipped, as are links to scenes the list lacks.
            if (!m_database.sceneList.TryGet(link.enduid, end) || !end || end->parentuid != scene) continue;
            if (!Check(link.enduid)) return false;
        }
        return true;
    }

    std::set<std::string> messages;

private:
    CGameDatabase& m_database;
    const Quest::CQuestEngine* m_engine;
    std::set<TSceneGuid> m_checked;
};

}  // namespace

bool IsSceneFullyCompleted(const std::string& sceneUid) {
    CGameDatabase* database = GetDatabase();
    const TSceneGuid scene = StringToGuid<GUID_SCENE>(sceneUid);
    std::shared_ptr<TSceneInfoCacheItem> entry;
    if (!database || !database->sceneList.TryGet(scene, entry) || !entry) return false;
    CCompletenessCheck check(*database, Quest::GetQuestEngine());
    const bool complete = check.Check(scene);
    GetAppLog() << "SCENE " << entry->name;
    for (const std::string& message : check.messages) GetAppLog() << message;
    return complete;
}

}  // namespace VE
