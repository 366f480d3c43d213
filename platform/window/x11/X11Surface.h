#pragma once
// One window of ours on our connection, shown through the kit: paints its
// client's off-screen image where the window needs it, and turns the
// window's pointer events into the kit's mouse events.
#include <X11/Xlib.h>

#include <cstdint>
#include <memory>

#include "editor/kit/WindowHost.h"
#include "platform/window/x11/DoubleClickDetector.h"
#include "platform/window/x11/RepaintQueue.h"
#include "platform/window/x11/X11ImageWriter.h"

namespace quelvarn::platform {

class X11Surface {
public:
    // The pointer, exposure and structure events, and whatever more the
    // owner handles itself.
    static constexpr long kEvents = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                                    LeaveWindowMask | StructureNotifyMask;

    // Takes the window over, destroys it at the end; the whole of it is due
    // for painting from the start.
    X11Surface(Display* display, Window window, std::unique_ptr<X11ImageWriter> writer, int width, int height,
               kit::WindowClient& client, long moreEvents = 0);
    ~X11Surface();
    X11Surface(const X11Surface&) = delete;
    X11Surface& operator=(const X11Surface&) = delete;

    Window id() const noexcept { return window_; }
    int width() const noexcept { return width_; }
    int height() const noexcept { return height_; }
    // The window was destroyed under us, with the host's window.
    bool gone() const noexcept { return gone_; }

    void invalidate(const kit::Rect& area);
    void paintPending();

    void capturePointer();
    void releasePointer();
    bool pointerCaptured() const noexcept { return captured_; }
    // A box came between: the next press starts afresh.
    void forgetClicks() noexcept { clicks_.forget(); }

    // An event of this window. Without input, pointer events are dropped and
    // only painting and the window's fate are looked at.
    void handle(const XEvent& event, bool takesInput);

private:
    void handlePointer(const XEvent& event);

    Display* display_;
    Window window_;
    GC gc_;
    std::unique_ptr<X11ImageWriter> writer_;
    int width_, height_;
    kit::WindowClient& client_;
    RepaintQueue repaints_;
    DoubleClickDetector clicks_;
    bool captured_ = false;
    bool grabbed_ = false;
    bool gone_ = false;
};

} // namespace quelvarn::platform
