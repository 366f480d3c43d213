#include "platform/window/x11/X11Window.h"

#include <cstdint>

#include "platform/window/x11/X11ErrorTrap.h"
#include "platform/window/x11/X11InformationBox.h"

namespace quelvarn::platform {

namespace {

// Enough to keep up with a dragging hand, few enough that one idle call
// returns promptly whatever the server sends.
constexpr int kMaxEventsPerCall = 512;
// The largest window the protocol can describe.
constexpr int kMaxSide = 32767;

} // namespace

std::unique_ptr<X11Window> X11Window::create(Window parent, int width, int height, kit::WindowClient& client) {
    std::unique_ptr<X11Window> window(new X11Window(client));
    if (!window->open(parent, width, height)) return nullptr;
    return window;
}

X11Window::X11Window(kit::WindowClient& client) noexcept : client_(client) {}

bool X11Window::open(Window parent, int width, int height) {
    if (!connection_.open() || parent == None || width <= 0 || height <= 0 || width > kMaxSide ||
        height > kMaxSide)
        return false;
    Display* d = display();
    X11ErrorTrap trap(d);
    XWindowAttributes parentAttributes{};
    if (!XGetWindowAttributes(d, parent, &parentAttributes) || !trap.syncAndCheck()) return false;
    const auto format = X11PixelFormat::of(d, parentAttributes.visual, parentAttributes.depth);
    if (!format) return false;
    auto writer = X11ImageWriter::create(d, parentAttributes.visual, *format, width, height);
    if (!writer) return false;

    // No background: the server must not erase what we paint ourselves.
    XSetWindowAttributes attributes{};
    attributes.background_pixmap = None;
    const Window window = XCreateWindow(d, parent, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height),
                                        0, CopyFromParent, InputOutput, CopyFromParent, CWBackPixmap, &attributes);
    surface_ = std::make_unique<X11Surface>(d, window, std::move(writer), width, height, client_);
    XMapWindow(d, window);
    // Shown from here on; the exposure of showing it is already waiting.
    if (trap.syncAndCheck()) return true;
    surface_.reset();
    return false;
}

X11Window::~X11Window() {
    if (!surface_) return;
    X11ErrorTrap trap(display());
    box_.reset();
    surface_.reset();
    XFlush(display());
}

void X11Window::invalidate(const kit::Rect& area) { surface_->invalidate(area); }

void X11Window::startTimer(kit::TimerId id, int periodMs) { timers_.start(id, periodMs, TimerSchedule::Clock::now()); }

void X11Window::stopTimer(kit::TimerId id) { timers_.stop(id); }

void X11Window::capturePointer() {
    X11ErrorTrap trap(display());
    surface_->capturePointer();
}

void X11Window::releasePointer() {
    X11ErrorTrap trap(display());
    surface_->releasePointer();
}

// Nothing may escape into the host: whatever fails here waits for the next
// idle call.
void X11Window::processPendingEvents() {
    if (dispatching_) return;
    dispatching_ = true;
    try {
        X11ErrorTrap trap(display());
        dispatchQueued();
        closeFinishedBox();
        fireDueTimers();
        surface_->paintPending();
        if (box_) box_->paintPending();
        XFlush(display());
    } catch (...) {
    }
    dispatching_ = false;
}

// The box may open or close between two events: each event goes where the
// box stands when it is read.
void X11Window::dispatchQueued() {
    Display* d = display();
    for (int handled = 0; handled < kMaxEventsPerCall && XPending(d) > 0; ++handled) {
        XEvent event;
        XNextEvent(d, &event);
        if (event.xany.window == surface_->id()) {
            surface_->handle(event, box_ == nullptr);
        } else if (box_ && event.xany.window == box_->id()) {
            box_->handle(event);
            closeFinishedBox();
        }
    }
}

void X11Window::fireDueTimers() {
    timers_.fireDue(TimerSchedule::Clock::now(), [this](kit::TimerId id) { client_.timerTick(id); });
}

// Closed by the user, or left without its editor when the host's window
// went.
void X11Window::closeFinishedBox() noexcept {
    if (box_ && (box_->closed() || surface_->gone())) box_.reset();
}

void X11Window::showInformation(std::string_view caption, std::string_view text) {
    if (box_ || surface_->gone()) return;
    try {
        X11ErrorTrap trap(display());
        // The box needs the pointer the editor may still hold from the click
        // that opened it.
        surface_->releasePointer();
        surface_->forgetClicks();
        box_ = std::make_unique<X11InformationBox>(display(), surface_->id(), caption, text);
        XFlush(display());
    } catch (...) {
        box_.reset();
    }
}

std::unique_ptr<NativeWindow> createChildWindow(void* parent, int width, int height, kit::WindowClient& client) {
    try {
        // A Linux host hands over its X window id as the pointer's value.
        const auto parentWindow = static_cast<Window>(reinterpret_cast<std::uintptr_t>(parent));
        return X11Window::create(parentWindow, width, height, client);
    } catch (...) {
        return nullptr;
    }
}

} // namespace quelvarn::platform
