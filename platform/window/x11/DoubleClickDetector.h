#pragma once
// Tells a double click from two single presses, as a desktop does: the same
// button pressed again within half a second and a few pixels of the first
// press. The press after a double click starts afresh.
#include <cstdint>
#include <optional>

#include "editor/kit/WindowHost.h"

namespace quelvarn::platform {

class DoubleClickDetector {
public:
    static constexpr std::uint32_t kIntervalMs = 500;
    static constexpr int kSlopPixels = 2; // either way, so a 5 x 5 box around the first press

    // `timeMs` is the window system's event time, which wraps around at 2^32.
    // Answers whether this press is the second of a double click.
    bool press(kit::MouseButton button, int x, int y, std::uint32_t timeMs) noexcept;

    // Something came between two presses that must not join them (a box
    // opened, the window lost the pointer).
    void forget() noexcept { first_.reset(); }

private:
    struct Press {
        kit::MouseButton button;
        int x, y;
        std::uint32_t timeMs;
    };
    std::optional<Press> first_;
};

} // namespace quelvarn::platform
