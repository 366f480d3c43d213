#pragma once
// One connection to the X server, ours alone: each editor window opens its
// own, so that closing the window leaves nothing of ours in the server or
// in the host's process.
#include <X11/Xlib.h>

namespace quelvarn::platform {

class X11Connection {
public:
    // The display the environment names; test open() afterwards.
    X11Connection() noexcept : display_(XOpenDisplay(nullptr)) {}
    ~X11Connection();
    X11Connection(const X11Connection&) = delete;
    X11Connection& operator=(const X11Connection&) = delete;

    bool open() const noexcept { return display_ != nullptr; }
    Display* display() const noexcept { return display_; }

private:
    Display* display_;
};

} // namespace quelvarn::platform
