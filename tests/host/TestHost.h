#pragma once
// A host of our own: loads the plug-in, answers its requests and records them,
// and talks to the effect only through the record, as a real host does.
#include <cstring>
#include <string>
#include <vector>

#include "tools/pluginhost/PluginLibrary.h"

namespace quelvarn::testhost {
using pluginhost::PluginLibrary;
using pluginhost::pluginPathBeside;
}

namespace quelvarn::testhost {

struct HostRequest {
    AEffect* effect;
    VstInt32 opcode;
    VstInt32 index;
    VstIntPtr value;
    bool hadPointer;
    float opt;
};

class TestHost {
public:
    TestHost();
    ~TestHost();

    // What the host answers and writes when the effect asks.
    VstIntPtr versionAnswer = 2400;
    std::string vendorText = "Test Host Vendor";
    std::string productText = "Test Host";

    std::vector<HostRequest> requests;

    audioMasterCallback callback() const noexcept;
    AEffect* createEffect();                 // main with our callback
    AEffect* createEffect(audioMasterCallback cb);
    void closeEffect(AEffect*& effect);      // effClose

    VstPluginMainProc entry() const noexcept { return library_.entry(); }
    const PluginLibrary& library() const noexcept { return library_; }

    std::vector<HostRequest> requestsWith(VstInt32 opcode) const;

private:
    static VstIntPtr VST_CALLBACK answer(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value,
                                         void* ptr, float opt);
    PluginLibrary library_;
};

// Shorthands for talking to an effect through its record.
inline VstIntPtr dispatch(AEffect* e, VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0,
                          void* ptr = nullptr, float opt = 0.0f) {
    return e->dispatcher(e, opcode, index, value, ptr, opt);
}

// A text buffer with guard bytes, to see exactly what a request wrote.
struct GuardedText {
    static constexpr char kGuard = '\x5A';
    char bytes[256];
    GuardedText() { std::memset(bytes, kGuard, sizeof bytes); }
    char* data() noexcept { return bytes; }
    std::string text() const { return std::string(bytes, ::strnlen(bytes, sizeof bytes)); }
    // The number of bytes the request touched, terminator included.
    std::size_t touched() const noexcept {
        std::size_t n = sizeof bytes;
        while (n > 0 && bytes[n - 1] == kGuard)
            --n;
        return n;
    }
    bool untouched() const noexcept { return touched() == 0; }
};

} // namespace quelvarn::testhost
