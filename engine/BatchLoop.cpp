// A block in batches: the per-sample parameters and the noise are taken a
// chunk at a time, and the chosen kernel runs the chunk.
#include <algorithm>
#include <cstdint>

#include "engine/BatchKernel.h"
#include "engine/ReverbEngine.h"

namespace quelvarn {

bool ReverbEngine::batchesAreExact() const noexcept {
    // A line shorter than a batch would be read where the batch writes; a tap
    // delay above 65536 - 4 would read a frame that the batch has overwritten.
    const auto shorterThanABatch = [](const DelayCursor& c) { return c.len < kBatchFrames; };
    const auto aboveBatchWrites = [](std::uint16_t d) { return d > kErLineFrames - kBatchFrames; };
    return std::none_of(lineCursors.begin(), lineCursors.end(), shorterThanABatch) &&
           std::none_of(erTapDelay.begin(), erTapDelay.end(), aboveBatchWrites);
}

std::int32_t ReverbEngine::runBatches(const float* inL, const float* inR, float* outL, float* outR,
                                      std::int32_t frames, bool adding, NoiseSequence& noise) noexcept {
#if QUELVARN_HAS_AVX2_KERNEL
    const auto runChunk = kernel_ == EngineKernel::Avx2 ? avx2::runChunk : sse2::runChunk;
#else
    const auto runChunk = sse2::runChunk;
#endif
    const std::int32_t batched = frames - frames % kBatchFrames;
    std::uint32_t noiseSeeds[kChunkFrames];
    for (std::int32_t at = 0; at < batched; at += kChunkFrames) {
        const std::int32_t n = std::min(kChunkFrames, batched - at);
        // The values the one-sample path would draw, in the same order.
        noise.nextSeeds(noiseSeeds, n);
        const BatchChunk chunk{
            .inL = inL + at,
            .inR = inR + at,
            .outL = outL + at,
            .outR = outR + at,
            .noiseSeeds = noiseSeeds,
            .frames = n,
            .adding = adding,
            .predelay = param(ParamIndex::Predelay),
            .hiDamp = param(ParamIndex::HiDamp),
            .earlyRef = param(ParamIndex::EarlyRef),
            .mix = param(ParamIndex::Mix),
        };
        runChunk(*this, chunk);
    }
    return batched;
}

} // namespace quelvarn
