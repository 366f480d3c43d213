#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <thread>
#include <vector>

#include "engine/NoiseGenerator.h"

namespace quelvarn {
namespace {

std::uint32_t stepOnce(std::uint32_t seed) { return seed * 134775813u + 1u; }

double valueOf(std::uint32_t seed) { return seed / 4294967296.0; }

TEST(NoiseGenerator, ValueIsTheNewSeedOverTwoToThe32) {
    noiseGenerator().seed(0);
    NoiseSequence values = noiseGenerator().reserve(3);
    EXPECT_EQ(values.next(), 1.0 / 4294967296.0);
    EXPECT_EQ(values.next(), valueOf(134775814u));
    EXPECT_EQ(values.next(), valueOf(stepOnce(134775814u)));

    noiseGenerator().seed(0xFFFFFFFFu);
    const double value = noiseGenerator().reserve(1).next();
    EXPECT_GE(value, 0.0);
    EXPECT_LT(value, 1.0);
    EXPECT_EQ(value, valueOf(stepOnce(0xFFFFFFFFu)));
}

// A reservation of n values moves the shared seed exactly as n single steps
// would, and hands out the values those steps give.
TEST(NoiseGenerator, ReservingJumpsAheadAsSteppingOneByOne) {
    for (std::uint32_t count : {0u, 1u, 2u, 3u, 64u, 255u, 512u, 4097u, 65536u, 1000003u}) {
        SCOPED_TRACE(count);
        const std::uint32_t start = 0x9E3779B9u;
        noiseGenerator().seed(start);
        NoiseSequence reserved = noiseGenerator().reserve(count);

        std::uint32_t seed = start;
        for (std::uint32_t i = 0; i < count; ++i) {
            seed = stepOnce(seed);
            ASSERT_EQ(reserved.next(), valueOf(seed)) << "value " << i;
        }
        EXPECT_EQ(noiseGenerator().reserve(1).next(), valueOf(stepOnce(seed)));
    }
}

// Drawn four chains at a time, a sequence hands out the states one step at
// a time gives, and goes on from the last of them.
TEST(NoiseGenerator, StatesDrawnInFourChainsAreTheOnesStepByStepGives) {
    for (std::int32_t count : {4, 8, 60, 64}) {
        SCOPED_TRACE(count);
        for (std::uint32_t start : {0u, 1u, 0x9E3779B9u, 0xFFFFFFFFu}) {
            NoiseSequence inChains(start);
            std::vector<std::uint32_t> states(static_cast<std::size_t>(count));
            inChains.nextSeeds(states.data(), count);
            std::uint32_t seed = start;
            for (std::int32_t i = 0; i < count; ++i) {
                seed = stepOnce(seed);
                ASSERT_EQ(states[static_cast<std::size_t>(i)], seed) << "state " << i << " from " << start;
            }
            EXPECT_EQ(inChains.nextSeed(), stepOnce(seed));
        }
    }
}

// The generator has the full period 2^32: jumping 2^32 - 1 steps and taking
// one more value lands on the seed itself.
TEST(NoiseGenerator, LongestJumpClosesTheFullPeriod) {
    noiseGenerator().seed(12345u);
    noiseGenerator().reserve(0xFFFFFFFFu);
    EXPECT_EQ(noiseGenerator().reserve(1).next(), valueOf(12345u));
}

// Many audio threads reserving at once: every value of the sequence goes to
// exactly one of them, none is lost, and the seed ends where that many single
// steps would leave it.
TEST(NoiseGenerator, ConcurrentReservationsShareOutTheSequenceExactlyOnce) {
    constexpr int kThreads = 8;
    constexpr int kReservationsPerThread = 2000;
    const std::uint32_t start = 777u;
    noiseGenerator().seed(start);

    std::vector<std::vector<double>> drawn(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &drawn] {
            for (int r = 0; r < kReservationsPerThread; ++r) {
                const std::uint32_t count = 1u + static_cast<std::uint32_t>((r * 7 + t * 13) % 37);
                NoiseSequence values = noiseGenerator().reserve(count);
                for (std::uint32_t i = 0; i < count; ++i) drawn[t].push_back(values.next());
            }
        });
    }
    for (auto& thread : threads) thread.join();

    std::vector<double> all;
    for (const auto& values : drawn) all.insert(all.end(), values.begin(), values.end());
    std::sort(all.begin(), all.end());

    std::vector<double> expected;
    std::uint32_t seed = start;
    for (std::size_t i = 0; i < all.size(); ++i) {
        seed = stepOnce(seed);
        expected.push_back(valueOf(seed));
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(all, expected);
    EXPECT_EQ(noiseGenerator().reserve(1).next(), valueOf(stepOnce(seed)));
}

} // namespace
} // namespace quelvarn
