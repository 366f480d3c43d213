/*
 * Pins down the bytes encodeImageRecord gives for a bitmap: a four-byte header with width and
 * height, four bytes a pixel after it, and an empty result for sizes the header cannot state.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tools/skin/ImageRecordWriter.h"

namespace quelvarn::skinart {
namespace {

TEST(ImageRecordWriter, WritesTheSizeThenBottomRowFirstInBlueGreenRedAlpha) {
    kit::Bitmap32 image(3, 2);
    image.at(0, 0) = 0xFF010203u; // top row
    image.at(1, 0) = 0xFF040506u;
    image.at(2, 0) = 0xFF070809u;
    image.at(0, 1) = 0x800A0B0Cu; // bottom row
    image.at(1, 1) = 0xFF0D0E0Fu;
    image.at(2, 1) = 0xFF101112u;
    const std::vector<std::uint8_t> expected{
        3,    0,    2,    0,                                                      // width, height
        0x0C, 0x0B, 0x0A, 0x80, 0x0F, 0x0E, 0x0D, 0xFF, 0x12, 0x11, 0x10, 0xFF, // bottom row
        0x03, 0x02, 0x01, 0xFF, 0x06, 0x05, 0x04, 0xFF, 0x09, 0x08, 0x07, 0xFF, // top row
    };
    EXPECT_EQ(encodeImageRecord(image), expected);
}

TEST(ImageRecordWriter, SizesBeyondSixteenBitsAreLittleEndian) {
    const kit::Bitmap32 image(300, 1);
    const std::vector<std::uint8_t> record = encodeImageRecord(image);
    ASSERT_EQ(record.size(), 4u + 4u * 300u);
    // 300 is 0x012C, so the low byte 0x2C comes first and the high byte 0x01 second.
    EXPECT_EQ(record[0], 300 & 0xFF);
    EXPECT_EQ(record[1], 300 >> 8);
}

TEST(ImageRecordWriter, ImagesTheRecordCannotHoldGiveNoRecord) {
    EXPECT_TRUE(encodeImageRecord(kit::Bitmap32()).empty());
    // 0x10000 is one more than a 16-bit width can state; 0xFFFF below is the largest that still
    // fits.
    EXPECT_TRUE(encodeImageRecord(kit::Bitmap32(0x10000, 1)).empty());
    EXPECT_EQ(encodeImageRecord(kit::Bitmap32(0xFFFF, 1)).size(), 4u + 4u * 0xFFFF);
}

} // namespace
} // namespace quelvarn::skinart
