/*
 * Loads the plug-in, answers its host calls and keeps a record of each one it answers. The plug-in
 * calls back through a plain function pointer with no room for an object, so answer() finds its
 * TestHost through the file-wide pointer current, set by the constructor and cleared by the
 * destructor. Keep to one TestHost alive at a time; a call that arrives with none alive gets 0.
 */
#include "tests/host/TestHost.h"

#include <stdexcept>

namespace quelvarn::testhost {
namespace {
TestHost* current = nullptr;

void writeText(void* ptr, const std::string& text) {
    if (ptr == nullptr)
        return;
    // Copies the terminator too, so ptr needs text.size() + 1 bytes.
    std::memcpy(ptr, text.c_str(), text.size() + 1);
}
} // namespace

TestHost::TestHost() : library_(pluginPathBeside(QUELVARN_PLUGIN_FILE)) {
    if (!library_.loaded() || library_.entry() == nullptr)
        throw std::runtime_error("cannot load the plug-in: " + library_.error());
    current = this;
}

TestHost::~TestHost() { current = nullptr; }

audioMasterCallback TestHost::callback() const noexcept { return &TestHost::answer; }

AEffect* TestHost::createEffect() { return library_.entry()(callback()); }

AEffect* TestHost::createEffect(audioMasterCallback cb) { return library_.entry()(cb); }

void TestHost::closeEffect(AEffect*& effect) {
    if (effect != nullptr)
        dispatch(effect, effClose);
    // Nulls the caller's pointer, so closing twice dispatches effClose once.
    effect = nullptr;
}

std::vector<HostRequest> TestHost::requestsWith(VstInt32 opcode) const {
    std::vector<HostRequest> found;
    for (const auto& r : requests)
        if (r.opcode == opcode)
            found.push_back(r);
    return found;
}

VstIntPtr VST_CALLBACK TestHost::answer(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value,
                                        void* ptr, float opt) {
    TestHost* host = current;
    if (host == nullptr)
        return 0;
    // Recorded before the switch, so opcodes that fall to default are kept too.
    host->requests.push_back({effect, opcode, index, value, ptr != nullptr, opt});
    switch (opcode) {
    case audioMasterVersion: return host->versionAnswer;
    case audioMasterGetVendorString: writeText(ptr, host->vendorText); return host->vendorText.empty() ? 0 : 1;
    case audioMasterGetProductString: writeText(ptr, host->productText); return host->productText.empty() ? 0 : 1;
    default: return 0;
    }
}

} // namespace quelvarn::testhost
