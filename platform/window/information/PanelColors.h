#pragma once
// The colours of the information box, those of a classic desktop dialog.
#include "editor/kit/Bitmap32.h"

namespace quelvarn::platform::panel {

inline constexpr std::uint32_t kFace = kit::rgb(212, 208, 200);
inline constexpr std::uint32_t kHighlight = kit::rgb(255, 255, 255);
inline constexpr std::uint32_t kShadow = kit::rgb(128, 128, 128);
inline constexpr std::uint32_t kDarkShadow = kit::rgb(64, 64, 64);
inline constexpr std::uint32_t kFrame = kit::rgb(0, 0, 0);
inline constexpr std::uint32_t kText = kit::rgb(0, 0, 0);
inline constexpr std::uint32_t kIcon = kit::rgb(0, 78, 196);
inline constexpr std::uint32_t kIconMark = kit::rgb(255, 255, 255);

} // namespace quelvarn::platform::panel
