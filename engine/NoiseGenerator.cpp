#include "engine/NoiseGenerator.h"

namespace quelvarn {
namespace {

// seed -> multiplier * seed + increment, modulo 2^32.
struct AffineStep {
    std::uint32_t multiplier;
    std::uint32_t increment;

    std::uint32_t operator()(std::uint32_t seed) const noexcept { return multiplier * seed + increment; }

    // This step after `first`.
    AffineStep after(const AffineStep& first) const noexcept {
        return {multiplier * first.multiplier, multiplier * first.increment + increment};
    }
};

// The generator's step taken `count` times, by repeated squaring.
AffineStep stepsAtOnce(std::uint32_t count) noexcept {
    AffineStep total{1u, 0u};
    AffineStep power{kNoiseMultiplier, kNoiseIncrement};
    for (; count != 0; count >>= 1) {
        if (count & 1u) total = power.after(total);
        power = power.after(power);
    }
    return total;
}

constinit NoiseGenerator generator;

} // namespace

void NoiseGenerator::seed(std::uint32_t value) noexcept { seed_.store(value, std::memory_order_relaxed); }

NoiseSequence NoiseGenerator::reserve(std::uint32_t count) noexcept {
    const AffineStep jump = stepsAtOnce(count);
    // Only this one value is shared, so no ordering with other memory is needed.
    std::uint32_t start = seed_.load(std::memory_order_relaxed);
    while (!seed_.compare_exchange_weak(start, jump(start), std::memory_order_relaxed)) {
    }
    return NoiseSequence(start);
}

NoiseGenerator& noiseGenerator() noexcept { return generator; }

} // namespace quelvarn
