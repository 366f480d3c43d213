/*
 * Answers the opcodes that the extended interface adds and hands the others to the base
 * dispatcher. A request is first checked for a missing pointer, then its untyped arguments are
 * converted to what the matching virtual method takes, and a bool result becomes 1 or 0. The two
 * host queries go the other way, through the callback given at construction.
 */
#include "vst/AudioEffectX.h"

#include <cmath>

#include "vst/AEffEditor.h"

namespace {

// Covers just the opcodes handled in this dispatcher; those passed down are checked by the base
// class against its own list. A new case that writes through ptr needs an entry here.
bool needsPointer(VstInt32 opcode) noexcept {
    switch (opcode) {
    case effString2Parameter:
    case effGetProgramNameIndexed:
    case effGetInputProperties:
    case effGetOutputProperties:
    case effGetEffectName:
    case effGetErrorText:
    case effGetVendorString:
    case effGetProductString:
        return true;
    default:
        return false;
    }
}

} // namespace

VstIntPtr AudioEffectX::dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt) {
    if (needsPointer(opcode) && ptr == nullptr)
        return 0;

    const auto flag = [](bool answer) -> VstIntPtr { return answer ? 1 : 0; };
    // Only the cases that carry text use this view; the cast itself reads nothing, so it does no
    // harm when ptr is null or names another record.
    char* text = static_cast<char*>(ptr);

    switch (opcode) {
    case effIdentify: return fourCharacters("NvEf");
    case effCanBeAutomated: return flag(canParameterBeAutomated(index));
    case effString2Parameter: return flag(string2parameter(index, text));
    case effGetNumProgramCategories: return getNumCategories();
    case effGetProgramNameIndexed:
        // The arguments change places: the category travels in value and the program's index in
        // index, but the method takes the category first.
        return flag(getProgramNameIndexed(static_cast<VstInt32>(value), index, text));
    case effCopyProgram: return flag(copyProgram(index));
    case effGetInputProperties: return flag(getInputProperties(index, static_cast<VstPinProperties*>(ptr)));
    case effGetOutputProperties: return flag(getOutputProperties(index, static_cast<VstPinProperties*>(ptr)));
    case effGetPlugCategory: return getPlugCategory();
    case effSetBlockSizeAndSampleRate:
        blockSize = static_cast<VstInt32>(value);
        sampleRate = opt;
        return 0;
    case effSetBypass: return flag(setBypass(value != 0));
    case effGetEffectName: return flag(getEffectName(text));
    case effGetErrorText: return flag(getErrorText(text));
    case effGetVendorString: return flag(getVendorString(text));
    case effGetProductString: return flag(getProductString(text));
    case effGetVendorVersion: return getVendorVersion();
    case effVendorSpecific: return vendorSpecific(index, value, ptr, opt);
    case effCanDo: return canDo(text);
    case effGetTailSize: return getGetTailSize();
    // The answer is inverted: 1 tells the host that keys are not needed, so the default
    // keysRequired() of false yields 1.
    case effKeysRequired: return keysRequired() ? 0 : 1;
    case effGetVstVersion: return getVstVersion();
    case effEditKeyDown:
    case effEditKeyUp: {
        if (editor == nullptr)
            return 0;
        // A key event is spread over three arguments: the character in index, the virtual key in
        // value and the modifier bits in opt. The float is rounded, not truncated, so 3.9999 still
        // gives 3, and the masks keep one byte of each.
        VstKeyCode key{index, static_cast<unsigned char>(value & 0xFF),
                       static_cast<unsigned char>(static_cast<long>(std::lround(opt)) & 0xFF)};
        return opcode == effEditKeyDown ? editor->onKeyDown(key) : editor->onKeyUp(key);
    }
    case effSetEditKnobMode: return editor ? editor->setKnobMode(static_cast<VstInt32>(value)) : 0;
    // Without this hand-over open, close, programs, parameter texts and the editor window would go
    // unanswered.
    default: return AudioEffect::dispatcher(opcode, index, value, ptr, opt);
    }
}

// With no callback the answer is false and text is left unwritten. The caller's buffer needs room
// for kVstMaxVendorStrLen characters and a terminator.
bool AudioEffectX::getHostVendorString(char* text) {
    return audioMaster && audioMaster(&cEffect, audioMasterGetVendorString, 0, 0, text, 0.0f) != 0;
}

bool AudioEffectX::getHostProductString(char* text) {
    return audioMaster && audioMaster(&cEffect, audioMasterGetProductString, 0, 0, text, 0.0f) != 0;
}
