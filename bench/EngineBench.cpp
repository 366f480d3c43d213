// How long the reverb takes per stereo frame at 44.1 kHz, and how many times
// faster than real time it runs: one instance, and one instance per thread on
// several threads at once (they share the noise generator).
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/ParameterValues.h"
#include "engine/ReverbEngine.h"

namespace {

constexpr double kSampleRate = 44100.0;
// Size, Damping, Predelay, Hi Damp, Lo Cut, Early Ref., Mix, Level.
constexpr std::array<float, kNumParams> kSettings{1.0f, 0.3f, 0.7f, 0.5f, 0.3f, 0.6f, 0.4f, 0.5f};

void processReplacing(benchmark::State& state) {
    const auto blockFrames = static_cast<std::int32_t>(state.range(0));
    ParameterValues params;
    for (int p = 0; p < kNumParams; ++p) params[p].store(kSettings[p]);
    auto engine = std::make_unique<quelvarn::ReverbEngine>(params);
    engine->suspend();
    engine->setSampleRate(static_cast<float>(kSampleRate));
    engine->resume();

    std::vector<float> inL(blockFrames), inR(blockFrames), outL(blockFrames), outR(blockFrames);
    std::uint32_t seed = 1u + static_cast<std::uint32_t>(state.thread_index());
    for (std::int32_t i = 0; i < blockFrames; ++i) {
        seed = seed * 1664525u + 1013904223u;
        inL[i] = float(seed / 4294967296.0 - 0.5);
        inR[i] = -inL[i];
    }
    float* inputs[2] = {inL.data(), inR.data()};
    float* outputs[2] = {outL.data(), outR.data()};

    for (auto _ : state) {
        engine->processReplacing(inputs, outputs, blockFrames);
        benchmark::DoNotOptimize(outL.data());
        benchmark::ClobberMemory();
    }

    const double frames = double(state.iterations()) * blockFrames;
    state.SetItemsProcessed(static_cast<std::int64_t>(frames));
    state.counters["time_per_frame"] =
        benchmark::Counter(frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert | benchmark::Counter::kAvgThreads);
    state.counters["realtime_factor"] =
        benchmark::Counter(frames / kSampleRate, benchmark::Counter::kIsRate | benchmark::Counter::kAvgThreads);
}

BENCHMARK(processReplacing)->ArgName("block")->Arg(64)->Arg(512)->UseRealTime();
BENCHMARK(processReplacing)->ArgName("block")->Arg(64)->Arg(512)->Threads(2)->Threads(4)->Threads(8)->UseRealTime();

} // namespace
