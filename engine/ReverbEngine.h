#pragma once
// The reverb: early reflections, allpass diffusion, a sixteen-line feedback
// delay network, Hi Damp, Lo Cut, predelay, mix and level.
//
// The host's dispatcher thread calls setSampleRate, resume and suspend; its
// audio thread calls process and processReplacing. The host never runs the
// two at once, so the engine takes no lock. Parameters are read while audio
// runs: the block-rate ones once per block, Predelay, Hi Damp, Early Ref. and
// Mix once per sample.
#include <cstdint>

#include "core/ParamIndex.h"
#include "core/ParameterValues.h"
#include "engine/EngineKernel.h"
#include "engine/EngineRecords.h"
#include "engine/EngineState.h"
#include "engine/NoiseGenerator.h"

namespace quelvarn {

class ReverbEngine : private EngineState {
public:
    explicit ReverbEngine(const ParameterValues& parameterValues) noexcept : params(parameterValues) {}
    ReverbEngine(const ReverbEngine&) = delete;
    ReverbEngine& operator=(const ReverbEngine&) = delete;

    // A rate that is not a positive finite number is ignored.
    void setSampleRate(float sampleRate) noexcept;
    void resume() noexcept;
    void suspend() noexcept;
    float getVu() const noexcept;

    void updateBlockSettings() noexcept;
    // The same where the inputs are the ones the current settings came from.
    void keepOrUpdateBlockSettings() noexcept;
    void process(float** inputs, float** outputs, std::int32_t sampleFrames) noexcept;
    void processReplacing(float** inputs, float** outputs, std::int32_t sampleFrames) noexcept;

    // One frame through the whole reverb; `noise` is this sample's value of
    // the noise generator, in [0, 1).
    StereoFrame processSample(StereoFrame input, double noise) noexcept;

    // Tests and benchmarks choose a kernel; an unavailable one is refused.
    bool useKernel(EngineKernel k) noexcept;
    EngineKernel kernel() const noexcept { return kernel_; }

    // Read-only view of everything the engine holds.
    const EngineState& state() const noexcept { return *this; }

private:
    struct PredelayOutput {
        StereoFrame late;
        StereoFrame dry;
    };

    float param(ParamIndex p) const noexcept { return params[index(p)].load(); }
    BlockSettingsInputs blockSettingsInputs() const noexcept;
    void deriveBlockSettings(const BlockSettingsInputs& inputs) noexcept;

    void runBlock(float** inputs, float** outputs, std::int32_t sampleFrames, bool adding) noexcept;

    // Whether every batch of this block's settings gives the bits of one
    // sample at a time.
    bool batchesAreExact() const noexcept;
    // The whole batches of a block through the chosen batch kernel; returns
    // how many frames it ran.
    std::int32_t runBatches(const float* inL, const float* inR, float* outL, float* outR, std::int32_t frames,
                            bool adding, NoiseSequence& noise) noexcept;

    // The three filters that follow the rate alone.
    void designFixedFilters() noexcept;

    StereoFrame earlyReflections(StereoFrame noisyInput) noexcept;
    float diffuse(float monoInput) noexcept;
    StereoFrame feedbackNetwork(float diffused, float hiDamp) noexcept;
    StereoFrame loCut(StereoFrame late) noexcept;
    PredelayOutput predelay(StereoFrame late, StereoFrame dry, bool delayLate) noexcept;

    const ParameterValues& params;
    EngineKernel kernel_ = fastestKernel();
    // Between resume and suspend.
    bool resumed = false;
};

// new aligns to 8 only on the Windows target.
static_assert(alignof(ReverbEngine) <= 8);

} // namespace quelvarn
