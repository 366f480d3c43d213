#include <cstdint>

#include "core/uPlugin.h"
#include "engine/NoiseGenerator.h"
#include "platform/Counters.h"
#include "platform/FloatingPointControl.h"

namespace {

constexpr VstInt32 kUniqueId = fourCharacters("k8t2");

std::uint32_t noiseSeed() noexcept {
    if (const auto counter = quelvarn::platform::highResolutionCounterLow32())
        return *counter;
    return quelvarn::platform::millisecondTicks();
}

// Hosts may write up to 64 characters and the terminator.
struct HostTextBuffer {
    char text[80]{};
};

} // namespace

APlugin::APlugin(audioMasterCallback audioMaster) : AudioEffectX(audioMaster, kNumPrograms, kNumParams) {
    try {
        HostTextBuffer vendor, product;
        getHostVendorString(vendor.text);
        getHostProductString(product.text);

        for (int i = 0; i < kNumPrograms; ++i)
            programs[i] = std::make_unique<APluginProgram>(i);

        setEditor(new APluginEditor(this));

        quelvarn::noiseGenerator().seed(noiseSeed());
        suspend();

        hasVu(false);
        setNumInputs(2);
        setNumOutputs(2);
        canMono(true);
        canProcessReplacing(true);
        isSynth(false);
        setUniqueID(kUniqueId);
        setInitialDelay(0);

        curProgram.store(0);
        setProgram(0);

        quelvarn::platform::maskFloatingPointExceptionsOnThisThread();
        // The engine was made at 44100 Hz with its fixed filters stale, and
        // nothing above touches either: the first resume designs them.
    } catch (...) {
        releaseEditorAndPrograms();
        throw;
    }
}

APlugin::~APlugin() { releaseEditorAndPrograms(); }

// The editor goes first: with its window open it still reads the programs'
// owner while it closes.
void APlugin::releaseEditorAndPrograms() noexcept {
    destroyEditor();
    for (auto& program : programs)
        program.reset();
}
