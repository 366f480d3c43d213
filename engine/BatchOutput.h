#pragma once
// Predelay and the mix into the output for a batch of four frames, two
// frames to a vector. Part of the batch kernel: included only after its
// instruction set is chosen.
#include <cstdint>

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
        : predelayLine_(s.predelayLine.data()),
          predelayPos_(s.predelayPos),
          predelayLen_(s.predelayLen),
          outputGain_(s.outputGain) {}

    void storeBack(EngineState& s) const noexcept { s.predelayPos = static_cast<std::uint16_t>(predelayPos_); }

    // All as frames: the early reflections, the late reverb after Lo Cut and
    // the dry input in; the output out.
    FourFrames run(const FourFrames& erOut, FourFrames late, FourFrames dry, const MixSettings& settings) noexcept {
        predelay(settings.delayLate ? late : dry);
        return mixed(erOut, late, dry, settings);
    }

private:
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

    // (erOut 2) earlyRef is erOut times a float doubled, and o mix a float
    // times a float: both exact.
    FourFrames mixed(const FourFrames& erOut, const FourFrames& late, const FourFrames& dry,
                     const MixSettings& settings) const noexcept {
        const D4 twiceEarlyRef = splat<D4>(2.0 * settings.earlyRef);
        const D4 mix = splat<D4>(settings.mix);
        const D4 dryShare = splat<D4>(1.0 - settings.mix);
        auto twoFrames = [&](F4 e, F4 l, F4 d) {
            const D4 o = roundedToFloat(exactMulAdd(widen(e), twiceEarlyRef, widen(l)));
            // y rounded, then scaled by the output gain: one float operation.
            return narrow(exactMulAdd(o, mix, dryShare * widen(d))) * outputGain_;
        };
        return {twoFrames(erOut.firstTwo, late.firstTwo, dry.firstTwo),
                twoFrames(erOut.lastTwo, late.lastTwo, dry.lastTwo)};
    }

    StereoFrame* predelayLine_;
    int predelayPos_;
    int predelayLen_;
    float outputGain_;
};

} // namespace
} // namespace quelvarn
