#pragma once
// The game's close-up scene: around the close-up's main picture (its first root widget) a
// frame of nine pieces, a close button with its branch centred on the frame's bottom, and the
// script told where the picture is ("POCKET_FRAME_SET"). A free-form close-up (pk_amorphous)
// gets none of it. The frame is built before the button, which is placed by it and drawn
// over it.

#include "game/scenes/PocketScene.h"

#include <string>

namespace VE {

class CPocketSceneLnfw3 : public CPocketScene {
public:
    static constexpr const char* kRollOverTexture = "675ba1f1-fe3b-4bce-a77c-c3ba13166dff";
    static constexpr const char* kBranchTexture = "24c7eec8-09ac-4bf5-a7c1-38efaa98fc4e";

    CPocketSceneLnfw3(const std::string& name, int32_t layer) : CPocketScene(name, layer) {}
    ~CPocketSceneLnfw3() override = default;

    // The frame, the close button, then the script's notice.
    void SetupFrame() override;
    // The button at the frame's bottom centre and its branch; a missing texture leaves the
    // piece out.
    void CreateCloseButton(const std::string& name, const std::string& texture) override;
    // "POCKET_FRAME_SET" with the main picture's position and size.
    void OnFrameSet() override;
    // The nine pieces around the main picture and the anchor of the button.
    void BuildFrame() override;

    irr::core::vector2df GetFrameAnchor() const { return m_frameAnchor; }

private:
    // The main picture; none for a close-up without widgets.
    IWidget* MainPicture();

    irr::core::vector2df m_frameAnchor{0.0f, 0.0f};
};

}  // namespace VE
