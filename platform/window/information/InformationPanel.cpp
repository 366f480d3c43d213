#include "platform/window/information/InformationPanel.h"

#include <algorithm>
#include <utility>

#include "platform/window/information/InformationIcon.h"
#include "platform/window/information/PanelColors.h"
#include "platform/window/information/TextBlock.h"

namespace quelvarn::platform {

// Where everything goes, worked out from the text before the container,
// whose size is fixed at its construction, is built.
struct InformationPanel::Layout {
    int textLeft, textTop;
    kit::Rect button;
    int width, height;

    explicit Layout(std::string_view text) {
        const TextBlock measured(0, 0, text);
        const int iconSize = InformationIcon::kSize;
        textLeft = kMargin + iconSize + kMargin;
        // A short text sits level with the middle of the sign.
        textTop = kMargin + std::max(0, (iconSize - measured.bounds().height()) / 2);
        const int contentBottom = std::max(kMargin + iconSize, textTop + measured.bounds().height());

        width = std::clamp(textLeft + measured.bounds().width() + kMargin, kMinimumWidth, kMaximumWidth);
        const int buttonTop = std::min(contentBottom + kMargin, kMaximumHeight - kMargin - kButtonHeight);
        const int buttonLeft = (width - kButtonWidth) / 2;
        button = {buttonLeft, buttonTop, buttonLeft + kButtonWidth, buttonTop + kButtonHeight};
        height = button.bottom + kMargin;
    }
};

namespace {

// In drawing order; the button last, so that a text too long for the box
// never covers it.
PushButton& addControls(kit::Container& container, std::string_view text, int textLeft, int textTop,
                        const kit::Rect& button) {
    container.add<InformationIcon>(InformationPanel::kMargin, InformationPanel::kMargin);
    container.add<TextBlock>(textLeft, textTop, text);
    return container.add<PushButton>(button, "OK");
}

} // namespace

InformationPanel::InformationPanel(kit::WindowHost& host, std::string_view text, std::function<void()> onOk)
    : InformationPanel(host, text, std::move(onOk), Layout(text)) {}

InformationPanel::InformationPanel(kit::WindowHost& host, std::string_view text, std::function<void()> onOk,
                                   const Layout& layout)
    : container_(host, layout.width, layout.height, panel::kFace),
      okButton_(addControls(container_, text, layout.textLeft, layout.textTop, layout.button)) {
    okButton_.onClick = [onOk = std::move(onOk)](PushButton&) {
        if (onOk) onOk();
    };
}

} // namespace quelvarn::platform
