#pragma once
// The inside of an information box, composed by the kit: the information
// sign, the text and one OK button, laid out around the text as a desktop
// lays out its message boxes. The window system around it only shows it,
// feeds it input and closes the box when it says so.
#include <functional>
#include <string_view>

#include "editor/kit/Container.h"
#include "platform/window/information/PushButton.h"

namespace quelvarn::platform {

class InformationPanel {
public:
    static constexpr int kMargin = 12;
    static constexpr int kButtonWidth = 75, kButtonHeight = 23;
    static constexpr int kMinimumWidth = 160;
    // A text too long for any screen is cut off rather than made into a
    // window no system would show.
    static constexpr int kMaximumWidth = 1600, kMaximumHeight = 1200;

    // `onOk` runs when the OK button is clicked.
    InformationPanel(kit::WindowHost& host, std::string_view text, std::function<void()> onOk);

    kit::Container& container() noexcept { return container_; }
    int width() const noexcept { return container_.width(); }
    int height() const noexcept { return container_.height(); }
    const kit::Rect& okButtonBounds() const noexcept { return okButton_.bounds(); }

private:
    struct Layout;
    InformationPanel(kit::WindowHost& host, std::string_view text, std::function<void()> onOk, const Layout& layout);

    kit::Container container_;
    PushButton& okButton_;
};

} // namespace quelvarn::platform
