#pragma once
// The game's application: the engine's, with the game's own scene classes for the
// hidden-object, close-up and cursor kinds (rows of the scene kinds in place of the
// engine's) and its own item drag (the glow around an inventory item under the pointer and
// the trail of a dragged one).

#include "app/Application.h"

#include <string>

class CApplicationLnfw3 : public VE::CApplication {
public:
    // Sets the game's rows of the scene kinds and takes the game's item drag.
    CApplicationLnfw3(const std::string& title, const std::string& identifier, const std::string& company,
                      const std::string& arguments);
    ~CApplicationLnfw3() override = default;

    // The quest files of the game's six locations, in the game's order (I/O).
    void LoadQuests() override;
};
