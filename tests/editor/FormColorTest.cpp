/*
 * Checks that a colour stored in a form, a system colour constant included, turns into the opaque
 * colour value the kit paints with.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "editor/form/FormColor.h"
#include "editor/kit/Bitmap32.h"

namespace quelvarn::form {
namespace {

struct ColorCase {
    TColor stored;
    std::uint32_t shown;
};

std::ostream& operator<<(std::ostream& out, const ColorCase& c) {
    return out << std::hex << "0x" << c.stored << " as 0x" << c.shown;
}

class StoredColor : public ::testing::TestWithParam<ColorCase> {};

// Stored red comes first from the low byte; the kit keeps red high.
TEST_P(StoredColor, BecomesTheOpaqueColourItNames) { EXPECT_EQ(toArgb(GetParam().stored), GetParam().shown); }

// In 0x123456 the low byte 0x56 becomes red, and 4539717 is 0x454545, or 69 three times. The last
// value comes out black, not as a red of 5.
INSTANTIATE_TEST_SUITE_P(
    Colors, StoredColor,
    ::testing::Values(ColorCase{0x0000FF, kit::rgb(255, 0, 0)}, ColorCase{0xFF0000, kit::rgb(0, 0, 255)},
                      ColorCase{0x123456, kit::rgb(0x56, 0x34, 0x12)}, ColorCase{clSilver, kit::rgb(192, 192, 192)},
                      ColorCase{4539717, kit::rgb(69, 69, 69)}, ColorCase{clInfoBk, kit::rgb(255, 255, 225)},
                      ColorCase{0x80000005, kit::rgb(0, 0, 0)}));

} // namespace
} // namespace quelvarn::form
