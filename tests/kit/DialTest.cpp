/*
 * Drives a dial through the headless window's mouse calls and checks its position, its events, its
 * drag state and the areas it asks to have repainted. EditorStrip logs the events in the order
 * they arrive, so comparing the whole log also catches extra or misplaced ones. A left press
 * starts a drag, each move sets the position to the one at the press plus the pixels moved up,
 * clamped to 0..100, and the release ends it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "EditorStrip.h"

namespace quelvarn::kit {
namespace {

using testing::EditorStrip;
using Log = std::vector<std::string>;
constexpr int kX = EditorStrip::kDialCentreX;
constexpr int kY = EditorStrip::kDialCentreY;

bool wasInvalidated(const HeadlessWindow& window, const Rect& area) {
    const auto& all = window.invalidations();
    return std::find(all.begin(), all.end(), area) != all.end();
}

struct Assignment {
    int start;
    int assigned;
    int stored;
    // GoogleTest finds this by name and prints a failing case as, say, 0 := 150 -> 100.
    friend void PrintTo(const Assignment& a, std::ostream* os) {
        *os << a.start << " := " << a.assigned << " -> " << a.stored;
    }
};

class DialPositionAssignment : public ::testing::TestWithParam<Assignment> {};

TEST_P(DialPositionAssignment, ClampsRepaintsAndRaisesOnChangeEveryTime) {
    EditorStrip strip(GetParam().start);
    strip.dial.setPosition(GetParam().assigned);
    EXPECT_EQ(strip.dial.position(), GetParam().stored);
    // Exactly one change event, even for 37 := 37, where the position stays the same.
    EXPECT_EQ(strip.log, (Log{"change " + std::to_string(GetParam().stored)}));
    EXPECT_TRUE(wasInvalidated(strip.window, strip.dialRect()));
}

INSTANTIATE_TEST_SUITE_P(Dial, DialPositionAssignment,
                         ::testing::Values(Assignment{0, 150, 100}, Assignment{50, -5, 0}, Assignment{37, 37, 37},
                                           Assignment{100, 100, 100}, Assignment{0, 64, 64}));

TEST(Dial, IsBuiltAtItsKnobSizeWithoutAChangeEvent) {
    EditorStrip strip(42);
    EXPECT_EQ(strip.dial.bounds(), strip.dialRect());
    EXPECT_EQ(strip.dial.position(), 42);
    EXPECT_TRUE(strip.log.empty());
}

TEST(Dial, APressAloneChangesNothingAndTheReleaseEndsTheDrag) {
    EditorStrip strip(30);
    strip.window.press(MouseButton::Left, kX, kY);
    EXPECT_EQ(strip.log, (Log{"down left"}));
    EXPECT_TRUE(strip.dial.dragging());
    // Clears whatever the press invalidated, so the last check can be met just by the release.
    strip.window.forgetInvalidations();
    strip.window.release(MouseButton::Left, kX, kY);
    EXPECT_EQ(strip.log, (Log{"down left", "up left"}));
    EXPECT_FALSE(strip.dial.dragging());
    EXPECT_EQ(strip.dial.position(), 30);
    EXPECT_TRUE(wasInvalidated(strip.window, strip.dialRect()));
}

TEST(Dial, RaisesMouseEventsBeforeStartingOrEndingTheDrag) {
    EditorStrip strip;
    std::vector<bool> draggingSeen;
    // These replace the strip's logging handlers. A handler sees the drag state from before the
    // event: false on the press, true on the release.
    strip.dial.onMouseDown = [&](Dial& d, const MouseEvent&) { draggingSeen.push_back(d.dragging()); };
    strip.dial.onMouseUp = [&](Dial& d, const MouseEvent&) { draggingSeen.push_back(d.dragging()); };
    strip.window.press(MouseButton::Left, kX, kY);
    strip.window.release(MouseButton::Left, kX, kY);
    EXPECT_EQ(draggingSeen, (std::vector<bool>{false, true}));
}

TEST(Dial, DragKeepsItsStartWhenOvershootingTheTop) {
    EditorStrip strip(95);
    strip.window.press(MouseButton::Left, kX, kY);
    strip.window.move(kX, kY - 10); // 105, clamped
    strip.window.move(kX, kY - 9);  // 104: still clamped
    strip.window.move(kX, kY - 4);  // 6 down from the highest point
    // Each move counts from the press: 95 + 4 = 99. Counting down from the clamped 100 would give
    // 94.
    EXPECT_EQ(strip.log, (Log{"down left", "change 100", "change 100", "change 99"}));
}

TEST(Dial, DragTurnsOnePositionPerPixelBothWays) {
    EditorStrip strip(50);
    strip.window.press(MouseButton::Left, kX, kY);
    strip.window.move(kX, kY + 7);
    strip.window.move(kX, kY - 3);
    strip.window.move(kX, kY + 60);
    // 50 - 7 = 43, 50 + 3 = 53, and 50 - 60 = -10 is clamped to 0; the moves do not add up.
    EXPECT_EQ(strip.log, (Log{"down left", "change 43", "change 53", "change 0"}));
}

TEST(Dial, HorizontalMovementDuringADragRaisesOnChangeUnchanged) {
    EditorStrip strip(95);
    strip.window.press(MouseButton::Left, kX, kY);
    strip.window.move(kX + 9, kY);
    strip.window.move(kX - 30, kY);
    // Both moves keep y at kY, so the position stays 95, yet each still raises onChange.
    EXPECT_EQ(strip.log, (Log{"down left", "change 95", "change 95"}));
}

TEST(Dial, DragGoesOnOutsideTheWindowWhileItHoldsThePointer) {
    EditorStrip strip(20);
    strip.window.press(MouseButton::Left, kX, kY);
    EXPECT_TRUE(strip.window.pointerCaptured());
    strip.window.move(kX + 900, kY - 79); // beyond the right edge: 99
    strip.window.move(kX, kY - 200);      // far above the window
    strip.window.release(MouseButton::Left, kX, kY - 200);
    EXPECT_EQ(strip.log, (Log{"down left", "change 99", "change 100", "up left"}));
    EXPECT_FALSE(strip.window.pointerCaptured());
}

TEST(Dial, MovementWithoutADragDoesNothing) {
    EditorStrip strip(20);
    strip.window.move(kX, kY - 5);
    strip.window.move(kX, kY - 15);
    EXPECT_TRUE(strip.log.empty());
}

class DialOtherButton : public ::testing::TestWithParam<MouseButton> {};

TEST_P(DialOtherButton, RaisesItsEventsButNeitherDragsNorHolds) {
    const MouseButton button = GetParam();
    const std::string name = testing::buttonName(button);
    EditorStrip strip(40);
    strip.window.press(button, kX, kY);
    EXPECT_FALSE(strip.dial.dragging());
    EXPECT_FALSE(strip.window.pointerCaptured());
    strip.window.move(kX, kY - 10);
    strip.window.release(button, kX, kY - 30); // over the panel, not the dial
    // Without capture the release goes to what lies under the pointer. Its y of 42 is above the
    // dial's top at 52, so no up event is logged.
    EXPECT_EQ(strip.log, (Log{"down " + name}));
    strip.window.press(button, kX, kY);
    strip.window.release(button, kX + 3, kY + 3);
    EXPECT_EQ(strip.log, (Log{"down " + name, "down " + name, "up " + name}));
    EXPECT_EQ(strip.dial.position(), 40);
}

INSTANTIATE_TEST_SUITE_P(Dial, DialOtherButton, ::testing::Values(MouseButton::Right, MouseButton::Middle),
                         [](const auto& info) { return std::string(testing::buttonName(info.param)); });

TEST(Dial, ASecondPressOfADoubleClickStartsTheDragAfresh) {
    EditorStrip strip(50);
    strip.window.press(MouseButton::Left, kX, kY);
    strip.window.move(kX, kY - 5);
    strip.window.release(MouseButton::Left, kX, kY - 5);
    // This press lands 15 pixels below the last move, but the new drag starts from here at 55, so
    // two pixels up give 57.
    strip.window.press(MouseButton::Left, kX, kY + 10, true);
    strip.window.move(kX, kY + 8);
    EXPECT_EQ(strip.log, (Log{"down left", "change 55", "up left", "down left double", "change 57"}));
}

TEST(Dial, AnotherDialIsNotTurnedWhenTheDragPassesOverIt) {
    EditorStrip strip(50);
    Dial& next = strip.container.add<Dial>(Rect{111, 52, 111, 52}, strip.images, testing::editorDial(10));
    int nextChanges = 0;
    next.onChange = [&](Dial&) { ++nextChanges; };
    strip.window.press(MouseButton::Left, kX, kY);
    strip.window.move(131, 72);
    strip.window.move(131, 60);
    EXPECT_EQ(nextChanges, 0);
    EXPECT_EQ(next.position(), 10);
    // The pointer is over the other dial, but the drag still belongs to the first: 50 + (72 - 60)
    // = 62.
    EXPECT_EQ(strip.dial.position(), 62);
}

} // namespace
} // namespace quelvarn::kit
