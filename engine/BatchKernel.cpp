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

#include "engine/BatchEarlyReflections.h"
#include "engine/BatchNetwork.h"
#include "engine/BatchOutput.h"
#include "engine/SimdLanes.h"

namespace quelvarn {
namespace {

static_assert(kBatchFrames == 4, "the lanes hold four samples");

class BatchKernel {
public:
    BatchKernel(EngineState& state, const BatchChunk& chunk) noexcept
        : state_(state),
          chunk_(chunk),
          early_(state),
          network_(state),
          output_(state),
          mix_{chunk.predelay > 0.5f, chunk.earlyRef, chunk.mix},
          hiDampShare_(kHiDampDepth * chunk.hiDamp) {}

    ~BatchKernel() {
        early_.storeBack(state_);
        network_.storeBack(state_);
        output_.storeBack(state_);
    }

    void run() noexcept {
        for (std::int32_t at = 0; at < chunk_.frames;) {
            // The lines' wrap-around kept out of the batches in a row.
            const int inARow = std::min(network_.batchesInARow(), (chunk_.frames - at) / kBatchFrames);
            if (inARow == 0) {
                batch(network_.acrossTheWrap(), at);
                network_.stepAcrossTheWrap();
                at += kBatchFrames;
                continue;
            }
            LinesInARow lines = network_.inARow();
            for (int b = 0; b < inARow; ++b, at += kBatchFrames, lines.offset += kBatchFrames) batch(lines, at);
            network_.stepInARow(inARow);
        }
    }

private:
    template <typename Lines>
    void batch(const Lines& lines, std::int32_t at) noexcept {
        const F4 inL = loadF4(chunk_.inL + at);
        const F4 inR = loadF4(chunk_.inR + at);
        const F4 noise = loadF4(chunk_.denormalNoise + at);
        const F4 noisyL = inL + noise;
        const F4 noisyR = inR + noise;

        FourFrames noisy;
        interleave(noisyL, noisyR, noisy.firstTwo, noisy.lastTwo);
        D4 erOut[2];
        early_.run(noisy, erOut);

        const D4 diffused = network_.diffuse(lines, noisyL + noisyR);
        const BatchNetwork::LateOutput late = network_.feedback(lines, diffused, hiDampShare_);

        // Both inputs were read above, before any output is stored.
        F4 outL, outR;
        output_.run(erOut, late.left, late.right, inL, inR, mix_, outL, outR);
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
    BatchEarlyReflections early_;
    BatchNetwork network_;
    BatchOutput output_;
    const MixSettings mix_;
    const double hiDampShare_;
};

} // namespace

namespace QUELVARN_KERNEL_NAMESPACE {

void runChunk(EngineState& state, const BatchChunk& chunk) noexcept { BatchKernel(state, chunk).run(); }

} // namespace QUELVARN_KERNEL_NAMESPACE
} // namespace quelvarn
