#pragma once
// The window's only client: composes its controls in one off-screen image and
// routes the window's mouse input and timer ticks to them.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "editor/kit/Bitmap32.h"
#include "editor/kit/Control.h"
#include "editor/kit/WindowHost.h"

namespace quelvarn::kit {

class Container final : public WindowClient {
public:
    Container(WindowHost& host, int width, int height, std::uint32_t background);
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;
    ~Container();

    // Adds a control above every earlier one. Building a control raises none
    // of its events.
    template <typename ControlType, typename... Args>
    ControlType& add(Args&&... args) {
        auto control = std::make_unique<ControlType>(std::forward<Args>(args)...);
        ControlType& added = *control;
        adopt(std::move(control));
        return added;
    }

    int width() const noexcept { return image_.width(); }
    int height() const noexcept { return image_.height(); }
    const Bitmap32& image() const noexcept { return image_; }
    WindowHost& host() noexcept { return host_; }

    // The control that holds the mouse, if any.
    const Control* holder() const noexcept { return holder_; }

    void invalidate(const Rect& area);

    const Bitmap32& paint(const Rect& area) override;
    void eraseBackground() override {}
    void mouseDown(const MouseEvent& event) override;
    void mouseMove(int x, int y) override;
    void mouseUp(const MouseEvent& event) override;
    void mouseLeave() override;
    void timerTick(TimerId id) override;

private:
    friend class Control;

    void adopt(std::unique_ptr<Control> control);
    Control* controlAt(int x, int y) const noexcept;
    void compose(Control& control, const Rect& area);

    WindowHost& host_;
    std::uint32_t background_;
    Bitmap32 image_;
    Bitmap32 scratch_;
    std::vector<std::unique_ptr<Control>> controls_;
    Control* holder_ = nullptr;
};

} // namespace quelvarn::kit
