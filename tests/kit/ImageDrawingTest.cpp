/*
 * Draws small images onto a target filled with one background colour and checks pixel by pixel
 * which ones were replaced. The cases cover a fixed colour key, an automatic key taken from the
 * image, no key at all, and drawing limited by a clip. A pixel that still has the background
 * colour was skipped.
 */
#include <gtest/gtest.h>

#include "editor/kit/Image.h"

namespace quelvarn::kit {
namespace {

constexpr std::uint32_t kBelow = rgb(10, 20, 30);

// A 3 x 1 image: key-coloured with alpha 255, key-coloured with alpha 0, other.
Bitmap32 stripe(std::uint32_t key, std::uint32_t other) {
    Bitmap32 pixels(3, 1);
    pixels.at(0, 0) = 0xFF000000u | key;
    pixels.at(1, 0) = key & 0x00FFFFFFu;
    pixels.at(2, 0) = other;
    return pixels;
}

TEST(ImageDrawing, AColourKeySkipsEveryPixelOfThatColourWhateverItsAlpha) {
    const std::uint32_t key = 0x454545;
    const Image image(stripe(key, rgb(1, 2, 3)), {true, key, TransparentMode::Fixed});
    Bitmap32 target(3, 1, kBelow);
    image.drawInto(target, target.bounds(), 0, 0);
    EXPECT_EQ(target.at(0, 0), kBelow);
    EXPECT_EQ(target.at(1, 0), kBelow);
    EXPECT_EQ(target.at(2, 0), rgb(1, 2, 3));
}

TEST(ImageDrawing, AStoredKeyIsComparedWithoutItsAlpha) {
    const Image image(stripe(0x454545, rgb(1, 2, 3)), {true, 0x12454545u, TransparentMode::Fixed});
    ASSERT_TRUE(image.colorKey());
    EXPECT_EQ(*image.colorKey(), 0x454545u);
}

TEST(ImageDrawing, AutomaticKeyIsTheBottomLeftPixelNotTheStoredColour) {
    Bitmap32 pixels(2, 2, rgb(9, 9, 9));
    // Row 0 is the top, so the bottom-left pixel of this 2 x 2 image is (0, 1). The stored key is
    // the other colour, so using it by mistake would swap the skipped and copied pixels.
    pixels.at(0, 1) = rgb(200, 0, 0); // bottom-left: the first pixel of the record
    pixels.at(1, 0) = rgb(200, 0, 0);
    const Image image(pixels, {true, rgb(9, 9, 9), TransparentMode::Auto});
    Bitmap32 target(2, 2, kBelow);
    image.drawInto(target, target.bounds(), 0, 0);
    EXPECT_EQ(target.at(0, 1), kBelow);
    EXPECT_EQ(target.at(1, 0), kBelow);
    EXPECT_EQ(target.at(0, 0), rgb(9, 9, 9));
    EXPECT_EQ(target.at(1, 1), rgb(9, 9, 9));
}

TEST(ImageDrawing, WithoutTransparencyEveryPixelIsCopied) {
    // The key value 0 matches the first two pixels, but the flag is false, so even the one with
    // alpha 0 must be copied unchanged.
    const Image image(stripe(0, 0xFF010203u), {false, 0, TransparentMode::Fixed});
    Bitmap32 target(3, 1, kBelow);
    image.drawInto(target, target.bounds(), 0, 0);
    EXPECT_EQ(target, image.pixels());
}

TEST(ImageDrawing, TouchesNothingOutsideTheClipOrTheTarget) {
    const Image image(Bitmap32(4, 4, rgb(1, 1, 1)), {});
    Bitmap32 target(4, 4, kBelow);
    // Placed at (-2, 1), the image covers columns -2 to 1 and rows 1 to 4. The clip keeps columns
    // and rows 1 and 2, which leaves only (1, 1) and (1, 2).
    image.drawInto(target, {1, 1, 3, 3}, -2, 1);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(target.at(x, y), (x == 1 && y >= 1 && y < 3) ? rgb(1, 1, 1) : kBelow) << x << "," << y;
}

} // namespace
} // namespace quelvarn::kit
