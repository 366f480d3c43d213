#pragma once
#include <cstdint>
#include <optional>

namespace quelvarn::platform {

// Low 32 bits of the high-resolution counter, if it can be read.
std::optional<std::uint32_t> highResolutionCounterLow32() noexcept;

// Milliseconds since some fixed point, modulo 2^32.
std::uint32_t millisecondTicks() noexcept;

} // namespace quelvarn::platform
