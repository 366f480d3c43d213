#pragma once
// The editor window: a panel with eight dials, one per parameter, a value
// label beside each and an about box behind the logo, all built from the
// window's form.
#include <array>
#include <memory>

#include "core/ParamIndex.h"
#include "editor/kit/WindowHost.h"

class APlugin;

namespace quelvarn::kit {
class Control;
class Dial;
class FadeLabel;
} // namespace quelvarn::kit
namespace quelvarn::form {
class LoadedForm;
}
namespace quelvarn::platform {
class NativeWindow;
}

class TPluginEditorWindow final : private quelvarn::kit::WindowClient {
public:
    // A window of the form's size at (0, 0) of the host's window, shown, with
    // every control of the form; null when no window can be made there.
    static std::unique_ptr<TPluginEditorWindow> CreateParented(void* parentWindow);
    ~TPluginEditorWindow();
    TPluginEditorWindow(const TPluginEditorWindow&) = delete;
    TPluginEditorWindow& operator=(const TPluginEditorWindow&) = delete;

    int ClientWidth() const noexcept;
    int ClientHeight() const noexcept;
    // The child window is made where the editor object puts it, at (0, 0) in
    // the form's size; the bounds are kept for what asks after them.
    void SetBounds(int left, int top, int width, int height) noexcept;
    int Left() const noexcept { return left_; }
    int Top() const noexcept { return top_; }

    // Moves each dial whose position differs from its value in DialValues.
    void UpdateControls();
    // Window-system work that hosts without an event loop of ours leave to idle.
    void ProcessPendingEvents();
    // True while a mouse or timer event is being handled: a handler may call
    // out to the host, and the host may close the editor from there.
    bool HandlingEvent() const noexcept { return eventDepth_ > 0; }

    // The handlers that the form's events name.
    void par0Change(quelvarn::kit::Control& Sender);
    void KnobMouseDown(quelvarn::kit::Control& Sender, const quelvarn::kit::MouseEvent& event);
    void KnobMouseUp(quelvarn::kit::Control& Sender, const quelvarn::kit::MouseEvent& event);
    void Image1Click(quelvarn::kit::Control& Sender);
    // The answer to the system's request to erase the background: the
    // container paints every pixel, so nothing is erased.
    int EraseBackground() noexcept { return 0; }

    // The dial and the value label of parameter i, 0..7.
    quelvarn::kit::Dial& par(int i) const noexcept { return *dials_[static_cast<std::size_t>(i)]; }
    quelvarn::kit::FadeLabel& parLabel(int i) const noexcept { return *labels_[static_cast<std::size_t>(i)]; }

    APlugin* Plugin = nullptr;
    bool Updating = false;
    std::array<float, kNumParams> DialValues{};

private:
    TPluginEditorWindow() = default;
    bool load();

    // What the system window delivers, passed on to the container.
    const quelvarn::kit::Bitmap32& paint(const quelvarn::kit::Rect& area) override;
    void eraseBackground() override;
    void mouseDown(const quelvarn::kit::MouseEvent& event) override;
    void mouseMove(int x, int y) override;
    void mouseUp(const quelvarn::kit::MouseEvent& event) override;
    void mouseLeave() override;
    void timerTick(quelvarn::kit::TimerId id) override;

    // Declared first: the controls stop their timers on it as they go.
    std::unique_ptr<quelvarn::platform::NativeWindow> nativeWindow_;
    std::unique_ptr<quelvarn::form::LoadedForm> form_;
    std::array<quelvarn::kit::Dial*, kNumParams> dials_{};
    std::array<quelvarn::kit::FadeLabel*, kNumParams> labels_{};
    quelvarn::kit::Bitmap32 nothingYet_;
    int left_ = 0;
    int top_ = 0;
    int eventDepth_ = 0;
};
