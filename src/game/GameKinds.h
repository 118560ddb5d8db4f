#pragma once
// The rows of the kinds whose classes live in the game folder (minigame scenes, the list, pair
// and single-widget hidden-object scenes, close-ups, the HUD, dialog boxes and the cursor scene,
// the inventory bar, the task list and the strategy guide's widget), added to the kind tables of
// src/scenery. The application adds them when it is made, before a game layer replaces any of
// them.

namespace VE {

// Adds or replaces the game folder's rows.
void AddGameKinds();

}  // namespace VE
