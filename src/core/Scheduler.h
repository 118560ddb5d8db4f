#pragma once
// A clock with a queue of delayed calls. The owner advances the clock with the frame's
// elapsed time; calls whose due time has come run inside that advance, earlier due times
// first, calls of the same due time in the order they were scheduled. The application owns
// one (its clock is the application time) and every scene owns one.
//
// Ownership: the scheduler owns its pending callables and destroys them after their call or
// when they are dropped. Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace VE {

class CScheduler {
public:
    using TCall = std::function<void()>;

    // Due at now + delay (64-bit, wrapping). Allocates.
    void Schedule(uint64_t delay, TCall call);
    // Moves the clock and runs the calls due by then (per frame). Calls scheduled while these
    // run wait for a later advance, also those of delay 0. A call must not throw: the calls
    // of this advance that had not run yet are then dropped.
    void Advance(uint64_t elapsed);
    // Drops every pending call without running it; calls an advance has already collected
    // still run.
    void Clear();
    // Drops every pending call and the calls of a running advance that have not run yet: the
    // owner's calls must not outlive its visit, not even those due at the same moment.
    void Abandon();
    uint64_t GetTime() const { return m_now; }
    // While more pauses than resumes were made, the clock stands still and nothing runs.
    void Pause() { ++m_pauseCount; }
    void Resume() { --m_pauseCount; }

private:
    std::map<uint64_t, std::vector<TCall>> m_pending;
    uint64_t m_now = 0;
    int32_t m_pauseCount = 0;
    // Grows at each Abandon: an advance stops running its calls when it changes.
    uint64_t m_abandons = 0;
};

}  // namespace VE
