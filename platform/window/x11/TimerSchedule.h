#pragma once
// The kit's timers for a window system that has none we can use: periods kept
// against a monotonic clock and fired when the host gives us time. A host that
// calls late gets at most one tick per timer per call, never a burst of
// missed ones.
#include <chrono>
#include <map>
#include <optional>
#include <vector>

#include "editor/kit/WindowHost.h"

namespace quelvarn::platform {

class TimerSchedule {
public:
    using Clock = std::chrono::steady_clock;
    using Time = Clock::time_point;

    // Starting a running id again restarts its period from now.
    void start(kit::TimerId id, int periodMs, Time now);
    void stop(kit::TimerId id) { timers_.erase(id); }

    bool running(kit::TimerId id) const { return timers_.contains(id); }
    bool empty() const noexcept { return timers_.empty(); }
    std::optional<Time> nextDue() const;

    // Ticks every timer due at `now` once, in id order. A tick may start or
    // stop timers: one stopped or restarted before its turn does not tick.
    template <typename Tick>
    void fireDue(Time now, Tick&& tick) {
        due_.clear();
        for (const auto& [id, timer] : timers_)
            if (timer.due <= now) due_.push_back(id);
        for (kit::TimerId id : due_) {
            auto it = timers_.find(id);
            if (it == timers_.end() || it->second.due > now) continue;
            Timer& timer = it->second;
            timer.due += timer.period;
            if (timer.due <= now) timer.due = now + timer.period;
            tick(id);
        }
    }

private:
    struct Timer {
        Clock::duration period;
        Time due;
    };

    std::map<kit::TimerId, Timer> timers_;
    std::vector<kit::TimerId> due_;
};

} // namespace quelvarn::platform
