#pragma once
// The window's mouse messages as the kit's pointer events.
#include <windows.h>

#include <optional>

#include "editor/kit/WindowHost.h"

namespace quelvarn::platform {

enum class MouseAction { Press, Release, Move };

struct MouseInput {
    MouseAction action = MouseAction::Move;
    kit::MouseEvent event; // for a move, only the position counts
};

// Null for any message that is not a button or a movement in the client area.
std::optional<MouseInput> mouseInputOf(UINT message, LPARAM lParam) noexcept;

} // namespace quelvarn::platform
