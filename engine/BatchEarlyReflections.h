#pragma once
// Early reflections for a batch of four frames: the taps two frames to a
// vector, then the two filters frame after frame, the 8 kHz low-pass and the
// 1 kHz biquad each left and right in one vector. Part of the batch kernel:
// included only after its instruction set is chosen.
#include <cstddef>
#include <cstdint>

#include "engine/BatchFilters.h"
#include "engine/BatchKernel.h"
#include "engine/EngineState.h"
#include "engine/ReverbTables.h"
#include "engine/SimdLanes.h"

namespace quelvarn {
namespace {

class BatchEarlyReflections {
    // With AVX2 the taps read four frames across the line's end from copies
    // of its first frames after it; with SSE2, where keeping the copies
    // timed slower, frame by frame.
#if QUELVARN_KERNEL_AVX2
    static constexpr bool kWrapCopies = true;
#else
    static constexpr bool kWrapCopies = false;
#endif
    static_assert(kErLineWrapFrames == kBatchFrames - 1, "four frames from the last position reach three past it");

public:
    explicit BatchEarlyReflections(EngineState& s) noexcept
        : erLine_(s.erLine.data()),
          erWritePos_(s.erWritePos),
          lowpass_(s.erLowpass),
          biquadB0_(splat<D2>(s.erBiquad.b0)),
          biquadB1_(splat<D2>(s.erBiquad.b1)),
          biquadB2_(splat<D2>(s.erBiquad.b2)),
          biquadA1_(splat<D2>(s.erBiquad.a1)),
          biquadA2_(splat<D2>(s.erBiquad.a2)),
          lowpassState_(widenFrame(s.erLowpassState)),
          newer_(widenFrame(s.erBiquadW1)),
          older_(widenFrame(s.erBiquadW2)) {
        for (int k = 0; k < kEarlyTaps; ++k) erTapDelay_[k] = s.erTapDelay[k];
        // The one-sample path and the SSE2 kernel write the line's first
        // frames and not their copies.
        if (kWrapCopies)
            for (std::size_t i = 0; i < kErLineWrapFrames; ++i) erLine_[kErLineFrames + i] = erLine_[i];
    }

    void storeBack(EngineState& s) const noexcept {
        s.erWritePos = erWritePos_;
        s.erLowpassState = narrowFrame(lowpassState_);
        s.erBiquadW1 = narrowFrame(newer_);
        s.erBiquadW2 = narrowFrame(older_);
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

    // Frame after frame, each filter in its own two lanes, left and right:
    // the biquad's recursion is the pass's longest chain, and a conversion of
    // two lanes takes less time than one of four. Every product is a float
    // state times a float coefficient, so the biquad's older term may be
    // taken ahead of the sum it enters.
    FourFrames filtered(const D4 direct[2], const D4 lateTaps[2]) noexcept {
        F4 out[4];
#pragma GCC unroll 4
        for (int i = 0; i < 4; ++i) {
            const D2 d = i % 2 ? secondFrame(direct[i / 2]) : firstFrame(direct[i / 2]);
            const D2 l = i % 2 ? secondFrame(lateTaps[i / 2]) : firstFrame(lateTaps[i / 2]);
            const F4 lowpassOut = narrow(lowpass_.unroundedStep(lowpassState_, d));
            const D2 olderTerm = older_ * biquadA2_;
            const D2 w = roundedToFloat(exactMulSub(l, newer_, biquadA1_) - olderTerm);
            const F4 biquadOut = narrow(exactMulAdd(older_, biquadB2_, exactMulAdd(newer_, biquadB1_, w * biquadB0_)));
            // The biquad's and the low-pass's outputs, both floats, added in float.
            out[i] = biquadOut + lowpassOut;
            older_ = newer_;
            newer_ = w;
        }
        return {_mm_movelh_ps(out[0], out[1]), _mm_movelh_ps(out[2], out[3])};
    }

    // The line's positions wrap modulo 65536. Four frames in a row are two
    // loads, across the end too where its first frames are copied after it
    // (as they were when the chunk began, or as a batch since wrote them).
    FourFrames load(std::uint16_t first) const noexcept {
        if (kWrapCopies || first <= kErLineFrames - 4) return {loadF4(&erLine_[first]), loadF4(&erLine_[first + 2])};
        StereoFrame run[4];
        for (int i = 0; i < 4; ++i) run[i] = erLine_[static_cast<std::uint16_t>(first + i)];
        return {loadF4(&run[0]), loadF4(&run[2])};
    }

    void store(std::uint16_t first, const FourFrames& frames) noexcept {
        if (kWrapCopies || first <= kErLineFrames - 4) {
            storeF4(&erLine_[first], frames.firstTwo);
            storeF4(&erLine_[first + 2], frames.lastTwo);
            if (kWrapCopies) keepWrapCopies(first);
            return;
        }
        StereoFrame run[4];
        storeF4(&run[0], frames.firstTwo);
        storeF4(&run[2], frames.lastTwo);
        for (int i = 0; i < 4; ++i) erLine_[static_cast<std::uint16_t>(first + i)] = run[i];
    }

    // The frames just stored past the end belong at the start too; those
    // stored at the start, in the copies.
    void keepWrapCopies(std::uint16_t first) noexcept {
        if (first > kErLineFrames - 4) [[unlikely]] {
            for (std::size_t i = kErLineFrames; i < first + 4u; ++i) erLine_[i - kErLineFrames] = erLine_[i];
        } else if (first < kErLineWrapFrames) [[unlikely]] {
            for (std::size_t i = first; i < kErLineWrapFrames; ++i) erLine_[kErLineFrames + i] = erLine_[i];
        }
    }

    StereoFrame* erLine_;
    std::uint16_t erWritePos_;
    std::uint16_t erTapDelay_[kEarlyTaps];
    // Lanes: left and right.
    FirstOrderLanes<D2> lowpass_;
    D2 biquadB0_, biquadB1_, biquadB2_, biquadA1_, biquadA2_;
    D2 lowpassState_, newer_, older_; // the biquad's newer and older values
};

} // namespace
} // namespace quelvarn
