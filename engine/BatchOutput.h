#pragma once
// Lo Cut, predelay and the mix into the output for a batch of four frames,
// two frames to a vector where no recursion forbids it. Part of the batch
// kernel: included only after its instruction set is chosen.
#include <cstdint>

#include "engine/BatchFilters.h"
#include "engine/BatchLineCursors.h"
#include "engine/EngineState.h"
#include "engine/SimdLanes.h"

namespace quelvarn {
namespace {

// The per-sample parameters, read once for the chunk.
struct MixSettings {
    bool delayLate;
    double earlyRef;
    double mix;
};

class BatchOutput {
public:
    explicit BatchOutput(EngineState& s) noexcept
        : loCutFilter_(s.loCutFilter),
          loCutState_(widenFrame(s.loCutState)),
          predelayLine_(s.predelayLine.data()),
          predelayPos_(s.predelayPos),
          predelayLen_(s.predelayLen),
          outputGain_(s.outputGain) {}

    void storeBack(EngineState& s) const noexcept {
        s.loCutState = narrowFrame(loCutState_);
        s.predelayPos = static_cast<std::uint16_t>(predelayPos_);
    }

    // erOut two frames to a vector; late and dry four samples per channel.
    // Returns the output, four samples per channel.
    void run(const D4 erOut[2], F4 lateL, F4 lateR, F4 dryL, F4 dryR, const MixSettings& settings, F4& outL,
             F4& outR) noexcept {
        FourFrames late, dry;
        interleave(lateL, lateR, late.firstTwo, late.lastTwo);
        interleave(dryL, dryR, dry.firstTwo, dry.lastTwo);
        loCut(late);
        predelay(late, dry, settings.delayLate);

        // (erOut 2) earlyRef and o mix are floats times floats.
        FourFrames y;
        const D4 mix = splat<D4>(settings.mix);
        const D4 dryShare = splat<D4>(1.0 - settings.mix);
        for (int half = 0; half < 2; ++half) {
            const D4 o = roundedToFloat(exactMulAdd(erOut[half] * 2.0, splat<D4>(settings.earlyRef),
                                                    widen(half ? late.lastTwo : late.firstTwo)));
            const D4 wet = exactMulAdd(o, mix, dryShare * widen(half ? dry.lastTwo : dry.firstTwo));
            (half ? y.lastTwo : y.firstTwo) = narrow(wet) * outputGain_;
        }
        deinterleave(y.firstTwo, y.lastTwo, outL, outR);
    }

private:
    void loCut(FourFrames& late) noexcept {
        for (F4* two : {&late.firstTwo, &late.lastTwo}) {
            const D4 in = widen(*two);
            const D2 first = loCutFilter_.step(loCutState_, firstFrame(in));
            const D2 second = loCutFilter_.step(loCutState_, secondFrame(in));
            *two = narrow(framePair(first, second));
        }
    }

    // Above the middle setting the late reverb waits, at or below it the dry
    // input does; one frame after another, as short lines need.
    void predelay(FourFrames& late, FourFrames& dry, bool delayLate) noexcept {
        FourFrames& waiting = delayLate ? late : dry;
        StereoFrame run[4];
        storeF4(&run[0], waiting.firstTwo);
        storeF4(&run[2], waiting.lastTwo);
        for (StereoFrame& frame : run) {
            StereoFrame& slot = predelayLine_[predelayPos_];
            const StereoFrame entering = frame;
            frame = slot;
            slot = entering;
            predelayPos_ = nextPos(predelayPos_, predelayLen_);
        }
        waiting.firstTwo = loadF4(&run[0]);
        waiting.lastTwo = loadF4(&run[2]);
    }

    FirstOrderLanes<D2> loCutFilter_;
    D2 loCutState_;
    StereoFrame* predelayLine_;
    int predelayPos_;
    int predelayLen_;
    float outputGain_;
};

} // namespace
} // namespace quelvarn
