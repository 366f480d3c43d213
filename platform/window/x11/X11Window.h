#pragma once
// The editor's window under X11: a child of the host's window, on a
// connection of its own. Hosts give a Linux editor no event loop, only idle
// calls, so everything (events, timers, painting) happens in
// processPendingEvents, which never waits.
#include <X11/Xlib.h>

#include <memory>

#include "platform/window/NativeWindow.h"
#include "platform/window/x11/TimerSchedule.h"
#include "platform/window/x11/X11Connection.h"
#include "platform/window/x11/X11Surface.h"

namespace quelvarn::platform {

class X11InformationBox;

class X11Window final : public NativeWindow {
public:
    // Null when there is no display, no such parent or no visual we can
    // paint.
    static std::unique_ptr<X11Window> create(Window parent, int width, int height, kit::WindowClient& client);
    ~X11Window() override;

    void invalidate(const kit::Rect& area) override;
    void startTimer(kit::TimerId id, int periodMs) override;
    void stopTimer(kit::TimerId id) override;
    void capturePointer() override;
    void releasePointer() override;
    // Opens the box and returns at once: the host's idle calls serve it
    // from then on. Until it is closed this window paints and keeps its
    // timers but takes no input, and opens no second box.
    void showInformation(std::string_view caption, std::string_view text) override;
    bool informationOpen() const noexcept { return box_ != nullptr; }
    void processPendingEvents() override;

    Window id() const noexcept { return surface_->id(); }
    Display* display() const noexcept { return connection_.display(); }

private:
    explicit X11Window(kit::WindowClient& client) noexcept;
    bool open(Window parent, int width, int height);

    void dispatchQueued();
    void fireDueTimers();
    void closeFinishedBox() noexcept;

    X11Connection connection_; // closed last, after everything made on it
    kit::WindowClient& client_;
    std::unique_ptr<X11Surface> surface_;
    TimerSchedule timers_;
    std::unique_ptr<X11InformationBox> box_; // on our connection, so gone before it
    // An idle call from inside our own dispatch (a host answering an
    // automation with one) does nothing: the kit hears of one event at a
    // time.
    bool dispatching_ = false;
};

} // namespace quelvarn::platform
