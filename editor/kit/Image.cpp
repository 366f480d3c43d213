/*
 * Settles a picture's colour key once, when it is built, then copies its pixels to a canvas,
 * skipping those that match the key.
 */
#include "editor/kit/Image.h"

namespace quelvarn::kit {

Image::Image(Bitmap32 pixels, const Transparency& transparency) : pixels_(std::move(pixels)) {
    if (!transparency.enabled) return;
    if (transparency.mode == TransparentMode::Fixed) {
        key_ = rgbOnly(transparency.color);
    } else if (!empty()) {
        key_ = rgbOnly(pixels_.at(0, pixels_.height() - 1));
    }
}

void Image::drawInto(Bitmap32& target, const Rect& clip, int x, int y) const noexcept {
    const Rect placed{x, y, x + width(), y + height()};
    // Cutting to all three rectangles first keeps tx - x and ty - y inside the picture, also when
    // x or y is negative.
    const Rect area = intersection(intersection(placed, clip), target.bounds());
    for (int ty = area.top; ty < area.bottom; ++ty) {
        for (int tx = area.left; tx < area.right; ++tx) {
            const std::uint32_t pixel = pixels_.at(tx - x, ty - y);
            if (key_ && rgbOnly(pixel) == *key_) continue;
            target.at(tx, ty) = pixel;
        }
    }
}

} // namespace quelvarn::kit
