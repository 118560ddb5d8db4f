#pragma once
// The game's application: the engine's, with the game's own scene classes for the
// hidden-object, close-up and cursor kinds (rows of the scene kinds in place of the
// engine's) and the trail of a dragged inventory item.
//
// Waiting for the subsystems they need: the quests of the game's six locations (MILL,
// ASTRAL, MUSEUM, GRNLND, ISLAND, KX; the quest loader), the glow around an item under the
// pointer and the particle trail of a dragged item (the HUD's particle effects).

#include "app/Application.h"

#include <memory>
#include <string>

class CApplicationLnfw3 : public VE::CApplication {
public:
    // Sets the game's rows of the scene kinds.
    CApplicationLnfw3(const std::string& title, const std::string& identifier, const std::string& company,
                      const std::string& arguments);
    ~CApplicationLnfw3() override = default;

    // The item's render animators (a glow still running among them) are removed first.
    void BeginDragItem(VE::CInventoryItemWidget* item, const irr::core::vector2df& start,
                       const std::shared_ptr<VE::CDragDropInventoryInfo>& rule) override;
};
