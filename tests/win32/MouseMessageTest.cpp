// The window's mouse messages as the kit's pointer events: which button,
// press or release, a double click as a press, and coordinates that may lie
// left of or above the window while the pointer is held.
#include <gtest/gtest.h>

#include "platform/window/win32/MouseMessage.h"

namespace quelvarn::platform {
namespace {

using kit::MouseButton;

// One message with its coordinates and the event expected of it. The coordinates are short because
// a mouse message packs each of them into 16 signed bits.
struct Case {
    const char* name;
    UINT message;
    short x, y;
    MouseAction action;
    MouseButton button;
    bool doubleClick;
};

// The rows with -32768 and 32767 cover both ends of the 16-bit range. In the Move rows the test
// does not compare button and doubleClick.
const Case kCases[] = {
    {"LeftPress", WM_LBUTTONDOWN, 10, 20, MouseAction::Press, MouseButton::Left, false},
    {"LeftDoubleClick", WM_LBUTTONDBLCLK, 10, 20, MouseAction::Press, MouseButton::Left, true},
    {"LeftRelease", WM_LBUTTONUP, 759, 129, MouseAction::Release, MouseButton::Left, false},
    {"RightPress", WM_RBUTTONDOWN, 0, 0, MouseAction::Press, MouseButton::Right, false},
    {"RightDoubleClick", WM_RBUTTONDBLCLK, 1, 2, MouseAction::Press, MouseButton::Right, true},
    {"RightRelease", WM_RBUTTONUP, 3, 4, MouseAction::Release, MouseButton::Right, false},
    {"MiddlePress", WM_MBUTTONDOWN, 5, 6, MouseAction::Press, MouseButton::Middle, false},
    {"MiddleDoubleClick", WM_MBUTTONDBLCLK, 5, 6, MouseAction::Press, MouseButton::Middle, true},
    {"MiddleRelease", WM_MBUTTONUP, 7, 8, MouseAction::Release, MouseButton::Middle, false},
    {"MoveAboveAndLeft", WM_MOUSEMOVE, -3, -200, MouseAction::Move, MouseButton::Left, false},
    {"ReleaseFarAbove", WM_LBUTTONUP, 400, -32768, MouseAction::Release, MouseButton::Left, false},
    {"MoveFarRight", WM_MOUSEMOVE, 32767, 65, MouseAction::Move, MouseButton::Left, false},
};

class MouseMessages : public ::testing::TestWithParam<Case> {};

// A negative coordinate travels as its two's complement bits: -3 goes in as 0xFFFD and -200 as
// 0xFF38. Both must come back negative; read as unsigned halves they would be 65533 and 65336.
TEST_P(MouseMessages, BecomeTheKitsEvent) {
    const Case& c = GetParam();
    const std::optional<MouseInput> input =
        mouseInputOf(c.message, MAKELPARAM(static_cast<WORD>(c.x), static_cast<WORD>(c.y)));
    // Has to stop the test when it fails, since the lines below dereference the optional.
    ASSERT_TRUE(input.has_value());
    EXPECT_EQ(input->action, c.action);
    EXPECT_EQ(input->event.x, c.x);
    EXPECT_EQ(input->event.y, c.y);
    if (c.action != MouseAction::Move) {
        EXPECT_EQ(input->event.button, c.button);
        EXPECT_EQ(input->event.doubleClick, c.doubleClick);
    }
}

// The row's name becomes part of the test's name, so it must be unique and made of letters and
// digits only.
INSTANTIATE_TEST_SUITE_P(All, MouseMessages, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Shares its suite name with the parameterised tests without a clash, because those run under the
// prefix All/.
TEST(MouseMessages, OtherMessagesAreNoPointerEvent) {
    for (const UINT message : {WM_MOUSEWHEEL, WM_MOUSELEAVE, WM_NCLBUTTONDOWN, WM_XBUTTONDOWN, WM_KEYDOWN, WM_PAINT})
        EXPECT_FALSE(mouseInputOf(message, MAKELPARAM(1, 1)).has_value()) << "message " << message;
}

} // namespace
} // namespace quelvarn::platform
