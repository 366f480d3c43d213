/*
 * Gives an effect a class to derive from in which only process must be written; the base has
 * bodies for the other virtual methods, so a subclass overrides just what it supports. The setters
 * describe the effect by writing straight into the record, without a call to the host. Afterwards
 * the host's requests come in through dispatcher and the audio and parameter entries.
 */
#pragma once
// The effect base: owns the effect record that the host holds, turns the
// record's entries into virtual calls and answers every request an effect
// does not take over itself.
#include "platform/Relaxed.h"
#include "vst/VstInterface.h"

class AEffEditor;

class AudioEffect {
public:
    AudioEffect(audioMasterCallback audioMaster, VstInt32 numPrograms, VstInt32 numParams) noexcept;
    // Must be virtual, because effClose deletes the effect through an AudioEffect pointer.
    virtual ~AudioEffect();
    // A copied record would still carry the first object's address in its object field, so copying
    // is ruled out.
    AudioEffect(const AudioEffect&) = delete;
    AudioEffect& operator=(const AudioEffect&) = delete;

    AEffect* getAeffect() noexcept { return &cEffect; }

    virtual VstIntPtr dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt);

    virtual void open() {}
    virtual void close() {}
    // This is what keeps the sampleRate field current; an override that wants the field must store
    // the value or call this version.
    virtual void setSampleRate(float newSampleRate) { sampleRate = newSampleRate; }
    virtual void setBlockSize(VstInt32 newBlockSize) { blockSize = newBlockSize; }
    virtual void suspend() {}
    virtual void resume() {}
    virtual float getVu() { return 0.0f; }

    virtual void setParameter(VstInt32, float) {}
    virtual float getParameter(VstInt32) { return 0.0f; }
    virtual void setParameterAutomated(VstInt32 index, float value);
    // Writing the terminator gives the host an empty string instead of whatever its buffer held.
    // The dispatcher has refused null pointers before this is called.
    virtual void getParameterLabel(VstInt32, char* label) { *label = 0; }
    virtual void getParameterDisplay(VstInt32, char* text) { *text = 0; }
    virtual void getParameterName(VstInt32, char* text) { *text = 0; }

    virtual VstInt32 getProgram() { return curProgram.load(); }
    virtual void setProgram(VstInt32 program) { curProgram.store(program); }
    virtual void setProgramName(char*) {}
    virtual void getProgramName(char* name) { *name = 0; }

    virtual void process(float** inputs, float** outputs, VstInt32 sampleFrames) = 0;
    // The record's entry is filled in even when this is not overridden, so
    // canProcessReplacing(true) belongs only with a real override; this body leaves the outputs
    // untouched.
    virtual void processReplacing(float**, float**, VstInt32) {}

    virtual VstInt32 getChunk(void**, bool) { return 0; }
    virtual VstInt32 setChunk(void*, VstInt32, bool) { return 0; }

    void setEditor(AEffEditor* newEditor) noexcept;
    void setUniqueID(VstInt32 id) noexcept { cEffect.uniqueID = id; }
    void setNumInputs(VstInt32 inputs) noexcept { cEffect.numInputs = inputs; }
    void setNumOutputs(VstInt32 outputs) noexcept { cEffect.numOutputs = outputs; }
    void setInitialDelay(VstInt32 delay) noexcept { cEffect.initialDelay = delay; }
    void hasVu(bool state) noexcept { setFlag(effFlagsHasVu, state); }
    void canMono(bool state) noexcept { setFlag(effFlagsCanMono, state); }
    void canProcessReplacing(bool state) noexcept { setFlag(effFlagsCanReplacing, state); }
    void programsAreChunks(bool state) noexcept { setFlag(effFlagsProgramChunks, state); }

protected:
    void setFlag(VstInt32 flag, bool state) noexcept {
        // Changes one bit and keeps the others: flags of 17 with flag 16 and state false become 1.
        cEffect.flags = state ? (cEffect.flags | flag) : (cEffect.flags & ~flag);
    }

    // Deletes the registered editor now, so that a derived destructor can
    // choose when that happens.
    void destroyEditor() noexcept;

    float sampleRate = 44100.0f;
    AEffEditor* editor = nullptr;
    audioMasterCallback audioMaster;
    // Separate from the count in cEffect: the dispatcher checks program requests against this one,
    // while the host reads the record, so the two must stay equal.
    VstInt32 numPrograms;
    VstInt32 numParams;
    quelvarn::Relaxed<VstInt32> curProgram{0};
    VstInt32 blockSize = 1024;
    // Held by value, so the address given to the host stays good exactly as long as this object
    // lives.
    AEffect cEffect;
};
