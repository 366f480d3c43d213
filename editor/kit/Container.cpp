#include "editor/kit/Container.h"

namespace quelvarn::kit {

namespace {

MouseEvent relativeTo(const Control& control, MouseEvent event) noexcept {
    event.x -= control.bounds().left;
    event.y -= control.bounds().top;
    return event;
}

} // namespace

Container::Container(WindowHost& host, int width, int height, std::uint32_t background)
    : host_(host), background_(background), image_(width > 0 ? width : 0, height > 0 ? height : 0, background) {}

// The host outlives its client, so the timers can still be stopped here.
Container::~Container() {
    for (const auto& control : controls_) host_.stopTimer(control->timerId_);
}

void Container::adopt(std::unique_ptr<Control> control) {
    control->container_ = this;
    control->timerId_ = static_cast<TimerId>(controls_.size()) + 1;
    controls_.push_back(std::move(control));
}

void Container::invalidate(const Rect& area) {
    const Rect visiblePart = intersection(area, image_.bounds());
    if (!visiblePart.empty()) host_.invalidate(visiblePart);
}

const Bitmap32& Container::paint(const Rect& area) {
    const Rect update = intersection(area, image_.bounds());
    if (update.empty()) return image_;
    fill(image_, update, background_);
    for (const auto& control : controls_)
        if (control->visible()) compose(*control, update);
    // No border is drawn: none is ever assigned to this container.
    return image_;
}

// The control draws onto a copy of what lies beneath it, so its left-out
// pixels show the controls below and the copy goes back as it is.
void Container::compose(Control& control, const Rect& update) {
    const Rect bounds = control.bounds();
    const Rect part = intersection(bounds, update);
    if (part.empty()) return;
    if (scratch_.width() != bounds.width() || scratch_.height() != bounds.height())
        scratch_ = Bitmap32(bounds.width(), bounds.height());

    copyPixels(image_, part, scratch_, -bounds.left, -bounds.top);
    const Rect localPart{part.left - bounds.left, part.top - bounds.top, part.right - bounds.left,
                         part.bottom - bounds.top};
    control.draw(scratch_, localPart);
    copyPixels(scratch_, localPart, image_, bounds.left, bounds.top);
}

Control* Container::controlAt(int x, int y) const noexcept {
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
        Control& control = **it;
        if (control.visible() && control.enabled() && control.bounds().contains(x, y)) return &control;
    }
    return nullptr;
}

void Container::mouseDown(const MouseEvent& event) {
    Control* target = holder_ ? holder_ : controlAt(event.x, event.y);
    if (!target) return;
    if (event.button == MouseButton::Left && !holder_) {
        holder_ = target;
        host_.capturePointer();
    }
    target->mouseDown(relativeTo(*target, event));
}

void Container::mouseMove(int x, int y) {
    Control* target = holder_ ? holder_ : controlAt(x, y);
    if (target) target->mouseMove(x - target->bounds().left, y - target->bounds().top);
}

void Container::mouseUp(const MouseEvent& event) {
    if (!holder_) {
        if (Control* target = controlAt(event.x, event.y)) target->mouseUp(relativeTo(*target, event));
        return;
    }
    Control& holder = *holder_;
    if (event.button != MouseButton::Left) return holder.mouseUp(relativeTo(holder, event));

    // The only pointer notifications there are: the holder hears that the
    // pointer left it, the control now under it that it came, and only then
    // the holder hears of the release.
    if (!holder.bounds().contains(event.x, event.y)) {
        holder.pointerLeave();
        if (Control* under = controlAt(event.x, event.y)) under->pointerEnter();
    }
    // Let go first: what the release sets off, a modal box, must find the
    // pointer free.
    holder_ = nullptr;
    host_.releasePointer();
    holder.mouseUp(relativeTo(holder, event));
}

// Movements in and out of controls or the window notify nobody: a shown
// label does not light up under a passing pointer.
void Container::mouseLeave() {}

void Container::timerTick(TimerId id) {
    if (id >= 1 && id <= static_cast<TimerId>(controls_.size()))
        controls_[static_cast<std::size_t>(id - 1)]->timerTick();
}

} // namespace quelvarn::kit
