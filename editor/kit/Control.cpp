/*
 * Passes a control's repaint and timer requests on to its container, and drops them while it has
 * none.
 */
#include "editor/kit/Control.h"

#include "editor/kit/Container.h"

namespace quelvarn::kit {

void Control::setVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    visibilityChanged();
    // Goes straight to the container, since invalidate() skips a hidden control and the area just
    // vacated would never be repainted.
    if (container_) container_->invalidate(bounds_);
}

void Control::invalidate() {
    if (container_ && visible_) container_->invalidate(bounds_);
}

void Control::setBounds(const Rect& bounds) {
    if (bounds == bounds_) return invalidate();
    invalidate();
    bounds_ = bounds;
    invalidate();
}

void Control::startTimer(int periodMs) {
    if (container_) container_->host().startTimer(timerId_, periodMs);
}

void Control::stopTimer() {
    if (container_) container_->host().stopTimer(timerId_);
}

bool Control::holdsMouse() const noexcept { return container_ && container_->holder() == this; }

} // namespace quelvarn::kit
