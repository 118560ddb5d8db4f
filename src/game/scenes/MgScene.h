#pragma once
// The minigame scene: a game scene that, when made, tells the player what the minigame is
// about in the HUD's upper tooltip: the "TOOLTIP" text of its first open use-item quest.

#include "scenery/BaseGameScene.h"

#include <string>

namespace VE {

class CMgScene : public CBaseGameScene {
public:
    CMgScene(const std::string& name, int32_t layer);
};

// The "TOOLTIP" text of the scene's first use-item quest that is not completed and has a
// non-empty one, in the scene's quest order; "" when none has.
std::string FindMinigameTooltip(const GuidT<GUID_SCENE>& scene);

}  // namespace VE
