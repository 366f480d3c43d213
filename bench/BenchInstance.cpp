#include "bench/BenchInstance.h"

#include <array>

namespace quelvarn::bench {
namespace {

// Size, Damping, Predelay, Hi Damp, Lo Cut, Early Ref., Mix, Level.
constexpr std::array<float, kNumParams> kSettings{1.0f, 0.3f, 0.7f, 0.5f, 0.3f, 0.6f, 0.4f, 0.5f};

} // namespace

BenchInstance::BenchInstance(EngineKernel kernel, std::int32_t blockFrames, std::uint32_t seed)
    : blockFrames_(blockFrames), inL_(blockFrames), inR_(blockFrames), outL_(blockFrames), outR_(blockFrames) {
    for (int p = 0; p < kNumParams; ++p) params_[p].store(kSettings[p]);
    engine_ = std::make_unique<ReverbEngine>(params_);
    engine_->useKernel(kernel);
    engine_->suspend();
    engine_->setSampleRate(static_cast<float>(kSampleRate));
    engine_->resume();
    for (std::int32_t i = 0; i < blockFrames; ++i) {
        seed = seed * 1664525u + 1013904223u;
        inL_[i] = float(seed / 4294967296.0 - 0.5);
        inR_[i] = -inL_[i];
    }
}

void BenchInstance::processBlock() noexcept {
    float* inputs[2] = {inL_.data(), inR_.data()};
    float* outputs[2] = {outL_.data(), outR_.data()};
    engine_->processReplacing(inputs, outputs, blockFrames_);
}

} // namespace quelvarn::bench
