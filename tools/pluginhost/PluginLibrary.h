#pragma once
// The one place where the test host meets the operating system's loader, so
// the same suite runs against the Linux library and the Windows DLL.
#include <string>

#include "vst/VstInterface.h"

namespace quelvarn::pluginhost {

class PluginLibrary {
public:
    explicit PluginLibrary(const std::string& path);
    ~PluginLibrary();
    PluginLibrary(const PluginLibrary&) = delete;
    PluginLibrary& operator=(const PluginLibrary&) = delete;

    bool loaded() const noexcept { return handle_ != nullptr; }
    VstPluginMainProc entry() const noexcept { return entry_; }
    const std::string& error() const noexcept { return error_; }

private:
    void* handle_ = nullptr;
    VstPluginMainProc entry_ = nullptr;
    std::string error_;
};

// A path the loader takes as a file, not as a name to search for.
std::string pluginPathBeside(const std::string& fileName);

} // namespace quelvarn::pluginhost
