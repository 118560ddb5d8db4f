#pragma once
// The state of one hidden object in play. The saved game keeps a list of them per scene in
// the order the game chose the objects; the game changes them in place and never frees them.

#include "core/Guid.h"

#include <vector>

namespace VE {

struct CHiddenObjectIngame {
    GuidT<GUID_HIDDENOBJECT> uid;
    bool found = false;
    // May be found by a click on its widget now.
    bool accessible = false;

    friend bool operator==(const CHiddenObjectIngame& a, const CHiddenObjectIngame& b) {
        return a.uid == b.uid && a.found == b.found && a.accessible == b.accessible;
    }
};

// The states of the objects still in the game's care, each once, in the order they were
// collected: the scene's own in their saved order, then those of the scene it continues. The
// saved order is the same on every run, so every rule that takes the first of two states
// takes the same one.
using TPendingSet = std::vector<CHiddenObjectIngame*>;

}  // namespace VE
