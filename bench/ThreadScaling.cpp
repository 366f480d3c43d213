/*
 * Measures how engine instances slow each other down when each runs on its own thread. The calling
 * thread lays out a schedule of windows, starts as many threads as the largest count needs, and
 * steps a shared window number that tells them when to run, idle or stop. Each thread writes its
 * times to its own row, and the rows are read only after all threads are joined, then turned into
 * ratios to the lone instance of the same round.
 */
#include "bench/ThreadScaling.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <limits>
#include <thread>

#include "bench/BenchInstance.h"

namespace quelvarn::bench {
namespace {

// The main thread moves the window on: window 0 is the warm-up, which is not
// recorded; window w runs the first activeInstances[w] instances; the one
// after the last is the end. The instances look at it between blocks, so
// that they start and stop at block boundaries; one that is not running
// polls it at a leisurely pace.
struct Schedule {
    std::vector<int> activeInstances;
    // On cache lines of their own, so that polling the window number is not disturbed by writes to
    // neighbouring data.
    alignas(64) std::atomic<int> window{0};
    alignas(64) std::atomic<int> instancesReady{0};
    int endWindow() const { return static_cast<int>(activeInstances.size()); }
};

void runInstance(EngineKernel kernel, std::int32_t blockFrames, int index, Schedule& schedule,
                 std::vector<double>& nsPerFrameByWindow) {
    // Built on the thread that runs it, and counted as ready only afterwards, so that construction
    // stays out of the warm-up.
    BenchInstance instance(kernel, blockFrames, 1u + std::uint32_t(index));
    schedule.instancesReady.fetch_add(1, std::memory_order_relaxed);

    int window = -1;
    bool running = false;
    Clock::time_point start;
    std::int64_t frames = 0;
    for (;;) {
        // Relaxed order is enough: the number carries no other data with it. The schedule is
        // filled before the threads start, and the results are read after the joins.
        const int seen = schedule.window.load(std::memory_order_relaxed);
        if (seen != window) {
            const Clock::time_point now = Clock::now();
            // Time runs from when this thread noticed the window to when it noticed the next, so a
            // block that straddles the change counts whole, with both its time and its frames.
            if (running && window >= 1 && frames > 0) {
                nsPerFrameByWindow[window] = nanoseconds(now - start) / double(frames);
            }
            if (seen >= schedule.endWindow()) return;
            window = seen;
            running = index < schedule.activeInstances[window];
            start = now;
            frames = 0;
        }
        if (running) {
            instance.processBlock();
            frames += blockFrames;
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
}

double median(std::vector<double> values) { return summarise(std::move(values)).median; }

} // namespace

std::vector<ScalingFigure> timeThreadScaling(EngineKernel kernel, std::int32_t blockFrames,
                                             std::span<const int> threadCounts, const TimingPlan& plan) {
    const int instances = *std::max_element(threadCounts.begin(), threadCounts.end());
    Schedule schedule;
    schedule.activeInstances.push_back(instances);
    for (int round = 0; round < plan.windows; ++round) {
        for (int threads : threadCounts) schedule.activeInstances.push_back(threads);
    }
    const int windows = schedule.endWindow();
    // NaN marks a window in which an instance was idle or finished no block; summarise drops such
    // entries.
    std::vector<std::vector<double>> nsPerFrame(
        instances, std::vector<double>(windows, std::numeric_limits<double>::quiet_NaN()));

    std::vector<std::thread> threads;
    for (int i = 0; i < instances; ++i) {
        threads.emplace_back(runInstance, kernel, blockFrames, i, std::ref(schedule), std::ref(nsPerFrame[i]));
    }
    while (schedule.instancesReady.load(std::memory_order_relaxed) < instances) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The last step stores the end window, which makes the threads return, and does not sleep.
    for (int window = 0; window <= windows; ++window) {
        schedule.window.store(window, std::memory_order_relaxed);
        if (window < windows) std::this_thread::sleep_for(window == 0 ? plan.warmUp : plan.window);
    }
    for (std::thread& thread : threads) thread.join();

    // Round r runs the thread counts in order from window 1 + r * counts.
    const int counts = static_cast<int>(threadCounts.size());
    // With four thread counts, round 2 and c = 1 give window 1 + 8 + 1 = 10.
    const auto windowOf = [counts](int round, int c) { return 1 + round * counts + c; };
    std::vector<ScalingFigure> figures;
    for (int c = 0; c < counts; ++c) {
        const int active = threadCounts[c];
        std::vector<double> means, worsts;
        for (int round = 0; round < plan.windows; ++round) {
            // Only instance 0 is read here, so the first thread count has to be 1. With 20 ns
            // alone and 22 and 26 ns together, the mean ratio is 1.2 and the worst 1.3.
            const double lone = nsPerFrame[0][windowOf(round, 0)];
            double sum = 0.0, worst = 0.0;
            for (int i = 0; i < active; ++i) {
                const double ns = nsPerFrame[i][windowOf(round, c)];
                sum += ns;
                worst = std::max(worst, ns);
            }
            means.push_back(sum / active / lone);
            worsts.push_back(worst / lone);
        }
        ScalingFigure figure{active, {}, median(means), median(worsts)};
        for (int i = 0; i < active; ++i) {
            std::vector<double> byRound;
            for (int round = 0; round < plan.windows; ++round) byRound.push_back(nsPerFrame[i][windowOf(round, c)]);
            figure.nsPerFrame.push_back(median(byRound));
        }
        figures.push_back(figure);
    }
    return figures;
}

} // namespace quelvarn::bench
