#pragma once
// A module opened privately, with the functions it exports: dlopen on Linux,
// LoadLibrary on Windows, where the A/B driver also runs (under Wine here).
#include <string>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace quelvarn::bench {

// Null, with the reason in `error`, where the module cannot be opened.
inline void* openModule(const std::string& path, std::string& error) {
#if defined(_WIN32)
    HMODULE module = LoadLibraryA(path.c_str());
    if (module == nullptr) error = path + ": cannot be loaded (error " + std::to_string(GetLastError()) + ")";
    return reinterpret_cast<void*>(module);
#else
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) error = dlerror();
    return module;
#endif
}

template <typename Function>
Function moduleFunction(void* module, const char* name) {
#if defined(_WIN32)
    // Through void*: FARPROC names no one signature.
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module), name)));
#else
    return reinterpret_cast<Function>(dlsym(module, name));
#endif
}

} // namespace quelvarn::bench
