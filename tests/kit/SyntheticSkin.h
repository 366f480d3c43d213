/*
 * Builds a small set of images for tests by encoding generated pixels as image records and adding
 * them to an image list. Each shape is a function of x and y that picks either a face colour or
 * the key colour, and the key passed with the record makes the surroundings transparent. The order
 * of the add calls fixes the indexes.
 */
#pragma once
// Small made-up images in the stored record format, laid out like the editor's
// skin: 0 the pointer dot, 1 the panel, 2 the knob.
#include <cstdint>
#include <functional>
#include <vector>

#include "editor/kit/Bitmap32.h"
#include "editor/kit/ImageList.h"

namespace quelvarn::kit::testing {

inline constexpr std::uint32_t kPanel = rgb(53, 71, 79);
inline constexpr std::uint32_t kKnobFace = rgb(66, 66, 66);
inline constexpr std::uint32_t kDot = rgb(180, 180, 180);
inline constexpr std::uint32_t kDotKey = rgb(69, 69, 69);
inline constexpr std::uint32_t kKnobKey = rgb(0, 0, 0);

// Pixels given top row first; the record stores them bottom row first.
inline std::vector<std::uint8_t> imageRecord(int width, int height,
                                             const std::function<std::uint32_t(int x, int y)>& pixel) {
    // Width and height take two bytes each, low byte first: 300 becomes 0x2C, 0x01. Only the low
    // 16 bits are kept, so sizes must stay within 65535.
    std::vector<std::uint8_t> record{static_cast<std::uint8_t>(width), static_cast<std::uint8_t>(width >> 8),
                                     static_cast<std::uint8_t>(height), static_cast<std::uint8_t>(height >> 8)};
    for (int y = height - 1; y >= 0; --y)
        for (int x = 0; x < width; ++x) {
            const std::uint32_t argb = pixel(x, y);
            // Low byte first turns 0xAARRGGBB into blue, green, red, alpha.
            record.insert(record.end(), {static_cast<std::uint8_t>(argb), static_cast<std::uint8_t>(argb >> 8),
                                         static_cast<std::uint8_t>(argb >> 16), static_cast<std::uint8_t>(argb >> 24)});
        }
    return record;
}

// A square of 5 x 5 pixels, both limits included.
inline bool inDot(int x, int y) { return x >= 3 && x <= 7 && y >= 3 && y <= 7; }

// A disc of radius 20 around (20, 20) just touches the edges of the 41 x 41 image. The corner (0,
// 0) gives 400 + 400 = 800, more than 400, so it gets the key colour.
inline bool inKnobDisc(int x, int y) { return (x - 20) * (x - 20) + (y - 20) * (y - 20) <= 20 * 20; }

inline ImageList skinImages(int panelWidth = 760, int panelHeight = 130) {
    ImageList images;
    images.add(imageRecord(10, 10, [](int x, int y) { return inDot(x, y) ? kDot : kDotKey; }),
               {true, kDotKey, TransparentMode::Fixed});
    images.add(imageRecord(panelWidth, panelHeight, [](int, int) { return kPanel; }), {});
    images.add(imageRecord(41, 41, [](int x, int y) { return inKnobDisc(x, y) ? kKnobFace : kKnobKey; }),
               {true, kKnobKey, TransparentMode::Fixed});
    return images;
}

} // namespace quelvarn::kit::testing
