/*
 * Both counters read the monotonic clock, which setting the wall clock does not move, and cut the
 * result to 32 bits.
 */
#include "platform/Counters.h"

#include <time.h>

namespace quelvarn::platform {

std::optional<std::uint32_t> highResolutionCounterLow32() noexcept {
    timespec now{};
    if (clock_gettime(CLOCK_MONOTONIC, &now) != 0)
        return std::nullopt;
    const auto nanoseconds = static_cast<std::uint64_t>(now.tv_sec) * 1000000000u + static_cast<std::uint64_t>(now.tv_nsec);
    // The low 32 bits wrap about every 4.29 seconds.
    return static_cast<std::uint32_t>(nanoseconds);
}

std::uint32_t millisecondTicks() noexcept {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(now.tv_sec) * 1000u + static_cast<std::uint64_t>(now.tv_nsec) / 1000000u);
}

} // namespace quelvarn::platform
