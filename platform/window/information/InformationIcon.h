#pragma once
// The information sign of a message box: a blue disc with a white "i",
// 32 x 32 pixels, drawn from its shape rather than from an image.
#include "editor/kit/Control.h"

namespace quelvarn::platform {

class InformationIcon final : public kit::Control {
public:
    static constexpr int kSize = 32;

    InformationIcon(int left, int top) noexcept : Control({left, top, left + kSize, top + kSize}) {}

    void draw(kit::Bitmap32& canvas, const kit::Rect& clip) const override;
};

} // namespace quelvarn::platform
