/*
 * Decodes image records built as raw bytes and checks the pixels, or the error given for a
 * malformed record. A record is a four-byte header, width then height, low byte first, followed by
 * four bytes for each pixel. Malformed records run through one parameterised test, which also
 * requires an empty image beside the error. The last tests check that an image list keeps its
 * numbering when a record is refused and answers bad indexes with an empty image.
 */
#include <gtest/gtest.h>

#include <string>

#include "editor/kit/ImageList.h"
#include "editor/kit/ImageRecord.h"
#include "SyntheticSkin.h"

namespace quelvarn::kit {
namespace {

using testing::imageRecord;

TEST(ImageRecord, StoresBottomRowFirstAsBlueGreenRedAlpha) {
    // Width 2, height 2: bottom row (1,2), then top row (3,4), each pixel B,G,R,A.
    const std::vector<std::uint8_t> record{2, 0, 2, 0,
                                           0x01, 0x02, 0x03, 0xFF, 0x11, 0x12, 0x13, 0x80,
                                           0x21, 0x22, 0x23, 0x00, 0x31, 0x32, 0x33, 0xFF};
    const DecodedImage decoded = decodeImageRecord(record);
    ASSERT_TRUE(decoded.ok());
    ASSERT_EQ(decoded.pixels.width(), 2);
    ASSERT_EQ(decoded.pixels.height(), 2);
    // The first pixel of the record lands in the bottom row. Its bytes 01 02 03 FF, read low byte
    // first, give 0xFF030201.
    EXPECT_EQ(decoded.pixels.at(0, 1), 0xFF030201u);
    EXPECT_EQ(decoded.pixels.at(1, 1), 0x80131211u);
    EXPECT_EQ(decoded.pixels.at(0, 0), 0x00232221u);
    EXPECT_EQ(decoded.pixels.at(1, 0), 0xFF333231u);
}

TEST(ImageRecord, ReadsSizesAbove255) {
    // 300 is stored as 0x2C, 0x01, so a decoder that read only the low byte would see a width of
    // 44.
    const auto record = imageRecord(300, 1, [](int x, int) { return rgb(0, 0, static_cast<std::uint8_t>(x)); });
    const DecodedImage decoded = decodeImageRecord(record);
    ASSERT_TRUE(decoded.ok());
    EXPECT_EQ(decoded.pixels.width(), 300);
    EXPECT_EQ(decoded.pixels.at(299, 0), rgb(0, 0, 299 & 0xFF));
}

struct BadRecord {
    const char* name;
    std::vector<std::uint8_t> bytes;
    ImageRecordError error;
    // Lets googletest print the case's name instead of its raw bytes when a test fails.
    friend void PrintTo(const BadRecord& r, std::ostream* os) { *os << r.name; }
};

std::vector<std::uint8_t> withExtraByte(std::vector<std::uint8_t> bytes) {
    bytes.push_back(0);
    return bytes;
}

std::vector<std::uint8_t> withoutLastByte(std::vector<std::uint8_t> bytes) {
    bytes.pop_back();
    return bytes;
}

std::vector<std::uint8_t> compressed() {
    const std::string mark = "DIBCMP";
    std::vector<std::uint8_t> bytes(mark.begin(), mark.end());
    // Keeps the six mark bytes and fills the other 58 with 0x2A.
    bytes.resize(64, 0x2A);
    return bytes;
}

class MalformedImageRecord : public ::testing::TestWithParam<BadRecord> {};

TEST_P(MalformedImageRecord, IsRefusedWithAnEmptyImage) {
    const DecodedImage decoded = decodeImageRecord(GetParam().bytes);
    EXPECT_EQ(decoded.error, GetParam().error);
    EXPECT_FALSE(decoded.ok());
    EXPECT_EQ(decoded.pixels.width(), 0);
    EXPECT_EQ(decoded.pixels.height(), 0);
}

// A valid record of 4 + 3 * 2 * 4 = 28 bytes, from which the cases of 27 and 29 bytes are made.
const auto kSmall = imageRecord(3, 2, [](int, int) { return rgb(1, 2, 3); });

// Some records break more than one rule, so the cases also fix which error wins. The zero_height
// record has four bytes too many, yet its size is reported first. The compressed mark, read as a
// header, would give a nonzero size and a wrong length, so it has to be recognised before the
// length is judged. The largest size claims 65535 * 65535 * 4 = 17179344900 pixel bytes, more than
// 32 bits can hold, and must still end as a wrong length.
INSTANTIATE_TEST_SUITE_P(
    Records, MalformedImageRecord,
    ::testing::Values(BadRecord{"empty", {}, ImageRecordError::TooShort},
                      BadRecord{"half_header", {3, 0, 2}, ImageRecordError::TooShort},
                      BadRecord{"header_only", {3, 0, 2, 0}, ImageRecordError::WrongLength},
                      BadRecord{"zero_width", {0, 0, 2, 0}, ImageRecordError::ZeroSize},
                      BadRecord{"zero_height", {3, 0, 0, 0, 1, 2, 3, 4}, ImageRecordError::ZeroSize},
                      BadRecord{"one_byte_short", withoutLastByte(kSmall), ImageRecordError::WrongLength},
                      BadRecord{"one_byte_long", withExtraByte(kSmall), ImageRecordError::WrongLength},
                      BadRecord{"largest_size_claimed", {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0},
                                ImageRecordError::WrongLength},
                      BadRecord{"compressed", compressed(), ImageRecordError::Compressed},
                      BadRecord{"compressed_mark_only", {'D', 'I', 'B', 'C', 'M', 'P'}, ImageRecordError::Compressed}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ImageList, KeepsTheIndexOfARefusedRecordSoLaterImagesStayInPlace) {
    ImageList images;
    // The refused record takes index 0 as an empty image, so the next one still gets index 1.
    EXPECT_EQ(images.add(compressed(), {}), ImageRecordError::Compressed);
    EXPECT_EQ(images.add(kSmall, {}), ImageRecordError::None);
    ASSERT_EQ(images.count(), 2);
    EXPECT_TRUE(images.at(0).empty());
    EXPECT_EQ(images.at(1).width(), 3);
}

TEST(ImageList, AnswersAnEmptyImageForAnIndexItDoesNotHold) {
    // The skin holds three images, so 2 is the last valid index and 3 the first one past the end.
    const ImageList images = testing::skinImages(4, 4);
    EXPECT_TRUE(images.at(-1).empty());
    EXPECT_TRUE(images.at(3).empty());
    EXPECT_FALSE(images.at(2).empty());
}

} // namespace
} // namespace quelvarn::kit
