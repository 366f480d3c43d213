/*
 * Drives a TimerSchedule with made-up times instead of a real clock, so no test has to sleep.
 * Times are offsets from t0, and fireAt passes one to the schedule and collects the ids that tick.
 * The tests compare those ids, or the next due time, with values worked out by hand.
 */
#include "platform/window/x11/TimerSchedule.h"

#include <gtest/gtest.h>

#include <vector>

namespace quelvarn::platform {
namespace {

using namespace std::chrono_literals;

struct TimerScheduleTest : ::testing::Test {
    TimerSchedule timers;
    const TimerSchedule::Time t0{};
    std::vector<kit::TimerId> ticks;

    // Ids pile up over several calls, so a later check counts the earlier ticks too.
    void fireAt(std::chrono::milliseconds when) {
        timers.fireDue(t0 + when, [&](kit::TimerId id) { ticks.push_back(id); });
    }
};

TEST_F(TimerScheduleTest, TicksOncePerPeriodWhenCalledOnTime) {
    timers.start(1, 50, t0);
    fireAt(49ms);
    EXPECT_TRUE(ticks.empty());
    fireAt(50ms);
    fireAt(110ms); // late by 10: the phase stays, so the next tick is due at 150
    fireAt(149ms);
    fireAt(150ms);
    // One tick each from the calls at 50, 110 and 150.
    EXPECT_EQ(ticks, (std::vector<kit::TimerId>{1, 1, 1}));
}

TEST_F(TimerScheduleTest, ALateCallGivesOneTickAndAFullPeriodAfterIt) {
    timers.start(1, 50, t0);
    fireAt(175ms); // three periods late: one tick, not three
    EXPECT_EQ(ticks.size(), 1u);
    ASSERT_TRUE(timers.nextDue());
    // 175 + 50. Keeping the old phase would give 200.
    EXPECT_EQ(*timers.nextDue(), t0 + 225ms);
    fireAt(224ms);
    EXPECT_EQ(ticks.size(), 1u);
}

TEST_F(TimerScheduleTest, StartingARunningTimerRestartsItsPeriod) {
    timers.start(1, 50, t0);
    // Moves the due time from 50 to 80.
    timers.start(1, 50, t0 + 30ms);
    fireAt(50ms);
    EXPECT_TRUE(ticks.empty());
    fireAt(80ms);
    EXPECT_EQ(ticks.size(), 1u);
}

TEST_F(TimerScheduleTest, StoppedTimersNeverTick) {
    timers.start(1, 10, t0);
    timers.start(2, 10, t0);
    timers.stop(2);
    // Timer 1 is many periods late and still ticks once.
    fireAt(100ms);
    EXPECT_EQ(ticks, (std::vector<kit::TimerId>{1}));
    EXPECT_FALSE(timers.running(2));
}

TEST_F(TimerScheduleTest, ATickMayStopOrStartTimersSafely) {
    timers.start(1, 10, t0);
    timers.start(2, 10, t0);
    timers.fireDue(t0 + 10ms, [&](kit::TimerId id) {
        ticks.push_back(id);
        if (id == 1) {
            timers.stop(2);           // due in this pass, but stopped first
            timers.start(3, 1, t0);   // due already, but new in this pass
            timers.stop(1);           // stops itself while ticking
        }
    });
    // Timer 3 was due at 1 ms, before this pass at 10 ms, yet it only counts as running.
    EXPECT_EQ(ticks, (std::vector<kit::TimerId>{1}));
    EXPECT_FALSE(timers.running(1));
    EXPECT_TRUE(timers.running(3));
}

TEST_F(TimerScheduleTest, NextDueIsTheEarliestAndAbsentWithoutTimers) {
    EXPECT_FALSE(timers.nextDue());
    timers.start(1, 50, t0);
    timers.start(2, 20, t0 + 5ms);
    ASSERT_TRUE(timers.nextDue());
    // 5 + 20 comes before 50.
    EXPECT_EQ(*timers.nextDue(), t0 + 25ms);
}

TEST_F(TimerScheduleTest, APeriodBelowOneMillisecondCountsAsOne) {
    timers.start(1, 0, t0);
    timers.start(2, -40, t0);
    fireAt(1ms);
    EXPECT_EQ(ticks, (std::vector<kit::TimerId>{1, 2}));
}

} // namespace
} // namespace quelvarn::platform
