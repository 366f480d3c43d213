// How long the reverb takes per stereo frame at 44.1 kHz and how many times
// faster than real time it runs, for every kernel this build and processor
// offer, side by side in one run; and how one instance per thread scales,
// with the instances sharing the process-wide noise generator as plug-ins in
// one host do.
//
// A small timing loop of our own rather than a benchmark library: the same
// program then runs on both targets (there is no such library for the
// Windows one here), so that their figures compare.
#include <array>
#include <cstdio>
#include <thread>
#include <vector>

#include "bench/BenchInstance.h"
#include "bench/KernelComparison.h"
#include "bench/ThreadScaling.h"
#include "engine/EngineKernel.h"
#include "engine/ReverbEngine.h"

namespace {

using namespace quelvarn;
using namespace quelvarn::bench;

constexpr std::array kKernels{EngineKernel::Clear, EngineKernel::Sse2, EngineKernel::Avx2};
constexpr std::array kBlockFrames{64, 512};
// The largest room first: the figure the README quotes.
constexpr std::array kRoomSizes{kLargestRoom, kSmallestRoom};
constexpr std::array kThreadCounts{1, 2, 4, 8};
constexpr double kMemoryLimitBytes = 2.5e6;

const char* targetName() {
#if defined(_WIN32) && defined(__i386__)
    return "i686 Windows";
#elif defined(_WIN32)
    return "Windows";
#elif defined(__x86_64__)
    return "x86-64 Linux";
#else
    return "Linux";
#endif
}

double realtimeFactor(double nsPerFrame) { return 1e9 / (nsPerFrame * kSampleRate); }

void printKernels(const TimingPlan& plan) {
    std::vector<EngineKernel> available;
    for (EngineKernel kernel : kKernels) {
        if (kernelAvailable(kernel)) available.push_back(kernel);
    }
    struct Comparison {
        float size;
        int blockFrames;
        std::vector<KernelTime> times;
    };
    std::vector<Comparison> comparisons;
    std::printf("\n%-8s %4s %6s %10s %10s %10s\n", "kernel", "size", "block", "ns/frame", "fastest", "realtime");
    for (float size : kRoomSizes) {
        for (int blockFrames : kBlockFrames) {
            comparisons.push_back({size, blockFrames, compareKernels(available, blockFrames, size, plan)});
            for (const KernelTime& time : comparisons.back().times) {
                std::printf("%-8s %4.0f %6d %10.1f %10.1f %9.0fx\n", kernelName(time.kernel), size, blockFrames,
                            time.nsPerFrame.median, time.nsPerFrame.fastest, realtimeFactor(time.nsPerFrame.median));
            }
        }
    }
    std::printf("\n");
    if (available.size() == 1) std::printf("only clear is available here: no ratios\n");
    for (const Comparison& c : comparisons) {
        for (std::size_t k = 1; k < available.size(); ++k) {
            std::printf("%s: %.2fx clear at %d frames, Size %.0f\n", kernelName(available[k]),
                        c.times[k].speedUpOnFirst, c.blockFrames, c.size);
        }
    }
}

void printThreadScaling(const TimingPlan& plan) {
    const EngineKernel kernel = fastestKernel();
    std::printf("\nthread scaling: %s, one instance per thread, each instance's ns/frame, "
                "against a lone instance (goal: within 1.2x)\n",
                kernelName(kernel));
    for (int blockFrames : kBlockFrames) {
        for (const ScalingFigure& figure : timeThreadScaling(kernel, blockFrames, kThreadCounts, plan)) {
            std::printf("block %3d, %d thread%s:", blockFrames, figure.threads, figure.threads == 1 ? " " : "s");
            for (double ns : figure.nsPerFrame) std::printf(" %6.1f", ns);
            if (figure.threads > 1) {
                std::printf("   mean %.2fx, worst %.2fx lone", figure.meanOnLone, figure.worstOnLone);
            }
            std::printf("\n");
        }
    }
}

} // namespace

int main() {
    const TimingPlan plan;
    std::printf("Quelvarn engine bench: %s, %u processors, %.1f kHz, stereo, processReplacing\n", targetName(),
                std::thread::hardware_concurrency(), kSampleRate / 1000.0);
    std::printf("each figure: the median over %d rounds of %lld ms windows, after %lld ms of warm-up; "
                "kernels, and thread counts, take turns within a round\n",
                plan.windows, static_cast<long long>(plan.window.count()), static_cast<long long>(plan.warmUp.count()));
    std::printf("engine instance: %llu bytes, %.2f MB (limit %.1f MB)\n",
                static_cast<unsigned long long>(sizeof(ReverbEngine)), double(sizeof(ReverbEngine)) / 1e6,
                kMemoryLimitBytes / 1e6);
    std::printf("kernels here:");
    for (EngineKernel kernel : kKernels) {
        if (kernelAvailable(kernel)) std::printf(" %s", kernelName(kernel));
    }
    std::printf("; a new engine runs %s\n", kernelName(fastestKernel()));

    printKernels(plan);
    printThreadScaling(plan);
    return 0;
}
