#include "core/Scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace VE;

namespace {

// Schedules calls that append their name to a shared list.
struct Recorder {
    CScheduler scheduler;
    std::vector<std::string> ran;

    void Add(uint64_t delay, const std::string& name) {
        scheduler.Schedule(delay, [this, name] { ran.push_back(name); });
    }
};

}  // namespace

TEST(Scheduler, RunsByDueTimeThenInSchedulingOrder) {
    Recorder r;
    r.Add(100, "first");
    r.Add(100, "second");
    r.Add(50, "early");
    r.scheduler.Advance(100);
    EXPECT_EQ(r.ran, (std::vector<std::string>{"early", "first", "second"}));
}

TEST(Scheduler, AdvanceRunsWhatIsDueAndKeepsTheRest) {
    Recorder r;
    r.Add(10, "at 10");
    r.Add(16, "at 16");
    r.Add(17, "at 17");
    r.scheduler.Advance(16);
    EXPECT_EQ(r.ran, (std::vector<std::string>{"at 10", "at 16"}));
    EXPECT_EQ(r.scheduler.GetTime(), 16u);
    r.scheduler.Advance(1);
    EXPECT_EQ(r.ran.back(), "at 17");
}

TEST(Scheduler, DelayZeroFromOutsideRunsAtTheNextAdvanceEvenOfZero) {
    Recorder r;
    r.Add(0, "now");
    r.scheduler.Advance(0);
    EXPECT_EQ(r.ran, (std::vector<std::string>{"now"}));
}

// A call of delay 0 scheduled by a running call is due at a time this advance has already
// collected; it must neither be lost nor run within the same advance.
TEST(Scheduler, DelayZeroScheduledByARunningCallRunsOnceAtTheNextAdvance) {
    Recorder r;
    r.scheduler.Schedule(5, [&r] {
        r.ran.push_back("outer");
        r.Add(0, "inner");
    });
    r.Add(5, "sibling");
    r.scheduler.Advance(5);
    EXPECT_EQ(r.ran, (std::vector<std::string>{"outer", "sibling"}));
    r.scheduler.Advance(0);
    r.scheduler.Advance(100);
    EXPECT_EQ(r.ran, (std::vector<std::string>{"outer", "sibling", "inner"}));
}

// What a call that clears its scheduler leaves of the advance running it: Clear (the scripts'
// "SchedulerClear") lets the calls already collected run; Abandon (a scene whose visit ended)
// drops them too.
struct TClearing {
    const char* name;
    void (CScheduler::*clear)();
    std::vector<std::string> ran;
};

class SchedulerClearing : public ::testing::TestWithParam<TClearing> {};

TEST_P(SchedulerClearing, DropsThePendingCallsAndKeepsWorking) {
    Recorder r;
    r.scheduler.Schedule(1, [&r] {
        r.ran.push_back("clearer");
        (r.scheduler.*GetParam().clear)();
    });
    r.Add(1, "collected");
    r.Add(50, "pending");
    r.scheduler.Advance(1);
    r.scheduler.Advance(100);
    EXPECT_EQ(r.ran, GetParam().ran);
    r.Add(1, "later");
    r.scheduler.Advance(1);
    EXPECT_EQ(r.ran.back(), "later");
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SchedulerClearing,
    ::testing::Values(TClearing{"Clear", &CScheduler::Clear, {"clearer", "collected"}},
                      TClearing{"Abandon", &CScheduler::Abandon, {"clearer"}}),
    [](const ::testing::TestParamInfo<TClearing>& info) { return std::string(info.param.name); });

TEST(Scheduler, PauseStopsClockAndCallsUntilAsManyResumes) {
    Recorder r;
    r.Add(10, "call");
    r.scheduler.Pause();
    r.scheduler.Pause();
    r.scheduler.Advance(100);
    r.scheduler.Resume();
    r.scheduler.Advance(100);
    EXPECT_EQ(r.scheduler.GetTime(), 0u);
    EXPECT_TRUE(r.ran.empty());
    r.scheduler.Resume();
    r.scheduler.Advance(10);
    EXPECT_EQ(r.scheduler.GetTime(), 10u);
    EXPECT_EQ(r.ran.size(), 1u);
}

TEST(Scheduler, ResumeWithoutPauseLeavesTheClockRunning) {
    CScheduler scheduler;
    scheduler.Resume();
    scheduler.Pause();  // back to 0: still not paused
    scheduler.Advance(7);
    EXPECT_EQ(scheduler.GetTime(), 7u);
}
