#pragma once
// How one instance per thread scales: instances on several threads at once,
// as in a host with several plug-ins, against a lone instance. The thread
// counts take turns window by window, so that whatever else the machine does
// at a moment falls on all of them alike; each ratio is the median over the
// rounds of the ratio within a round.
#include <cstdint>
#include <span>
#include <vector>

#include "bench/Timing.h"
#include "engine/EngineKernel.h"

namespace quelvarn::bench {

struct ScalingFigure {
    int threads;
    std::vector<double> nsPerFrame;  // each instance's median
    double meanOnLone;
    double worstOnLone;
};

// The first thread count is the lone instance the others are held to.
std::vector<ScalingFigure> timeThreadScaling(EngineKernel kernel, std::int32_t blockFrames,
                                             std::span<const int> threadCounts, const TimingPlan& plan);

} // namespace quelvarn::bench
