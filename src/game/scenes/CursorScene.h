#pragma once
// The game's own mouse cursor ("ui/cursor" on the CURSOR layer): the children of its widget
// "cursor" are the pictures, each named after the cursor it shows; the application names the
// cursor of each frame and the widget follows the mouse.

#include "scenery/BaseScene.h"

#include <set>
#include <string>
#include <utility>

namespace VE {

class CCursorScene : public CBaseScene {
public:
    using CBaseScene::CBaseScene;

    // The picture whose name is exactly the cursor's is opaque, every other one transparent
    // (a name no picture has, " " included, shows none). A name without a picture, other than
    // the blank that asks for none, is logged once for each widget that asks for it (the one
    // whose cursor it is, named with its file; none: the engine's own), so that an author sees
    // why the pointer went and who asked.
    void SetCursor(const std::string& name, const IWidget* asker);
    // The pointer's picture goes where the mouse is; the move goes on to the layers below
    // as the scene base lets it, with or without a "cursor" widget.
    bool OnSceneMouseMove(const irr::core::vector2df& position) override;

private:
    std::set<std::pair<std::string, std::string>> m_namesWithoutPicture;  // by name and asker
};

}  // namespace VE
