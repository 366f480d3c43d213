#include "editor/kit/FadeLabel.h"

#include <algorithm>

#include "editor/font/BitmapFont.h"

namespace quelvarn::kit {

namespace {

Rect textBounds(int left, int top, std::string_view shown) {
    // An empty text measures as one blank, so the label never collapses.
    const int width = shown.empty() ? BitmapFont::blankWidth() : BitmapFont::textWidth(shown);
    return {left, top, left + width, top + BitmapFont::lineHeight()};
}

std::uint8_t channel(std::uint32_t color, int shift) noexcept { return static_cast<std::uint8_t>(color >> shift); }

std::uint32_t blend(std::uint32_t from, std::uint32_t to, int step, int steps) noexcept {
    auto mix = [&](int shift) {
        const int a = channel(from, shift), b = channel(to, shift);
        return static_cast<std::uint8_t>(a + (b - a) * step / steps);
    };
    return rgb(mix(16), mix(8), mix(0));
}

} // namespace

std::string withoutAcceleratorMarks(std::string_view caption) {
    std::string shown;
    shown.reserve(caption.size());
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size()) ++i;
        shown += caption[i];
    }
    return shown;
}

FadeLabel::FadeLabel(int left, int top, const FadeLabelSettings& settings)
    : Control(textBounds(left, top, {})), settings_(settings), textColor_(settings.fontColor) {
    settings_.frameCount = std::max(settings_.frameCount, 1);
    settings_.frameDelayMs = std::max(settings_.frameDelayMs, 1);
}

void FadeLabel::setCaption(std::string_view caption) {
    caption_ = caption;
    setBounds(textBounds(bounds().left, bounds().top, withoutAcceleratorMarks(caption_)));
}

void FadeLabel::draw(Bitmap32& canvas, const Rect& clip) const {
    fill(canvas, clip, settings_.color);
    BitmapFont::drawText(canvas, clip, 0, 0, withoutAcceleratorMarks(caption_), textColor_);
}

void FadeLabel::pointerEnter() {
    stopFade();
    textColor_ = settings_.colorHighlighted;
    invalidate();
}

void FadeLabel::pointerLeave() {
    if (holdsMouse()) return;
    fading_ = true;
    fadeStep_ = 0;
    startTimer(settings_.frameDelayMs);
}

void FadeLabel::timerTick() {
    if (!fading_) return;
    ++fadeStep_;
    textColor_ = blend(settings_.colorHighlighted, settings_.fontColor, fadeStep_, settings_.frameCount);
    invalidate();
    if (fadeStep_ >= settings_.frameCount) stopFade();
}

void FadeLabel::stopFade() {
    if (!fading_) return;
    fading_ = false;
    stopTimer();
}

// A label lit by the pointer at a release is hidden before any leave can reach
// it, and a hidden label hears no pointer: without this it would come back
// white on the pale background every time it is shown.
void FadeLabel::visibilityChanged() {
    if (!visible() && !fading_ && textColor_ == settings_.colorHighlighted) textColor_ = settings_.fontColor;
}

} // namespace quelvarn::kit
