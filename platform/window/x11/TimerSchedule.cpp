/*
 * Stores each timer's period and next due time under its id, and finds the earliest by scanning
 * them all.
 */
#include "platform/window/x11/TimerSchedule.h"

#include <algorithm>

namespace quelvarn::platform {

void TimerSchedule::start(kit::TimerId id, int periodMs, Time now) {
    // A period of 0 or less becomes 1 ms, so that each tick moves due forward.
    const auto period = std::chrono::milliseconds(std::max(periodMs, 1));
    timers_[id] = Timer{period, now + period};
}

std::optional<TimerSchedule::Time> TimerSchedule::nextDue() const {
    if (timers_.empty()) return std::nullopt;
    const auto earliest = std::min_element(timers_.begin(), timers_.end(),
                                           [](const auto& a, const auto& b) { return a.second.due < b.second.due; });
    return earliest->second.due;
}

} // namespace quelvarn::platform
