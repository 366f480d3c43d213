/*
 * Loads a plug-in binary through the platform's loader and looks up its "main" export, once for
 * Windows and once for dlopen systems. A failed step leaves its message in error_ rather than
 * throwing. The destructor unloads the module, so a pointer taken from entry() must not be called
 * after this object is gone.
 */
#include "tools/pluginhost/PluginLibrary.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace quelvarn::pluginhost {

#if defined(_WIN32)

PluginLibrary::PluginLibrary(const std::string& path) {
    HMODULE module = LoadLibraryA(path.c_str());
    if (module == nullptr) {
        error_ = "LoadLibrary failed for " + path + " with error " + std::to_string(GetLastError());
        return;
    }
    handle_ = module;
    entry_ = reinterpret_cast<VstPluginMainProc>(reinterpret_cast<void*>(GetProcAddress(module, "main")));
    // The module stays loaded here, so loaded() is true while entry() is null.
    if (entry_ == nullptr)
        error_ = "no export named main";
}

PluginLibrary::~PluginLibrary() {
    if (handle_ != nullptr)
        FreeLibrary(static_cast<HMODULE>(handle_));
}

std::string pluginPathBeside(const std::string& fileName) { return fileName; }

#else

PluginLibrary::PluginLibrary(const std::string& path) {
    handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) {
        const char* why = dlerror();
        error_ = why ? why : "dlopen failed";
        return;
    }
    entry_ = reinterpret_cast<VstPluginMainProc>(dlsym(handle_, "main"));
    if (entry_ == nullptr)
        error_ = "no export named main";
}

PluginLibrary::~PluginLibrary() {
    if (handle_ != nullptr)
        dlclose(handle_);
}

std::string pluginPathBeside(const std::string& fileName) {
    // dlopen searches the library paths for a name without a slash: "a.so" becomes "./a.so",
    // "out/a.so" stays.
    return fileName.find('/') == std::string::npos ? "./" + fileName : fileName;
}

#endif

} // namespace quelvarn::pluginhost
