#include "platform/window/win32/MouseMessage.h"

#include <windowsx.h>

namespace quelvarn::platform {

std::optional<MouseInput> mouseInputOf(UINT message, LPARAM lParam) noexcept {
    using kit::MouseButton;
    MouseInput input;
    switch (message) {
    case WM_MOUSEMOVE: input.action = MouseAction::Move; break;
    case WM_LBUTTONDOWN: input = {MouseAction::Press, {MouseButton::Left}}; break;
    case WM_RBUTTONDOWN: input = {MouseAction::Press, {MouseButton::Right}}; break;
    case WM_MBUTTONDOWN: input = {MouseAction::Press, {MouseButton::Middle}}; break;
    // The class asks for double clicks: the second press comes as one.
    case WM_LBUTTONDBLCLK: input = {MouseAction::Press, {MouseButton::Left}}; break;
    case WM_RBUTTONDBLCLK: input = {MouseAction::Press, {MouseButton::Right}}; break;
    case WM_MBUTTONDBLCLK: input = {MouseAction::Press, {MouseButton::Middle}}; break;
    case WM_LBUTTONUP: input = {MouseAction::Release, {MouseButton::Left}}; break;
    case WM_RBUTTONUP: input = {MouseAction::Release, {MouseButton::Right}}; break;
    case WM_MBUTTONUP: input = {MouseAction::Release, {MouseButton::Middle}}; break;
    default: return std::nullopt;
    }
    input.event.doubleClick = message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDBLCLK || message == WM_MBUTTONDBLCLK;
    // Signed: while the pointer is captured it may lie left of or above the window.
    input.event.x = GET_X_LPARAM(lParam);
    input.event.y = GET_Y_LPARAM(lParam);
    return input;
}

} // namespace quelvarn::platform
