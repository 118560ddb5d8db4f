#pragma once
// The hidden-object scene. What exists of it so far is what the game's scene factory and its
// subclass need: a game scene made for the hidden-object kind. Its hidden-object game (the
// object list, finds, the misclick counting of its presses, its own hint search) arrives with
// the hidden-object gameplay.

#include "scenery/BaseGameScene.h"

#include <string>

namespace VE {

class CHiddenScene : public CBaseGameScene {
public:
    CHiddenScene(const std::string& name, int32_t layer) : CBaseGameScene(name, layer) {}
};

}  // namespace VE
