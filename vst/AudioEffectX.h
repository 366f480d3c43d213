/*
 * Adds overridable answers to the questions of the extended interface, with defaults that mostly
 * decline. The dispatcher override turns requests into calls of these methods, so a subclass
 * changes an answer by overriding one method and seldom needs to touch the dispatcher.
 */
#pragma once
// The extended effect base: the identity, category and capability requests
// of the later interface versions, and the host's vendor queries.
#include "vst/AudioEffect.h"

class AudioEffectX : public AudioEffect {
public:
    AudioEffectX(audioMasterCallback audioMaster, VstInt32 numPrograms, VstInt32 numParams) noexcept
        : AudioEffect(audioMaster, numPrograms, numParams) {}

    VstIntPtr dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt) override;

    virtual bool canParameterBeAutomated(VstInt32) { return true; }
    virtual bool string2parameter(VstInt32, char*) { return false; }
    virtual VstInt32 getNumCategories() { return 1; }
    // The first number is the category and the second the program's index within it. An override
    // that returns true must have written the name.
    virtual bool getProgramNameIndexed(VstInt32, VstInt32, char*) { return false; }
    virtual bool copyProgram(VstInt32) { return false; }
    virtual bool getInputProperties(VstInt32, VstPinProperties*) { return false; }
    virtual bool getOutputProperties(VstInt32, VstPinProperties*) { return false; }
    // Follows the synth flag in the record, so isSynth(true) changes this answer from 0 to 2
    // without an override.
    virtual VstInt32 getPlugCategory() { return (cEffect.flags & effFlagsIsSynth) ? 2 : 0; }
    virtual bool setBypass(bool) { return false; }
    // Here and in the text getters below, false reaches the host as 0 and its buffer stays
    // unwritten, unlike the base's parameter texts, which are set to empty.
    virtual bool getEffectName(char*) { return false; }
    virtual bool getErrorText(char*) { return false; }
    virtual bool getVendorString(char*) { return false; }
    virtual bool getProductString(char*) { return false; }
    virtual VstInt32 getVendorVersion() { return 0; }
    virtual VstIntPtr vendorSpecific(VstInt32, VstIntPtr, void*, float) { return 0; }
    // In VST 2 a 0 means "don't know", which differs from a negative answer, a definite no.
    virtual VstInt32 canDo(char*) { return 0; }
    virtual VstInt32 getGetTailSize() { return 0; }
    virtual bool keysRequired() { return false; }
    virtual VstInt32 getVstVersion() { return 2300; }

    void isSynth(bool state) noexcept { setFlag(effFlagsIsSynth, state); }

    bool getHostVendorString(char* text);
    bool getHostProductString(char* text);
};
