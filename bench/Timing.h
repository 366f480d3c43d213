#pragma once
// What every timing in the benchmark shares: how long it runs, and how a
// series of windows becomes one figure.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

namespace quelvarn::bench {

using Clock = std::chrono::steady_clock;

struct TimingPlan {
    std::chrono::milliseconds warmUp{300};
    std::chrono::milliseconds window{200};
    int windows = 7;
};

struct Summary {
    double median;
    double fastest;
};

// Windows that hold no figure (NaN) are left out.
inline Summary summarise(std::vector<double> values) {
    std::erase_if(values, [](double v) { return std::isnan(v); });
    if (values.empty()) return {std::nan(""), std::nan("")};
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    const double median = n % 2 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
    return {median, values.front()};
}

inline double nanoseconds(Clock::duration d) { return std::chrono::duration<double, std::nano>(d).count(); }

} // namespace quelvarn::bench
