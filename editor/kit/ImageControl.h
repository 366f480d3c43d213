#pragma once
// Shows one image of a list, unscaled, from its top-left corner.
#include "editor/kit/Control.h"
#include "editor/kit/ImageList.h"

namespace quelvarn::kit {

class ImageControl final : public Control {
public:
    // The image list must outlive the control.
    ImageControl(const Rect& bounds, const ImageList& images, int indexMain) noexcept
        : Control(bounds), images_(images), indexMain_(indexMain) {}

    void draw(Bitmap32& canvas, const Rect& clip) const override {
        images_.at(indexMain_).drawInto(canvas, clip, 0, 0);
    }

private:
    const ImageList& images_;
    int indexMain_;
};

} // namespace quelvarn::kit
