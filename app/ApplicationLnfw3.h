#pragma once
// The game's application: the engine's, with the game's own scene classes for the
// hidden-object and close-up kinds and the trail of a dragged inventory item.
//
// Waiting for the subsystems they need: the glow around an item under the
// pointer and the particle trail of a dragged item (the HUD's particle effects).

#include "app/Application.h"

#include <memory>
#include <string>

class CApplicationLnfw3 : public VE::CApplication {
public:
    CApplicationLnfw3(const std::string& title, const std::string& identifier, const std::string& company,
                      const std::string& arguments)
        : CApplication(title, identifier, company, arguments) {}
    ~CApplicationLnfw3() override = default;

    // The quest files of the game's six locations, in the game's order (I/O).
    void LoadQuests() override;

    // The item's render animators (a glow still running among them) are removed first.
    void BeginDragItem(VE::CInventoryItemWidget* item, const irr::core::vector2df& start,
                       const std::shared_ptr<VE::CDragDropInventoryInfo>& rule) override;
    // By the scene list's kind of the exact name: the game's hidden-object and close-up
    // scenes, the scene base for the cursor scene, the engine's scene for every other kind;
    // none when memory runs out.
    std::shared_ptr<VE::IScene> CreateScene(const std::string& name, int32_t layer) override;
};
