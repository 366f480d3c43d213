/*
 * Keeps one X window painted and passes its pointer events to the client. Exposures and the
 * client's own invalidations gather in the repaint queue, and nothing is drawn until paintPending
 * asks the client for each due area. Once the window's DestroyNotify has been handled, gone_ stops
 * painting and new grabs, while the graphics context is still freed at the end.
 */
#include "platform/window/x11/X11Surface.h"

#include <optional>
#include <utility>
#include <vector>

namespace quelvarn::platform {

namespace {

// The wheel and the extra buttons mean nothing to the kit.
std::optional<kit::MouseButton> kitButton(unsigned int button) noexcept {
    switch (button) {
    case Button1: return kit::MouseButton::Left;
    case Button2: return kit::MouseButton::Middle;
    case Button3: return kit::MouseButton::Right;
    default: return std::nullopt;
    }
}

} // namespace

X11Surface::X11Surface(Display* display, Window window, std::unique_ptr<X11ImageWriter> writer, int width,
                       int height, kit::WindowClient& client, long moreEvents)
    : display_(display), window_(window), gc_(XCreateGC(display, window, 0, nullptr)), writer_(std::move(writer)),
      width_(width), height_(height), client_(client) {
    XSelectInput(display_, window_, kEvents | moreEvents);
    invalidate({0, 0, width_, height_});
}

X11Surface::~X11Surface() {
    if (grabbed_) XUngrabPointer(display_, CurrentTime);
    // The graphics context belongs to our connection, not to the window, so it is freed even when
    // the window is already gone.
    XFreeGC(display_, gc_);
    if (!gone_) XDestroyWindow(display_, window_);
}

// Clipped to the window, so the client is not asked to paint outside its image.
void X11Surface::invalidate(const kit::Rect& area) { repaints_.add(kit::intersection(area, {0, 0, width_, height_})); }

void X11Surface::paintPending() {
    if (repaints_.empty()) return;
    const std::vector<kit::Rect> due = repaints_.areas();
    // Emptied before painting: an area the client invalidates while it paints stays queued for the
    // next call instead of being wiped.
    repaints_.clear();
    if (gone_) return;
    for (const kit::Rect& area : due) writer_->put(window_, gc_, client_.paint(area), area);
}

// The press already holds the pointer for us until every button is up; the
// explicit grab keeps it until the kit lets go.
void X11Surface::capturePointer() {
    // Set even when the grab fails or is skipped: captured_ records what the kit asked for,
    // grabbed_ what the server granted. Only grabbed_ decides whether there is anything to ungrab.
    captured_ = true;
    if (grabbed_ || gone_) return;
    const unsigned int events = ButtonPressMask | ButtonReleaseMask | PointerMotionMask;
    grabbed_ = XGrabPointer(display_, window_, False, events, GrabModeAsync, GrabModeAsync, None, None,
                            CurrentTime) == GrabSuccess;
}

void X11Surface::releasePointer() {
    captured_ = false;
    if (!grabbed_) return;
    grabbed_ = false;
    XUngrabPointer(display_, CurrentTime);
}

void X11Surface::handle(const XEvent& event, bool takesInput) {
    switch (event.type) {
    case Expose:
        // Expose gives a size, the kit's rectangle takes edges: x 10 with width 30 becomes left
        // 10, right 40.
        invalidate({event.xexpose.x, event.xexpose.y, event.xexpose.x + event.xexpose.width,
                    event.xexpose.y + event.xexpose.height});
        break;
    case DestroyNotify:
        // Remembered so that the destructor does not destroy the window a second time.
        if (event.xdestroywindow.window == window_) gone_ = true;
        break;
    case ButtonPress:
    case ButtonRelease:
    case MotionNotify:
    case LeaveNotify:
        if (takesInput) handlePointer(event);
        break;
    default: break;
    }
}

void X11Surface::handlePointer(const XEvent& event) {
    switch (event.type) {
    case ButtonPress: {
        const auto button = kitButton(event.xbutton.button);
        if (!button) return;
        const int x = event.xbutton.x, y = event.xbutton.y;
        // Runs for the kit's three buttons only, so turning the wheel between two presses does not
        // reach the double-click detector. X server times are 32-bit milliseconds, so the cast
        // loses nothing.
        const bool second = clicks_.press(*button, x, y, static_cast<std::uint32_t>(event.xbutton.time));
        client_.mouseDown({*button, x, y, second});
        break;
    }
    case ButtonRelease:
        if (const auto button = kitButton(event.xbutton.button))
            client_.mouseUp({*button, event.xbutton.x, event.xbutton.y, false});
        break;
    case MotionNotify: client_.mouseMove(event.xmotion.x, event.xmotion.y); break;
    case LeaveNotify:
        // The leaves that come with the end of our own hold are old news:
        // the kit followed the pointer through the hold, up to the release.
        if (!captured_ && event.xcrossing.mode != NotifyUngrab) client_.mouseLeave();
        break;
    default: break;
    }
}

} // namespace quelvarn::platform
