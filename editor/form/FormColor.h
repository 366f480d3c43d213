#pragma once
// Colours as the form stores them: 0x00BBGGRR, red in the low byte, or one of
// the system's colours, which carry the high bit and the system's index.
#include <cstdint>

namespace quelvarn::form {

using TColor = std::uint32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clInfoBk = 0x80000018; // the tooltip background

// The kit's 0xAARRGGBB, opaque. A system colour the editor does not know
// comes out black.
std::uint32_t toArgb(TColor color) noexcept;

} // namespace quelvarn::form
