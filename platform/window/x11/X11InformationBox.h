#pragma once
// The about box under X11: a small dialog window of its own, centred on the
// screen and transient for the editor's top-level window, showing an
// information panel. Its owner hands it the events of its window and paints
// it; the box says when it is done: after its OK button, Return (Escape, as
// in any message box) or the window's close button.
#include <X11/Xlib.h>

#include <memory>
#include <string_view>

#include "platform/window/information/InformationPanel.h"
#include "platform/window/x11/X11Surface.h"

namespace quelvarn::platform {

class X11InformationBox final : private kit::WindowHost {
public:
    // Shows the box; throws when it cannot be made.
    X11InformationBox(Display* display, Window editor, std::string_view caption, std::string_view text);
    ~X11InformationBox();

    Window id() const noexcept { return surface_->id(); }
    // Closed by the user, or its window destroyed by someone else.
    bool closed() const noexcept { return closed_ || surface_->gone(); }

    void handle(const XEvent& event);
    void paintPending() { surface_->paintPending(); }

private:
    void invalidate(const kit::Rect& area) override;
    // The panel's controls run no timers and open no boxes.
    void startTimer(kit::TimerId, int) override {}
    void stopTimer(kit::TimerId) override {}
    void capturePointer() override { surface_->capturePointer(); }
    void releasePointer() override { surface_->releasePointer(); }
    void showInformation(std::string_view, std::string_view) override {}

    void describeToWindowManager(Window window, Window editor, std::string_view caption, int x, int y);
    void takeFocus();

    Display* display_;
    Atom protocols_, deleteWindow_;
    Window previousFocus_ = None;
    int previousRevert_ = RevertToParent;
    bool focusTaken_ = false;
    bool closed_ = false;
    InformationPanel panel_;
    std::unique_ptr<X11Surface> surface_;
};

} // namespace quelvarn::platform
