#pragma once
// Which scenes the sound events belong to, looked up afresh at each use from the
// application's layers, and how a sound call waits on a scene's clock.

#include "sound/SoundEventStorage.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace VE {

class IScene;

namespace Internal {

// Where SoundEvent and StopSound start: a game scene on DIALOG, a pocket scene on SUBPOCKET
// or POCKET, a game scene on SCENE, the first present; none.
IScene* SoundStartScene();
// Where delays and repeats wait and whose sounds repeat: a pocket scene on SUBPOCKET or
// POCKET, a game scene on SCENE, the first present; none.
IScene* SoundTrackedScene();
// The groups an event code is searched in, in order: the scenes on COMMON_ANIM (game scene),
// UI (HUD), POCKET (pocket scene), SCENE and DIALOG (game scenes) that are present.
std::vector<TSoundGroup> SoundSearchGroups();
TSoundGroup SceneSoundGroup(const IScene& scene);
// The call runs after the delay of the scene's time; it goes unrun with the scene.
void ScheduleOnScene(IScene& scene, uint64_t delayMs, std::function<void()> call);
// Seconds of the data as whole milliseconds, truncated; 0 for none, a negative count or
// no number, and at most about 285 million years.
uint64_t SecondsToMs(float seconds);

}  // namespace Internal

}  // namespace VE
