#pragma once
// A one-line text on a filled background, sized to its text, that lights up
// when the pointer enters it and fades back when the pointer leaves.
#include <cstdint>
#include <string>
#include <string_view>

#include "editor/kit/Control.h"

namespace quelvarn::kit {

struct FadeLabelSettings {
    std::uint32_t color = rgb(255, 255, 225); // the classic tooltip background
    std::uint32_t fontColor = rgb(0, 0, 0);
    std::uint32_t colorHighlighted = rgb(255, 255, 255);
    int frameCount = 10;   // steps from the highlight back to the font colour
    int frameDelayMs = 50; // time per step
};

class FadeLabel final : public Control {
public:
    // Sized to an empty text, with its top-left corner at (left, top) for good.
    FadeLabel(int left, int top, const FadeLabelSettings& settings = {});

    const std::string& caption() const noexcept { return caption_; }
    // Resizes to the new text and repaints; the text colour stays.
    void setCaption(std::string_view caption);

    std::uint32_t textColor() const noexcept { return textColor_; }
    bool fading() const noexcept { return fading_; }

    void draw(Bitmap32& canvas, const Rect& clip) const override;
    void pointerEnter() override;
    void pointerLeave() override;
    void timerTick() override;

private:
    void visibilityChanged() override;
    void stopFade();

    FadeLabelSettings settings_;
    std::string caption_;
    std::uint32_t textColor_;
    bool fading_ = false;
    int fadeStep_ = 0;
};

// The text as drawn: an ampersand marks the next character as the accelerator
// and is not shown itself; "&&" shows one ampersand.
std::string withoutAcceleratorMarks(std::string_view caption);

} // namespace quelvarn::kit
