// Quoted and beside this file: the A/B module builds it against other
// revisions' engine headers, with this revision's own bench instance.
#include "BenchInstance.h"

#include <array>

namespace quelvarn::bench {
namespace {

// Size (replaced by the instance's own), Damping, Predelay, Hi Damp, Lo Cut,
// Early Ref., Mix, Level.
constexpr std::array<float, kNumParams> kSettings{1.0f, 0.3f, 0.7f, 0.5f, 0.3f, 0.6f, 0.4f, 0.5f};

// A cache line, in floats.
constexpr std::int32_t kGuardFloats = 16;

} // namespace

BenchInstance::BenchInstance(EngineKernel kernel, std::int32_t blockFrames, std::uint32_t seed, float size)
    : blockFrames_(blockFrames), buffers_(std::size_t(4 * blockFrames + 2 * kGuardFloats)) {
    for (int p = 0; p < kNumParams; ++p) params_[p].store(kSettings[p]);
    params_[index(ParamIndex::Size)].store(size);
    engine_ = std::make_unique<ReverbEngine>(params_);
    engine_->useKernel(kernel);
    engine_->suspend();
    engine_->setSampleRate(static_cast<float>(kSampleRate));
    engine_->resume();
    float* inL = channel(0);
    float* inR = channel(1);
    for (std::int32_t i = 0; i < blockFrames; ++i) {
        seed = seed * 1664525u + 1013904223u;
        inL[i] = float(seed / 4294967296.0 - 0.5);
        inR[i] = -inL[i];
    }
}

float* BenchInstance::channel(int c) noexcept { return buffers_.data() + kGuardFloats + c * blockFrames_; }

void BenchInstance::processBlock() noexcept {
    float* inputs[2] = {channel(0), channel(1)};
    float* outputs[2] = {channel(2), channel(3)};
    engine_->processReplacing(inputs, outputs, blockFrames_);
}

} // namespace quelvarn::bench
