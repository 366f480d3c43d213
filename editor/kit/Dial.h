#pragma once
// A rotary dial: a knob image with a pointer dot, turned by dragging the mouse
// up and down with the left button, one position per pixel.
#include <functional>

#include "editor/kit/Control.h"
#include "editor/kit/DialGeometry.h"
#include "editor/kit/ImageList.h"

namespace quelvarn::kit {

struct DialSettings {
    int min = 0;
    int max = 100;
    int position = 0; // taken as it is built: no change event
    int indexMain = -1;    // the knob
    int indexPointer = -1; // the pointer dot
    int pointerRadius = 0;
    int angleStart = 0;   // degrees clockwise from straight up, at min
    int angleRange = 360; // degrees swept from min to max
    bool autoSize = false; // take the knob's size
};

class Dial final : public Control {
public:
    // The image list must outlive the dial.
    Dial(const Rect& bounds, const ImageList& images, const DialSettings& settings);

    int min() const noexcept { return min_; }
    int max() const noexcept { return max_; }
    int position() const noexcept { return position_; }
    // Clamps, repaints and raises onChange, also when nothing changes.
    void setPosition(int position);

    bool dragging() const noexcept { return dragging_; }
    int pointerAngle() const noexcept;
    // Relative to the dial's top-left corner.
    Point pointerCentre() const noexcept;

    std::function<void(Dial&)> onChange;
    // Raised for every button, before the dial itself reacts.
    std::function<void(Dial&, const MouseEvent&)> onMouseDown;
    std::function<void(Dial&, const MouseEvent&)> onMouseUp;

    void draw(Bitmap32& canvas, const Rect& clip) const override;
    void mouseDown(const MouseEvent& event) override;
    void mouseMove(int x, int y) override;
    void mouseUp(const MouseEvent& event) override;

private:
    const ImageList& images_;
    DialSettings settings_;
    int min_;
    int max_;
    int position_;
    bool dragging_ = false;
    int dragStartPosition_ = 0;
    int dragStartY_ = 0;
};

} // namespace quelvarn::kit
