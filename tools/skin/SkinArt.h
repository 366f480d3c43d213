#pragma once
// The three skin images, drawn from code.
#include <cstdint>

#include "editor/kit/Bitmap32.h"

namespace quelvarn::skinart {

// The colour keys the window leaves out when it draws images 0 and 2.
inline constexpr std::uint32_t kPointerKey = kit::rgb(69, 69, 69);
inline constexpr std::uint32_t kKnobKey = kit::rgb(0, 0, 0);

// The plate's two stripe colours, and the grey it is mounted on.
inline constexpr std::uint32_t kStripeDark = kit::rgb(53, 71, 79);
inline constexpr std::uint32_t kStripeLight = kit::rgb(71, 88, 95);
inline constexpr std::uint32_t kMargin = kit::rgb(204, 204, 204);
inline constexpr int kMarginRows = 3;

inline constexpr std::uint32_t kKnobFace = kit::rgb(66, 66, 66);

kit::Bitmap32 drawPointer(); // image 0, 10 x 10: a lit dot centred on (5, 5)
kit::Bitmap32 drawChassis(); // image 1, 760 x 130: the panel
kit::Bitmap32 drawKnob();    // image 2, 41 x 41: the knob

} // namespace quelvarn::skinart
