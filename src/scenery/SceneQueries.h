#pragma once
// Questions about the scenes on the application's layers that the gameplay asks.

#include "core/Guid.h"

namespace VE {

class IScene;

// Whether a box or a quest may come up now: no scene on the POPUPS or DIALOG layer, and the
// SCENE layer empty or holding a game, cutscene, minigame or hidden-object scene (list, pair
// or single-widget).
bool CanShowPopup();

// The scene of the lowest layer whose uid is that; none.
IScene* FindSceneByGuid(const GuidT<GUID_SCENE>& uid);

}  // namespace VE
