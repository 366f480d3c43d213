/*
 * Fixes the numbers, calling convention and memory layout that let separately compiled hosts and
 * effects work together. The host reads and calls through an AEffect, sending opcodes to its
 * dispatcher, and the effect calls back through an audioMasterCallback with opcodes of its own.
 * Nothing here can be reordered, resized or renumbered without breaking that agreement, and the
 * assertions at the end catch some layout slips at compile time.
 */
#pragma once
// The binary interface between a VST 2 host and an effect: the effect record,
// the callback signatures, the opcodes and the small records passed by pointer.
// Layout follows what hosts expect on 32-bit and 64-bit targets alike.
#include <cstddef>
#include <cstdint>

#if defined(_WIN32)
// On 32-bit x86 both sides must agree on who clears the stack, whatever default the compiler is
// set to.
#define VST_CALLBACK __cdecl
#else
#define VST_CALLBACK
#endif

using VstInt32 = std::int32_t;
using VstIntPtr = std::intptr_t;

// Declared early because the function pointer types below name the record, and the record in turn
// holds pointers of those types.
struct AEffect;

using audioMasterCallback = VstIntPtr(VST_CALLBACK*)(AEffect* effect, VstInt32 opcode, VstInt32 index,
                                                      VstIntPtr value, void* ptr, float opt);
using AEffectDispatcherProc = VstIntPtr(VST_CALLBACK*)(AEffect* effect, VstInt32 opcode, VstInt32 index,
                                                        VstIntPtr value, void* ptr, float opt);
using AEffectProcessProc = void(VST_CALLBACK*)(AEffect* effect, float** inputs, float** outputs,
                                                VstInt32 sampleFrames);
using AEffectSetParameterProc = void(VST_CALLBACK*)(AEffect* effect, VstInt32 index, float value);
using AEffectGetParameterProc = float(VST_CALLBACK*)(AEffect* effect, VstInt32 index);

// Packs the first character into the highest byte: "VstP" becomes 0x56737450. The array bound of 5
// accepts a literal of four characters plus its terminator and rejects other lengths. Going
// through unsigned char keeps a character above 127 from spreading its sign bit over the other
// bytes.
constexpr VstInt32 fourCharacters(const char (&c)[5]) noexcept {
    return static_cast<VstInt32>((static_cast<std::uint32_t>(static_cast<unsigned char>(c[0])) << 24) |
                                 (static_cast<std::uint32_t>(static_cast<unsigned char>(c[1])) << 16) |
                                 (static_cast<std::uint32_t>(static_cast<unsigned char>(c[2])) << 8) |
                                 static_cast<std::uint32_t>(static_cast<unsigned char>(c[3])));
}

inline constexpr VstInt32 kEffectMagic = fourCharacters("VstP");

// Member order and natural padding are the contract. With 8-byte pointers, four bytes of padding
// follow magic and another four follow flags, which brings processReplacing to offset 120.
struct AEffect {
    VstInt32 magic;
    AEffectDispatcherProc dispatcher;
    AEffectProcessProc process;
    AEffectSetParameterProc setParameter;
    AEffectGetParameterProc getParameter;
    VstInt32 numPrograms;
    VstInt32 numParams;
    VstInt32 numInputs;
    VstInt32 numOutputs;
    VstInt32 flags;
    // Unused by the effect base but pointer-sized, so removing or shrinking either field would
    // move the later ones.
    VstIntPtr resvd1;
    VstIntPtr resvd2;
    VstInt32 initialDelay;
    VstInt32 realQualities;
    VstInt32 offQualities;
    float ioRatio;
    // Lets the C entry functions find their way back to the C++ object; the AudioEffect
    // constructor sets it.
    void* object;
    void* user;
    VstInt32 uniqueID;
    VstInt32 version;
    AEffectProcessProc processReplacing;
    char future[60];
};

// Each value is a single bit, so they combine with OR in AEffect::flags. Bits 6 and 7 are skipped,
// and the later flags must keep their places.
enum VstEffectFlags : VstInt32 {
    effFlagsHasEditor = 1 << 0,
    effFlagsHasClip = 1 << 1,
    effFlagsHasVu = 1 << 2,
    effFlagsCanMono = 1 << 3,
    effFlagsCanReplacing = 1 << 4,
    effFlagsProgramChunks = 1 << 5,
    effFlagsIsSynth = 1 << 8,
    effFlagsNoSoundInStop = 1 << 9,
};

// The numbers travel between binaries, so the gaps after 35 and 53 must stay. Listing an opcode
// does not mean it is served: effEditDraw, for one, falls through both dispatchers to the answer
// 0.
enum EffectOpcode : VstInt32 {
    effOpen = 0,
    effClose = 1,
    effSetProgram = 2,
    effGetProgram = 3,
    effSetProgramName = 4,
    effGetProgramName = 5,
    effGetParamLabel = 6,
    effGetParamDisplay = 7,
    effGetParamName = 8,
    effGetVu = 9,
    effSetSampleRate = 10,
    effSetBlockSize = 11,
    effMainsChanged = 12,
    effEditGetRect = 13,
    effEditOpen = 14,
    effEditClose = 15,
    effEditDraw = 16,
    effEditMouse = 17,
    effEditKey = 18,
    effEditIdle = 19,
    effEditTop = 20,
    effEditSleep = 21,
    effIdentify = 22,
    effGetChunk = 23,
    effSetChunk = 24,
    effProcessEvents = 25,
    effCanBeAutomated = 26,
    effString2Parameter = 27,
    effGetNumProgramCategories = 28,
    effGetProgramNameIndexed = 29,
    effCopyProgram = 30,
    effConnectInput = 31,
    effConnectOutput = 32,
    effGetInputProperties = 33,
    effGetOutputProperties = 34,
    effGetPlugCategory = 35,
    effSetBlockSizeAndSampleRate = 43,
    effSetBypass = 44,
    effGetEffectName = 45,
    effGetErrorText = 46,
    effGetVendorString = 47,
    effGetProductString = 48,
    effGetVendorVersion = 49,
    effVendorSpecific = 50,
    effCanDo = 51,
    effGetTailSize = 52,
    effIdle = 53,
    effGetParameterProperties = 56,
    effKeysRequired = 57,
    effGetVstVersion = 58,
    effEditKeyDown = 59,
    effEditKeyUp = 60,
    effSetEditKnobMode = 61,
};

// Numbered separately from EffectOpcode, since these go from effect to host: 1 is
// audioMasterVersion here but effClose there.
enum HostOpcode : VstInt32 {
    audioMasterAutomate = 0,
    audioMasterVersion = 1,
    audioMasterGetVendorString = 32,
    audioMasterGetProductString = 33,
};

// Text lengths the interface grants, each without the terminator.
inline constexpr std::size_t kVstMaxParamStrLen = 8;
// A buffer for a full program name therefore takes 25 bytes.
inline constexpr std::size_t kVstMaxProgNameLen = 24;
inline constexpr std::size_t kVstMaxEffectNameLen = 32;
inline constexpr std::size_t kVstMaxVendorStrLen = 64;
inline constexpr std::size_t kVstMaxProductStrLen = 64;
inline constexpr std::size_t kVstMaxLabelLen = 64;
inline constexpr std::size_t kVstMaxShortLabelLen = 8;

// Two corners in 16-bit numbers, so the width is right minus left and the height bottom minus top.
struct ERect {
    std::int16_t top;
    std::int16_t left;
    std::int16_t bottom;
    std::int16_t right;
};

enum VstPinPropertiesFlags : VstInt32 {
    kVstPinIsActive = 1 << 0,
    kVstPinIsStereo = 1 << 1,
    kVstPinUseSpeaker = 1 << 2,
};

// Filled by the effect in memory the host supplies. The sizes add up to 64 + 4 + 4 + 8 + 48 = 128
// bytes, and label holds 63 characters once its terminator is counted.
struct VstPinProperties {
    char label[kVstMaxLabelLen];
    VstInt32 flags;
    VstInt32 arrangementType;
    char shortLabel[kVstMaxShortLabelLen];
    char future[48];
};

// Built by AudioEffectX::dispatcher from separate arguments of a key request, then handed to the
// editor.
struct VstKeyCode {
    VstInt32 character;
    unsigned char virt;
    unsigned char modifier;
};

// The signature of the one exported entry point.
using VstPluginMainProc = AEffect*(VST_CALLBACK*)(audioMasterCallback audioMaster);

static_assert(sizeof(ERect) == 8);
static_assert(sizeof(VstPinProperties) == 128);
// This offset depends on the earlier fields, so a change of size or a missing member before it
// usually shows up here, for 4-byte and 8-byte pointers alike.
static_assert(offsetof(AEffect, processReplacing) == (sizeof(void*) == 4 ? 80 : 120));
