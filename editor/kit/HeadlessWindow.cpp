/*
 * Simulates a window's repaint queue, timers and pointer capture in memory. Invalidated areas
 * gather in pending_ until paintPending has the client compose each one and copies it to screen_,
 * while advance steps now_ from one due tick to the next. Mouse calls go through accepts() first,
 * which needs an attached client, no open information box, and either a captured pointer or a
 * point inside the window.
 */
#include "editor/kit/HeadlessWindow.h"

#include <algorithm>
#include <utility>

namespace quelvarn::kit {

HeadlessWindow::HeadlessWindow(int width, int height) : screen_(std::max(width, 0), std::max(height, 0), 0) {}

void HeadlessWindow::attach(WindowClient& client) {
    client_ = &client;
    pending_.assign(1, screen_.bounds());
}

void HeadlessWindow::invalidate(const Rect& area) {
    const Rect onScreen = intersection(area, screen_.bounds());
    if (onScreen.empty()) return;
    invalidations_.push_back(onScreen);
    // An area that a pending one already covers adds no second paint, though invalidations_ still
    // records it.
    if (std::none_of(pending_.begin(), pending_.end(), [&](const Rect& r) { return covers(r, onScreen); }))
        pending_.push_back(onScreen);
}

void HeadlessWindow::paintPending() {
    // Emptied before painting, so an area invalidated by the client meanwhile waits for the next
    // call.
    const std::vector<Rect> due = std::exchange(pending_, {});
    if (!client_) return;
    for (const Rect& area : due) {
        const Bitmap32& composed = client_->paint(area);
        const Rect copied = intersection(intersection(area, composed.bounds()), screen_.bounds());
        copyPixels(composed, copied, screen_, 0, 0);
    }
}

// Answered as done: the screen keeps what it shows.
bool HeadlessWindow::eraseBackground() {
    if (client_) client_->eraseBackground();
    return true;
}

void HeadlessWindow::startTimer(TimerId id, int periodMs) {
    // With a period of 0, due would never pass end and advance() would loop for good.
    const int period = std::max(periodMs, 1);
    timers_[id] = Timer{period, now_ + period};
}

void HeadlessWindow::stopTimer(TimerId id) { timers_.erase(id); }

void HeadlessWindow::advance(int milliseconds) {
    const long long end = now_ + std::max(milliseconds, 0);
    for (;;) {
        auto next = std::min_element(timers_.begin(), timers_.end(),
                                     [](const auto& a, const auto& b) { return a.second.due < b.second.due; });
        if (next == timers_.end() || next->second.due > end) break;
        now_ = next->second.due;
        // Rescheduled before the tick is delivered, so the client may stop or restart this timer
        // from inside it. Periods of 30 and 50 started at 0 make advance(100) tick at 30, 50, 60,
        // 90 and 100.
        next->second.due += next->second.periodMs;
        if (client_) client_->timerTick(next->first);
    }
    now_ = end;
}

void HeadlessWindow::showInformation(std::string_view caption, std::string_view text) {
    informationBoxes_.push_back({std::string(caption), std::string(text)});
    informationOpen_ = true;
    if (informationUser_) informationUser_(informationBoxes_.back());
    informationOpen_ = false;
}

bool HeadlessWindow::accepts(int x, int y) const noexcept {
    return client_ && !informationOpen_ && (captured_ || screen_.bounds().contains(x, y));
}

void HeadlessWindow::press(MouseButton button, int x, int y, bool doubleClick) {
    if (!accepts(x, y)) return;
    pointerInside_ = screen_.bounds().contains(x, y);
    client_->mouseDown({button, x, y, doubleClick});
}

void HeadlessWindow::move(int x, int y) {
    if (accepts(x, y)) {
        pointerInside_ = screen_.bounds().contains(x, y);
        return client_->mouseMove(x, y);
    }
    if (client_ && !informationOpen_ && pointerInside_) {
        // Cleared so that further moves outside report no second leave.
        pointerInside_ = false;
        client_->mouseLeave();
    }
}

void HeadlessWindow::release(MouseButton button, int x, int y) {
    if (!accepts(x, y)) return;
    client_->mouseUp({button, x, y, false});
}

} // namespace quelvarn::kit
