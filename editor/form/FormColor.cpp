#include "editor/form/FormColor.h"

#include "editor/kit/Bitmap32.h"

namespace quelvarn::form {

namespace {

constexpr TColor kSystemColor = 0x80000000;

// The classic tooltip background: the editor paints the same on every system
// rather than follow a desktop theme that its artwork was not drawn for.
constexpr std::uint32_t kTooltipBackground = kit::rgb(255, 255, 225);

} // namespace

std::uint32_t toArgb(TColor color) noexcept {
    if (color & kSystemColor) return color == clInfoBk ? kTooltipBackground : kit::rgb(0, 0, 0);
    return kit::rgb(static_cast<std::uint8_t>(color), static_cast<std::uint8_t>(color >> 8),
                    static_cast<std::uint8_t>(color >> 16));
}

} // namespace quelvarn::form
