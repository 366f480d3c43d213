// The host's two block callbacks: derive the block's settings, then run the
// frames through the reverb, adding to or writing over the outputs.
#include <cstdint>

#include "engine/NoiseGenerator.h"
#include "engine/ReverbEngine.h"
#include "platform/FloatingPointControl.h"

namespace quelvarn {

void ReverbEngine::runBlock(float** inputs, float** outputs, std::int32_t sampleFrames, bool adding) noexcept {
    // The same bits whatever rounding or flushing the host's audio thread
    // uses; its own state is back when the block returns.
    const platform::FloatingPointScope arithmetic(platform::kPredictableArithmetic);
    // The clear kernel derives them every block, as written.
    if (kernel_ == EngineKernel::Clear)
        updateBlockSettings();
    else
        keepOrUpdateBlockSettings();
    if (sampleFrames <= 0) return;
    if (!inputs || !outputs || !inputs[0] || !inputs[1] || !outputs[0] || !outputs[1]) return;

    const float* inL = inputs[0];
    const float* inR = inputs[1];
    float* outL = outputs[0];
    float* outR = outputs[1];
    // One value per frame, taken from the shared generator in one step.
    NoiseSequence noise = noiseGenerator().reserve(static_cast<std::uint32_t>(sampleFrames));
    // The batches leave the frames short of a whole batch, or all of them
    // where batching would not give the same bits.
    const std::int32_t batched = kernel_ != EngineKernel::Clear && batchesAreExact()
                                     ? runBatches(inL, inR, outL, outR, sampleFrames, adding, noise)
                                     : 0;
    for (std::int32_t i = batched; i < sampleFrames; ++i) {
        // Both inputs are read before either output is stored: the host may
        // pass the same arrays for both.
        const StereoFrame out = processSample({inL[i], inR[i]}, noise.next());
        outL[i] = adding ? outL[i] + out.left : out.left;
        outR[i] = adding ? outR[i] + out.right : out.right;
    }
}

bool ReverbEngine::useKernel(EngineKernel k) noexcept {
    if (!kernelAvailable(k)) return false;
    kernel_ = k;
    return true;
}

void ReverbEngine::process(float** inputs, float** outputs, std::int32_t sampleFrames) noexcept {
    runBlock(inputs, outputs, sampleFrames, true);
}

void ReverbEngine::processReplacing(float** inputs, float** outputs, std::int32_t sampleFrames) noexcept {
    runBlock(inputs, outputs, sampleFrames, false);
}

} // namespace quelvarn
