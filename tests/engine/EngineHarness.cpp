/*
 * Sets up an engine for the tests, runs signals through it, and supplies reproducible noise, a
 * bitwise comparison and readable failure output. The harness owns both the parameters and the
 * engine reading them, so values stored later reach the engine without another call. Rendering
 * goes through the render tool's block loop.
 */
#include "tests/engine/EngineHarness.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "tools/render/ReferenceRender.h"

namespace quelvarn {

void PrintTo(const StereoFrame& f, std::ostream* os) { *os << "{" << f.left << ", " << f.right << "}"; }

// Printers stay in the namespace of their types, where GoogleTest finds them by argument-dependent
// lookup. Nine significant digits tell any two floats apart.
void PrintTo(const FirstOrderCoeffs& c, std::ostream* os) {
    os->precision(9);
    *os << "{b0 " << c.b0 << ", b1 " << c.b1 << ", a1 " << c.a1 << "}";
}

void PrintTo(const BiquadCoeffs& c, std::ostream* os) {
    os->precision(9);
    *os << "{b0 " << c.b0 << ", b1 " << c.b1 << ", b2 " << c.b2 << ", a1 " << c.a1 << ", a2 " << c.a2 << "}";
}

void PrintTo(EngineKernel k, std::ostream* os) { *os << kernelName(k); }

namespace test {

EngineHarness::EngineHarness(const Settings& settings, float sampleRate, bool resumed)
    : engine_(std::make_unique<ReverbEngine>(params)) {
    for (int p = 0; p < kNumParams; ++p) params[p].store(settings[p]);
    // The rate is set while suspended, and resume comes last so that what it designs uses the new
    // rate.
    engine_->suspend();
    engine_->setSampleRate(sampleRate);
    if (resumed) engine_->resume();
}

StereoSignal EngineHarness::run(const StereoSignal& input, int blockFrames) {
    return render::processInBlocks(*engine_, input, blockFrames);
}

StereoSignal whiteNoise(std::size_t frames, float amplitude, std::uint32_t seed) {
    StereoSignal signal(frames);
    auto draw = [&seed, amplitude] {
        // Unsigned wrap-around is the modulus. Seed 1 becomes 1015568748, about 0.2365 of 2^32,
        // which at amplitude 0.5 gives -0.2635.
        seed = seed * 1664525u + 1013904223u;
        return float((seed * (1.0 / 4294967296.0) - 0.5) * 2.0 * amplitude);
    };
    for (std::size_t i = 0; i < frames; ++i) {
        signal.left[i] = draw();
        signal.right[i] = draw();
    }
    return signal;
}

testing::AssertionResult sameBits(const std::vector<float>& expected, const std::vector<float>& actual) {
    if (expected.size() != actual.size())
        return testing::AssertionFailure() << expected.size() << " frames expected, " << actual.size() << " given";
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Comparing bits tells -0 from +0, which == would accept as equal.
        const bool same = std::isnan(expected[i])
                              ? std::isnan(actual[i])
                              : std::bit_cast<std::uint32_t>(expected[i]) == std::bit_cast<std::uint32_t>(actual[i]);
        if (!same)
            return testing::AssertionFailure() << "frame " << i << ": " << expected[i] << " expected, "
                                               << actual[i] << " given";
    }
    return testing::AssertionSuccess();
}

} // namespace test
} // namespace quelvarn
