/*
 * Times a set of kernels in rounds on the calling thread. Each kernel gets its own instance,
 * warmed up first, and that warm-up also settles how many blocks its windows hold. Every round
 * then runs one window per kernel, and the figures of all rounds are reduced to medians at the
 * end.
 */
#include "bench/KernelComparison.h"

#include <algorithm>
#include <memory>

#include "bench/BenchInstance.h"

namespace quelvarn::bench {
namespace {

// Runs the instance for about `duration` and returns how many blocks fill a
// window. Only here is the clock read after every block; a timed window
// reads it at its ends.
std::int64_t warmUpAndCountBlocks(BenchInstance& instance, Clock::duration duration, Clock::duration window) {
    const Clock::time_point start = Clock::now();
    std::int64_t blocks = 0;
    Clock::time_point now = start;
    while (now - start < duration) {
        instance.processBlock();
        ++blocks;
        now = Clock::now();
    }
    // Scales the count to the window: 3000 blocks in a 300 ms warm-up give 2000 for a 200 ms
    // window. At least one block is kept, since timeWindow divides by the count.
    return std::max<std::int64_t>(1, static_cast<std::int64_t>(double(blocks) * nanoseconds(window) /
                                                               nanoseconds(now - start)));
}

double timeWindow(BenchInstance& instance, std::int64_t blocks) {
    const Clock::time_point start = Clock::now();
    for (std::int64_t b = 0; b < blocks; ++b) instance.processBlock();
    return nanoseconds(Clock::now() - start) / (double(blocks) * instance.blockFrames());
}

} // namespace

std::vector<KernelTime> compareKernels(std::span<const EngineKernel> kernels, std::int32_t blockFrames, float size,
                                       const TimingPlan& plan) {
    const std::size_t n = kernels.size();
    std::vector<std::unique_ptr<BenchInstance>> instances;
    std::vector<std::int64_t> blocksPerWindow;
    for (EngineKernel kernel : kernels) {
        // One seed for all, so that every kernel processes the same noise.
        instances.push_back(std::make_unique<BenchInstance>(kernel, blockFrames, 1u, size));
        blocksPerWindow.push_back(warmUpAndCountBlocks(*instances.back(), plan.warmUp, plan.window));
    }

    std::vector<std::vector<double>> nsPerFrame(n), speedUps(n);
    for (int round = 0; round < plan.windows; ++round) {
        std::vector<double> thisRound(n);
        for (std::size_t k = 0; k < n; ++k) thisRound[k] = timeWindow(*instances[k], blocksPerWindow[k]);
        for (std::size_t k = 0; k < n; ++k) {
            nsPerFrame[k].push_back(thisRound[k]);
            // Above 1 means faster than the first kernel: 30 ns against 10 ns gives 3. The first
            // kernel's own ratio is 1.
            speedUps[k].push_back(thisRound[0] / thisRound[k]);
        }
    }

    std::vector<KernelTime> times;
    for (std::size_t k = 0; k < n; ++k) {
        // Results keep the order of `kernels`; printKernels pairs them by index.
        times.push_back({kernels[k], summarise(nsPerFrame[k]), summarise(speedUps[k]).median});
    }
    return times;
}

} // namespace quelvarn::bench
