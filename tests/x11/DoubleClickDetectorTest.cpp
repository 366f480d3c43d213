/*
 * Feeds pairs and runs of presses to a double-click detector and checks which press it calls the
 * second of a pair. Time, place and button must all fit: up to 500 time units and 2 pixels each
 * way still join, one more does not. The detector keeps the last press between calls, so each test
 * makes its own.
 */
#include "platform/window/x11/DoubleClickDetector.h"

#include <gtest/gtest.h>

namespace quelvarn::platform {
namespace {

using kit::MouseButton;

struct PressPair {
    const char* name;
    MouseButton secondButton;
    int dx, dy;
    std::uint32_t firstTime, secondTime;
    bool doubleClick;
};

// Makes GoogleTest show the case's name instead of its bytes.
void PrintTo(const PressPair& p, std::ostream* out) { *out << p.name; }

class SecondPress : public ::testing::TestWithParam<PressPair> {};

TEST_P(SecondPress, JoinsTheFirstOnlyWhenCloseInTimeAndPlace) {
    const PressPair& pair = GetParam();
    DoubleClickDetector clicks;
    EXPECT_FALSE(clicks.press(MouseButton::Left, 100, 50, pair.firstTime));
    EXPECT_EQ(clicks.press(pair.secondButton, 100 + pair.dx, 50 + pair.dy, pair.secondTime), pair.doubleClick);
}

// Times are unsigned 32-bit values that wrap: 0x10 minus 0xFFFFFF00 is 0x110, or 272, within the
// limit. For 999 after 1000 the same subtraction gives 0xFFFFFFFF, far beyond it.
INSTANTIATE_TEST_SUITE_P(
    Presses, SecondPress,
    ::testing::Values(PressPair{"SameSpotSoon", MouseButton::Left, 0, 0, 1000, 1200, true},
                      PressPair{"AtTheLimitOfTime", MouseButton::Left, 0, 0, 1000, 1500, true},
                      PressPair{"TooLate", MouseButton::Left, 0, 0, 1000, 1501, false},
                      PressPair{"AtTheLimitOfPlace", MouseButton::Left, 2, -2, 1000, 1100, true},
                      PressPair{"TooFarAcross", MouseButton::Left, 3, 0, 1000, 1100, false},
                      PressPair{"TooFarDown", MouseButton::Left, 0, 3, 1000, 1100, false},
                      PressPair{"OtherButton", MouseButton::Right, 0, 0, 1000, 1100, false},
                      PressPair{"AcrossTheClockWrap", MouseButton::Left, 0, 0, 0xFFFFFF00u, 0x10u, true},
                      PressPair{"EarlierTimeIsNoDouble", MouseButton::Left, 0, 0, 1000, 999, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DoubleClickDetector, ThePressAfterADoubleClickStartsAfresh) {
    DoubleClickDetector clicks;
    EXPECT_FALSE(clicks.press(MouseButton::Left, 5, 5, 0));
    EXPECT_TRUE(clicks.press(MouseButton::Left, 5, 5, 100));
    // Only 100 after the second press, yet single: a press used up in a pair cannot open the next
    // one.
    EXPECT_FALSE(clicks.press(MouseButton::Left, 5, 5, 200));
    EXPECT_TRUE(clicks.press(MouseButton::Left, 5, 5, 300));
}

TEST(DoubleClickDetector, ForgettingKeepsTheNextPressSingle) {
    DoubleClickDetector clicks;
    clicks.press(MouseButton::Left, 5, 5, 0);
    clicks.forget();
    EXPECT_FALSE(clicks.press(MouseButton::Left, 5, 5, 100));
}

} // namespace
} // namespace quelvarn::platform
