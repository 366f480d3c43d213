#include "platform/window/win32/Win32Window.h"

#include <algorithm>
#include <string>

#include "platform/window/win32/Win32WindowClass.h"

namespace quelvarn::platform {

namespace {

constexpr DWORD kStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;

// Ends a paint that began, however the painting in between ends.
class PaintScope {
public:
    explicit PaintScope(HWND hwnd) noexcept : hwnd_(hwnd), dc_(BeginPaint(hwnd, &paint_)) {}
    ~PaintScope() { EndPaint(hwnd_, &paint_); }
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;

    HDC dc() const noexcept { return dc_; }
    kit::Rect area() const noexcept {
        return {paint_.rcPaint.left, paint_.rcPaint.top, paint_.rcPaint.right, paint_.rcPaint.bottom};
    }

private:
    HWND hwnd_;
    PAINTSTRUCT paint_{};
    HDC dc_;
};

// Holds a flag at a value for a scope, and puts the old value back.
class RaisedFlag {
public:
    RaisedFlag(bool& flag, bool value) noexcept : flag_(flag), old_(flag) { flag_ = value; }
    ~RaisedFlag() { flag_ = old_; }
    RaisedFlag(const RaisedFlag&) = delete;
    RaisedFlag& operator=(const RaisedFlag&) = delete;

private:
    bool& flag_;
    bool old_;
};

} // namespace

// Counts the calls into the client, so that a hold the system ended during
// one of them ends in the kit only once the call is over.
class Win32Window::ClientCall {
public:
    explicit ClientCall(Win32Window& window) noexcept : window_(window) { ++window_.clientCalls_; }
    ~ClientCall() {
        if (--window_.clientCalls_ != 0 || !window_.releaseOwed_) return;
        window_.releaseOwed_ = false;
        try {
            window_.releaseHeldPointer();
        } catch (...) {
            // The call that ran before has its own answer; this one has none.
        }
    }
    ClientCall(const ClientCall&) = delete;
    ClientCall& operator=(const ClientCall&) = delete;

private:
    Win32Window& window_;
};

std::unique_ptr<Win32Window> Win32Window::create(HWND parent, int width, int height, kit::WindowClient& client) {
    if (!parent || !IsWindow(parent) || width <= 0 || height <= 0) return nullptr;
    const Win32WindowClass& windowClass = Win32WindowClass::instance();
    if (!windowClass.registered()) return nullptr;
    std::unique_ptr<Win32Window> window(new Win32Window(client));
    // The procedure learns of the window from its first message on.
    CreateWindowExW(0, windowClass.name(), L"", kStyle, 0, 0, width, height, parent, nullptr, windowClass.module(),
                    window.get());
    if (!window->hwnd_) return nullptr;
    return window;
}

Win32Window::~Win32Window() {
    if (!hwnd_) return;
    // From here on the client, half gone, hears nothing of the window's end.
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    for (const kit::TimerId id : timers_) KillTimer(hwnd_, static_cast<UINT_PTR>(id));
    if (capturing_ && GetCapture() == hwnd_) ReleaseCapture();
    DestroyWindow(hwnd_);
}

void Win32Window::invalidate(const kit::Rect& area) {
    if (!hwnd_ || area.empty()) return;
    const RECT rect{area.left, area.top, area.right, area.bottom};
    InvalidateRect(hwnd_, &rect, FALSE);
}

void Win32Window::startTimer(kit::TimerId id, int periodMs) {
    if (!hwnd_) return;
    const int period = std::clamp(periodMs, static_cast<int>(USER_TIMER_MINIMUM), static_cast<int>(USER_TIMER_MAXIMUM));
    // Setting a running id again replaces it, period and all.
    if (!SetTimer(hwnd_, static_cast<UINT_PTR>(id), static_cast<UINT>(period), nullptr)) return;
    if (std::find(timers_.begin(), timers_.end(), id) == timers_.end()) timers_.push_back(id);
}

void Win32Window::stopTimer(kit::TimerId id) {
    const auto running = std::find(timers_.begin(), timers_.end(), id);
    if (running == timers_.end()) return;
    timers_.erase(running);
    if (hwnd_) KillTimer(hwnd_, static_cast<UINT_PTR>(id));
}

void Win32Window::capturePointer() {
    if (!hwnd_) return;
    capturing_ = true;
    SetCapture(hwnd_);
}

void Win32Window::releasePointer() {
    if (!capturing_) return;
    // Cleared first: letting go sends the window word that the capture changed.
    capturing_ = false;
    if (GetCapture() == hwnd_) ReleaseCapture();
}

void Win32Window::showInformation(std::string_view caption, std::string_view text) {
    // No owner, so the box is centred on the screen; task-modal, so every
    // top-level window of this thread, the host's included, waits for it.
    const std::string captionText(caption), bodyText(text);
    // The box needs the mouse: a control that holds it lets go first.
    if (capturing_ && GetCapture() == hwnd_) ReleaseCapture();
    MessageBoxA(nullptr, bodyText.c_str(), captionText.c_str(),
                MB_OK | MB_ICONINFORMATION | MB_TASKMODAL | MB_SETFOREGROUND);
}

LRESULT CALLBACK Win32Window::windowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    try {
        if (message == WM_NCCREATE) {
            // Only create() makes windows of this class, and hands itself over.
            if (auto* window = static_cast<Win32Window*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams)) {
                window->hwnd_ = hwnd;
                SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window));
            }
        }
        if (auto* window = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA)))
            if (const std::optional<LRESULT> answered = window->answer(message, wParam, lParam)) return *answered;
    } catch (...) {
        // Whatever failed, the system's handling still answers the message.
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

std::optional<LRESULT> Win32Window::answer(UINT message, WPARAM wParam, LPARAM lParam) {
    if (const std::optional<MouseInput> input = mouseInputOf(message, lParam)) {
        deliver(*input);
        return 0;
    }
    switch (message) {
    case WM_PAINT: paint(); return 0;
    case WM_ERASEBKGND: {
        ClientCall call(*this);
        client_.eraseBackground();
        return 0;
    }
    case WM_TIMER: {
        const auto id = static_cast<kit::TimerId>(wParam);
        if (std::find(timers_.begin(), timers_.end(), id) == timers_.end()) return std::nullopt;
        ClientCall call(*this);
        client_.timerTick(id);
        return 0;
    }
    case WM_MOUSELEAVE: {
        leaveTracked_ = false;
        ClientCall call(*this);
        client_.mouseLeave();
        return 0;
    }
    case WM_CAPTURECHANGED: captureTakenAway(reinterpret_cast<HWND>(lParam)); return 0;
    case WM_NCDESTROY: forgetDestroyedWindow(); return std::nullopt;
    default: return std::nullopt;
    }
}

// The client hands back its whole image; only the update rectangle of it
// goes to the screen, as rows of a top-down image that start at its top.
void Win32Window::paint() {
    PaintScope scope(hwnd_);
    const kit::Rect area = scope.area();
    if (area.empty()) return;
    ClientCall call(*this);
    const kit::Bitmap32& image = client_.paint(area);
    const kit::Rect part = kit::intersection(area, image.bounds());
    if (part.empty()) return;

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = image.width();
    info.bmiHeader.biHeight = -part.height();
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    const std::uint32_t* firstRow = image.data() + static_cast<std::size_t>(part.top) * image.width();
    SetDIBitsToDevice(scope.dc(), part.left, part.top, static_cast<DWORD>(part.width()),
                      static_cast<DWORD>(part.height()), part.left, 0, 0, static_cast<UINT>(part.height()), firstRow,
                      &info, DIB_RGB_COLORS);
}

void Win32Window::deliver(const MouseInput& input) {
    lastPointer_ = {input.event.x, input.event.y};
    ClientCall call(*this);
    switch (input.action) {
    case MouseAction::Move:
        trackPointerLeave();
        client_.mouseMove(input.event.x, input.event.y);
        return;
    case MouseAction::Press: client_.mouseDown(input.event); return;
    case MouseAction::Release: break;
    }
    // At a left release the kit lets go of the capture itself.
    const RaisedFlag releasing(releasingLeft_, input.event.button == kit::MouseButton::Left);
    client_.mouseUp(input.event);
}

// Another window took the mouse (a system dialog, a menu, the host) while a
// control held it: the hold ends as if the left button had come up where the
// pointer was last seen, unless that release is being delivered already.
void Win32Window::captureTakenAway(HWND newHolder) {
    if (!capturing_ || newHolder == hwnd_) return;
    capturing_ = false;
    if (releasingLeft_) return;
    if (clientCalls_ > 0)
        releaseOwed_ = true;
    else
        releaseHeldPointer();
}

void Win32Window::releaseHeldPointer() {
    ClientCall call(*this);
    client_.mouseUp({kit::MouseButton::Left, static_cast<int>(lastPointer_.x), static_cast<int>(lastPointer_.y)});
}

void Win32Window::trackPointerLeave() {
    if (leaveTracked_ || !hwnd_) return;
    TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, hwnd_, 0};
    leaveTracked_ = TrackMouseEvent(&track) != FALSE;
}

// The system destroys a child with its parent, also before the host closes
// the editor: nothing may touch the handle afterwards.
void Win32Window::forgetDestroyedWindow() noexcept {
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    hwnd_ = nullptr;
    timers_.clear();
    capturing_ = false;
    leaveTracked_ = false;
}

std::unique_ptr<NativeWindow> createChildWindow(void* parent, int width, int height, kit::WindowClient& client) {
    return Win32Window::create(static_cast<HWND>(parent), width, height, client);
}

} // namespace quelvarn::platform
