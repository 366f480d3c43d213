/*
 * Compares each press with the single remembered one, which a match uses up and a mismatch
 * replaces.
 */
#include "platform/window/x11/DoubleClickDetector.h"

#include <cstdlib>

namespace quelvarn::platform {

bool DoubleClickDetector::press(kit::MouseButton button, int x, int y, std::uint32_t timeMs) noexcept {
    // Unsigned subtraction survives the clock's wrap: from 4294967290 to 10 is 16 ms.
    const bool joins = first_ && first_->button == button && std::abs(x - first_->x) <= kSlopPixels &&
                       std::abs(y - first_->y) <= kSlopPixels &&
                       static_cast<std::uint32_t>(timeMs - first_->timeMs) <= kIntervalMs;
    if (joins)
        first_.reset();
    else
        first_ = Press{button, x, y, timeMs};
    return joins;
}

} // namespace quelvarn::platform
