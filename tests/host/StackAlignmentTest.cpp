// A 32-bit host may call the effect with its stack aligned to 4 bytes only,
// while the plug-in's vector code keeps 16- and 32-byte values there: every
// block must come out the same, whatever the stack's alignment at the call.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "tests/host/EffectFixture.h"
#include "tests/platform/StackOffsetCall.h"

#if defined(__i386__)

namespace quelvarn::testhost {
namespace {

struct ProcessCall {
    AEffect* effect;
    float** inputs;
    float** outputs;
    VstInt32 frames;
};

void processReplacing(void* call) {
    const auto& c = *static_cast<const ProcessCall*>(call);
    c.effect->processReplacing(c.effect, c.inputs, c.outputs, c.frames);
}

struct Rendered {
    std::vector<float> left, right;
};

// Two seconds of a click and its tail, in blocks long enough for the
// four-sample kernels, every block called with the stack `stackOffset` bytes
// past a 32-byte boundary.
Rendered renderWithStackAt(TestHost& host, std::uint32_t stackOffset) {
    AEffect* e = host.createEffect();
    EXPECT_NE(e, nullptr);
    dispatch(e, effMainsChanged, 0, 1);
    constexpr VstInt32 kBlock = 512;
    constexpr int kBlocks = 172;
    Rendered out{std::vector<float>(kBlock * kBlocks), std::vector<float>(kBlock * kBlocks)};
    std::vector<float> inL(kBlock), inR(kBlock);
    for (int b = 0; b < kBlocks; ++b) {
        std::fill(inL.begin(), inL.end(), 0.0f);
        std::fill(inR.begin(), inR.end(), 0.0f);
        if (b == 0) {
            inL[3] = 1.0f;
            inR[3] = -0.5f;
        }
        float* inputs[2] = {inL.data(), inR.data()};
        float* outputs[2] = {out.left.data() + b * kBlock, out.right.data() + b * kBlock};
        ProcessCall call{e, inputs, outputs, kBlock};
        test::callWithStackAt(processReplacing, &call, stackOffset);
    }
    host.closeEffect(e);
    return out;
}

TEST(StackAlignment, BlocksComeOutTheSameWhereverTheHostsStackStands) {
    TestHost host;
    const Rendered aligned = renderWithStackAt(host, 0);
    float tail = 0.0f;
    for (std::size_t i = 44100; i < aligned.left.size(); ++i) tail = std::max(tail, std::fabs(aligned.left[i]));
    ASSERT_GT(tail, 1e-5f) << "no tail to compare";
    for (std::uint32_t offset = 4; offset < 32; offset += 4) {
        const Rendered shifted = renderWithStackAt(host, offset);
        // Each instance draws its own noise, far below the signal.
        float largestDifference = 0.0f;
        for (std::size_t i = 0; i < aligned.left.size(); ++i) {
            ASSERT_TRUE(std::isfinite(shifted.left[i]) && std::isfinite(shifted.right[i])) << "frame " << i;
            largestDifference = std::max({largestDifference, std::fabs(shifted.left[i] - aligned.left[i]),
                                          std::fabs(shifted.right[i] - aligned.right[i])});
        }
        EXPECT_LT(largestDifference, 1e-6f) << "stack at " << offset << " past 32";
    }
}

} // namespace
} // namespace quelvarn::testhost

#endif
