#pragma once
// Copies parts of a window's off-screen image to the window: one client-side
// image of the window's size whose pixels are converted to the visual's
// format only where they are sent.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "editor/kit/Bitmap32.h"
#include "platform/window/x11/X11PixelFormat.h"

namespace quelvarn::platform {

class X11ImageWriter {
public:
    // Null when the server cannot take our pixels in this format.
    static std::unique_ptr<X11ImageWriter> create(Display* display, Visual* visual, const X11PixelFormat& format,
                                                  int width, int height);
    ~X11ImageWriter();
    X11ImageWriter(const X11ImageWriter&) = delete;
    X11ImageWriter& operator=(const X11ImageWriter&) = delete;

    // Sends `area` of `image` (clipped to both sizes) to the same place of
    // the drawable.
    void put(Drawable target, GC gc, const kit::Bitmap32& image, const kit::Rect& area);

private:
    X11ImageWriter(Display* display, const X11PixelFormat& format, int width, int height);

    Display* display_;
    X11PixelFormat format_;
    int width_, height_;
    std::vector<std::uint32_t> pixels_;
    XImage* image_ = nullptr;
};

} // namespace quelvarn::platform
