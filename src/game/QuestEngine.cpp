/*
 * Records a scene as completed in the player's progress and logs it under a shortened GUID.
 */
#include "game/QuestEngine.h"

#include "core/LogWriter.h"

namespace VE::Quest {

std::string GuidToShortText(const char* kind, const TGuidWords& guid) {
    // Four digits suit a log line but do not identify a GUID uniquely.
    return std::string(kind) + "=" + CompactGuidText(guid).substr(0, 4);
}

void CQuestEngine::EventSceneCompleted(const GuidT<GUID_SCENE>& scene) {
    GetQuestLog() << "Scene/Minigame completed: " << GuidToShortText("Scene", scene);
    // Completing a scene again leaves the set unchanged, though the line above is logged each
    // time.
    completedScenes.insert(scene);
}

}  // namespace VE::Quest
