#pragma once
// The texts the HUD shows after an item was dropped where it is of no use: one list for the
// process, read once at start from their string group. Main thread only.

#include <string>

namespace VE {

// Appends every text of the group, in key order (the game database's strings).
void LoadBadDropHints();
// One of them at random; "" when there is none.
std::string GetRandomBadDropHint();

}  // namespace VE
