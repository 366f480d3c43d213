#pragma once
// Keeps X protocol errors on our own connection away from Xlib's default
// handler, which would end the host's process. A trap is set for the span of
// each call into us; errors on other connections (the host's) go on to the
// handler that was in place before.
#include <X11/Xlib.h>

namespace quelvarn::platform {

class X11ErrorTrap {
public:
    explicit X11ErrorTrap(Display* display) noexcept;
    ~X11ErrorTrap();
    X11ErrorTrap(const X11ErrorTrap&) = delete;
    X11ErrorTrap& operator=(const X11ErrorTrap&) = delete;

    // Waits for the server to answer everything sent so far, so that every
    // error those requests caused has arrived; true when none did.
    bool syncAndCheck() noexcept;
    int errors() const noexcept { return errors_; }

private:
    static int onError(Display* display, XErrorEvent* error);

    Display* display_;
    X11ErrorTrap* outer_;
    XErrorHandler previous_ = nullptr;
    int errors_ = 0;
};

} // namespace quelvarn::platform
