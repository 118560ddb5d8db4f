#pragma once
// The bottom layer's fade through black: the fade-out raises the application's fade level to
// 1 over 400 ms and then switches the SCENE layer's scene; the new scene starts the fade-in,
// which lowers the level back to 0 over 400 ms. Both continue from the level they find, so a
// partly faded picture shortens them in proportion. They run in the application's crossfade
// state holder, one step per drawn frame, on the application clock (unsigned 64-bit
// arithmetic: at start the clock is 0 and the level 1, so the first fade-out's start wraps
// below zero and it switches at its first step).

#include "core/StateMachine.h"

#include <cstdint>

namespace VE {

class CApplication;

namespace Internal {

inline constexpr uint64_t kFadeDurationMs = 400;

// What both fades share: the span they run over, set at their first step from the level
// they find.
class CCrossfadeState : public IState<CApplication> {
public:
    void OnEnter(CApplication& /*application*/) override {}

protected:
    // Places the span so that the given part of it lies behind now.
    void Begin(uint64_t now, float done) {
        m_start = now - uint64_t(done * float(kFadeDurationMs));
        m_end = m_start + kFadeDurationMs;
    }

    uint64_t m_start = 0;  // 0: not started yet
    uint64_t m_end = 0;
};

class CCrossfadeState_FADEOUT : public CCrossfadeState {
public:
    // The picture is black once the fade-out is left, also when it is replaced.
    void OnExit(CApplication& application) override;
    bool Update(CApplication& application) override;
};

class CCrossfadeState_FADEIN : public CCrossfadeState {
public:
    // The picture is clear once the fade-in is left, also when it is replaced.
    void OnExit(CApplication& application) override;
    // True while the level is above 0.01.
    bool Update(CApplication& application) override;
};

}  // namespace Internal
}  // namespace VE
