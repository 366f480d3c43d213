#pragma once
// The editor's window under Win32: a child of the host's window. The host's
// own message loop delivers everything (painting, mouse, timers), so the idle
// call has nothing left to do here.
#include <windows.h>

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/window/NativeWindow.h"
#include "platform/window/win32/MouseMessage.h"

namespace quelvarn::platform {

class Win32Window final : public NativeWindow {
public:
    // Null when the parent is no window or the system makes none.
    static std::unique_ptr<Win32Window> create(HWND parent, int width, int height, kit::WindowClient& client);
    ~Win32Window() override;
    Win32Window(const Win32Window&) = delete;
    Win32Window& operator=(const Win32Window&) = delete;

    void invalidate(const kit::Rect& area) override;
    void startTimer(kit::TimerId id, int periodMs) override;
    void stopTimer(kit::TimerId id) override;
    void capturePointer() override;
    void releasePointer() override;
    // The system's message box: its own loop keeps painting this window and
    // running its timers while the thread's top-level windows take no input.
    void showInformation(std::string_view caption, std::string_view text) override;
    void processPendingEvents() override {}

    // Null once the system has destroyed the window, with its parent for instance.
    HWND handle() const noexcept { return hwnd_; }

    // The class's window procedure: no exception leaves it.
    static LRESULT CALLBACK windowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) noexcept;

private:
    class ClientCall;

    explicit Win32Window(kit::WindowClient& client) noexcept : client_(client) {}

    // Null for the messages left to the system's default handling.
    std::optional<LRESULT> answer(UINT message, WPARAM wParam, LPARAM lParam);
    void paint();
    void deliver(const MouseInput& input);
    void captureTakenAway(HWND newHolder);
    void releaseHeldPointer();
    void trackPointerLeave();
    void forgetDestroyedWindow() noexcept;

    kit::WindowClient& client_;
    HWND hwnd_ = nullptr;
    std::vector<kit::TimerId> timers_;
    POINT lastPointer_{};
    bool capturing_ = false;
    bool leaveTracked_ = false;
    // Calls into the client now running, nested ones included.
    int clientCalls_ = 0;
    bool releasingLeft_ = false;
    // The capture went away during a client call: the hold ends after it.
    bool releaseOwed_ = false;
};

} // namespace quelvarn::platform
