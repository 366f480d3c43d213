#pragma once
// A 32-bit image held top row first, one 0xAARRGGBB value per pixel.
#include <cstdint>
#include <vector>

namespace quelvarn::kit {

struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0; // right and bottom exclusive
    int width() const noexcept { return right - left; }
    int height() const noexcept { return bottom - top; }
    bool empty() const noexcept { return right <= left || bottom <= top; }
    bool contains(int x, int y) const noexcept { return x >= left && x < right && y >= top && y < bottom; }
    bool operator==(const Rect&) const = default;
};

inline Rect intersection(const Rect& a, const Rect& b) noexcept {
    Rect r{a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top,
           a.right < b.right ? a.right : b.right, a.bottom < b.bottom ? a.bottom : b.bottom};
    return r.empty() ? Rect{} : r;
}

// True when every pixel of inner lies in outer.
inline bool covers(const Rect& outer, const Rect& inner) noexcept {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

inline constexpr std::uint32_t rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) noexcept {
    return 0xFF000000u | (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | b;
}
inline constexpr std::uint32_t rgbOnly(std::uint32_t argb) noexcept { return argb & 0x00FFFFFFu; }

class Bitmap32 {
public:
    Bitmap32() = default;
    Bitmap32(int width, int height, std::uint32_t fill = 0xFF000000u)
        : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, fill) {}

    int width() const noexcept { return width_; }
    int height() const noexcept { return height_; }
    Rect bounds() const noexcept { return {0, 0, width_, height_}; }

    std::uint32_t& at(int x, int y) noexcept { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
    std::uint32_t at(int x, int y) const noexcept { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }

    const std::uint32_t* data() const noexcept { return pixels_.data(); }
    std::uint32_t* data() noexcept { return pixels_.data(); }

    bool operator==(const Bitmap32&) const = default;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;
};

// Sets every pixel of area, which must lie within the image.
inline void fill(Bitmap32& image, const Rect& area, std::uint32_t color) noexcept {
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) image.at(x, y) = color;
}

// Copies area of from, moved by (dx, dy), into to; both places must lie
// within their images.
inline void copyPixels(const Bitmap32& from, const Rect& area, Bitmap32& to, int dx, int dy) noexcept {
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) to.at(x + dx, y + dy) = from.at(x, y);
}

} // namespace quelvarn::kit
