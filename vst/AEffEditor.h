/*
 * Supplies a default for each editor request, so a subclass overrides just what it needs.
 */
#pragma once
// The editor base: the host's editor requests arrive here as virtual calls.
#include "platform/Relaxed.h"
#include "vst/VstInterface.h"

class AudioEffect;

class AEffEditor {
public:
    // The effect is kept as a plain pointer and not deleted here.
    explicit AEffEditor(AudioEffect* effect) noexcept : effect(effect) {}
    virtual ~AEffEditor() = default;
    AEffEditor(const AEffEditor&) = delete;
    AEffEditor& operator=(const AEffEditor&) = delete;

    // Writes through rect unconditionally, so it must not be null.
    virtual VstInt32 getRect(ERect** rect) { *rect = nullptr; return 0; }
    // An override that skips this base version has to record the parent window itself.
    virtual VstInt32 open(void* parent) { systemWindow = parent; return 0; }
    virtual void close() {}
    virtual void idle() {}
    virtual void update() {}
    // Just raises the flag; no redraw happens in this call.
    virtual void postUpdate() noexcept { updateFlag.store(1); }
    virtual VstInt32 onKeyDown(VstKeyCode&) { return -1; }
    virtual VstInt32 onKeyUp(VstKeyCode&) { return -1; }
    virtual VstInt32 setKnobMode(VstInt32) { return 0; }
    virtual bool onWheel(float) { return false; }

protected:
    AudioEffect* effect;
    void* systemWindow = nullptr;
    quelvarn::Relaxed<VstInt32> updateFlag{0};
};
