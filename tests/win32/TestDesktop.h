#pragma once
// The tests' own side of the Windows desktop: a stand-in for the host's
// window, the message loop a host runs, screenshots, synthetic input as a
// user gives it, and what the system can tell of the windows that exist.
#include <windows.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "editor/kit/Bitmap32.h"

namespace quelvarn::wintest {

// A shown top-level window whose client area has this size and whose
// client origin lies at (x, y) of the screen, as a host makes one to hold
// the editor.
class HostWindow {
public:
    HostWindow(int x, int y, int clientWidth, int clientHeight);
    ~HostWindow();
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

    HWND handle() const noexcept { return hwnd_; }
    void* asParent() const noexcept { return hwnd_; }
    POINT clientOrigin() const;
    // Its direct children.
    std::vector<HWND> children() const;
    // Destroys it before the test ends, children and all.
    void destroy();

private:
    HWND hwnd_ = nullptr;
};

// Dispatches whatever the thread's queue holds, as a host's loop does.
void pumpMessages();
// Pumps until `done` holds or the time is up; the system delivers paints,
// input and timers in its own time.
bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(5));

// What the window's client area shows, as 0xFFRRGGBB.
kit::Bitmap32 capture(HWND window);

// Every window of the calling thread, top-level or child.
std::vector<HWND> windowsOfThisThread();
std::wstring classOf(HWND window);
std::wstring textOf(HWND window);
RECT screenRect(HWND window);

// The mouse, as a user moves it: through the system's input queue.
class SyntheticMouse {
public:
    // Puts the pointer at this point of the screen, with a movement message.
    void moveTo(int screenX, int screenY);
    void press(int button = VK_LBUTTON);
    void release(int button = VK_LBUTTON);
    void click(int screenX, int screenY, int button = VK_LBUTTON);
};

} // namespace quelvarn::wintest
