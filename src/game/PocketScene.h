#pragma once
// The close-up ("pocket") scene on the POCKET and SUBPOCKET layers. What exists of it so far
// is what the scene kinds and the item drag need: a game scene made for the pocket kind.
// Its frame, opening and closing arrive with the close-up gameplay; until then a close-up is
// never closing (IScene::IsClosing).

#include "scenery/BaseGameScene.h"

#include <string>

namespace VE {

class CPocketScene : public CBaseGameScene {
public:
    CPocketScene(const std::string& name, int32_t layer) : CBaseGameScene(name, layer) {}

    bool IsPocketScene() const override { return true; }
};

}  // namespace VE
