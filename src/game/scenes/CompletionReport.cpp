/*
 * Passes a scene's completion to the current game's quest state; the flag is set before the event
 * goes out, so a report made during it is dropped.
 */
#include "game/scenes/CompletionReport.h"

#include "game/progress/SavedGame.h"

namespace VE {

void CCompletionReport::Report(const GuidT<GUID_SCENE>& scene) {
    if (m_said) return;
    m_said = true;
    if (CSavedGame* saved = Internal::CurrentSavedGame()) saved->questState.EventSceneCompleted(scene);
}

}  // namespace VE
