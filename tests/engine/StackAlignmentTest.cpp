// Every kernel gives the same bits whatever the stack's alignment when the
// block is called: a 32-bit host promises only 4 bytes, while the kernels
// keep 16- and 32-byte values on the stack.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/EngineKernel.h"
#include "engine/NoiseGenerator.h"
#include "tests/engine/EngineHarness.h"
#include "tests/platform/StackOffsetCall.h"

#if defined(__i386__)

namespace quelvarn {
namespace {

using test::EngineHarness;
using test::StereoSignal;

struct BlockCall {
    ReverbEngine* engine;
    float** inputs;
    float** outputs;
    std::int32_t frames;
};

void processReplacing(void* call) {
    const auto& c = *static_cast<const BlockCall*>(call);
    c.engine->processReplacing(c.inputs, c.outputs, c.frames);
}

// Blocks of 1000 frames (batches, and a tail of none: 1000 is a multiple of
// four), each with the same noise in every render, all called with the
// stack `offset` bytes past a 32-byte boundary.
StereoSignal render(EngineKernel kernel, std::uint32_t offset) {
    EngineHarness harness;
    EXPECT_TRUE(harness.engine().useKernel(kernel));
    constexpr std::int32_t kBlock = 1000;
    StereoSignal input = test::whiteNoise(20 * kBlock, 0.5f, 5u);
    StereoSignal output(input.frames());
    for (std::size_t at = 0; at < input.frames(); at += kBlock) {
        float* inputs[2] = {input.left.data() + at, input.right.data() + at};
        float* outputs[2] = {output.left.data() + at, output.right.data() + at};
        noiseGenerator().seed(static_cast<std::uint32_t>(at) * 2654435761u);
        BlockCall call{&harness.engine(), inputs, outputs, kBlock};
        test::callWithStackAt(processReplacing, &call, offset);
    }
    return output;
}

TEST(StackAlignment, EveryKernelGivesTheSameBitsWhereverTheStackStands) {
    for (EngineKernel kernel : {EngineKernel::Clear, EngineKernel::Sse2, EngineKernel::Avx2}) {
        if (!kernelAvailable(kernel)) continue;
        const StereoSignal aligned = render(kernel, 0);
        for (std::uint32_t offset = 4; offset < 32; offset += 4) {
            const StereoSignal shifted = render(kernel, offset);
            EXPECT_TRUE(test::sameBits(aligned.left, shifted.left))
                << kernelName(kernel) << ", left, stack at " << offset << " past 32";
            EXPECT_TRUE(test::sameBits(aligned.right, shifted.right))
                << kernelName(kernel) << ", right, stack at " << offset << " past 32";
        }
    }
}

} // namespace
} // namespace quelvarn

#endif
