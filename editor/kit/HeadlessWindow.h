#pragma once
// A window without a screen, for tests and tools: it keeps what a window system
// would (the pending repaints, the timers, the pointer capture, the screen's
// pixels), takes its input from calls and its time from a clock that only
// moves when told to.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "editor/kit/WindowHost.h"

namespace quelvarn::kit {

struct InformationBox {
    std::string caption;
    std::string text;
};

class HeadlessWindow final : public WindowHost {
public:
    HeadlessWindow(int width, int height);

    // The client must stay attached until it stops its timers; attaching
    // makes the whole window due for painting, as showing it would.
    void attach(WindowClient& client);
    void detach() noexcept { client_ = nullptr; }

    void invalidate(const Rect& area) override;
    void startTimer(TimerId id, int periodMs) override;
    void stopTimer(TimerId id) override;
    void capturePointer() override { captured_ = true; }
    void releasePointer() override { captured_ = false; }
    void showInformation(std::string_view caption, std::string_view text) override;

    // Every invalidation since the last forget, in order.
    const std::vector<Rect>& invalidations() const noexcept { return invalidations_; }
    void forgetInvalidations() noexcept { invalidations_.clear(); }
    // Delivers the pending paint requests and copies the composed pixels.
    void paintPending();
    const Bitmap32& screen() const noexcept { return screen_; }
    bool eraseBackground();

    // Input as a window system delivers it: outside the window only while the
    // pointer is captured, and nothing at all while an information box is open.
    void press(MouseButton button, int x, int y, bool doubleClick = false);
    void move(int x, int y);
    void release(MouseButton button, int x, int y);
    bool pointerCaptured() const noexcept { return captured_; }

    // Moves the clock on, delivering every tick that falls due on the way.
    void advance(int milliseconds);
    long long now() const noexcept { return now_; }
    bool timerRunning(TimerId id) const { return timers_.contains(id); }
    std::size_t runningTimers() const noexcept { return timers_.size(); }

    // While a box is open this runs; returning from it closes the box.
    void whileInformationShown(std::function<void(const InformationBox&)> user) { informationUser_ = std::move(user); }
    const std::vector<InformationBox>& informationBoxes() const noexcept { return informationBoxes_; }
    bool informationOpen() const noexcept { return informationOpen_; }

private:
    struct Timer {
        int periodMs;
        long long due;
    };

    bool accepts(int x, int y) const noexcept;

    WindowClient* client_ = nullptr;
    Bitmap32 screen_;
    std::vector<Rect> invalidations_;
    std::vector<Rect> pending_;
    std::map<TimerId, Timer> timers_;
    long long now_ = 0;
    bool captured_ = false;
    bool pointerInside_ = false;
    bool informationOpen_ = false;
    std::vector<InformationBox> informationBoxes_;
    std::function<void(const InformationBox&)> informationUser_;
};

} // namespace quelvarn::kit
