#pragma once
// Whether a scene and the sub-scenes its location's links lead into are done: every quest of
// the scene completed, and each linked child scene (one whose parent is the scene) completed
// or fully completed in turn. Used by scripts (IsSceneFullyCompleted).

#include <string>

namespace VE {

// False for a GUID text the scene list lacks (nothing logged). Otherwise logs "SCENE <name>"
// and the sorted messages of the quests found incomplete. A scene met again through a cycle of
// links is not checked again.
bool IsSceneFullyCompleted(const std::string& sceneUid);

}  // namespace VE
