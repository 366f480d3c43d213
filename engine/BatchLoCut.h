#pragma once
// Lo Cut for a batch of four frames, frame after frame, left and right side
// by side. Part of the batch kernel: included only after its instruction set
// is chosen.
#include "engine/BatchFilters.h"
#include "engine/EngineState.h"
#include "engine/SimdLanes.h"

namespace quelvarn {
namespace {

class BatchLoCut {
public:
    explicit BatchLoCut(EngineState& s) noexcept : loCutFilter_(s.loCutFilter), state_(widenFrame(s.loCutState)) {}

    void storeBack(EngineState& s) const noexcept { s.loCutState = narrowFrame(state_); }

    // Four samples per channel in, four frames out.
    FourFrames run(F4 lateL, F4 lateR) noexcept {
        FourFrames late;
        interleave(lateL, lateR, late.firstTwo, late.lastTwo);
        F4 out[4];
#pragma GCC unroll 2
        for (int half = 0; half < 2; ++half) {
            const D4 in = widen(half ? late.lastTwo : late.firstTwo);
            out[2 * half] = narrow(loCutFilter_.unroundedStep(state_, firstFrame(in)));
            out[2 * half + 1] = narrow(loCutFilter_.unroundedStep(state_, secondFrame(in)));
        }
        return {_mm_movelh_ps(out[0], out[1]), _mm_movelh_ps(out[2], out[3])};
    }

private:
    FirstOrderLanes<D2> loCutFilter_;
    D2 state_;
};

} // namespace
} // namespace quelvarn
