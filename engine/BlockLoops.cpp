// The host's two block callbacks: derive the block's settings, then run each
// frame through the reverb, adding to or writing over the outputs.
#include <cstdint>

#include "engine/NoiseGenerator.h"
#include "engine/ReverbEngine.h"
#include "platform/FloatingPointControl.h"

namespace quelvarn {

template <typename StoreSample>
void ReverbEngine::runBlock(float** inputs, float** outputs, std::int32_t sampleFrames, StoreSample store) noexcept {
    // The same bits whatever rounding or flushing the host's audio thread
    // uses; its own state is back when the block returns.
    const platform::FloatingPointScope arithmetic(platform::kPredictableArithmetic);
    updateBlockSettings();
    if (sampleFrames <= 0) return;
    if (!inputs || !outputs || !inputs[0] || !inputs[1] || !outputs[0] || !outputs[1]) return;

    const float* inL = inputs[0];
    const float* inR = inputs[1];
    float* outL = outputs[0];
    float* outR = outputs[1];
    // One value per frame, taken from the shared generator in one step.
    NoiseSequence noise = noiseGenerator().reserve(static_cast<std::uint32_t>(sampleFrames));
    for (std::int32_t i = 0; i < sampleFrames; ++i) {
        // Both inputs are read before either output is stored: the host may
        // pass the same arrays for both.
        const StereoFrame out = processSample({inL[i], inR[i]}, noise.next());
        store(outL[i], out.left);
        store(outR[i], out.right);
    }
}

bool ReverbEngine::useKernel(EngineKernel k) noexcept {
    if (!kernelAvailable(k)) return false;
    kernel_ = k;
    return true;
}

void ReverbEngine::process(float** inputs, float** outputs, std::int32_t sampleFrames) noexcept {
    runBlock(inputs, outputs, sampleFrames, [](float& out, float value) { out += value; });
}

void ReverbEngine::processReplacing(float** inputs, float** outputs, std::int32_t sampleFrames) noexcept {
    runBlock(inputs, outputs, sampleFrames, [](float& out, float value) { out = value; });
}

} // namespace quelvarn
