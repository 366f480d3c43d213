/*
 * Reads the Windows performance counter and tick count as 32-bit values that wrap; the millisecond
 * ticks do so after about 49.7 days.
 */
#include "platform/Counters.h"

#include <windows.h>

namespace quelvarn::platform {

std::optional<std::uint32_t> highResolutionCounterLow32() noexcept {
    LARGE_INTEGER count{};
    if (QueryPerformanceCounter(&count) == 0)
        return std::nullopt;
    return static_cast<std::uint32_t>(count.LowPart);
}

std::uint32_t millisecondTicks() noexcept { return static_cast<std::uint32_t>(GetTickCount()); }

} // namespace quelvarn::platform
