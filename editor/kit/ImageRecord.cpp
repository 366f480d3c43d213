/*
 * Checks a stored picture's mark, header and length in turn and only then unpacks its pixels; a
 * failed check returns an empty bitmap with the reason.
 */
#include "editor/kit/ImageRecord.h"

#include <algorithm>
#include <array>

namespace quelvarn::kit {

namespace {

constexpr std::size_t kHeaderSize = 4;
constexpr std::array<std::uint8_t, 6> kCompressedMark{'D', 'I', 'B', 'C', 'M', 'P'};

unsigned readUint16(std::span<const std::uint8_t> bytes, std::size_t at) noexcept {
    return bytes[at] | (unsigned{bytes[at + 1]} << 8);
}

DecodedImage failure(ImageRecordError error) { return {Bitmap32{}, error}; }

} // namespace

DecodedImage decodeImageRecord(std::span<const std::uint8_t> record) {
    // Tested before the header is read, because the mark's first bytes would otherwise pass for a
    // width and height.
    if (record.size() >= kCompressedMark.size() &&
        std::equal(kCompressedMark.begin(), kCompressedMark.end(), record.begin()))
        return failure(ImageRecordError::Compressed);
    if (record.size() < kHeaderSize) return failure(ImageRecordError::TooShort);

    const int width = static_cast<int>(readUint16(record, 0));
    const int height = static_cast<int>(readUint16(record, 2));
    if (width == 0 || height == 0) return failure(ImageRecordError::ZeroSize);
    // The exact match keeps the loop below inside the record: 2 by 3 pixels need 4 + 4 * 2 * 3 =
    // 28 bytes.
    if (record.size() != kHeaderSize + std::size_t{4} * width * height)
        return failure(ImageRecordError::WrongLength);

    Bitmap32 pixels(width, height);
    const std::uint8_t* stored = record.data() + kHeaderSize;
    // Row counts down while stored runs forward, which puts the picture's top row at 0.
    for (int row = height - 1; row >= 0; --row) {
        for (int x = 0; x < width; ++x, stored += 4) {
            const std::uint8_t blue = stored[0], green = stored[1], red = stored[2], alpha = stored[3];
            pixels.at(x, row) = (std::uint32_t{alpha} << 24) | (std::uint32_t{red} << 16) |
                                (std::uint32_t{green} << 8) | blue;
        }
    }
    return {std::move(pixels), ImageRecordError::None};
}

} // namespace quelvarn::kit
