#pragma once
// Writes an image in the form the window's image list stores: uint16 width and
// uint16 height, little endian, then blue, green, red, alpha per pixel, the
// bottom row first, each row left to right.
#include <cstdint>
#include <vector>

#include "editor/kit/Bitmap32.h"

namespace quelvarn::skinart {

// Empty when the image is empty or too large for the 16-bit size fields.
std::vector<std::uint8_t> encodeImageRecord(const kit::Bitmap32& image);

} // namespace quelvarn::skinart
