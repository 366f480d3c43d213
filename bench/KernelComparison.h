#pragma once
// Times the kernels side by side on one thread. They take turns window by
// window, so that whatever else the machine does at a moment falls on all of
// them alike, and a kernel's ratio to the first is the median of the ratios
// of neighbouring windows.
#include <cstdint>
#include <span>
#include <vector>

#include "bench/Timing.h"
#include "engine/EngineKernel.h"

namespace quelvarn::bench {

struct KernelTime {
    EngineKernel kernel;
    Summary nsPerFrame;
    double speedUpOnFirst;  // the first kernel's time over this one's
};

std::vector<KernelTime> compareKernels(std::span<const EngineKernel> kernels, std::int32_t blockFrames, float size,
                                       const TimingPlan& plan);

} // namespace quelvarn::bench
