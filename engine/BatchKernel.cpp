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
#include "engine/ReverbTables.h"

#if QUELVARN_KERNEL_AVX2
#pragma GCC target("avx2,fma")
#define QUELVARN_KERNEL_NAMESPACE avx2
#else
#define QUELVARN_KERNEL_NAMESPACE sse2
#endif

#include "engine/BatchDiffusion.h"
#include "engine/BatchNetwork.h"
#include "engine/BatchStereo.h"
#include "engine/SimdLanes.h"

namespace quelvarn {
namespace {

static_assert(kBatchFrames == 4, "the lanes hold four samples");

// A chunk in three passes: the diffusers, the network, then everything
// stereo; each pass runs its batches one after another, so that the
// recursions of one batch overlap with the work of the next.
class BatchKernel {
public:
    BatchKernel(EngineState& state, const BatchChunk& chunk) noexcept
        : state_(state),
          chunk_(chunk),
          diffusion_(state),
          network_(state),
          stereo_(state),
          mix_{chunk.predelay > 0.5f, chunk.earlyRef, chunk.mix} {}

    ~BatchKernel() {
        diffusion_.storeBack(state_);
        network_.storeBack(state_);
        stereo_.storeBack(state_);
    }

    void run() noexcept {
        const int batches = chunk_.frames / kBatchFrames;
        float mono[kChunkFrames];
        for (int at = 0; at < chunk_.frames; at += kBatchFrames) {
            const Noisy in = noisyInput(at);
            storeF4(mono + at, in.left + in.right);
        }
        float diffused[kChunkFrames];
        diffusion_.run(mono, diffused, batches);
        float lateL[kChunkFrames];
        float lateR[kChunkFrames];
        network_.run(diffused, lateL, lateR, kHiDampDepth * chunk_.hiDamp, batches);
        for (int at = 0; at < chunk_.frames; at += kBatchFrames) stereo(at, loadF4(lateL + at), loadF4(lateR + at));
    }

private:
    struct Noisy {
        F4 left, right;
    };

    Noisy noisyInput(int at) const noexcept {
        const F4 noise = loadF4(chunk_.denormalNoise + at);
        return {loadF4(chunk_.inL + at) + noise, loadF4(chunk_.inR + at) + noise};
    }

    void stereo(int at, F4 lateL, F4 lateR) noexcept {
        // Both inputs are read before any output of the batch is stored.
        FourFrames dry, noisy;
        interleave(loadF4(chunk_.inL + at), loadF4(chunk_.inR + at), dry.firstTwo, dry.lastTwo);
        const Noisy in = noisyInput(at);
        interleave(in.left, in.right, noisy.firstTwo, noisy.lastTwo);
        const FourFrames out = stereo_.run(noisy, dry, lateL, lateR, mix_);

        F4 outL, outR;
        deinterleave(out.firstTwo, out.lastTwo, outL, outR);
        float* toL = chunk_.outL + at;
        float* toR = chunk_.outR + at;
        if (chunk_.adding) {
            outL += loadF4(toL);
            outR += loadF4(toR);
        }
        storeF4(toL, outL);
        storeF4(toR, outR);
    }

    EngineState& state_;
    const BatchChunk& chunk_;
    BatchDiffusion diffusion_;
    BatchNetwork network_;
    BatchStereo stereo_;
    const MixSettings mix_;
};

} // namespace

namespace QUELVARN_KERNEL_NAMESPACE {

void runChunk(EngineState& state, const BatchChunk& chunk) noexcept { BatchKernel(state, chunk).run(); }

} // namespace QUELVARN_KERNEL_NAMESPACE
} // namespace quelvarn
