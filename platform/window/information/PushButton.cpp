/*
 * Draws the button and turns mouse events into clicks. A left press sets held_, moves while it is
 * set switch pressed_ with the pointer's position, and a left release clears both before it
 * decides about the click. A change of pressed_ asks for a redraw, and draw takes its bevels and
 * the caption's offset from that flag.
 */
#include "platform/window/information/PushButton.h"

#include "editor/font/BitmapFont.h"
#include "platform/window/information/PanelColors.h"

namespace quelvarn::platform {

namespace {

void plot(kit::Bitmap32& canvas, const kit::Rect& clip, int x, int y, std::uint32_t color) noexcept {
    if (clip.contains(x, y)) canvas.at(x, y) = color;
}

void horizontal(kit::Bitmap32& canvas, const kit::Rect& clip, int left, int right, int y, std::uint32_t color) {
    for (int x = left; x < right; ++x) plot(canvas, clip, x, y, color);
}

void vertical(kit::Bitmap32& canvas, const kit::Rect& clip, int x, int top, int bottom, std::uint32_t color) {
    for (int y = top; y < bottom; ++y) plot(canvas, clip, x, y, color);
}

// Two bevels, light over dark for a raised face or the other way round.
void bevel(kit::Bitmap32& canvas, const kit::Rect& clip, kit::Rect r, std::uint32_t topLeft,
           std::uint32_t bottomRight) {
    // The top and left lines stop one pixel short, so the top-right and bottom-left corners belong
    // to the bottomRight colour.
    horizontal(canvas, clip, r.left, r.right - 1, r.top, topLeft);
    vertical(canvas, clip, r.left, r.top, r.bottom - 1, topLeft);
    horizontal(canvas, clip, r.left, r.right, r.bottom - 1, bottomRight);
    vertical(canvas, clip, r.right - 1, r.top, r.bottom, bottomRight);
}

} // namespace

PushButton::PushButton(const kit::Rect& bounds, std::string_view caption) : Control(bounds), caption_(caption) {}

// The one button of the box is its default button: a dark frame goes round it.
void PushButton::draw(kit::Bitmap32& canvas, const kit::Rect& clip) const {
    const int width = bounds().width(), height = bounds().height();
    kit::fill(canvas, clip, panel::kFace);

    bevel(canvas, clip, localBounds(), panel::kFrame, panel::kFrame);
    const kit::Rect r{1, 1, width - 1, height - 1};
    if (pressed_) {
        bevel(canvas, clip, r, panel::kShadow, panel::kShadow);
    } else {
        bevel(canvas, clip, r, panel::kHighlight, panel::kDarkShadow);
        bevel(canvas, clip, {2, 2, width - 2, height - 2}, panel::kFace, panel::kShadow);
    }

    const int shift = pressed_ ? 1 : 0;
    const int textX = (width - kit::BitmapFont::textWidth(caption_)) / 2 + shift;
    const int textY = (height - kit::BitmapFont::lineHeight()) / 2 + shift;
    // Keeps a caption too large for the face off the frame and bevels: a 75 x 23 button leaves it
    // x 3 to 71 and y 3 to 19.
    const kit::Rect inside = kit::intersection(clip, {3, 3, width - 3, height - 3});
    kit::BitmapFont::drawText(canvas, inside, textX, textY, caption_, panel::kText);
}

bool PushButton::over(int x, int y) const noexcept { return localBounds().contains(x, y); }

void PushButton::setPressed(bool pressed) {
    if (pressed == pressed_) return;
    pressed_ = pressed;
    invalidate();
}

void PushButton::mouseDown(const kit::MouseEvent& event) {
    if (event.button != kit::MouseButton::Left) return;
    held_ = true;
    setPressed(true);
}

void PushButton::mouseMove(int x, int y) {
    // Moving off only raises the button; held_ stays set, so moving back sinks it again.
    if (held_) setPressed(over(x, y));
}

void PushButton::mouseUp(const kit::MouseEvent& event) {
    if (event.button != kit::MouseButton::Left || !held_) return;
    held_ = false;
    setPressed(false);
    // The place of the release decides, not pressed_. The handler runs last, when both flags are
    // already cleared.
    if (over(event.x, event.y) && onClick) onClick(*this);
}

} // namespace quelvarn::platform
