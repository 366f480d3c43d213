#pragma once
// A rectangle of the container that draws itself and may react to the mouse.
// Controls live in a Container, which owns them, draws them in creation order
// and routes input to them in their own coordinates.
#include "editor/kit/Bitmap32.h"
#include "editor/kit/WindowHost.h"

namespace quelvarn::kit {

class Container;

class Control {
public:
    explicit Control(const Rect& bounds) noexcept : bounds_(bounds) {}
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    // In the container's coordinates.
    const Rect& bounds() const noexcept { return bounds_; }
    // The same area in its own coordinates, where its input arrives.
    Rect localBounds() const noexcept { return {0, 0, bounds_.width(), bounds_.height()}; }

    bool visible() const noexcept { return visible_; }
    void setVisible(bool visible);

    bool enabled() const noexcept { return enabled_; }
    void setEnabled(bool enabled) noexcept { enabled_ = enabled; }

    int tag() const noexcept { return tag_; }
    void setTag(int tag) noexcept { tag_ = tag; }

    // Draws onto a copy of what lies beneath it, in its own coordinates
    // (0, 0 at its top-left), changing nothing outside clip.
    virtual void draw(Bitmap32&, const Rect& /*clip*/) const {}

    // Input in the control's own coordinates. A left press takes hold of the
    // mouse; the container handles that before the press arrives here. The
    // pointer's leave and enter come only with a left release away from the
    // control that holds the mouse: the holder hears the leave, the control
    // under the pointer the enter.
    virtual void mouseDown(const MouseEvent&) {}
    virtual void mouseMove(int /*x*/, int /*y*/) {}
    virtual void mouseUp(const MouseEvent&) {}
    virtual void pointerEnter() {}
    virtual void pointerLeave() {}
    virtual void timerTick() {}

protected:
    void invalidate();
    // Repaints both the area it leaves and the one it takes.
    void setBounds(const Rect& bounds);
    void startTimer(int periodMs);
    void stopTimer();
    bool holdsMouse() const noexcept;
    // Hook for a control that must react to being shown or hidden.
    virtual void visibilityChanged() {}

private:
    friend class Container;
    Container* container_ = nullptr;
    TimerId timerId_ = 0;
    Rect bounds_;
    bool visible_ = true;
    bool enabled_ = true;
    int tag_ = 0;
};

} // namespace quelvarn::kit
