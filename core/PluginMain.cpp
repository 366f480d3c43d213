// The library's one export. The symbol is named "main" for hosts; C++ cannot
// define a function of that name, so the entry is given it by the linker.
#include <new>

#include "core/uPlugin.h"
#include "vst/HostBoundary.h"

#if defined(_WIN32)
extern "C" AEffect* VST_CALLBACK pluginMain(audioMasterCallback audioMaster);
#else
extern "C" __attribute__((visibility("default"))) AEffect* pluginMain(audioMasterCallback audioMaster) __asm__("main");
#endif

extern "C" AEffect* VST_CALLBACK pluginMain(audioMasterCallback audioMaster) {
    if (audioMaster == nullptr)
        return nullptr;
    if (audioMaster(nullptr, audioMasterVersion, 0, 0, nullptr, 0.0f) == 0)
        return nullptr;
    return quelvarn::vst::guarded(static_cast<AEffect*>(nullptr), [&] {
        return (new APlugin(audioMaster))->getAeffect();
    });
}
