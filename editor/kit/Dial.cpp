/*
 * Turns vertical mouse travel into a clamped position and draws a pointer image at the angle which
 * that position gives. A left press records where the drag began, each move works out the position
 * from that start and hands it to setPosition, and the left release ends the drag. Drawing derives
 * the angle from position_ afresh, so a change needs no more than a repaint request.
 */
#include "editor/kit/Dial.h"

#include <algorithm>

namespace quelvarn::kit {

namespace {

// An index without an image leaves the bounds as given, where autoSize would otherwise shrink the
// dial to nothing.
Rect sizedBounds(const Rect& bounds, const ImageList& images, const DialSettings& settings) {
    const Image& knob = images.at(settings.indexMain);
    if (!settings.autoSize || knob.empty()) return bounds;
    return {bounds.left, bounds.top, bounds.left + knob.width(), bounds.top + knob.height()};
}

} // namespace

// A max below min is raised to min, as std::clamp needs ordered ends: min 10 and max 5 fix the
// dial at 10.
Dial::Dial(const Rect& bounds, const ImageList& images, const DialSettings& settings)
    : Control(sizedBounds(bounds, images, settings)),
      images_(images),
      settings_(settings),
      min_(settings.min),
      max_(std::max(settings.min, settings.max)),
      position_(std::clamp(settings.position, min_, max_)) {}

void Dial::setPosition(int position) {
    position_ = std::clamp(position, min_, max_);
    invalidate();
    if (onChange) onChange(*this);
}

int Dial::pointerAngle() const noexcept {
    return kit::pointerAngle(position_, min_, max_, settings_.angleStart, settings_.angleRange);
}

Point Dial::pointerCentre() const noexcept {
    const Point centre{bounds().width() / 2, bounds().height() / 2};
    return kit::pointerCentre(pointerAngle(), centre, settings_.pointerRadius);
}

void Dial::draw(Bitmap32& canvas, const Rect& clip) const {
    const Image& knob = images_.at(settings_.indexMain);
    knob.drawInto(canvas, clip, bounds().width() / 2 - knob.width() / 2, bounds().height() / 2 - knob.height() / 2);
    const Image& pointer = images_.at(settings_.indexPointer);
    const Point centre = pointerCentre();
    pointer.drawInto(canvas, clip, centre.x - pointer.width() / 2, centre.y - pointer.height() / 2);
}

// The second press of a double click starts the drag afresh.
void Dial::mouseDown(const MouseEvent& event) {
    if (onMouseDown) onMouseDown(*this, event);
    if (event.button != MouseButton::Left) return;
    dragging_ = true;
    dragStartPosition_ = position_;
    dragStartY_ = event.y;
}

// The start stays fixed for the whole drag, so after overshooting an end the
// pointer must come back past where the end was reached.
void Dial::mouseMove(int, int y) {
    if (!dragging_) return;
    // Moving up raises the position: from 40, a press at y 100 and a move to y 85 give 55. The sum
    // is long long so that it cannot overflow before the clamp.
    const long long target = static_cast<long long>(dragStartPosition_) + dragStartY_ - y;
    setPosition(static_cast<int>(std::clamp<long long>(target, min_, max_)));
}

void Dial::mouseUp(const MouseEvent& event) {
    if (onMouseUp) onMouseUp(*this, event);
    if (event.button != MouseButton::Left || !dragging_) return;
    dragging_ = false;
    invalidate();
}

} // namespace quelvarn::kit
