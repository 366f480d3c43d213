/*
 * Folds a stereo signal into one 64-bit number and prints it as fixed-width text, so that two
 * renders can be compared by a short string.
 */
#include "tools/render/OutputDigest.h"

#include <bit>
#include <cstdio>

namespace quelvarn::render {
namespace {

constexpr std::uint64_t kFnvOffsetBasis = 0xcbf29ce484222325ull;
constexpr std::uint64_t kFnvPrime = 0x100000001b3ull;

void addSample(std::uint64_t& hash, float sample) noexcept {
    // Hashing the bits, not the value, tells 0.0f from -0.0f.
    const auto bits = std::bit_cast<std::uint32_t>(sample);
    for (int byte = 0; byte < 4; ++byte) {
        hash ^= (bits >> (8 * byte)) & 0xffu;
        hash *= kFnvPrime;
    }
}

} // namespace

std::uint64_t outputDigest(const StereoSignal& signal) noexcept {
    std::uint64_t hash = kFnvOffsetBasis;
    // frames() counts the left channel only, so right must be at least as long.
    for (std::size_t i = 0; i < signal.frames(); ++i) {
        addSample(hash, signal.left[i]);
        addSample(hash, signal.right[i]);
    }
    return hash;
}

std::string digestText(std::uint64_t digest) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(digest));
    return text;
}

} // namespace quelvarn::render
