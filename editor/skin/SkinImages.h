#pragma once
// The three skin images as stored image records, built into the library:
// uint16 width, uint16 height, then blue, green, red, alpha per pixel, bottom
// row first.
#include <cstdint>
#include <span>

namespace quelvarn::kit::skin {

std::span<const std::uint8_t> pointerRecord() noexcept; // image 0, the pointer dot, 10 x 10
std::span<const std::uint8_t> chassisRecord() noexcept; // image 1, the panel, 760 x 130
std::span<const std::uint8_t> knobRecord() noexcept;    // image 2, the knob, 41 x 41

} // namespace quelvarn::kit::skin
