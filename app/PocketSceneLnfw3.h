#pragma once
// The game's close-up scene. Its own frame around the close-up (the frame pieces and the
// close button placed by them) arrives with the close-up's frame; until then it is the
// engine's close-up.

#include "game/PocketScene.h"

#include <string>

namespace VE {

class CPocketSceneLnfw3 : public CPocketScene {
public:
    CPocketSceneLnfw3(const std::string& name, int32_t layer) : CPocketScene(name, layer) {}
    ~CPocketSceneLnfw3() override = default;
};

}  // namespace VE
