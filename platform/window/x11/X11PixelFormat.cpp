/*
 * Decides whether a visual can be painted and where its colour channels sit in a pixel. Each
 * channel mask of the visual becomes a shift, and the display's pixmap formats must store the
 * depth in 32 bits. One failed check gives nullopt; otherwise the shifts and opaque bits are kept
 * for converting pixels later.
 */
#include "platform/window/x11/X11PixelFormat.h"

#include <X11/Xutil.h>

#include <bit>

namespace quelvarn::platform {

namespace {

// The shift of a channel that is eight contiguous bits, or -1.
int byteChannelShift(unsigned long mask) noexcept {
    const auto bits = static_cast<std::uint32_t>(mask);
    if (bits != mask || std::popcount(bits) != 8) return -1;
    const int shift = std::countr_zero(bits);
    // Eight set bits may still have gaps: 0x00FF0000 gives 16, but 0x00F0F000 shifted by 12 leaves
    // 0xF0F and is refused.
    return (bits >> shift) == 0xFFu ? shift : -1;
}

bool storesDepthIn32Bits(Display* display, int depth) noexcept {
    int count = 0;
    XPixmapFormatValues* formats = XListPixmapFormats(display, &count);
    bool found = false;
    for (int i = 0; i < count; ++i)
        if (formats[i].depth == depth) found = formats[i].bits_per_pixel == 32;
    if (formats) XFree(formats);
    return found;
}

} // namespace

std::optional<X11PixelFormat> X11PixelFormat::of(Display* display, Visual* visual, int depth) {
    if (!visual || (depth != 24 && depth != 32)) return std::nullopt;
    XVisualInfo wanted{};
    wanted.visualid = XVisualIDFromVisual(visual);
    int count = 0;
    XVisualInfo* info = XGetVisualInfo(display, VisualIDMask, &wanted, &count);
    if (!info) return std::nullopt;
    const bool trueColor = info->c_class == TrueColor;
    // Copied out because the masks cannot be read once info is freed.
    const unsigned long red = info->red_mask, green = info->green_mask, blue = info->blue_mask;
    XFree(info);

    const int redShift = byteChannelShift(red), greenShift = byteChannelShift(green),
              blueShift = byteChannelShift(blue);
    if (!trueColor || redShift < 0 || greenShift < 0 || blueShift < 0 || !storesDepthIn32Bits(display, depth))
        return std::nullopt;
    const std::uint32_t colourBits = static_cast<std::uint32_t>(red | green | blue);
    // With channels covering 0x00FFFFFF at depth 32, this is 0xFF000000, so the alpha bits are set
    // in each pixel made.
    const std::uint32_t opaqueBits = depth == 32 ? ~colourBits : 0u;
    return X11PixelFormat(depth, redShift, greenShift, blueShift, opaqueBits);
}

} // namespace quelvarn::platform
