/*
 * Sends parts of a bitmap to a drawable through one XImage laid over pixels_, a buffer allocated
 * once at full size. The image is built around that buffer and refused if its layout differs. Each
 * put converts just the clipped part in place, then has Xlib send that same part.
 */
#include "platform/window/x11/X11ImageWriter.h"

#include <bit>

namespace quelvarn::platform {

X11ImageWriter::X11ImageWriter(Display* display, const X11PixelFormat& format, int width, int height)
    : display_(display), format_(format), width_(width), height_(height),
      pixels_(static_cast<std::size_t>(width) * height) {}

std::unique_ptr<X11ImageWriter> X11ImageWriter::create(Display* display, Visual* visual,
                                                       const X11PixelFormat& format, int width, int height) {
    // Tested before the constructor runs, since its buffer size would turn a negative width into a
    // huge count.
    if (width <= 0 || height <= 0) return nullptr;
    std::unique_ptr<X11ImageWriter> writer(new X11ImageWriter(display, format, width, height));
    writer->image_ = XCreateImage(display, visual, static_cast<unsigned>(format.depth()), ZPixmap, 0,
                                  reinterpret_cast<char*>(writer->pixels_.data()), static_cast<unsigned>(width),
                                  static_cast<unsigned>(height), 32, width * 4);
    // The buffer holds one 32-bit word per pixel, so a server that packs depth 24 into 3 bytes is
    // refused.
    if (!writer->image_ || writer->image_->bits_per_pixel != 32) return nullptr;
    // Our pixels are this machine's 32-bit words; Xlib swaps them if the
    // server wants the other order.
    writer->image_->byte_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
    return writer;
}

// The pixels are ours, not Xlib's to free.
X11ImageWriter::~X11ImageWriter() {
    if (!image_) return;
    image_->data = nullptr;
    XDestroyImage(image_);
}

void X11ImageWriter::put(Drawable target, GC gc, const kit::Bitmap32& image, const kit::Rect& area) {
    // Clipping to both sizes keeps the reads inside the bitmap and the writes inside pixels_.
    const kit::Rect part = kit::intersection(kit::intersection(area, image.bounds()), {0, 0, width_, height_});
    if (part.empty()) return;
    for (int y = part.top; y < part.bottom; ++y) {
        std::uint32_t* row = pixels_.data() + static_cast<std::size_t>(y) * width_;
        for (int x = part.left; x < part.right; ++x) row[x] = format_.pixelOf(image.at(x, y));
    }
    XPutImage(display_, target, gc, image_, part.left, part.top, part.left, part.top,
              static_cast<unsigned>(part.width()), static_cast<unsigned>(part.height()));
}

} // namespace quelvarn::platform
