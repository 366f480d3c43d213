#include "tools/skin/SkinArt.h"

#include <array>

namespace quelvarn::skinart {

namespace {

// A small bead lit from the upper left. The corners are darker so that it
// reads round on the knob face; the shadowed lower-right corner falls away
// into the key.
constexpr int kDotLeft = 3, kDotTop = 3;
constexpr std::array<std::array<int, 5>, 5> kShades{{
    {122, 158, 168, 154, 124},
    {160, 190, 186, 170, 146},
    {166, 184, 178, 164, 142},
    {150, 168, 162, 150, 132},
    {122, 142, 138, 126, 0}, // 0: the key shows
}};

} // namespace

kit::Bitmap32 drawPointer() {
    kit::Bitmap32 image(10, 10, kPointerKey);
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 5; ++column) {
            const int shade = kShades[row][column];
            if (shade == 0) continue;
            const auto grey = static_cast<std::uint8_t>(shade);
            image.at(kDotLeft + column, kDotTop + row) = kit::rgb(grey, grey, grey);
        }
    }
    return image;
}

} // namespace quelvarn::skinart
