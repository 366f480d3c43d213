#pragma once
// The kit's headless window in the place of a system window, so that the
// whole editor runs without a screen: its pending paints are the events that
// an idle call delivers.
#include <functional>

#include "editor/kit/HeadlessWindow.h"
#include "platform/window/NativeWindow.h"

namespace quelvarn::testing {

class HeadlessNativeWindow final : public platform::NativeWindow {
public:
    HeadlessNativeWindow(int width, int height, kit::WindowClient& client) : headless(width, height) {
        headless.attach(client);
    }
    ~HeadlessNativeWindow() override {
        if (onDestroy) onDestroy(*this);
        headless.detach();
    }

    void invalidate(const kit::Rect& area) override { headless.invalidate(area); }
    void startTimer(kit::TimerId id, int periodMs) override { headless.startTimer(id, periodMs); }
    void stopTimer(kit::TimerId id) override { headless.stopTimer(id); }
    void capturePointer() override { headless.capturePointer(); }
    void releasePointer() override { headless.releasePointer(); }
    void showInformation(std::string_view caption, std::string_view text) override {
        headless.showInformation(caption, text);
    }
    void processPendingEvents() override { headless.paintPending(); }

    kit::HeadlessWindow headless;
    // Runs first thing in the destructor, while the window is still whole.
    std::function<void(HeadlessNativeWindow&)> onDestroy;
};

} // namespace quelvarn::testing
