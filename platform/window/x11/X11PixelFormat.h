#pragma once
// How a window's visual stores a colour: true colour with eight bits per
// channel in 32-bit pixels (depth 24 or 32). Other visuals are refused.
#include <X11/Xlib.h>

#include <cstdint>
#include <optional>

namespace quelvarn::platform {

class X11PixelFormat {
public:
    static std::optional<X11PixelFormat> of(Display* display, Visual* visual, int depth);

    // From the kit's 0xAARRGGBB; opaque where the visual has an alpha channel.
    std::uint32_t pixelOf(std::uint32_t argb) const noexcept {
        return ((argb >> 16 & 0xFFu) << redShift_) | ((argb >> 8 & 0xFFu) << greenShift_) |
               ((argb & 0xFFu) << blueShift_) | opaqueBits_;
    }

    // Back to 0xFFRRGGBB, for reading the screen.
    std::uint32_t argbOf(std::uint32_t pixel) const noexcept {
        return 0xFF000000u | ((pixel >> redShift_ & 0xFFu) << 16) | ((pixel >> greenShift_ & 0xFFu) << 8) |
               (pixel >> blueShift_ & 0xFFu);
    }

    int depth() const noexcept { return depth_; }

private:
    X11PixelFormat(int depth, int red, int green, int blue, std::uint32_t opaqueBits) noexcept
        : depth_(depth), redShift_(red), greenShift_(green), blueShift_(blue), opaqueBits_(opaqueBits) {}

    int depth_;
    int redShift_, greenShift_, blueShift_;
    std::uint32_t opaqueBits_;
};

} // namespace quelvarn::platform
