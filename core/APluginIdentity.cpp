/*
 * Tells the host what the plug-in is: fixed names and version, and a description of its two
 * outputs. Text reaches the host's buffers through copyToHost, with the VST length limit for the
 * field in question.
 */
#include <string>

#include "core/HostText.h"
#include "core/uPlugin.h"

namespace {
constexpr const char* kEffectName = "Quelvarn Reverb";
constexpr const char* kVendor = "Brondelm Audio";
constexpr VstInt32 kVendorVersion = 1;
} // namespace

bool APlugin::getEffectName(char* name) {
    quelvarn::copyToHost(name, kEffectName, kVstMaxEffectNameLen);
    return true;
}

bool APlugin::getVendorString(char* text) {
    quelvarn::copyToHost(text, kVendor, kVstMaxVendorStrLen);
    return true;
}

bool APlugin::getProductString(char* text) {
    quelvarn::copyToHost(text, kEffectName, kVstMaxProductStrLen);
    return true;
}

VstInt32 APlugin::getVendorVersion() { return kVendorVersion; }

// Whatever is asked (the text is not even read), the answer is "cannot".
VstInt32 APlugin::canDo(char*) { return -1; }

// Pins count from 0 but are labelled from 1, so index 1 gives " 2". Any other index returns false
// and leaves `properties` untouched.
bool APlugin::getOutputProperties(VstInt32 index, VstPinProperties* properties) {
    if (index < 0 || index > 1)
        return false;
    const std::string label = " " + std::to_string(index + 1);
    quelvarn::copyToHost(properties->label, label, kVstMaxLabelLen - 1);
    properties->flags = kVstPinIsActive;
    properties->flags |= kVstPinIsStereo;
    return true;
}
