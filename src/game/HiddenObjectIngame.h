#pragma once
// The state of one hidden object in play. The saved game keeps a list of them per scene in
// the order the game chose the objects; the game changes them in place and never frees them.

#include "core/Guid.h"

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

}  // namespace VE
