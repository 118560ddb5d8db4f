#pragma once
// The rows of the kinds whose classes live in the game folder (hidden-object, close-up and
// HUD scenes, the inventory bar), added to the kind tables of src/scenery. The application adds them when it
// is made, before a game layer replaces any of them.

namespace VE {

// Adds or replaces the game folder's rows.
void AddGameKinds();

}  // namespace VE
