#include "tools/skin/SkinArt.h"

#include <cmath>

#include "tools/skin/Coverage.h"

namespace quelvarn::skinart {

namespace {

constexpr double kCentre = 20.5; // the middle of pixel (20, 20), the dial's centre
constexpr double kRadius = 20.5;
constexpr double kRimInner = 16.5; // the raised rim, lit from the upper left
constexpr double kFaceEdge = 15.5; // the bevel down to the face, shadowed there
constexpr double kRootTwo = 1.41421356237309504880;

// The plate beneath the knob's edge is in the shadow of its seat; edge pixels
// blend towards that, since the key leaves no room for partial transparency.
constexpr std::uint32_t kSeatShadow = kit::rgb(37, 48, 52);

std::uint8_t clampShade(double shade) noexcept {
    const double rounded = std::floor(shade + 0.5);
    return static_cast<std::uint8_t>(rounded < 1.0 ? 1.0 : (rounded > 255.0 ? 255.0 : rounded));
}

// 1 facing the light at the upper left, -1 facing away, at radius `radius`.
double towardsLight(double dx, double dy, double radius) noexcept { return -(dx + dy) / (radius * kRootTwo); }

std::uint32_t shadeAt(double dx, double dy) noexcept {
    const double d2 = dx * dx + dy * dy;
    if (d2 >= kRimInner * kRimInner) {
        const std::uint8_t grey = clampShade(66.0 + 46.0 * towardsLight(dx, dy, 18.5));
        return kit::rgb(grey, grey, grey);
    }
    if (d2 >= kFaceEdge * kFaceEdge) {
        const std::uint8_t grey = clampShade(66.0 - 20.0 * towardsLight(dx, dy, 16.0));
        return kit::rgb(grey, grey, grey);
    }
    return kKnobFace;
}

} // namespace

kit::Bitmap32 drawKnob() {
    kit::Bitmap32 image(41, 41, kKnobKey);
    const Disc disc{kCentre, kCentre, kRadius};
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int covered = coverage(x, y, disc);
            if (covered == 0) continue;
            const std::uint32_t shade = shadeAt(x + 0.5 - kCentre, y + 0.5 - kCentre);
            image.at(x, y) = mix(kSeatShadow, shade, covered, kSamplesPerPixel);
        }
    }
    return image;
}

} // namespace quelvarn::skinart
