/*
 * Renders the test signal through a freshly built engine with fixed parameters, seed and block
 * size. The parameters are stored before the engine is built on them, and the rate is set between
 * suspend() and resume(), before the first block runs.
 */
#include "tools/render/ReferenceRender.h"

#include <algorithm>
#include <memory>

#include "core/ParameterValues.h"
#include "engine/NoiseGenerator.h"
#include "engine/ReverbEngine.h"
#include "tools/render/TestSignal.h"

namespace quelvarn::render {

StereoSignal renderReference() { return renderReference(makeTestSignal(kReferenceSampleRate)); }

StereoSignal renderReference(const StereoSignal& testSignal) {
    ParameterValues params;
    for (int p = 0; p < kNumParams; ++p) params[p].store(kReferenceParams[p]);
    // About 2 MB: not for the stack.
    auto engine = std::make_unique<ReverbEngine>(params);

    // The generator is shared by the whole process; without a new seed, a render would depend on
    // what had drawn from it before.
    noiseGenerator().seed(kReferenceSeed);
    engine->suspend();
    engine->setSampleRate(static_cast<float>(kReferenceSampleRate));
    engine->resume();

    return processInBlocks(*engine, testSignal, kReferenceBlockFrames);
}

StereoSignal processInBlocks(ReverbEngine& engine, const StereoSignal& input, int blockFrames) {
    StereoSignal source = input; // a host's input arrays are not const
    StereoSignal output(input.frames());
    // A block size of zero would never advance the loop below.
    if (blockFrames <= 0)
        return output;
    for (std::size_t start = 0; start < input.frames(); start += blockFrames) {
        // The last block takes what is left: 176400 frames in blocks of 256 end with one of 16.
        const auto frames = static_cast<std::int32_t>(std::min<std::size_t>(blockFrames, input.frames() - start));
        float* inputs[2] = {source.left.data() + start, source.right.data() + start};
        float* outputs[2] = {output.left.data() + start, output.right.data() + start};
        engine.processReplacing(inputs, outputs, frames);
    }
    return output;
}

} // namespace quelvarn::render
