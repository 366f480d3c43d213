/*
 * Gives the tests a Win32 desktop to work on: a plain host window, message pumping, a look at
 * windows and their pixels, and mouse input. Creating and destroying the host window both pump the
 * queue, and pumpUntil alternates pumping with a condition. Pumping reaches only the calling
 * thread's messages, so a window has to be served by the thread that made it. Mouse input is
 * merely queued, and shows its effect once the receiving thread has pumped.
 */
#include "tests/win32/TestDesktop.h"

#include <stdexcept>

namespace quelvarn::wintest {

namespace {

constexpr const wchar_t* kHostClass = L"QuelvarnTestHostWindow";

// The initialiser runs once, at the first call, and its result is kept: after a failure every
// later call throws as well.
void registerHostClass() {
    static const bool registered = [] {
        WNDCLASSEXW description{};
        description.cbSize = sizeof description;
        description.lpfnWndProc = DefWindowProcW;
        description.hInstance = GetModuleHandleW(nullptr);
        description.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
        description.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        description.lpszClassName = kHostClass;
        return RegisterClassExW(&description) != 0;
    }();
    if (!registered) throw std::runtime_error("cannot register the host's window class");
}

// into carries the address of the vector to fill. Returning TRUE keeps the enumeration going.
BOOL CALLBACK collect(HWND window, LPARAM into) {
    reinterpret_cast<std::vector<HWND>*>(into)->push_back(window);
    return TRUE;
}

void sendMouse(DWORD flags, LONG dx = 0, LONG dy = 0) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = dx;
    input.mi.dy = dy;
    input.mi.dwFlags = flags;
    SendInput(1, &input, sizeof input);
}

// The screen's pixel p as a coordinate of 0..65535 that maps back onto p.
LONG normalised(int p, int screenSize) {
    // Rounds up, because rounding down can land one pixel short. Pixel 100 of 1920 gives 3413.3:
    // 3414 maps back to 100.02, but 3413 to 99.99 and so to pixel 99. The product is 64 bits wide
    // since p * 65536 overflows 32 bits from p = 32768 on.
    return static_cast<LONG>((static_cast<long long>(p) * 65536 + screenSize - 1) / screenSize);
}

} // namespace

HostWindow::HostWindow(int x, int y, int clientWidth, int clientHeight) {
    registerHostClass();
    const DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    RECT frame{0, 0, clientWidth, clientHeight};
    // Grows the rectangle outwards, which makes left and top negative. Adding them to x and y
    // below puts the client area, not the frame, at x, y.
    AdjustWindowRectEx(&frame, style, FALSE, 0);
    hwnd_ = CreateWindowExW(0, kHostClass, L"Quelvarn test host", style, x + frame.left, y + frame.top,
                            frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                            GetModuleHandleW(nullptr), nullptr);
    if (!hwnd_) throw std::runtime_error("cannot create the host's window");
    ShowWindow(hwnd_, SW_SHOWNORMAL);
    UpdateWindow(hwnd_);
    pumpMessages();
}

HostWindow::~HostWindow() { destroy(); }

void HostWindow::destroy() {
    if (hwnd_) DestroyWindow(hwnd_);
    // Cleared so that the destructor finds nothing left to destroy after an explicit call.
    hwnd_ = nullptr;
    pumpMessages();
}

POINT HostWindow::clientOrigin() const {
    POINT origin{0, 0};
    ClientToScreen(hwnd_, &origin);
    return origin;
}

std::vector<HWND> HostWindow::children() const {
    std::vector<HWND> all, direct;
    // Enumerates deeper descendants as well, hence the filter by parent below. With a null handle
    // it would list the top-level windows instead, so a destroyed host skips it.
    if (hwnd_) EnumChildWindows(hwnd_, collect, reinterpret_cast<LPARAM>(&all));
    for (HWND child : all)
        if (GetParent(child) == hwnd_) direct.push_back(child);
    return direct;
}

void pumpMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
        pumpMessages();
        // Asked before the clock, so the condition is checked at least once and a late success
        // still counts.
        if (done()) return true;
        if (std::chrono::steady_clock::now() > end) return false;
        // Wakes for input or after 2 milliseconds, so a change that brings no message, such as a
        // flag set by another thread, is noticed too.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 2, QS_ALLINPUT);
    }
}

kit::Bitmap32 capture(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    const int width = client.right, height = client.bottom;
    kit::Bitmap32 shot(width, height, 0);
    if (width <= 0 || height <= 0) return shot;

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top row first, as the kit keeps it
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC screen = GetDC(window);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP section = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (memory && section && bits) {
        HGDIOBJ previous = SelectObject(memory, section);
        BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY);
        // GDI may hold drawing calls back in a batch; they must be finished before the bits are
        // read directly.
        GdiFlush();
        const auto* pixels = static_cast<const std::uint32_t*>(bits);
        // The top byte of a 32-bit BI_RGB pixel carries no alpha, so it is replaced by 255 to
        // compare equal with opaque images.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                shot.at(x, y) = 0xFF000000u | kit::rgbOnly(pixels[static_cast<std::size_t>(y) * width + x]);
        // A bitmap cannot be deleted while it is selected into a device context, so the former one
        // goes back first.
        SelectObject(memory, previous);
    }
    if (section) DeleteObject(section);
    if (memory) DeleteDC(memory);
    ReleaseDC(window, screen);
    return shot;
}

std::vector<HWND> windowsOfThisThread() {
    std::vector<HWND> topLevel, all;
    EnumThreadWindows(GetCurrentThreadId(), collect, reinterpret_cast<LPARAM>(&topLevel));
    for (HWND window : topLevel) {
        all.push_back(window);
        EnumChildWindows(window, collect, reinterpret_cast<LPARAM>(&all));
    }
    return all;
}

std::wstring classOf(HWND window) {
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return name;
}

std::wstring textOf(HWND window) {
    // Holds 255 characters and the terminator; longer text is cut.
    wchar_t text[256] = {};
    GetWindowTextW(window, text, 256);
    return text;
}

RECT screenRect(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

void SyntheticMouse::moveTo(int screenX, int screenY) {
    sendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, normalised(screenX, GetSystemMetrics(SM_CXSCREEN)),
              normalised(screenY, GetSystemMetrics(SM_CYSCREEN)));
}

void SyntheticMouse::press(int button) {
    sendMouse(button == VK_RBUTTON ? MOUSEEVENTF_RIGHTDOWN
              : button == VK_MBUTTON ? MOUSEEVENTF_MIDDLEDOWN
                                     : MOUSEEVENTF_LEFTDOWN);
}

void SyntheticMouse::release(int button) {
    sendMouse(button == VK_RBUTTON ? MOUSEEVENTF_RIGHTUP
              : button == VK_MBUTTON ? MOUSEEVENTF_MIDDLEUP
                                     : MOUSEEVENTF_LEFTUP);
}

void SyntheticMouse::click(int screenX, int screenY, int button) {
    moveTo(screenX, screenY);
    press(button);
    release(button);
}

} // namespace quelvarn::wintest
