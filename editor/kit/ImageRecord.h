#pragma once
// The stored form of a 32-bit image: uint16 width and uint16 height, little
// endian, then the pixels as blue, green, red, alpha, bottom row first.
#include <cstdint>
#include <span>

#include "editor/kit/Bitmap32.h"

namespace quelvarn::kit {

enum class ImageRecordError {
    None,
    TooShort,     // shorter than its own header
    ZeroSize,     // no pixels at all
    WrongLength,  // longer or shorter than its width and height ask for
    Compressed,   // begins with "DIBCMP": a packing this kit does not read
};

struct DecodedImage {
    Bitmap32 pixels; // empty unless error is None
    ImageRecordError error = ImageRecordError::None;
    bool ok() const noexcept { return error == ImageRecordError::None; }
};

DecodedImage decodeImageRecord(std::span<const std::uint8_t> record);

} // namespace quelvarn::kit
