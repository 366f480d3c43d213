#pragma once
// Everything stereo for a batch of four frames: early reflections, Lo Cut,
// predelay and the mix into the output. Taps and mix run two frames to a
// vector; the recursions frame after frame, the 8 kHz low-pass and Lo Cut
// side by side in one vector (left, right, left, right), the 1 kHz biquad in
// another. Part of the batch kernel: included only after its instruction set
// is chosen.
#include <cstdint>

#include "engine/BatchFilters.h"
#include "engine/BatchLineCursors.h"
#include "engine/EngineState.h"
#include "engine/ReverbTables.h"
#include "engine/SimdLanes.h"

namespace quelvarn {
namespace {

// The per-sample parameters, read once for the chunk.
struct MixSettings {
    bool delayLate;
    double earlyRef;
    double mix;
};

class BatchStereo {
public:
    explicit BatchStereo(EngineState& s) noexcept
        : erLine_(s.erLine.data()),
          erWritePos_(s.erWritePos),
          lowpassAndLoCut_(s.erLowpass, s.loCutFilter),
          erBiquad_(s.erBiquad),
          lowpassAndLoCutState_(framePair(widenFrame(s.erLowpassState), widenFrame(s.loCutState))),
          biquadW1_(widenFrame(s.erBiquadW1)),
          biquadW2_(widenFrame(s.erBiquadW2)),
          predelayLine_(s.predelayLine.data()),
          predelayPos_(s.predelayPos),
          predelayLen_(s.predelayLen),
          outputGain_(s.outputGain) {
        for (int k = 0; k < kEarlyTaps; ++k) erTapDelay_[k] = s.erTapDelay[k];
    }

    void storeBack(EngineState& s) const noexcept {
        s.erWritePos = erWritePos_;
        s.erLowpassState = narrowFrame(firstFrame(lowpassAndLoCutState_));
        s.loCutState = narrowFrame(secondFrame(lowpassAndLoCutState_));
        s.erBiquadW1 = narrowFrame(biquadW1_);
        s.erBiquadW2 = narrowFrame(biquadW2_);
        s.predelayPos = static_cast<std::uint16_t>(predelayPos_);
    }

    // noisy and dry as frames, late (before Lo Cut) four samples per
    // channel; returns the output as frames.
    FourFrames run(const FourFrames& noisy, const FourFrames& dry, F4 lateL, F4 lateR,
                   const MixSettings& settings) noexcept {
        store(erWritePos_, noisy);
        D4 direct[2], lateTaps[2];
        taps(direct, lateTaps);
        erWritePos_ = static_cast<std::uint16_t>(erWritePos_ + 4);

        FourFrames late;
        interleave(lateL, lateR, late.firstTwo, late.lastTwo);
        FourFrames erOut;
        recursions(direct, lateTaps, late, erOut);
        FourFrames delayedLate = late;
        FourFrames delayedDry = dry;
        predelay(settings.delayLate ? delayedLate : delayedDry);
        return mixed(erOut, delayedLate, delayedDry, settings);
    }

private:
    // The batch's frames go in before any tap is read: with no tap delay
    // above 65536 - 4, a tap reads either a frame from before the batch or
    // one of the batch's own that comes no later than its sample.
    void taps(D4 direct[2], D4 lateTaps[2]) const noexcept {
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
        for (int half = 0; half < 2; ++half) {
            const D4* t = tap[half];
            direct[half] = roundedToFloat(t[0] + t[1] + swappedFrames(t[2]) + swappedFrames(t[3]) +
                                          swappedFrames(t[4]) + t[6]);
            lateTaps[half] = bothLeft(t[5]) + bothRight(t[5]) + swappedFrames(t[6]);
        }
    }

    // Lo Cut on `late`, in place; the early reflections' output into erOut.
    void recursions(const D4 direct[2], const D4 lateTaps[2], FourFrames& late, FourFrames& erOut) noexcept {
        F4 first[4], biquad[4];
        const D4 lateIn[2] = {widen(late.firstTwo), widen(late.lastTwo)};
        for (int i = 0; i < 4; ++i) {
            const D4 d = direct[i / 2];
            const D4 l = lateIn[i / 2];
            const D2 q = i % 2 ? secondFrame(lateTaps[i / 2]) : firstFrame(lateTaps[i / 2]);
            const D4 in = i % 2 ? framePair(secondFrame(d), secondFrame(l)) : framePair(firstFrame(d), firstFrame(l));
            first[i] = narrow(lowpassAndLoCut_.unroundedStep(lowpassAndLoCutState_, in));
            biquad[i] = narrow(erBiquad_.unroundedStep(biquadW1_, biquadW2_, q));
        }
        // The biquad's and the low-pass's outputs, both floats, added in float.
        erOut.firstTwo = _mm_movelh_ps(biquad[0], biquad[1]) + _mm_movelh_ps(first[0], first[1]);
        erOut.lastTwo = _mm_movelh_ps(biquad[2], biquad[3]) + _mm_movelh_ps(first[2], first[3]);
        late.firstTwo = _mm_movehl_ps(first[1], first[0]);
        late.lastTwo = _mm_movehl_ps(first[3], first[2]);
    }

    // Above the middle setting the late reverb waits, at or below it the dry
    // input does.
    void predelay(FourFrames& waiting) noexcept {
        if (predelayPos_ + 4 <= predelayLen_) {
            // Four different slots, each read and then written once.
            StereoFrame* slots = predelayLine_ + predelayPos_;
            const FourFrames leaving{loadF4(&slots[0]), loadF4(&slots[2])};
            storeF4(&slots[0], waiting.firstTwo);
            storeF4(&slots[2], waiting.lastTwo);
            waiting = leaving;
            predelayPos_ += 4;
            if (predelayPos_ >= predelayLen_) predelayPos_ = 0;
        } else if (predelayLen_ <= 1 && predelayPos_ == 0) {
            // Slot 0 every frame: the path lags by one frame.
            StereoFrame& slot = predelayLine_[0];
            const F4 held = loadF4Low(&slot);
            storeF4Low(&slot, _mm_movehl_ps(waiting.lastTwo, waiting.lastTwo));
            waiting.lastTwo = _mm_shuffle_ps(waiting.firstTwo, waiting.lastTwo, _MM_SHUFFLE(1, 0, 3, 2));
            waiting.firstTwo = _mm_movelh_ps(held, waiting.firstTwo);
        } else {
            // Frame after frame, for the few lengths shorter than a batch and
            // the batches across the end.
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
    }

    // (erOut 2) earlyRef and o mix are floats times floats.
    FourFrames mixed(const FourFrames& erOut, const FourFrames& late, const FourFrames& dry,
                     const MixSettings& settings) const noexcept {
        const D4 earlyRef = splat<D4>(settings.earlyRef);
        const D4 mix = splat<D4>(settings.mix);
        const D4 dryShare = splat<D4>(1.0 - settings.mix);
        auto twoFrames = [&](F4 e, F4 l, F4 d) {
            const D4 o = roundedToFloat(exactMulAdd(widen(e) * 2.0, earlyRef, widen(l)));
            return narrow(exactMulAdd(o, mix, dryShare * widen(d))) * outputGain_;
        };
        return {twoFrames(erOut.firstTwo, late.firstTwo, dry.firstTwo),
                twoFrames(erOut.lastTwo, late.lastTwo, dry.lastTwo)};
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
    FirstOrderLanes<D4> lowpassAndLoCut_;
    BiquadLanes erBiquad_;
    D4 lowpassAndLoCutState_;
    D2 biquadW1_, biquadW2_;
    StereoFrame* predelayLine_;
    int predelayPos_;
    int predelayLen_;
    float outputGain_;
};

} // namespace
} // namespace quelvarn
