/*
 * Turns the application clock into a fade level once per drawn frame; the returned flag says
 * whether the fade goes on.
 */
#include "app/Crossfade.h"

#include "app/Application.h"

#include <algorithm>

namespace VE::Internal {

void CCrossfadeState_FADEOUT::OnExit(CApplication& application) { application.SetFadeLevel(1.0f); }

// Per drawn frame while the fade runs.
bool CCrossfadeState_FADEOUT::Update(CApplication& application) {
    const uint64_t now = application.GetTime();
    if (m_start == 0) Begin(now, application.GetFadeLevel());
    if (now >= m_end) {
        application.SwitchAfterFadeOut();
        // No level is set here: OnExit puts the full 1 in place.
        return false;
    }
    application.SetFadeLevel(std::min(float(now - m_start) / float(m_end - m_start), 1.0f));
    return true;
}

void CCrossfadeState_FADEIN::OnExit(CApplication& application) { application.SetFadeLevel(0.0f); }

// Per drawn frame while the fade runs.
bool CCrossfadeState_FADEIN::Update(CApplication& application) {
    const uint64_t now = application.GetTime();
    // A level of 0.25 counts as 0.75 done: the start lies 300 ms back and 100 ms remain.
    if (m_start == 0) Begin(now, 1.0f - application.GetFadeLevel());
    const float level = 1.0f - float(now - m_start) / float(m_end - m_start);
    application.SetFadeLevel(level > 0.0f ? level : 0.0f);
    return level > 0.01f;
}

}  // namespace VE::Internal
