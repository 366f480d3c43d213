#include "platform/window/x11/X11Connection.h"

#include "platform/window/x11/X11ErrorTrap.h"

namespace quelvarn::platform {

// Closing waits for the server, so late errors of ours arrive here too.
X11Connection::~X11Connection() {
    if (!display_) return;
    X11ErrorTrap trap(display_);
    XCloseDisplay(display_);
}

} // namespace quelvarn::platform
