#pragma once
// A game scene in which hidden objects are found: the list scene, and the close-ups that hold
// objects of the scene below them.

#include "game/progress/HiddenObjectIngame.h"
#include "scenery/BaseGameScene.h"

namespace VE {

class ISceneWithHO : public CBaseGameScene {
public:
    using CBaseGameScene::CBaseGameScene;

    // The state is found: the entry counted down, the state marked, the completion checked.
    virtual void HiddenObjectFound(CHiddenObjectIngame* state, const TPendingSet& pending) = 0;
};

}  // namespace VE
