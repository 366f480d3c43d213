#pragma once
// The process-wide random generator: 32-bit linear congruential,
// seed = seed * 134775813 + 1 (mod 2^32), value = seed / 2^32.
//
// Every instance's audio thread draws from it. A block reserves all the
// values it needs with one atomic step and then steps through them locally,
// so that each value goes to exactly one sample.
#include <atomic>
#include <cstdint>

namespace quelvarn {

inline constexpr std::uint32_t kNoiseMultiplier = 134775813u;
inline constexpr std::uint32_t kNoiseIncrement = 1u;
inline constexpr double kNoiseScale = 1.0 / 4294967296.0;
inline constexpr std::uint32_t kFourStepsMultiplier =
    kNoiseMultiplier * kNoiseMultiplier * kNoiseMultiplier * kNoiseMultiplier;
inline constexpr std::uint32_t kFourStepsIncrement =
    kNoiseIncrement * (kNoiseMultiplier * kNoiseMultiplier * kNoiseMultiplier + kNoiseMultiplier * kNoiseMultiplier +
                       kNoiseMultiplier + 1u);

// A run of values reserved from the generator, drawn in order.
class NoiseSequence {
public:
    explicit constexpr NoiseSequence(std::uint32_t seedBeforeFirst) noexcept : seed_(seedBeforeFirst) {}

    // In [0, 1).
    double next() noexcept { return nextSeed() * kNoiseScale; }

    // The generator's state behind the next value: that value times kNoiseScale.
    std::uint32_t nextSeed() noexcept {
        seed_ = seed_ * kNoiseMultiplier + kNoiseIncrement;
        return seed_;
    }

    // The states behind the next `count` values (a multiple of four), as
    // that many calls of nextSeed give them, in four chains that do not wait
    // on each other: four steps at once are one step with the multiplier to
    // the fourth power, modulo 2^32 as every step is. Unrolled, the chains
    // stay in registers; as an array they went through memory at every step.
    void nextSeeds(std::uint32_t* to, std::int32_t count) noexcept {
        std::uint32_t chain[4];
#pragma GCC unroll 4
        for (int j = 0; j < 4; ++j) to[j] = chain[j] = nextSeed();
        for (std::int32_t i = 4; i < count; i += 4)
#pragma GCC unroll 4
            for (int j = 0; j < 4; ++j) to[i + j] = chain[j] = chain[j] * kFourStepsMultiplier + kFourStepsIncrement;
        seed_ = chain[3];
    }

private:
    std::uint32_t seed_;
};

// Shared by every instance; kept on a cache line of its own so that the audio
// threads' draws do not slow down their neighbours.
class alignas(64) NoiseGenerator {
public:
    constexpr NoiseGenerator() noexcept = default;
    NoiseGenerator(const NoiseGenerator&) = delete;
    NoiseGenerator& operator=(const NoiseGenerator&) = delete;

    void seed(std::uint32_t value) noexcept;

    // The next `count` values, taken from the shared sequence at once.
    NoiseSequence reserve(std::uint32_t count) noexcept;

private:
    std::atomic<std::uint32_t> seed_{0};
};

NoiseGenerator& noiseGenerator() noexcept;

} // namespace quelvarn
