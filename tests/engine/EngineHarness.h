#pragma once
// One engine with its own parameters, driven the way the plug-in drives it.
#include <array>
#include <cstdint>
#include <memory>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "core/ParamIndex.h"
#include "core/ParameterValues.h"
#include "engine/ReverbEngine.h"
#include "tools/render/StereoSignal.h"

namespace quelvarn {

void PrintTo(const StereoFrame& f, std::ostream* os);
void PrintTo(const FirstOrderCoeffs& c, std::ostream* os);
void PrintTo(const BiquadCoeffs& c, std::ostream* os);
void PrintTo(EngineKernel k, std::ostream* os);

namespace test {

using render::StereoSignal;
using Settings = std::array<float, kNumParams>;

// Size 0.5, Damping 0.3, Predelay 0.5, Hi Damp 0.5, Lo Cut 0.3, Early Ref.
// 0.6, Mix 0.4, Level 0.5.
inline constexpr Settings kTypicalSettings{0.5f, 0.3f, 0.5f, 0.5f, 0.3f, 0.6f, 0.4f, 0.5f};

class EngineHarness {
public:
    // Cleared as the plug-in's construction leaves it, at `sampleRate`, and
    // resumed if asked.
    explicit EngineHarness(const Settings& settings = kTypicalSettings, float sampleRate = 44100.0f,
                           bool resumed = true);
    EngineHarness(const EngineHarness&) = delete;
    EngineHarness& operator=(const EngineHarness&) = delete;

    void set(ParamIndex p, float value) noexcept { params[index(p)].store(value); }
    ReverbEngine& engine() noexcept { return *engine_; }
    const EngineState& state() const noexcept { return engine_->state(); }

    // Through processReplacing, in blocks of `blockFrames`.
    StereoSignal run(const StereoSignal& input, int blockFrames = 256);
    StereoSignal runSilence(std::size_t frames, int blockFrames = 256) { return run(StereoSignal(frames), blockFrames); }

private:
    ParameterValues params;
    std::unique_ptr<ReverbEngine> engine_;  // about 2 MB: not for the stack
};

// The same bits, frame for frame; where `expected` is NaN, any NaN.
testing::AssertionResult sameBits(const std::vector<float>& expected, const std::vector<float>& actual);

// Reproducible white noise in [-amplitude, amplitude), different on each channel.
StereoSignal whiteNoise(std::size_t frames, float amplitude = 0.5f, std::uint32_t seed = 1u);

} // namespace test
} // namespace quelvarn
