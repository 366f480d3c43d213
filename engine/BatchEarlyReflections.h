#pragma once
// Early reflections for a batch of four frames: the taps two frames to a
// vector, then the two filters frame after frame, side by side in one vector
// (8 kHz low-pass left and right, 1 kHz biquad left and right). Part of the
// batch kernel: included only after its instruction set is chosen.
#include <cstdint>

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
          b0_(framePair(splat<D2>(s.erLowpass.b0), splat<D2>(s.erBiquad.b0))),
          b1_(framePair(splat<D2>(s.erLowpass.b1), splat<D2>(s.erBiquad.b1))),
          b2_(splat<D4>(s.erBiquad.b2)),
          a1_(framePair(splat<D2>(s.erLowpass.a1), splat<D2>(s.erBiquad.a1))),
          a2_(splat<D4>(s.erBiquad.a2)),
          newer_(framePair(widenFrame(s.erLowpassState), widenFrame(s.erBiquadW1))),
          older_(framePair(splat<D2>(0.0), widenFrame(s.erBiquadW2))) {
        for (int k = 0; k < kEarlyTaps; ++k) erTapDelay_[k] = s.erTapDelay[k];
    }

    void storeBack(EngineState& s) const noexcept {
        s.erWritePos = erWritePos_;
        s.erLowpassState = narrowFrame(firstFrame(newer_));
        s.erBiquadW1 = narrowFrame(secondFrame(newer_));
        s.erBiquadW2 = narrowFrame(secondFrame(older_));
    }

    // The batch's noisy input in, its output out, both as frames.
    [[gnu::always_inline]] FourFrames run(const FourFrames& noisy) noexcept {
        store(erWritePos_, noisy);
        D4 direct[2], lateTaps[2];
        taps(direct, lateTaps);
        erWritePos_ = static_cast<std::uint16_t>(erWritePos_ + 4);
        return filtered(direct, lateTaps);
    }

private:
    // The batch's frames go in before any tap is read: with no tap delay
    // above 65536 - 4, a tap reads either a frame from before the batch or
    // one of the batch's own that comes no later than its sample.
    // Taps 2, 3 and 4 cross between the channels; tap 6 feeds both filters,
    // uncrossed into the 8 kHz one and crossed into the 1 kHz one.
    [[gnu::always_inline]] void taps(D4 direct[2], D4 lateTaps[2]) const noexcept {
        // Tap k of the first and of the last two frames.
        const auto tap = [&](int k, D4& first, D4& last) __attribute__((always_inline)) {
            const FourFrames frames = load(static_cast<std::uint16_t>(erWritePos_ - erTapDelay_[k]));
            // A float times a float, rounded: one float operation.
            first = widen(frames.firstTwo * erTapGains[k]);
            last = widen(frames.lastTwo * erTapGains[k]);
        };
        static_assert(kEarlyTaps == 7, "the sums name every tap");
#if QUELVARN_KERNEL_AVX2 && defined(__x86_64__)
        // Every tap read first: the loads run ahead of the sums.
        D4 t[2][kEarlyTaps];
#pragma GCC unroll 7
        for (int k = 0; k < kEarlyTaps; ++k) tap(k, t[0][k], t[1][k]);
        for (int h = 0; h < 2; ++h) {
            direct[h] = roundedToFloat(t[h][0] + t[h][1] + swappedFrames(t[h][2]) + swappedFrames(t[h][3]) +
                                       swappedFrames(t[h][4]) + t[h][6]);
            lateTaps[h] = bothLeft(t[h][5]) + bothRight(t[h][5]) + swappedFrames(t[h][6]);
        }
#else
        // Each tap added as it is read, in the sums' order, where the
        // registers cannot hold every tap: with SSE2 (a tap takes two) and
        // on the 32-bit target (eight registers).
        D4 t[2], sum[2];
        tap(0, sum[0], sum[1]);
        tap(1, t[0], t[1]);
        for (int h = 0; h < 2; ++h) sum[h] = sum[h] + t[h];
        for (int k = 2; k <= 4; ++k) {
            tap(k, t[0], t[1]);
            for (int h = 0; h < 2; ++h) sum[h] = sum[h] + swappedFrames(t[h]);
        }
        tap(5, t[0], t[1]);
        for (int h = 0; h < 2; ++h) lateTaps[h] = bothLeft(t[h]) + bothRight(t[h]);
        tap(6, t[0], t[1]);
        for (int h = 0; h < 2; ++h) {
            direct[h] = roundedToFloat(sum[h] + t[h]);
            lateTaps[h] = lateTaps[h] + swappedFrames(t[h]);
        }
#endif
    }

    // The low-pass is the biquad's form without its last term in each sum:
    // its lanes take the value from before that term is added, so they see
    // exactly the first-order steps. Every product is a float state times a
    // float coefficient.
    FourFrames filtered(const D4 direct[2], const D4 lateTaps[2]) noexcept {
        F4 out[4];
#pragma GCC unroll 4
        for (int i = 0; i < 4; ++i) {
            const D4 d = direct[i / 2];
            const D4 l = lateTaps[i / 2];
            const D4 in = i % 2 ? framePair(secondFrame(d), secondFrame(l)) : framePair(firstFrame(d), firstFrame(l));
            const D4 firstTerms = exactMulSub(in, newer_, a1_);
            const D4 w = roundedToFloat(withSecondFrameOf(firstTerms, exactMulSub(firstTerms, older_, a2_)));
            const D4 firstSums = exactMulAdd(newer_, b1_, w * b0_);
            out[i] = narrow(withSecondFrameOf(firstSums, exactMulAdd(older_, b2_, firstSums)));
            older_ = newer_;
            newer_ = w;
        }
        // The biquad's and the low-pass's outputs, both floats, added in float.
        return {_mm_movehl_ps(out[1], out[0]) + _mm_movelh_ps(out[0], out[1]),
                _mm_movehl_ps(out[3], out[2]) + _mm_movelh_ps(out[2], out[3])};
    }

    // The line's positions wrap modulo 65536; four frames in a row are two
    // loads unless they cross the end.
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
    // Lanes: low-pass left and right, biquad left and right.
    D4 b0_, b1_, b2_, a1_, a2_;
    D4 newer_, older_; // the low-pass's state is its newer value
};

} // namespace
} // namespace quelvarn
