#pragma once
// A window of the system's own, a child of the host's window, in which the
// kit's container lives. One back end per window system.
#include <memory>

#include "editor/kit/WindowHost.h"

namespace quelvarn::platform {

class NativeWindow : public kit::WindowHost {
public:
    virtual ~NativeWindow() = default;

    // Delivers the window system's pending events and the timers that are due,
    // without waiting: hosts that have no event loop of ours call it at idle.
    virtual void processPendingEvents() = 0;
};

// The system's child window of `parent` at (0, 0) with the given size, shown,
// feeding `client`; null when none can be made there.
std::unique_ptr<NativeWindow> createChildWindow(void* parent, int width, int height, kit::WindowClient& client);

} // namespace quelvarn::platform
