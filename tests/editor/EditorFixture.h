/*
 * Gives each test a fresh effect and the means to play both host and user. SetUp installs a window
 * factory before it makes the plug-in, so opening the editor yields a headless window that native
 * points to. Requests go in through the dispatcher, mouse input through screen(), and automations
 * come back through recordingHost into a global list. TearDown closes the effect before the old
 * factory returns.
 */
#pragma once
// One plug-in object, built directly with a host callback of the test's, whose
// editor windows open over headless windows. Everything goes through the
// effect record, as a host would send it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "HeadlessNativeWindow.h"
#include "core/uPlugin.h"
#include "editor/WindowFactory.h"
#include "editor/kit/Dial.h"
#include "editor/kit/FadeLabel.h"
#include "editor/uEditor.h"

namespace quelvarn::testing {

// Values compare exactly, so a test can match the whole recorded list against the expected one.
struct Automation {
    VstInt32 index;
    float value;
    bool operator==(const Automation&) const = default;
};

// Global because the host callback is a plain function that has no fixture to write to; SetUp
// empties it for each test.
inline std::vector<Automation> hostAutomations;
// What the host does, besides recording, when the effect calls it.
inline std::function<void(VstInt32 opcode)> hostReaction;

inline VstIntPtr VST_CALLBACK recordingHost(AEffect*, VstInt32 opcode, VstInt32 index, VstIntPtr, void*, float opt) {
    if (opcode == audioMasterAutomate) hostAutomations.push_back({index, opt});
    // Called after the recording, so a reaction already finds its own automation in the list. It
    // runs for every opcode, hence must pick out the ones it wants.
    if (hostReaction) hostReaction(opcode);
    return opcode == audioMasterVersion ? 2400 : 0;
}

class EditorTest : public ::testing::Test {
protected:
    static constexpr int kDialTop = 52;
    // Dials stand 80 pixels apart: dial 0 starts at 31, dial 2 at 191 with its centre at 211.
    static int dialLeft(int i) { return 31 + 80 * i; }
    static int labelLeft(int i) { return 71 + 80 * i; }
    static int dialCentreX(int i) { return dialLeft(i) + 20; }
    static constexpr int kDialCentreY = kDialTop + 20;
    // On the panel, clear of every control.
    static constexpr int kAwayX = 5, kAwayY = 120;

    void SetUp() override {
        hostAutomations.clear();
        hostReaction = nullptr;
        previousFactory =
            editor::setWindowFactory([this](void* parent, int width, int height,
                                            kit::WindowClient& client) -> std::unique_ptr<platform::NativeWindow> {
                // Noted before the refusal below, so an open that gets no window is counted as
                // well.
                parents.push_back(parent);
                if (!makeWindows) return nullptr;
                auto made = std::make_unique<HeadlessNativeWindow>(width, height, client);
                made->onDestroy = [this](HeadlessNativeWindow& gone) {
                    ++windowsDestroyed;
                    // Read while the window still exists, to let a test see timers the editor left
                    // running.
                    timersAtDestruction = gone.headless.runningTimers();
                    // Only the current window clears the pointer; a newer one opened before this
                    // one went stays reachable.
                    if (native == &gone) native = nullptr;
                };
                native = made.get();
                return made;
            });
        effect = (new APlugin(recordingHost))->getAeffect();
    }

    void TearDown() override {
        // Dropped first, so that calls made to the host during closing do not run a reaction whose
        // captured variables went with the test body.
        hostReaction = nullptr;
        // Closed while the fixture is still whole, because a window destroyed here writes to its
        // members through onDestroy.
        if (effect) request(effClose);
        editor::setWindowFactory(previousFactory);
    }

    VstIntPtr request(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, void* ptr = nullptr) {
        return effect->dispatcher(effect, opcode, index, value, ptr, 0.0f);
    }
    VstIntPtr open(void* parent) { return request(effEditOpen, 0, 0, parent); }
    VstIntPtr open() { return open(&hostWindow); }
    void idle() { request(effEditIdle); }
    void close() { request(effEditClose); }
    void closeEffect() {
        request(effClose);
        // Keeps TearDown from sending effClose twice. The helpers that go through effect must not
        // be used after this.
        effect = nullptr;
    }

    APlugin& plugin() const { return *static_cast<APlugin*>(effect->object); }
    void setParameter(int i, float value) { effect->setParameter(effect, i, value); }
    float parameter(int i) const { return plugin().parameters()[i].load(); }

    // Opens the editor and lets the first idle move the dials.
    void openAndSettle() {
        open();
        idle();
        screen().paintPending();
        // Forgets the invalidations of opening, so a test sees only those it causes itself.
        screen().forgetInvalidations();
    }

    TPluginEditorWindow* editorWindow() const { return plugin().pluginEditor().window(); }
    // Dereferences without a check, so this, dial() and label() need an open editor. screen()
    // likewise needs native, which is null before opening and after the window is destroyed.
    TPluginEditorWindow& window() const { return *editorWindow(); }
    kit::Dial& dial(int i) const { return window().par(i); }
    kit::FadeLabel& label(int i) const { return window().parLabel(i); }
    kit::HeadlessWindow& screen() const { return native->headless; }

    std::vector<bool> labelsShown() const {
        std::vector<bool> shown;
        for (int i = 0; i < kNumParams; ++i)
            shown.push_back(label(i).visible());
        return shown;
    }
    static std::vector<bool> onlyShown(int i) {
        std::vector<bool> shown(kNumParams, false);
        // A negative index leaves the list all false, meaning no label is shown.
        if (i >= 0) shown[static_cast<std::size_t>(i)] = true;
        return shown;
    }

    // A left drag on dial i from its centre to its centre moved by (dx, up).
    void drag(int i, int up, int dx = 0) {
        screen().press(kit::MouseButton::Left, dialCentreX(i), kDialCentreY);
        // Screen y grows downwards, so a positive up is subtracted: 30 moves the pointer from y 72
        // to 42.
        screen().move(dialCentreX(i) + dx, kDialCentreY - up);
        screen().release(kit::MouseButton::Left, dialCentreX(i) + dx, kDialCentreY - up);
    }
    // Counts on one position per pixel: from 50 to 80 drags 30 up, from 50 to 20 drags 30 down.
    // When the dial is already there, one pixel sideways still makes the pointer move without
    // asking for a turn.
    void turnTo(int i, int position) { drag(i, position - dial(i).position(), position == dial(i).position() ? 1 : 0); }

    void click(kit::MouseButton button, int x, int y) {
        screen().press(button, x, y);
        screen().release(button, x, y);
    }

    int hostWindow = 0; // stands for the host's window handle
    AEffect* effect = nullptr;
    HeadlessNativeWindow* native = nullptr;
    bool makeWindows = true;
    std::vector<void*> parents;
    int windowsDestroyed = 0;
    std::size_t timersAtDestruction = 0;

private:
    editor::WindowFactory previousFactory;
};

} // namespace quelvarn::testing
