#include <string>

#include "core/HostText.h"
#include "core/ParameterDisplayText.h"
#include "core/uPlugin.h"

namespace {

constexpr const char* kParameterNames[kNumParams] = {
    "Size", "Damping", "Predelay", "Hi Damp", "Lo Cut", "Early Ref.", "Mix", "Level",
};

// Indexes above the last parameter read the last one.
int clampedIndex(VstInt32 index) noexcept { return index > kNumParams - 1 ? kNumParams - 1 : index; }

float clampedValue(float value) noexcept {
    if (value > 1.0f)
        return 1.0f;
    if (value < 0.0f || value != value)
        return 0.0f;
    return value; // a negative zero stays as it is
}

} // namespace

void APlugin::setParameter(VstInt32 index, float value) {
    value = clampedValue(value);
    if (index < 0 || index >= kNumParams)
        return;
    params[index].store(value);
    programs[curProgram.load()]->values[index].store(value);
    editor->postUpdate();
}

float APlugin::getParameter(VstInt32 index) {
    if (index < 0)
        return 0.0f;
    return params[clampedIndex(index)].load();
}

void APlugin::getParameterName(VstInt32 index, char* text) {
    if (index < 0)
        return;
    quelvarn::copyToHost(text, kParameterNames[clampedIndex(index)], kVstMaxParamStrLen);
}

void APlugin::getParameterLabel(VstInt32, char* label) { quelvarn::copyToHost(label, "%", kVstMaxParamStrLen); }

void APlugin::getParameterDisplay(VstInt32 index, char* text) {
    if (index < 0)
        return;
    const int i = clampedIndex(index);
    const std::string shown = parameterDisplayText(static_cast<ParamIndex>(i), params[i].load());
    quelvarn::copyToHost(text, shown, kVstMaxParamStrLen);
}
