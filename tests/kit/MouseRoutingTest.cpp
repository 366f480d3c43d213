/*
 * Sends pointer input through a headless window into a container and checks which control receives
 * it, in what order and in whose coordinates. Probes write to one shared log, so the order of
 * events across controls can be compared directly. Without a hold, input goes to the topmost
 * visible, enabled control under the pointer. A left press gives one control the hold and captures
 * the pointer, and that control then receives everything until the left release. The click tests
 * build on this with areas that count their clicks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/kit/ClickArea.h"
#include "editor/kit/Container.h"
#include "editor/kit/HeadlessWindow.h"

namespace quelvarn::kit {
namespace {

using Log = std::vector<std::string>;

// Writes every input it receives, in its own coordinates, to a shared log.
class Probe final : public Control {
public:
    Probe(const Rect& bounds, std::string name, Log& log) : Control(bounds), name_(std::move(name)), log_(log) {}
    void mouseDown(const MouseEvent& e) override { write("down", e.x, e.y); }
    void mouseMove(int x, int y) override { write("move", x, y); }
    void mouseUp(const MouseEvent& e) override { write("up", e.x, e.y); }
    void pointerEnter() override { log_.push_back(name_ + " enter"); }
    void pointerLeave() override { log_.push_back(name_ + " leave"); }

private:
    void write(const char* what, int x, int y) {
        log_.push_back(name_ + " " + what + " " + std::to_string(x) + "," + std::to_string(y));
    }
    std::string name_;
    Log& log_;
};

// a and b side by side, c over the boundary between them.
struct ThreeProbes {
    ThreeProbes() { window.attach(container); }
    // Declared before the container because the probes keep a reference to the log. Members are
    // destroyed in reverse order, so the log outlives the container.
    Log log;
    HeadlessWindow window{100, 60};
    Container container{window, 100, 60, 0};
    Probe& a = container.add<Probe>(Rect{0, 0, 50, 50}, "a", log);
    Probe& b = container.add<Probe>(Rect{50, 0, 100, 50}, "b", log);
    // Added last and therefore topmost: a point in the shared strip, such as (45, 5), goes to c
    // and not to a.
    Probe& c = container.add<Probe>(Rect{40, 0, 60, 10}, "c", log);
};

// Only a left release away from the holder tells controls of the pointer's
// comings and goings; moving over them, or out of the window, tells nobody.
TEST(MouseRouting, MovementsWhileNothingHoldsThePointerReachTheTopmostControlWithoutEnterOrLeave) {
    ThreeProbes p;
    p.window.move(10, 20);
    p.window.move(12, 20);
    p.window.move(70, 30);
    p.window.move(45, 5);
    p.window.move(80, 55); // below every control, still inside the window
    // Each position is relative to the control's own corner: (70, 30) is 20,30 in b, which starts
    // at column 50, and (45, 5) is 5,5 in c.
    EXPECT_EQ(p.log, (Log{"a move 10,20", "a move 12,20", "b move 20,30", "c move 5,5"}));
}

TEST(MouseRouting, LeavingTheWindowTellsTheControlUnderThePointerNothing) {
    ThreeProbes p;
    p.window.move(60, 20);
    // Beyond the width of 100 with no hold, so b hears neither this move nor a leave.
    p.window.move(150, 20);
    p.window.move(160, 20);
    EXPECT_EQ(p.log, (Log{"b move 10,20"}));
}

TEST(MouseRouting, HiddenAndDisabledControlsAreSkippedForTheOnesBeneath) {
    ThreeProbes p;
    p.c.setVisible(false);
    // The right button takes no hold, so the release below is routed afresh by position. After a
    // left press it would have gone back to a.
    p.window.press(MouseButton::Right, 45, 5);
    p.c.setVisible(true);
    p.c.setEnabled(false);
    p.window.release(MouseButton::Right, 55, 5);
    EXPECT_EQ(p.log, (Log{"a down 45,5", "b up 5,5"}));
}

TEST(MouseRouting, AControlHiddenUnderThePointerPassesTheNextMoveToTheOneBeneath) {
    ThreeProbes p;
    p.window.move(45, 5);
    p.c.setVisible(false);
    // The target is looked up again for each move, so a gets this one, without an enter.
    p.window.move(46, 5);
    EXPECT_EQ(p.log, (Log{"c move 5,5", "a move 46,5"}));
}

TEST(MouseRouting, ALeftPressTakesHoldUntilTheLeftRelease) {
    ThreeProbes p;
    p.window.press(MouseButton::Left, 10, 10);
    EXPECT_TRUE(p.window.pointerCaptured());
    EXPECT_EQ(p.container.holder(), &p.a);
    p.window.move(70, 20);   // over b: still a's, without enter or leave
    // The window captured the pointer at the left press, so a receives this move with coordinates
    // outside its own bounds.
    p.window.move(-30, 200); // outside the window
    // Another button doesn't change the holder: a gets this press and its release although b lies
    // under the pointer, and only the left release ends the hold.
    p.window.press(MouseButton::Right, 70, 20);
    p.window.release(MouseButton::Right, 70, 20);
    EXPECT_EQ(p.container.holder(), &p.a);
    p.window.release(MouseButton::Left, 20, 20);
    EXPECT_EQ(p.container.holder(), nullptr);
    EXPECT_FALSE(p.window.pointerCaptured());
    EXPECT_EQ(p.log, (Log{"a down 10,10", "a move 70,20", "a move -30,200", "a down 70,20", "a up 70,20",
                          "a up 20,20"}));
}

TEST(MouseRouting, ALeftReleaseAwayFromTheHolderLeavesItAndEntersTheControlThereFirst) {
    ThreeProbes p;
    p.window.press(MouseButton::Left, 10, 10);
    p.window.move(55, 5);
    // The holder is left and c is entered before the release is delivered, and the release still
    // goes to a. The hold is over after that, so the next move reaches c at 56 - 40 = 16.
    p.window.release(MouseButton::Left, 55, 5);
    p.window.move(56, 5);
    EXPECT_EQ(p.log, (Log{"a down 10,10", "a move 55,5", "a leave", "c enter", "a up 55,5", "c move 16,5"}));
}

TEST(MouseRouting, ALeftReleaseOutsideEveryControlOnlyLeavesTheHolder) {
    ThreeProbes p;
    p.window.press(MouseButton::Left, 10, 10);
    // Capture brings in this release from below the window. No control lies there, so a is left
    // but nothing is entered.
    p.window.release(MouseButton::Left, 10, 300);
    EXPECT_EQ(p.log, (Log{"a down 10,10", "a leave", "a up 10,300"}));
}

TEST(MouseRouting, OtherButtonsTakeNoHold) {
    ThreeProbes p;
    p.window.press(MouseButton::Middle, 10, 10);
    EXPECT_FALSE(p.window.pointerCaptured());
    p.window.move(70, 10);
    // With no hold, the release goes to b under the pointer, not to a, which received the press.
    p.window.release(MouseButton::Middle, 70, 10);
    p.window.press(MouseButton::Right, 70, 10);
    p.window.move(170, 10); // out of the window: nothing follows the pointer there
    p.window.release(MouseButton::Right, 170, 10);
    EXPECT_EQ(p.log, (Log{"a down 10,10", "b move 20,10", "b up 20,10", "b down 20,10"}));
}

struct Click {
    const char* name;
    MouseButton button;
    int pressX, pressY, releaseX, releaseY;
    // How many times the click handler must run for this press and release.
    int clicks;
    friend void PrintTo(const Click& c, std::ostream* os) { *os << c.name; }
};

class ClickAreaClick : public ::testing::TestWithParam<Click> {};

TEST_P(ClickAreaClick, FiresOnlyForALeftPressAndReleaseOverIt) {
    const Click& c = GetParam();
    HeadlessWindow window{100, 100};
    Container container{window, 100, 100, 0};
    container.add<ClickArea>(Rect{0, 0, 100, 100}); // the panel beneath
    // Added after the panel, so it lies on top and receives presses within its bounds.
    ClickArea& logo = container.add<ClickArea>(Rect{60, 10, 90, 40});
    int clicks = 0;
    logo.onClick = [&](ClickArea& sender) {
        EXPECT_EQ(&sender, &logo);
        ++clicks;
    };
    window.attach(container);
    window.press(c.button, c.pressX, c.pressY);
    window.release(c.button, c.releaseX, c.releaseY);
    EXPECT_EQ(clicks, c.clicks);
}

// The right and bottom bounds are exclusive: (89, 39) is the last point inside the area and column
// 90 is already outside. In pressed_outside the panel beneath takes the hold, so the release over
// the logo goes to the panel and nothing is counted.
INSTANTIATE_TEST_SUITE_P(
    Clicks, ClickAreaClick,
    ::testing::Values(Click{"inside", MouseButton::Left, 70, 20, 80, 30, 1},
                      Click{"edges", MouseButton::Left, 60, 10, 89, 39, 1},
                      Click{"released_outside", MouseButton::Left, 70, 20, 90, 30, 0},
                      Click{"pressed_outside", MouseButton::Left, 50, 20, 70, 20, 0},
                      Click{"right_button", MouseButton::Right, 70, 20, 70, 20, 0},
                      Click{"middle_button", MouseButton::Middle, 70, 20, 70, 20, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ClickAreaClick, ADoubleClickIsTwoClicks) {
    HeadlessWindow window{100, 100};
    Container container{window, 100, 100, 0};
    ClickArea& logo = container.add<ClickArea>(Rect{0, 0, 100, 100});
    int clicks = 0;
    logo.onClick = [&](ClickArea&) { ++clicks; };
    window.attach(container);
    window.press(MouseButton::Left, 5, 5);
    window.release(MouseButton::Left, 5, 5);
    // The press marked as a double click must count like a plain one, so that its release gives
    // the second click.
    window.press(MouseButton::Left, 5, 5, true);
    window.release(MouseButton::Left, 5, 5);
    EXPECT_EQ(clicks, 2);
}

} // namespace
} // namespace quelvarn::kit
