#pragma once
// The game's hidden-object scene: the engine's, as it is.

#include "game/scenes/HiddenScene.h"

#include <string>

class CHiddenSceneLnfw3 : public VE::CHiddenScene {
public:
    CHiddenSceneLnfw3(const std::string& name, int32_t layer) : CHiddenScene(name, layer) {}
    ~CHiddenSceneLnfw3() override = default;

    void EmptyHook() override {}
};
