#pragma once
// Early reflections for a batch of four frames: the taps two frames to a
// vector, the filters frame after frame, left and right side by side. Part
// of the batch kernel: included only after its instruction set is chosen.
#include <cstdint>

#include "engine/BatchFilters.h"
#include "engine/EngineState.h"
#include "engine/ReverbTables.h"
#include "engine/SimdLanes.h"

namespace quelvarn {
namespace {

class BatchEarlyReflections {
public:
    explicit BatchEarlyReflections(EngineState& s) noexcept
        : erLine_(s.erLine.data()),
          erWritePos_(s.erWritePos),
          erLowpass_(s.erLowpass),
          erBiquad_(s.erBiquad),
          lowpassState_(widenFrame(s.erLowpassState)),
          biquadW1_(widenFrame(s.erBiquadW1)),
          biquadW2_(widenFrame(s.erBiquadW2)) {
        for (int k = 0; k < kEarlyTaps; ++k) erTapDelay_[k] = s.erTapDelay[k];
    }

    void storeBack(EngineState& s) const noexcept {
        s.erWritePos = erWritePos_;
        s.erLowpassState = narrowFrame(lowpassState_);
        s.erBiquadW1 = narrowFrame(biquadW1_);
        s.erBiquadW2 = narrowFrame(biquadW2_);
    }

    // The batch's frames go in before any tap is read: with no tap delay
    // above 65536 - 4, a tap reads either a frame from before the batch or
    // one of the batch's own that comes no later than its sample.
    // Returns the four outputs, two frames to a vector.
    void run(const FourFrames& noisy, D4 out[2]) noexcept {
        store(erWritePos_, noisy);
        // tap[half][k]: tap k of the first or the last two frames.
        D4 tap[2][kEarlyTaps];
#pragma GCC unroll 7
        for (int k = 0; k < kEarlyTaps; ++k) {
            const FourFrames frames = load(static_cast<std::uint16_t>(erWritePos_ - erTapDelay_[k]));
            tap[0][k] = widen(frames.firstTwo * erTapGains[k]);
            tap[1][k] = widen(frames.lastTwo * erTapGains[k]);
        }
        // Taps 2, 3 and 4 cross between the channels; tap 6 feeds both
        // filters, uncrossed into the 8 kHz one and crossed into the 1 kHz one.
        D4 direct[2], lateTaps[2];
        for (int half = 0; half < 2; ++half) {
            const D4* t = tap[half];
            direct[half] = t[0] + t[1] + swappedFrames(t[2]) + swappedFrames(t[3]) + swappedFrames(t[4]) + t[6];
            lateTaps[half] = bothLeft(t[5]) + bothRight(t[5]) + swappedFrames(t[6]);
        }
        erWritePos_ = static_cast<std::uint16_t>(erWritePos_ + 4);

        D2 frame[4];
        for (int i = 0; i < 4; ++i) {
            const D4 d = direct[i / 2];
            const D4 l = lateTaps[i / 2];
            const D2 e = erLowpass_.step(lowpassState_, roundedToFloat(i % 2 ? secondFrame(d) : firstFrame(d)));
            const D2 q = erBiquad_.step(biquadW1_, biquadW2_, i % 2 ? secondFrame(l) : firstFrame(l));
            frame[i] = roundedToFloat(q + e);
        }
        out[0] = framePair(frame[0], frame[1]);
        out[1] = framePair(frame[2], frame[3]);
    }

private:
    // The line's positions wrap modulo 65536; four frames in a row are one
    // load unless they cross the end.
    FourFrames load(std::uint16_t first) const noexcept {
        if (first <= kErLineFrames - 4) return {loadF4(&erLine_[first]), loadF4(&erLine_[first + 2])};
        StereoFrame run[4];
        for (int i = 0; i < 4; ++i) run[i] = erLine_[static_cast<std::uint16_t>(first + i)];
        return {loadF4(&run[0]), loadF4(&run[2])};
    }

    void store(std::uint16_t first, const FourFrames& frames) noexcept {
        if (first <= kErLineFrames - 4) {
            storeF4(&erLine_[first], frames.firstTwo);
            storeF4(&erLine_[first + 2], frames.lastTwo);
            return;
        }
        StereoFrame run[4];
        storeF4(&run[0], frames.firstTwo);
        storeF4(&run[2], frames.lastTwo);
        for (int i = 0; i < 4; ++i) erLine_[static_cast<std::uint16_t>(first + i)] = run[i];
    }

    StereoFrame* erLine_;
    std::uint16_t erWritePos_;
    std::uint16_t erTapDelay_[kEarlyTaps];
    FirstOrderLanes<D2> erLowpass_;
    BiquadLanes erBiquad_;
    D2 lowpassState_, biquadW1_, biquadW2_;
};

} // namespace
} // namespace quelvarn
