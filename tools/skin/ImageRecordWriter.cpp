/*
 * Serialises a bitmap into a size header followed by its pixels, byte by byte, so the result does
 * not depend on the machine's byte order.
 */
#include "tools/skin/ImageRecordWriter.h"

namespace quelvarn::skinart {

std::vector<std::uint8_t> encodeImageRecord(const kit::Bitmap32& image) {
    const int width = image.width(), height = image.height();
    if (width <= 0 || height <= 0 || width > 0xFFFF || height > 0xFFFF) return {};

    std::vector<std::uint8_t> record;
    // Widened before multiplying, since the largest sizes let through would overflow int.
    record.reserve(4 + 4 * static_cast<std::size_t>(width) * height);
    auto put16 = [&](int value) {
        // Low byte first: 760 is stored as F8 02.
        record.push_back(static_cast<std::uint8_t>(value & 0xFF));
        record.push_back(static_cast<std::uint8_t>(value >> 8));
    };
    put16(width);
    put16(height);
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t argb = image.at(x, y);
            record.push_back(static_cast<std::uint8_t>(argb));
            record.push_back(static_cast<std::uint8_t>(argb >> 8));
            record.push_back(static_cast<std::uint8_t>(argb >> 16));
            record.push_back(static_cast<std::uint8_t>(argb >> 24));
        }
    }
    return record;
}

} // namespace quelvarn::skinart
