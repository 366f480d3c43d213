#include <bit>
#include <cstdint>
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

// Decided on the value's bits, not by comparing floats: a host thread that
// reads tiny operands as zero would let a negative denormal through.
float clampedValue(float value) noexcept {
    constexpr std::uint32_t kSign = 0x80000000u;
    constexpr std::uint32_t kNegativeZero = kSign;
    constexpr std::uint32_t kOne = 0x3F800000u;
    constexpr std::uint32_t kInfinity = 0x7F800000u;
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
    if (bits == kNegativeZero)
        return value; // stays as it is
    if ((bits & kSign) != 0 || bits > kInfinity)
        return 0.0f; // below 0, or not a number
    if (bits > kOne)
        return 1.0f; // positive bits order as their values do
    return value;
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
