#pragma once
// What the editor must show at given parameter values: the same editor,
// built by the test's own copy of the code and composed over a headless
// window. Tests of a real window back end compare screenshots with it.
#include <array>
#include <memory>
#include <string>

#include "core/uPlugin.h"
#include "editor/WindowFactory.h"
#include "tests/editor/HeadlessNativeWindow.h"

namespace quelvarn::testing {

using ParameterSet = std::array<float, kNumParams>;

inline VstIntPtr VST_CALLBACK silentHost(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float) {
    return opcode == audioMasterVersion ? 2400 : 0;
}

// As 0xFFRRGGBB, the way a screenshot reads it.
inline kit::Bitmap32 composedEditor(const ParameterSet& values) {
    HeadlessNativeWindow* headless = nullptr;
    const editor::WindowFactory previous = editor::setWindowFactory(
        [&](void*, int width, int height, kit::WindowClient& client) -> std::unique_ptr<platform::NativeWindow> {
            auto made = std::make_unique<HeadlessNativeWindow>(width, height, client);
            headless = made.get();
            return made;
        });
    AEffect* effect = (new APlugin(silentHost))->getAeffect();
    for (int i = 0; i < kNumParams; ++i) effect->setParameter(effect, i, values[static_cast<std::size_t>(i)]);
    int parent = 0;
    effect->dispatcher(effect, effEditOpen, 0, 0, &parent, 0.0f);
    effect->dispatcher(effect, effEditIdle, 0, 0, nullptr, 0.0f); // paints the window and moves the dials
    effect->dispatcher(effect, effEditIdle, 0, 0, nullptr, 0.0f); // paints the dials where they went
    kit::Bitmap32 composed = headless ? headless->headless.screen() : kit::Bitmap32();
    effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f);
    editor::setWindowFactory(previous);
    for (int y = 0; y < composed.height(); ++y)
        for (int x = 0; x < composed.width(); ++x) composed.at(x, y) = 0xFF000000u | kit::rgbOnly(composed.at(x, y));
    return composed;
}

// How many pixels differ and where the first one is, for a failure message.
inline std::string differences(const kit::Bitmap32& shown, const kit::Bitmap32& expected) {
    if (shown.width() != expected.width() || shown.height() != expected.height())
        return "sizes differ: " + std::to_string(shown.width()) + " x " + std::to_string(shown.height()) +
               " shown, " + std::to_string(expected.width()) + " x " + std::to_string(expected.height()) + " expected";
    int count = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (shown.at(x, y) != expected.at(x, y) && count++ == 0) firstX = x, firstY = y;
    return std::to_string(count) + " pixels differ, the first at (" + std::to_string(firstX) + ", " +
           std::to_string(firstY) + ")";
}

} // namespace quelvarn::testing
