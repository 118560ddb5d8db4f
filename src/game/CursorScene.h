#pragma once
// The game's own mouse cursor ("ui/cursor" on the CURSOR layer): the children of its widget
// "cursor" are the pictures, each named after the cursor it shows; the application names the
// cursor of each frame and the widget follows the mouse.

#include "scenery/BaseScene.h"

#include <string>

namespace VE {

class CCursorScene : public CBaseScene {
public:
    using CBaseScene::CBaseScene;

    // The picture whose name is exactly the cursor's is opaque, every other one transparent
    // (a name no picture has, " " included, shows none).
    void SetCursor(std::string name);
    // The pointer's picture goes where the mouse is; without a "cursor" widget the move is
    // taken and nothing moves.
    bool OnSceneMouseMove(const irr::core::vector2df& position) override;
};

}  // namespace VE
