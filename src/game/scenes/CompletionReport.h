#pragma once
// A hidden-object scene's report of its own completion to the quest state, said at most once a
// visit (from the scene's load to its unload): at the load when everything was found before,
// else by the find, skip or close-up that completes the scene. The last find's delayed report,
// a skip after it and a close-up closing over the completed scene all come back here, and
// each report would check the quests and close the open close-ups again. A scene loaded again
// reports again, as a scene entered complete always does. Main thread only.

#include "core/Guid.h"

namespace VE {

class CCompletionReport {
public:
    // A new visit: its first report is said.
    void BeginVisit() { m_said = false; }
    // "Scene/Minigame completed" for the scene, the first time in this visit.
    void Report(const GuidT<GUID_SCENE>& scene);

private:
    bool m_said = false;
};

}  // namespace VE
