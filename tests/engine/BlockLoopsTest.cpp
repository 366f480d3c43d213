/*
 * Runs the engine's adding and replacing loops over whole blocks and compares their output sample
 * by sample. The engine draws on a noise generator shared by the whole program, so a test seeds it
 * before each run that must be repeatable. Blocks with nothing to render are checked for untouched
 * buffers, unused noise and settings that are still derived.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/NoiseGenerator.h"
#include "tests/engine/EngineHarness.h"

namespace quelvarn {
namespace {

using test::EngineHarness;
using test::StereoSignal;
using test::whiteNoise;

enum class Loop { Adding, Replacing };

void runLoop(ReverbEngine& engine, Loop loop, float** inputs, float** outputs, std::int32_t frames) {
    if (loop == Loop::Adding)
        engine.process(inputs, outputs, frames);
    else
        engine.processReplacing(inputs, outputs, frames);
}

// process adds the reverb to what the outputs hold, processReplacing writes
// over it, and the same arrays may serve as inputs and outputs.
TEST(BlockLoops, ProcessAddsAndProcessReplacingOverwritesAlsoInPlace) {
    constexpr std::int32_t kFrames = 3000;
    StereoSignal input = whiteNoise(kFrames);
    // A seed of its own makes this differ from the input, so what was already in the outputs can
    // be told from what the engine wrote.
    const StereoSignal earlier = whiteNoise(kFrames, 0.25f, 99u);

    // Takes the outputs by value and copies the input, so that no render sees the results of
    // another, even when it overwrites its source.
    auto render = [&](Loop loop, StereoSignal outputs, bool inPlace) {
        // All three renders must get the same noise, or the exact comparisons below would fail.
        noiseGenerator().seed(5);
        EngineHarness harness;
        StereoSignal source = input;
        float* in[2] = {source.left.data(), source.right.data()};
        float* out[2] = {outputs.left.data(), outputs.right.data()};
        runLoop(harness.engine(), loop, in, inPlace ? in : out, kFrames);
        return inPlace ? source : outputs;
    };

    const StereoSignal replaced = render(Loop::Replacing, earlier, false);
    const StereoSignal added = render(Loop::Adding, earlier, false);
    const StereoSignal inPlace = render(Loop::Replacing, StereoSignal(kFrames), true);
    for (std::int32_t i = 0; i < kFrames; ++i) {
        // Exact equality holds because both sides make the same single float addition.
        ASSERT_EQ(added.left[i], earlier.left[i] + replaced.left[i]) << "frame " << i;
        ASSERT_EQ(added.right[i], earlier.right[i] + replaced.right[i]) << "frame " << i;
    }
    EXPECT_EQ(inPlace.left, replaced.left);
    EXPECT_EQ(inPlace.right, replaced.right);
    // Guards against a replacing loop that writes nothing, which would leave the earlier signal in
    // place.
    EXPECT_NE(replaced.left, earlier.left);
}

// A block of no frames, a negative count or missing buffers writes nothing
// and takes no noise, but the settings are derived all the same.
TEST(BlockLoops, NoFramesWriteNothing) {
    constexpr float kUntouched = 123.0f;
    for (Loop loop : {Loop::Adding, Loop::Replacing}) {
        // INT32_MIN has no positive counterpart, so code that negates the count would overflow on
        // it.
        for (std::int32_t frames : {0, -1, -64, INT32_MIN}) {
            SCOPED_TRACE(testing::Message() << "loop " << static_cast<int>(loop) << ", " << frames << " frames");
            EngineHarness harness;
            std::vector<float> inL(8, 0.5f), inR(8, 0.5f), outL(8, kUntouched), outR(8, kUntouched);
            float* in[2] = {inL.data(), inR.data()};
            float* out[2] = {outL.data(), outR.data()};
            // Changed before the block, so that the feedback gain of 0.4 below shows that even an
            // empty block takes up new settings.
            harness.set(ParamIndex::Damping, 1.0f);
            noiseGenerator().seed(1);

            runLoop(harness.engine(), loop, in, out, frames);

            EXPECT_EQ(outL, std::vector<float>(8, kUntouched));
            EXPECT_EQ(outR, std::vector<float>(8, kUntouched));
            EXPECT_EQ(harness.state().feedbackGain, 0.4f);
            // The first number after seed 1. Had the block taken any noise, a later one would
            // come.
            EXPECT_EQ(noiseGenerator().reserve(1).next(), 134775814.0 / 4294967296.0);
        }
        EngineHarness harness;
        std::vector<float> outL(8, kUntouched);
        float* out[2] = {outL.data(), nullptr};
        // Eight frames are asked for, but the input array and the right output are missing. The
        // left output exists and must still stay untouched.
        runLoop(harness.engine(), loop, nullptr, out, 8);
        EXPECT_EQ(outL, std::vector<float>(8, kUntouched));
    }
}

} // namespace
} // namespace quelvarn
