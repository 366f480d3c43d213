#pragma once
// The reverb four samples at a time: the same bits as one sample at a time
// wherever every line that a batch reads was written before the batch (see
// ReverbEngine::batchesAreExact). Built once per instruction set.
#include <cstdint>

#include "engine/EngineState.h"

namespace quelvarn {

inline constexpr int kBatchFrames = 4;
// Short enough that the parameters read once per chunk are, to a host,
// read per sample: a change it makes from another thread lands somewhere in
// the block either way (5.8 ms at 44.1 kHz). Longer chunks run longer
// loops: some 3 to 6 % faster than 64 frames.
inline constexpr int kChunkFrames = 256;

// A run of a block, whole batches only, and what the block gives it.
struct BatchChunk {
    const float* inL;
    const float* inR;
    float* outL;
    float* outR;
    const std::uint32_t* noiseSeeds; // the noise generator's, one per frame, in frame order
    std::int32_t frames;        // a multiple of kBatchFrames, at most kChunkFrames
    bool adding;                // process adds to the outputs, processReplacing writes them
    // The parameters read per sample, read once for the chunk.
    float predelay;
    float hiDamp;
    float earlyRef;
    float mix;
};

namespace sse2 {
void runChunk(EngineState& state, const BatchChunk& chunk) noexcept;
}
namespace avx2 {
void runChunk(EngineState& state, const BatchChunk& chunk) noexcept;
}

} // namespace quelvarn
