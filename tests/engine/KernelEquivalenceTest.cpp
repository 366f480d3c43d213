// Every kernel against the one-sample-at-a-time one, from the same state with
// the same noise: the same bits for every finite sample, NaN where it has NaN.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/EngineKernel.h"
#include "engine/NoiseGenerator.h"
#include "platform/FloatingPointControl.h"
#include "tests/engine/EngineHarness.h"

namespace quelvarn {
namespace {

using test::EngineHarness;
using test::kTypicalSettings;
using test::sameBits;
using test::Settings;
using test::StereoSignal;

struct Change {
    ParamIndex param;
    float value;
};

struct Block {
    std::int32_t frames;
    std::vector<Change> changes{}; // made before the block
    // Before the block, the host sets this rate and resumes, after a
    // suspend or without one.
    std::optional<float> newRate{};
    bool suspendFirst = false;
};

enum class Input { Noise, NonFinite };
enum class Loop { Adding, Replacing };

struct EquivalenceCase {
    std::string name;
    float sampleRate;
    std::vector<Block> blocks;
    Settings settings = kTypicalSettings;
    Input input = Input::Noise;
    Loop loop = Loop::Replacing;
    bool inPlace = false;
    // The host thread's x87 control word and SSE control; none: ours.
    std::optional<platform::FloatingPointState> hostState{};
    // Where the case is about the tap delays, the longest one it must reach.
    std::optional<std::uint16_t> longestTapDelay{};
};

void PrintTo(const EquivalenceCase& c, std::ostream* os) { *os << c.name; }

std::vector<Block> blocksOf(std::initializer_list<std::int32_t> lengths) {
    std::vector<Block> blocks;
    for (auto frames : lengths) blocks.push_back({frames});
    return blocks;
}

// Every parameter takes a new value before every block.
std::vector<Block> everyParameterMoving(std::int32_t blockCount, std::int32_t frames, std::uint32_t seed) {
    std::vector<Block> blocks;
    for (std::int32_t b = 0; b < blockCount; ++b) {
        Block block{frames + (b % 5)};
        for (int p = 0; p < kNumParams; ++p) {
            seed = seed * 1664525u + 1013904223u;
            block.changes.push_back({static_cast<ParamIndex>(p), float(seed * (1.0 / 4294967296.0))});
        }
        blocks.push_back(block);
    }
    return blocks;
}

std::vector<Block> oneParameterSteps(ParamIndex p, std::initializer_list<float> values, std::int32_t frames) {
    std::vector<Block> blocks;
    for (float v : values) blocks.push_back({frames, {{p, v}}});
    return blocks;
}

// Predelay lengths of 0 to 3 frames at 44.1 kHz, either side of the middle.
float predelayFrames(float frames, float side) { return float(0.5 + side * frames / (0.3 * 44100.0)); }

Settings with(ParamIndex p, float value) {
    Settings settings = kTypicalSettings;
    settings[index(p)] = value;
    return settings;
}

std::vector<EquivalenceCase> equivalenceCases() {
    const platform::FloatingPointState truncatingFlushing{0x0C7F, 0xFFC0};
    const platform::FloatingPointState roundingUp{0x087F, 0x5F80};
    const float nextAbove = std::nextafter(0.5f, 1.0f);
    const std::vector<Block> limitBlocks = blocksOf({70000, 3});
    return {
        {.name = "BlockLengths",
         .sampleRate = 44100.0f,
         .blocks = blocksOf({1, 2, 3, 4, 5, 7, 63, 64, 65, 127, 255, 256, 257, 512, 1000, 4099, 1, 100000})},
        // The early reflections' batches cross the end of their line at each
        // of the four places a batch can start, read by taps 11 to 62 frames
        // long, at every offset to the batches.
        {.name = "EarlyLineEndAtEveryOffset",
         .sampleRate = 18300.0f,
         .blocks = blocksOf({65533, 65535, 65535, 65535, 600}),
         .settings = with(ParamIndex::Size, 0.0f),
         .longestTapDelay = 62},
        {.name = "AddingInPlace",
         .sampleRate = 48000.0f,
         .blocks = blocksOf({512, 333, 64, 5, 2048}),
         .loop = Loop::Adding,
         .inPlace = true},
        {.name = "ReplacingInPlace",
         .sampleRate = 96000.0f,
         .blocks = blocksOf({512, 333, 64, 5, 2048}),
         .inPlace = true},
        {.name = "AddingToOutputs", .sampleRate = 44100.0f, .blocks = blocksOf({512, 77, 4096}), .loop = Loop::Adding},
        {.name = "EveryParameterMoving", .sampleRate = 44100.0f, .blocks = everyParameterMoving(60, 256, 7u)},
        {.name = "EveryParameterMovingAt192k", .sampleRate = 192000.0f, .blocks = everyParameterMoving(30, 1024, 11u)},
        {.name = "At22050", .sampleRate = 22050.0f, .blocks = everyParameterMoving(20, 600, 3u)},
        {.name = "RateChangesWhileRunning",
         .sampleRate = 44100.0f,
         .blocks = {{512}, {512, {}, 96000.0f}, {512}, {700, {}, 44100.0f}, {512}}},
        {.name = "RateChangesWhileSuspended",
         .sampleRate = 44100.0f,
         .blocks = {{512}, {512, {}, 96000.0f, true}, {512}, {512, {}, 96000.0f, true}, {700}}},
        {.name = "SizeShrinksBelowPositions",
         .sampleRate = 44100.0f,
         .blocks = oneParameterSteps(ParamIndex::Size, {1.0f, 0.3f, 0.0f, 0.9f, 0.05f, 0.6f, 0.0f}, 700)},
        {.name = "PredelayCrossesTheMiddle",
         .sampleRate = 44100.0f,
         .blocks = oneParameterSteps(ParamIndex::Predelay,
                                     {0.2f, 0.5f, 0.8f, 0.5f, nextAbove, 0.49f, predelayFrames(1, 1),
                                      predelayFrames(2, -1), predelayFrames(3, 1), predelayFrames(3, -1), 0.0f, 1.0f},
                                     1500)},
        // Lines shorter than a batch at Size 0, long enough again above.
        {.name = "LinesShorterThanABatch",
         .sampleRate = 1000.0f,
         .blocks = oneParameterSteps(ParamIndex::Size, {0.0f, 1.0f, 0.0f, 0.5f}, 3000)},
        // At Size 0: allpass lines of 2 and 3 frames; of 3, 4 and 5; of 4 and more.
        {.name = "AllpassShorterThanABatch",
         .sampleRate = 11000.0f,
         .blocks = oneParameterSteps(ParamIndex::Size, {0.0f, 0.7f, 0.0f}, 3000)},
        {.name = "AllpassOfThreeFrames",
         .sampleRate = 16000.0f,
         .blocks = oneParameterSteps(ParamIndex::Size, {0.0f, 0.1f, 0.0f}, 3000)},
        {.name = "AllpassOfABatch",
         .sampleRate = 19000.0f,
         .blocks = oneParameterSteps(ParamIndex::Size, {0.0f, 0.3f, 0.0f}, 3000)},
        {.name = "At384kLengthsBounded",
         .sampleRate = 384000.0f,
         .blocks = oneParameterSteps(ParamIndex::Size, {1.0f, 0.2f, 1.0f}, 20000)},
        // The longest tap delay just inside the batch limit, just past it, and at the 16-bit limit.
        {.name = "TapDelayAtTheBatchLimit",
         .sampleRate = 601013.0f,
         .blocks = limitBlocks,
         .settings = with(ParamIndex::Size, 1.0f),
         .longestTapDelay = 65532},
        {.name = "TapDelayPastTheBatchLimit",
         .sampleRate = 601025.0f,
         .blocks = limitBlocks,
         .settings = with(ParamIndex::Size, 1.0f),
         .longestTapDelay = 65533},
        {.name = "TapDelayAtTheLongest",
         .sampleRate = 601040.0f,
         .blocks = limitBlocks,
         .settings = with(ParamIndex::Size, 1.0f),
         .longestTapDelay = 65535},
        {.name = "NonFiniteInput",
         .sampleRate = 44100.0f,
         .blocks = blocksOf({512, 512, 512, 512}),
         .input = Input::NonFinite},
        {.name = "NonFiniteInputAtMixZero",
         .sampleRate = 44100.0f,
         .blocks = blocksOf({512, 512, 512}),
         .settings = with(ParamIndex::Mix, 0.0f),
         .input = Input::NonFinite},
        {.name = "HostTruncatesAndFlushes",
         .sampleRate = 44100.0f,
         .blocks = everyParameterMoving(10, 512, 5u),
         .loop = Loop::Adding,
         .hostState = truncatingFlushing},
        {.name = "HostRoundsUp",
         .sampleRate = 48000.0f,
         .blocks = blocksOf({512, 511, 3}),
         .inPlace = true,
         .hostState = roundingUp},
    };
}

StereoSignal inputFor(const EquivalenceCase& c, std::size_t frames) {
    StereoSignal signal = test::whiteNoise(frames, 0.5f, 3u);
    if (c.input == Input::NonFinite) {
        signal.left[700] = std::numeric_limits<float>::quiet_NaN();
        signal.right[1300] = std::numeric_limits<float>::infinity();
        signal.left[1301] = -std::numeric_limits<float>::infinity();
    }
    return signal;
}

// The case's blocks through one kernel, each block with the same noise in
// every render.
StereoSignal render(const EquivalenceCase& c, EngineKernel kernel) {
    EngineHarness harness(c.settings, c.sampleRate);
    EXPECT_TRUE(harness.engine().useKernel(kernel));
    std::size_t frames = 0;
    for (const Block& block : c.blocks) frames += static_cast<std::size_t>(block.frames);
    StereoSignal input = inputFor(c, frames);
    StereoSignal output = test::whiteNoise(frames, 0.25f, 9u); // what the host's outputs held

    std::size_t at = 0;
    std::uint32_t blockSeed = 1u;
    for (const Block& block : c.blocks) {
        for (const Change& change : block.changes) harness.set(change.param, change.value);
        if (block.newRate) {
            if (block.suspendFirst) harness.engine().suspend();
            harness.engine().setSampleRate(*block.newRate);
            harness.engine().resume();
        }
        float* inputs[2] = {input.left.data() + at, input.right.data() + at};
        float* outputs[2] = {output.left.data() + at, output.right.data() + at};
        float** to = c.inPlace ? inputs : outputs;
        noiseGenerator().seed(blockSeed++ * 2654435761u);
        const platform::FloatingPointState ours = platform::currentFloatingPointState();
        if (c.hostState) platform::loadFloatingPointState(*c.hostState);
        if (c.loop == Loop::Adding)
            harness.engine().process(inputs, to, block.frames);
        else
            harness.engine().processReplacing(inputs, to, block.frames);
        platform::loadFloatingPointState(ours);
        at += static_cast<std::size_t>(block.frames);
    }
    if (c.longestTapDelay) {
        std::uint16_t longest = 0;
        for (auto delay : harness.state().erTapDelay) longest = std::max(longest, delay);
        EXPECT_EQ(longest, *c.longestTapDelay);
    }
    return c.inPlace ? input : output;
}

class KernelEquivalence : public testing::TestWithParam<std::tuple<EquivalenceCase, EngineKernel>> {};

TEST_P(KernelEquivalence, GivesTheBitsOfOneSampleAtATime) {
    const auto& [c, kernel] = GetParam();
    const StereoSignal expected = render(c, EngineKernel::Clear);
    const StereoSignal actual = render(c, kernel);
    EXPECT_TRUE(sameBits(expected.left, actual.left)) << "left";
    EXPECT_TRUE(sameBits(expected.right, actual.right)) << "right";
    // The case has reached what it is about.
    if (c.input == Input::NonFinite) {
        EXPECT_TRUE(std::isnan(expected.left.back()));
    }
}

// Every batch kernel this processor can run: SSE2 always, also where the
// engine would choose AVX2.
std::vector<EngineKernel> batchKernelsHere() {
    std::vector<EngineKernel> kernels;
    for (EngineKernel k : {EngineKernel::Sse2, EngineKernel::Avx2})
        if (kernelAvailable(k)) kernels.push_back(k);
    return kernels;
}

INSTANTIATE_TEST_SUITE_P(EveryKernel, KernelEquivalence,
                         testing::Combine(testing::ValuesIn(equivalenceCases()), testing::ValuesIn(batchKernelsHere())),
                         [](const auto& info) {
                             return std::get<0>(info.param).name + "_" + kernelName(std::get<1>(info.param));
                         });

// The SSE2 kernel runs on every target; a new engine takes the fastest one,
// and keeps its kernel when asked for one that cannot run.
TEST(EngineKernels, EveryEngineStartsOnTheFastestAvailableKernel) {
    EXPECT_TRUE(kernelAvailable(EngineKernel::Sse2));
    EXPECT_TRUE(kernelAvailable(fastestKernel()));
    EngineHarness harness;
    EXPECT_EQ(harness.engine().kernel(), fastestKernel());
    for (EngineKernel k : {EngineKernel::Clear, EngineKernel::Sse2, EngineKernel::Avx2}) {
        const EngineKernel before = harness.engine().kernel();
        EXPECT_EQ(harness.engine().useKernel(k), kernelAvailable(k));
        EXPECT_EQ(harness.engine().kernel(), kernelAvailable(k) ? k : before);
    }
}

} // namespace
} // namespace quelvarn
