#include "platform/window/x11/X11ErrorTrap.h"

#include <atomic>

namespace quelvarn::platform {

namespace {

// Traps nest (a press inside an idle call captures the pointer, a click
// opens the information box); the innermost one of this thread is first
// asked.
thread_local X11ErrorTrap* innermost = nullptr;
// For errors of other threads' connections, which no trap of ours covers.
std::atomic<XErrorHandler> hostHandler{nullptr};

} // namespace

X11ErrorTrap::X11ErrorTrap(Display* display) noexcept : display_(display), outer_(innermost) {
    if (!outer_) {
        previous_ = XSetErrorHandler(&X11ErrorTrap::onError);
        if (previous_ != &X11ErrorTrap::onError) hostHandler.store(previous_);
    }
    innermost = this;
}

X11ErrorTrap::~X11ErrorTrap() {
    innermost = outer_;
    if (outer_) return;
    // Put back what was there, unless the host replaced our handler meanwhile.
    const XErrorHandler current = XSetErrorHandler(previous_);
    if (current != &X11ErrorTrap::onError) XSetErrorHandler(current);
}

bool X11ErrorTrap::syncAndCheck() noexcept {
    const int before = errors_;
    XSync(display_, False);
    return errors_ == before;
}

int X11ErrorTrap::onError(Display* display, XErrorEvent* error) {
    for (X11ErrorTrap* trap = innermost; trap; trap = trap->outer_)
        if (trap->display_ == display) {
            ++trap->errors_;
            return 0;
        }
    const XErrorHandler host = hostHandler.load();
    return host ? host(display, error) : 0;
}

} // namespace quelvarn::platform
