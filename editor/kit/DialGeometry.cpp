#include "editor/kit/DialGeometry.h"

#include <cmath>
#include <numbers>

namespace quelvarn::kit {

namespace {

// cos and sin of whole degrees land a few ulps off an exact half; snap those
// first so that the half-way rule holds whatever the library's last bits.
int roundOffset(double offset) noexcept {
    const double nearestHalf = std::round(offset * 2.0) / 2.0;
    if (std::abs(offset - nearestHalf) < 1e-9) offset = nearestHalf;
    return static_cast<int>(std::lround(offset));
}

} // namespace

int pointerAngle(int position, int min, int max, int startDegrees, int rangeDegrees) noexcept {
    const long long span = static_cast<long long>(max) - min;
    const long long turned = span > 0 ? (static_cast<long long>(position) - min) * 360 / span : 0;
    const long long angle = (startDegrees + rangeDegrees * turned / 360) % 360;
    return static_cast<int>(angle < 0 ? angle + 360 : angle);
}

Point pointerCentre(int angleDegrees, Point centre, int radius) noexcept {
    const double radians = (angleDegrees - 90) * std::numbers::pi / 180.0;
    return {centre.x + roundOffset(radius * std::cos(radians)), centre.y + roundOffset(radius * std::sin(radians))};
}

} // namespace quelvarn::kit
