// The reverb four samples at a time, built once per instruction set: plain
// for SSE2, and with QUELVARN_KERNEL_AVX2 for processors with AVX2 and FMA.
//
// Every value that the one-sample path names is computed here too, rounded
// to float where that path rounds, from the same operands in the same
// order; only the lanes differ. Where a step runs in float instead: a double
// operation on two floats, rounded to float, gives the float operation's
// bits (double holds more than 2 x 24 + 2 bits).
#include "engine/BatchKernel.h"

#include <immintrin.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/EngineState.h"
#include "engine/NoiseGenerator.h"
#include "engine/ReverbTables.h"

#if QUELVARN_KERNEL_AVX2
#pragma GCC target("avx2,fma")
#define QUELVARN_KERNEL_NAMESPACE avx2
#else
#define QUELVARN_KERNEL_NAMESPACE sse2
#endif

#include "engine/BatchDiffusion.h"
#include "engine/BatchEarlyReflections.h"
#include "engine/BatchLoCut.h"
#include "engine/BatchNetwork.h"
#include "engine/BatchOutput.h"
#include "engine/SimdLanes.h"

namespace quelvarn {
namespace {

static_assert(kBatchFrames == 4, "the lanes hold four samples");

// A chunk in three passes, each running its batches one after another: the
// early reflections and the diffusers, which both take the noisy input; the
// network; Lo Cut on its output, predelay and the mix. Each recursion
// shares its pass with work it does not wait for: Lo Cut's goes with Hi
// Damp in the network's pass with AVX2 on x86-64, and with the mix where
// registers run short: with SSE2 (a four-lane double takes two) and on the
// 32-bit target (eight in all).
#if QUELVARN_KERNEL_AVX2 && defined(__x86_64__)
constexpr bool kLoCutWithHiDamp = true;
#else
constexpr bool kLoCutWithHiDamp = false;
#endif

class BatchKernel {
public:
    BatchKernel(EngineState& state, const BatchChunk& chunk) noexcept
        : state_(state),
          chunk_(chunk),
          early_(state),
          diffusion_(state),
          network_(state),
          loCut_(state),
          output_(state),
          mix_{chunk.predelay > 0.5f, chunk.earlyRef, chunk.mix} {}

    ~BatchKernel() {
        early_.storeBack(state_);
        diffusion_.storeBack(state_);
        network_.storeBack(state_);
        loCut_.storeBack(state_);
        output_.storeBack(state_);
    }

    void run() noexcept {
        const int batches = chunk_.frames / kBatchFrames;
        FourFrames erOut[kChunkFrames / kBatchFrames];
        D4 diffused[kChunkFrames / kBatchFrames];
        diffusion_.run(
            batches,
            [&](int b) __attribute__((always_inline)) {
                // Sums of two floats, rounded: float operations.
                const F4 noise = denormalNoise(chunk_.noiseSeeds + 4 * b);
                const F4 noisyL = loadF4(chunk_.inL + 4 * b) + noise;
                const F4 noisyR = loadF4(chunk_.inR + 4 * b) + noise;
                FourFrames noisy;
                interleave(noisyL, noisyR, noisy.firstTwo, noisy.lastTwo);
                erOut[b] = early_.run(noisy);
                return noisyL + noisyR;
            },
            diffused);

        FourFrames late[kChunkFrames / kBatchFrames];
        F4 lateL[kChunkFrames / kBatchFrames], lateR[kChunkFrames / kBatchFrames];
        network_.run(diffused, kHiDampDepth * chunk_.hiDamp, batches, [&](int b, F4 left, F4 right) {
            if (kLoCutWithHiDamp) {
                late[b] = loCut_.run(left, right);
            } else {
                lateL[b] = left;
                lateR[b] = right;
            }
        });

        for (int b = 0; b < batches; ++b) {
            float* toL = chunk_.outL + 4 * b;
            float* toR = chunk_.outR + 4 * b;
            // Both inputs of the batch are read before its outputs are stored.
            FourFrames dry;
            interleave(loadF4(chunk_.inL + 4 * b), loadF4(chunk_.inR + 4 * b), dry.firstTwo, dry.lastTwo);
            const FourFrames cut = kLoCutWithHiDamp ? late[b] : loCut_.run(lateL[b], lateR[b]);
            const FourFrames out = output_.run(erOut[b], cut, dry, mix_);
            F4 outL, outR;
            deinterleave(out.firstTwo, out.lastTwo, outL, outR);
            // Adding to what the host's output holds is a float addition.
            if (chunk_.adding) {
                outL += loadF4(toL);
                outR += loadF4(toR);
            }
            storeF4(toL, outL);
            storeF4(toR, outR);
        }
    }

private:
    // Four frames' noise, from the generator's states as the one-sample path
    // draws them: each seed is exact in double, and so is its scaling by 2^-32.
    static F4 denormalNoise(const std::uint32_t* seeds) noexcept {
        const D4 noise = widenSeeds(seeds) * kNoiseScale;
        return narrow((noise - splat<D4>(0.5)) * kNoiseSpan);
    }

    EngineState& state_;
    const BatchChunk& chunk_;
    BatchEarlyReflections early_;
    BatchDiffusion diffusion_;
    BatchNetwork network_;
    BatchLoCut loCut_;
    BatchOutput output_;
    const MixSettings mix_;
};

} // namespace

namespace QUELVARN_KERNEL_NAMESPACE {

void runChunk(EngineState& state, const BatchChunk& chunk) noexcept { BatchKernel(state, chunk).run(); }

} // namespace QUELVARN_KERNEL_NAMESPACE
} // namespace quelvarn
