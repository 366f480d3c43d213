/*
 * Connects the C function pointers that a VST 2 host calls to the virtual methods of an effect
 * object. The constructor fills the record and stores the object's own address in it; the entry
 * functions read that address back, call the matching method and keep exceptions from reaching the
 * host. Requests without a function pointer of their own arrive as an opcode at dispatcher, which
 * serves the general ones first and the editor's only while an editor is registered. Closing must
 * be the host's last call, since it deletes the object together with the record inside it.
 */
#include "vst/AudioEffect.h"

#include <cmath>
#include <limits>

#include "vst/AEffEditor.h"
#include "vst/HostBoundary.h"

namespace {

// The cast is valid because the constructor stored exactly an AudioEffect pointer in object; a
// pointer to some other type stored there could carry a different address.
AudioEffect* effectOf(AEffect* e) noexcept { return static_cast<AudioEffect*>(e->object); }

VstIntPtr VST_CALLBACK dispatchEntry(AEffect* e, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                                     float opt) {
    return quelvarn::vst::guarded(VstIntPtr{0}, [&]() -> VstIntPtr {
        AudioEffect* effect = effectOf(e);
        const VstIntPtr answer = effect->dispatcher(opcode, index, value, ptr, opt);
        // The dispatcher has already run close() on the complete object, so deletion comes last.
        // The record lies inside the effect, so e dangles from here on and must not be touched.
        if (opcode == effClose) {
            delete effect;
            return 1;
        }
        return answer;
    });
}

void VST_CALLBACK processEntry(AEffect* e, float** inputs, float** outputs, VstInt32 sampleFrames) {
    quelvarn::vst::guarded([&] { effectOf(e)->process(inputs, outputs, sampleFrames); });
}

void VST_CALLBACK processReplacingEntry(AEffect* e, float** inputs, float** outputs, VstInt32 sampleFrames) {
    quelvarn::vst::guarded([&] { effectOf(e)->processReplacing(inputs, outputs, sampleFrames); });
}

void VST_CALLBACK setParameterEntry(AEffect* e, VstInt32 index, float value) {
    quelvarn::vst::guarded([&] { effectOf(e)->setParameter(index, value); });
}

float VST_CALLBACK getParameterEntry(AEffect* e, VstInt32 index) {
    return quelvarn::vst::guarded(0.0f, [&] { return effectOf(e)->getParameter(index); });
}

// Requests whose pointer argument must name a buffer or record of the host's.
bool needsPointer(VstInt32 opcode) noexcept {
    switch (opcode) {
    case effSetProgramName:
    case effGetProgramName:
    case effGetParamLabel:
    case effGetParamDisplay:
    case effGetParamName:
    case effEditGetRect:
    case effEditOpen:
    case effGetChunk:
    case effSetChunk:
        return true;
    default:
        return false;
    }
}

// A request's value argument where a 32-bit number is meant. On 64-bit hosts
// the value is wider; cutting off its high half could turn a number far out
// of range into a valid one, so it saturates instead.
VstInt32 narrowed(VstIntPtr value) noexcept {
    // For example 4294967301, which is 2^32 + 5, would be cut down to 5 but gives 2147483647 here.
    // Where VstIntPtr has 32 bits, neither limit can be passed and the value stays as it is.
    constexpr VstIntPtr lowest = std::numeric_limits<VstInt32>::min();
    constexpr VstIntPtr highest = std::numeric_limits<VstInt32>::max();
    return static_cast<VstInt32>(value < lowest ? lowest : value > highest ? highest : value);
}

} // namespace

// The empty braces on cEffect zero the entries not set below, such as initialDelay, user and the
// reserved fields.
AudioEffect::AudioEffect(audioMasterCallback audioMaster, VstInt32 numPrograms, VstInt32 numParams) noexcept
    : audioMaster(audioMaster), numPrograms(numPrograms), numParams(numParams), cEffect{} {
    cEffect.magic = kEffectMagic;
    cEffect.dispatcher = dispatchEntry;
    cEffect.process = processEntry;
    cEffect.setParameter = setParameterEntry;
    cEffect.getParameter = getParameterEntry;
    cEffect.numPrograms = numPrograms;
    cEffect.numParams = numParams;
    cEffect.numInputs = 1;
    cEffect.numOutputs = 2;
    cEffect.flags = 0;
    cEffect.ioRatio = 1.0f;
    cEffect.object = this;
    cEffect.uniqueID = fourCharacters("NoEf");
    cEffect.version = 1;
    cEffect.processReplacing = processReplacingEntry;
}

// The derived parts are already gone when this runs, so an editor that still needs them must be
// deleted earlier through destroyEditor. That leaves a null pointer, and the second delete here
// does nothing.
AudioEffect::~AudioEffect() { destroyEditor(); }

void AudioEffect::destroyEditor() noexcept {
    delete editor;
    editor = nullptr;
}

void AudioEffect::setEditor(AEffEditor* newEditor) noexcept {
    editor = newEditor;
    setFlag(effFlagsHasEditor, newEditor != nullptr);
}

// The new value is in place before the host hears of it, so a host that reads the parameter back
// during the callback finds the current one.
void AudioEffect::setParameterAutomated(VstInt32 index, float value) {
    setParameter(index, value);
    if (audioMaster)
        audioMaster(&cEffect, audioMasterAutomate, index, 0, nullptr, value);
}

VstIntPtr AudioEffect::dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt) {
    if (needsPointer(opcode) && ptr == nullptr)
        return 0;

    switch (opcode) {
    case effOpen: open(); return 0;
    case effClose: close(); return 0;
    case effSetProgram:
        // The comparison uses the full width, before narrowing: with 16 programs, a request for 16
        // or for 4294967299 is ignored.
        if (value < numPrograms)
            setProgram(narrowed(value));
        return 0;
    case effGetProgram: return getProgram();
    case effSetProgramName: setProgramName(static_cast<char*>(ptr)); return 0;
    case effGetProgramName: getProgramName(static_cast<char*>(ptr)); return 0;
    case effGetParamLabel: getParameterLabel(index, static_cast<char*>(ptr)); return 0;
    case effGetParamDisplay: getParameterDisplay(index, static_cast<char*>(ptr)); return 0;
    case effGetParamName: getParameterName(index, static_cast<char*>(ptr)); return 0;
    // Scales a level of 1.0 to 32767, because the answer is an integer. In the default rounding
    // mode 0.5 gives 16383.5 and is rounded to 16384.
    case effGetVu: return static_cast<VstIntPtr>(std::nearbyint(double{getVu()} * 32767.0));
    case effSetSampleRate: setSampleRate(opt); return 0;
    case effSetBlockSize: setBlockSize(narrowed(value)); return 0;
    case effMainsChanged:
        if (value == 0)
            suspend();
        else
            resume();
        return 0;
    case effGetChunk: return getChunk(static_cast<void**>(ptr), index != 0);
    case effSetChunk: return setChunk(ptr, static_cast<VstInt32>(value), index != 0);
    default: break;
    }

    // Only opcodes that the first switch did not take get this far, so the cases below can use
    // editor without a check of their own.
    if (editor == nullptr)
        return 0;
    switch (opcode) {
    case effEditGetRect: {
        // The host passes the address of its rectangle pointer. The editor works on a local copy,
        // which is written back whatever the answer; if getRect throws, the host's pointer keeps
        // its old value.
        ERect* rect = *static_cast<ERect**>(ptr);
        const VstInt32 answer = editor->getRect(&rect);
        *static_cast<ERect**>(ptr) = rect;
        return answer;
    }
    case effEditOpen: return editor->open(ptr);
    case effEditClose: editor->close(); return 0;
    case effEditIdle: editor->idle(); return 0;
    default: return 0;
    }
}
