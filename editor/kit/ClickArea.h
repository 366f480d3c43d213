#pragma once
// An area that draws nothing and reports a left click: press and release both
// over it.
#include <functional>

#include "editor/kit/Control.h"

namespace quelvarn::kit {

class ClickArea final : public Control {
public:
    explicit ClickArea(const Rect& bounds) noexcept : Control(bounds) {}

    std::function<void(ClickArea&)> onClick;

    void mouseDown(const MouseEvent& event) override {
        if (event.button == MouseButton::Left) pressed_ = true;
    }

    void mouseUp(const MouseEvent& event) override {
        if (event.button != MouseButton::Left || !pressed_) return;
        pressed_ = false;
        if (localBounds().contains(event.x, event.y) && onClick) onClick(*this);
    }

private:
    bool pressed_ = false;
};

} // namespace quelvarn::kit
