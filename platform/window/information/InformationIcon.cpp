#include "platform/window/information/InformationIcon.h"

#include "platform/window/information/PanelColors.h"

namespace quelvarn::platform {

namespace {

// In doubled coordinates, so that pixel centres and the disc's centre at
// (15.5, 15.5) are whole numbers.
bool inDisc(int x, int y, int centreX2, int centreY2, int radius2) noexcept {
    const int dx = 2 * x + 1 - centreX2, dy = 2 * y + 1 - centreY2;
    return dx * dx + dy * dy <= radius2 * radius2;
}

bool inMark(int x, int y) noexcept {
    const bool dot = inDisc(x, y, 32, 19, 5);
    const bool stem = x >= 14 && x < 18 && y >= 13 && y < 25;
    const bool foot = x >= 12 && x < 20 && y >= 24 && y < 26;
    const bool serif = x >= 12 && x < 14 && y >= 13 && y < 15;
    return dot || stem || foot || serif;
}

} // namespace

// Outside the disc the box's face shows through.
void InformationIcon::draw(kit::Bitmap32& canvas, const kit::Rect& clip) const {
    for (int y = clip.top; y < clip.bottom; ++y)
        for (int x = clip.left; x < clip.right; ++x) {
            if (!inDisc(x, y, kSize, kSize, kSize - 1)) continue;
            canvas.at(x, y) = inMark(x, y) ? panel::kIconMark : panel::kIcon;
        }
}

} // namespace quelvarn::platform
