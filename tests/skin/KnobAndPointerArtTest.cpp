// What the dial needs of its two images: a dot whose centre is the glyph's
// centre, and a round knob whose corners the key leaves out.
#include <gtest/gtest.h>

#include <map>

#include "tools/skin/SkinArt.h"

namespace quelvarn::skinart {
namespace {

int grey(std::uint32_t argb) { return static_cast<int>(argb & 0xFF); }
bool isGrey(std::uint32_t argb) { return ((argb >> 16) & 0xFF) == (argb & 0xFF) && ((argb >> 8) & 0xFF) == (argb & 0xFF); }
bool isKey(std::uint32_t argb, std::uint32_t key) { return kit::rgbOnly(argb) == kit::rgbOnly(key); }

TEST(PointerArt, LightGreyDotOfTwentyFourPixelsCentredOnTheGlyph) {
    const kit::Bitmap32 dot = drawPointer();
    ASSERT_EQ(dot.width(), 10);
    ASSERT_EQ(dot.height(), 10);
    int inked = 0;
    long long sumX = 0, sumY = 0;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            const std::uint32_t pixel = dot.at(x, y);
            if (isKey(pixel, kPointerKey)) continue;
            ++inked;
            sumX += x;
            sumY += y;
            EXPECT_TRUE(x >= 3 && x <= 7 && y >= 3 && y <= 7) << "ink outside the dot at " << x << "," << y;
            EXPECT_TRUE(isGrey(pixel)) << x << "," << y;
            EXPECT_GE(grey(pixel), 120) << x << "," << y;
            EXPECT_LE(grey(pixel), 190) << x << "," << y;
        }
    EXPECT_EQ(inked, 24);
    EXPECT_NEAR(static_cast<double>(sumX) / inked, 5.0, 0.2);
    EXPECT_NEAR(static_cast<double>(sumY) / inked, 5.0, 0.2);
    EXPECT_FALSE(isKey(dot.at(5, 5), kPointerKey));
}

TEST(KnobArt, RoundKnobWithKeyedCorners) {
    const kit::Bitmap32 knob = drawKnob();
    ASSERT_EQ(knob.width(), 41);
    ASSERT_EQ(knob.height(), 41);
    for (const auto& [x, y] : {std::pair{0, 0}, {40, 0}, {0, 40}, {40, 40}, {5, 5}, {35, 35}})
        EXPECT_TRUE(isKey(knob.at(x, y), kKnobKey)) << x << "," << y;
    // Within the disc no pixel may vanish into the key, not even the darkest rim.
    for (int y = 0; y < 41; ++y)
        for (int x = 0; x < 41; ++x) {
            const int dx = x - 20, dy = y - 20;
            if (dx * dx + dy * dy <= 19 * 19) {
                EXPECT_FALSE(isKey(knob.at(x, y), kKnobKey)) << x << "," << y;
            }
        }
    // The knob reaches the edges of its square, centred on the dial's centre.
    for (const auto& [x, y] : {std::pair{20, 0}, {0, 20}, {40, 20}, {20, 40}})
        EXPECT_FALSE(isKey(knob.at(x, y), kKnobKey)) << x << "," << y;
}

TEST(KnobArt, DarkGreyFaceLitFromTheUpperLeft) {
    const kit::Bitmap32 knob = drawKnob();
    std::map<std::uint32_t, int> counts;
    int disc = 0;
    for (int y = 0; y < 41; ++y)
        for (int x = 0; x < 41; ++x)
            if (!isKey(knob.at(x, y), kKnobKey)) {
                ++counts[kit::rgbOnly(knob.at(x, y))];
                ++disc;
            }
    EXPECT_GT(counts[kit::rgbOnly(kKnobFace)] * 2, disc) << "the face is mostly 66, 66, 66";
    EXPECT_EQ(knob.at(20, 20), kKnobFace);

    const int upperLeftRim = grey(knob.at(7, 7)), lowerRightRim = grey(knob.at(33, 33));
    EXPECT_GT(upperLeftRim, grey(kKnobFace) + 20);
    EXPECT_LT(lowerRightRim, grey(kKnobFace) - 20);
    // Where the pointer dot travels (radius 13 around the centre), the face is plain.
    for (const auto& [x, y] : {std::pair{20, 7}, {7, 20}, {33, 20}, {11, 29}, {29, 29}})
        EXPECT_EQ(knob.at(x, y), kKnobFace) << x << "," << y;
}

} // namespace
} // namespace quelvarn::skinart
