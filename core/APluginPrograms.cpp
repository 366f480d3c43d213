/*
 * Switches programs and passes their names between the host's buffers and the stored programs.
 */
#include <cstring>

#include "core/HostText.h"
#include "core/uPlugin.h"

void APlugin::setProgram(VstInt32 program) {
    if (program < 0 || program >= kNumPrograms)
        return;
    // Stored before the loop, because setParameter also writes each value into the program that
    // curProgram selects.
    curProgram.store(program);
    for (int i = 0; i < kNumParams; ++i)
        setParameter(i, programs[curProgram.load()]->values[i].load());
}

void APlugin::setProgramName(char* name) {
    // The scan stops after 50 bytes even without a terminator.
    programs[curProgram.load()]->setName({name, ::strnlen(name, APluginProgram::kNameCapacity)});
}

void APlugin::getProgramName(char* name) {
    quelvarn::copyToHost(name, programs[curProgram.load()]->name(), kVstMaxProgNameLen);
}

bool APlugin::getProgramNameIndexed(VstInt32, VstInt32 index, char* text) {
    if (index < 0 || index >= kNumPrograms)
        return false;
    quelvarn::copyToHost(text, programs[index]->name(), kVstMaxProgNameLen);
    return true;
}
