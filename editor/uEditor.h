#pragma once
// The editor window: eight dials, their value labels and the about box.
#include <array>
#include <memory>

#include "core/ParamIndex.h"

class APlugin;

class TPluginEditorWindow {
public:
    // A window of the form's size, shown as a child of the host's window.
    // Answers null when no window can be made there.
    static std::unique_ptr<TPluginEditorWindow> CreateParented(void* parentWindow);
    virtual ~TPluginEditorWindow() = default;

    virtual int ClientWidth() const = 0;
    virtual int ClientHeight() const = 0;
    virtual void SetBounds(int left, int top, int width, int height) = 0;
    virtual void UpdateControls() = 0;
    // Window-system work that hosts without an event loop of ours leave to idle.
    virtual void ProcessPendingEvents() = 0;

    APlugin* Plugin = nullptr;
    std::array<float, kNumParams> DialValues{};
};
