#include "platform/window/win32/Win32WindowClass.h"

#include "platform/window/win32/Win32Window.h"

namespace quelvarn::platform {

namespace {

// The plug-in is a DLL: the class belongs to it, not to the host's program.
HINSTANCE thisModule() noexcept {
    HMODULE module = nullptr;
    static const char anchor = 0;
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCWSTR>(&anchor), &module))
        return GetModuleHandleW(nullptr);
    return module;
}

} // namespace

const Win32WindowClass& Win32WindowClass::instance() {
    static const Win32WindowClass windowClass;
    return windowClass;
}

Win32WindowClass::Win32WindowClass() noexcept : module_(thisModule()) {
    WNDCLASSEXW description{};
    description.cbSize = sizeof description;
    // Double clicks arrive as such; no background brush, the kit paints
    // every pixel itself.
    description.style = CS_DBLCLKS;
    description.lpfnWndProc = &Win32Window::windowProcedure;
    description.hInstance = module_;
    description.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    description.hbrBackground = nullptr;
    description.lpszClassName = kName;
    atom_ = RegisterClassExW(&description);
}

// Runs when the module unloads; a window of ours still open then would keep
// the class, and there is nothing better to do about it.
Win32WindowClass::~Win32WindowClass() {
    if (atom_) UnregisterClassW(kName, module_);
}

} // namespace quelvarn::platform
