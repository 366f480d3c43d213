/*
 * Blends two opaque colours in integer arithmetic.
 */
#include "tools/skin/Coverage.h"

namespace quelvarn::skinart {

std::uint32_t mix(std::uint32_t under, std::uint32_t over, int weight, int total) noexcept {
    auto channel = [&](int shift) -> std::uint32_t {
        const long long a = (under >> shift) & 0xFFu, b = (over >> shift) & 0xFFu;
        // Adding total / 2 rounds to nearest: 0 and 255 at weight 8 of 16 give 2048 / 16 = 128.
        // total must not be zero.
        return static_cast<std::uint32_t>((a * (total - weight) + b * weight + total / 2) / total);
    };
    return 0xFF000000u | (channel(16) << 16) | (channel(8) << 8) | channel(0);
}

} // namespace quelvarn::skinart
