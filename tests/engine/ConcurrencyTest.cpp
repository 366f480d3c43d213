#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/NoiseGenerator.h"
#include "tests/engine/EngineHarness.h"

namespace quelvarn {
namespace {

using test::EngineHarness;
using test::kTypicalSettings;
using test::Settings;
using test::StereoSignal;
using test::whiteNoise;

// Several instances, each on its own audio thread, all drawing from the one
// noise generator, while another thread turns their per-sample parameters and
// another instance's construction re-seeds the generator. At Mix 0 each must
// still give exactly its own dry input, one sample late, times its gain.
TEST(Concurrency, SeveralEnginesOnSeveralThreads) {
    constexpr int kEngines = 4;
    constexpr int kBlocks = 100;
    constexpr int kBlockFrames = 64;

    std::vector<std::unique_ptr<EngineHarness>> engines;
    for (int e = 0; e < kEngines; ++e) {
        Settings settings = kTypicalSettings;
        settings[index(ParamIndex::Mix)] = 0.0f;
        settings[index(ParamIndex::Level)] = 0.2f * e;
        engines.push_back(std::make_unique<EngineHarness>(settings));
    }

    std::atomic<bool> running{true};
    std::thread userInterface([&] {
        for (int turn = 0; running.load(); ++turn) {
            for (auto& engine : engines) {
                engine->set(ParamIndex::HiDamp, (turn % 10) * 0.1f);
                engine->set(ParamIndex::EarlyRef, ((turn + 5) % 10) * 0.1f);
            }
            noiseGenerator().seed(static_cast<std::uint32_t>(turn));
            std::this_thread::yield();
        }
    });

    std::vector<StereoSignal> inputs, outputs(kEngines);
    for (int e = 0; e < kEngines; ++e) inputs.push_back(whiteNoise(kBlocks * kBlockFrames, 0.5f, e + 1u));
    std::vector<std::thread> audio;
    for (int e = 0; e < kEngines; ++e)
        audio.emplace_back([&, e] { outputs[e] = engines[e]->run(inputs[e], kBlockFrames); });
    for (auto& thread : audio) thread.join();
    running.store(false);
    userInterface.join();

    for (int e = 0; e < kEngines; ++e) {
        SCOPED_TRACE(e);
        const double gain = engines[e]->state().outputGain;
        ASSERT_EQ(outputs[e].left[0], 0.0f);
        for (std::size_t i = 1; i < inputs[e].frames(); ++i) {
            ASSERT_EQ(outputs[e].left[i], float(inputs[e].left[i - 1] * gain)) << "frame " << i;
            ASSERT_EQ(outputs[e].right[i], float(inputs[e].right[i - 1] * gain)) << "frame " << i;
        }
    }
}

} // namespace
} // namespace quelvarn
