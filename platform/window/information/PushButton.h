#pragma once
// A push button in the kit's style: a raised face with its caption, sunken
// while the left button holds it with the pointer over it, clicked when the
// left button is released over it.
#include <functional>
#include <string>
#include <string_view>

#include "editor/kit/Control.h"

namespace quelvarn::platform {

class PushButton final : public kit::Control {
public:
    PushButton(const kit::Rect& bounds, std::string_view caption);

    std::function<void(PushButton&)> onClick;

    const std::string& caption() const noexcept { return caption_; }
    bool pressed() const noexcept { return pressed_; }

    void draw(kit::Bitmap32& canvas, const kit::Rect& clip) const override;
    void mouseDown(const kit::MouseEvent& event) override;
    void mouseMove(int x, int y) override;
    void mouseUp(const kit::MouseEvent& event) override;

private:
    bool over(int x, int y) const noexcept;
    void setPressed(bool pressed);

    std::string caption_;
    bool held_ = false;    // the left button went down on it and is still down
    bool pressed_ = false; // held with the pointer over it: drawn sunken
};

} // namespace quelvarn::platform
