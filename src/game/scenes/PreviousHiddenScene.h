#pragma once
// Carry-over: a hidden-object scene that continues an earlier one (its `prev_ho_scene_uid`)
// must not show again what the player found there. What is changed is always the widgets of
// the scene on the SCENE layer, the scene that is loading.

#include "core/Guid.h"

namespace VE {

// By the earlier scene's kind: a list scene's found objects (their widget, lock and key)
// become fully transparent; a pair or single-widget scene's found records are hidden and made
// unclickable through a scene object of the earlier scene that is made for the call only and
// never placed on a layer. A null GUID, a scene the scene list lacks or of another kind,
// missing progress, records or widgets change nothing. I/O: reads the earlier scene's files.
void ApplyPreviousHOScene(const GuidT<GUID_SCENE>& previous);

}  // namespace VE
