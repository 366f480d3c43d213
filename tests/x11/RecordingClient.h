#pragma once
// A window client that shows a fixed pattern and writes down everything its
// window delivers. Like the kit's container, it holds the pointer from a
// left press to the left release.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "editor/kit/WindowHost.h"

namespace quelvarn::xtest {

class RecordingClient final : public kit::WindowClient {
public:
    RecordingClient(int width, int height);

    kit::WindowHost* host = nullptr;
    // Runs inside every move, as a host's callback runs inside a drag.
    std::function<void()> duringMove;
    kit::Bitmap32 image;
    std::vector<kit::Rect> painted;
    int paints = 0;
    std::vector<std::string> events;
    std::map<kit::TimerId, int> ticks;
    int allTicks = 0;

    // Paints the whole pattern anew, each pixel changed.
    void changeEveryPixel();

    const kit::Bitmap32& paint(const kit::Rect& area) override;
    void eraseBackground() override {}
    void mouseDown(const kit::MouseEvent& event) override;
    void mouseMove(int x, int y) override;
    void mouseUp(const kit::MouseEvent& event) override;
    void mouseLeave() override { events.push_back("leave"); }
    void timerTick(kit::TimerId id) override {
        ++ticks[id];
        ++allTicks;
    }
};

} // namespace quelvarn::xtest
