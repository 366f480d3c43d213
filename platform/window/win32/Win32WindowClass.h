#pragma once
// The window class of the editor's window, registered once in the module that
// holds this code and unregistered when that module unloads, so that a host
// may load, unload and load the plug-in again.
#include <windows.h>

namespace quelvarn::platform {

class Win32WindowClass {
public:
    // Registered on first use.
    static const Win32WindowClass& instance();

    bool registered() const noexcept { return atom_ != 0; }
    HINSTANCE module() const noexcept { return module_; }
    const wchar_t* name() const noexcept { return kName; }

    ~Win32WindowClass();
    Win32WindowClass(const Win32WindowClass&) = delete;
    Win32WindowClass& operator=(const Win32WindowClass&) = delete;

private:
    Win32WindowClass() noexcept;

    static constexpr const wchar_t* kName = L"QuelvarnReverbEditor";
    HINSTANCE module_ = nullptr;
    ATOM atom_ = 0;
};

} // namespace quelvarn::platform
