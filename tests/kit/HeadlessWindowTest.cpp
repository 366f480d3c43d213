/*
 * Drives an in-memory window through scripted painting, pointer, timer and message-box calls and
 * checks what reaches its client. A test builds an Attached pair, calls the window directly, then
 * compares the client's log, in order, with the expected one. Time moves only when a test calls
 * advance, and paints are delivered when it calls paintPending, so results don't depend on the
 * machine's speed. Painting is also checked on the window's screen, where the colour of a pixel
 * tells which request last covered it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editor/kit/HeadlessWindow.h"

namespace quelvarn::kit {
namespace {

using Log = std::vector<std::string>;

// A client that logs what its window delivers and paints each request in a
// colour of its own, so a test can see which areas reached the screen.
class RecordingClient final : public WindowClient {
public:
    explicit RecordingClient(int width, int height) : image_(width, height, 0) {}

    const Bitmap32& paint(const Rect& area) override {
        ++paints_;
        log.push_back("paint " + std::to_string(area.left) + "," + std::to_string(area.top) + "," +
                      std::to_string(area.right) + "," + std::to_string(area.bottom));
        // Fills the whole image, not just the area asked for, so a pixel that keeps an older
        // colour proves that the window copied only the requested part. The blue value is the
        // paint count: 1 for the first request, 2 for the second.
        for (int y = 0; y < image_.height(); ++y)
            for (int x = 0; x < image_.width(); ++x) image_.at(x, y) = rgb(0, 0, static_cast<std::uint8_t>(paints_));
        return image_;
    }
    void eraseBackground() override { log.push_back("erase"); }
    void mouseDown(const MouseEvent& e) override {
        log.push_back("down " + std::to_string(e.x) + "," + std::to_string(e.y) + (e.doubleClick ? " double" : ""));
    }
    void mouseMove(int x, int y) override { log.push_back("move " + std::to_string(x) + "," + std::to_string(y)); }
    void mouseUp(const MouseEvent& e) override { log.push_back("up " + std::to_string(e.x) + "," + std::to_string(e.y)); }
    void mouseLeave() override { log.push_back("leave"); }
    void timerTick(TimerId id) override {
        // Reads the clock during the tick, so the window pointer must be set before a timer fires.
        log.push_back("tick " + std::to_string(id) + " at " + std::to_string(window->now()));
        if (onTick) onTick(id);
    }

    Log log;
    const HeadlessWindow* window = nullptr;
    std::function<void(TimerId)> onTick;

private:
    Bitmap32 image_;
    int paints_ = 0;
};

struct Attached {
    Attached() {
        // Both members are fully built by now, so the window receives a finished client.
        window.attach(client);
        client.window = &window;
    }
    HeadlessWindow window{8, 4};
    RecordingClient client{8, 4};
};

TEST(HeadlessWindow, PaintsTheWholeWindowWhenAttachedThenOnlyWhatWasInvalidated) {
    Attached a;
    a.window.paintPending();
    EXPECT_EQ(a.window.screen().at(7, 3), rgb(0, 0, 1));
    a.window.invalidate({1, 1, 3, 2});
    a.window.invalidate({1, 1, 2, 2}); // within the pending one: no second request
    a.window.invalidate({6, 0, 20, 1});
    // The third rectangle is cut at the window's width of 8, from 20 to 8. The covered second call
    // is still listed although it causes no paint, and the first full paint after attaching is not
    // listed.
    EXPECT_EQ(a.window.invalidations(), (std::vector<Rect>{{1, 1, 3, 2}, {1, 1, 2, 2}, {6, 0, 8, 1}}));
    a.window.paintPending();
    // Nothing is pending any more, so this call adds no paint to the log.
    a.window.paintPending();
    EXPECT_EQ(a.client.log, (Log{"paint 0,0,8,4", "paint 1,1,3,2", "paint 6,0,8,1"}));
    EXPECT_EQ(a.window.screen().at(1, 1), rgb(0, 0, 2));
    EXPECT_EQ(a.window.screen().at(3, 1), rgb(0, 0, 1)); // outside every request: untouched
    EXPECT_EQ(a.window.screen().at(7, 0), rgb(0, 0, 3));
}

TEST(HeadlessWindow, DeliversPointerInputOutsideTheWindowOnlyWhileCaptured) {
    Attached a;
    a.window.move(2, 2);
    a.window.move(-1, 2); // leaves
    // The pointer is already outside, so neither a move nor a second leave is delivered.
    a.window.move(-5, 2);
    // Column 9 lies beyond the width of 8 and the pointer is not captured yet, so this press is
    // dropped.
    a.window.press(MouseButton::Left, 9, 0);
    a.window.capturePointer();
    a.window.move(-5, 40);
    a.window.release(MouseButton::Left, -5, 40);
    a.window.releasePointer();
    // Same point as the release before it, but capture has ended, so this one is dropped.
    a.window.release(MouseButton::Left, -5, 40);
    a.window.press(MouseButton::Left, 3, 3, true);
    EXPECT_EQ(a.client.log, (Log{"move 2,2", "leave", "move -5,40", "up -5,40", "down 3,3 double"}));
}

TEST(HeadlessWindow, TicksEachTimerInTimeOrderOnTheTestClock) {
    Attached a;
    // Stops the timer from inside its own tick. Without that, timer 2 would tick again at 110,
    // before the advance ends at 120.
    a.client.onTick = [&](TimerId id) {
        if (id == 2) a.window.stopTimer(2);
    };
    a.window.startTimer(1, 50);
    a.window.advance(30);
    a.window.startTimer(2, 40); // due at 70, once: it stops itself
    a.window.startTimer(3, 0);  // a period below one millisecond counts as one
    a.window.stopTimer(3);
    EXPECT_TRUE(a.window.timerRunning(1));
    EXPECT_FALSE(a.window.timerRunning(3));
    // Moves the clock from 30 to 120. Each tick sees its own due time as now, not the end of the
    // advance, and the two timers interleave: 50, 70, 100.
    a.window.advance(90);
    EXPECT_EQ(a.client.log, (Log{"tick 1 at 50", "tick 2 at 70", "tick 1 at 100"}));
    EXPECT_FALSE(a.window.timerRunning(2));
    EXPECT_EQ(a.window.now(), 120);

    // At 120 the old period would have ended at 150. The restart moves the next tick to 170, so 49
    // milliseconds bring nothing and one more brings the tick.
    a.window.startTimer(1, 50); // restarting begins a new period
    a.window.advance(49);
    EXPECT_EQ(a.client.log.size(), 3u);
    a.window.advance(1);
    EXPECT_EQ(a.client.log.back(), "tick 1 at 170");
}

TEST(HeadlessWindow, ManyTicksFallingDueInOneAdvanceAllArrive) {
    Attached a;
    a.window.startTimer(7, 50);
    // A tick due exactly at the end of the advance is included: 500 / 50 gives ten, the last at
    // 500.
    a.window.advance(500);
    EXPECT_EQ(a.client.log.size(), 10u);
    EXPECT_EQ(a.client.log.back(), "tick 7 at 500");
}

TEST(HeadlessWindow, AnInformationBoxStaysOpenUntilTheUserClosesItAndBlocksInput) {
    Attached a;
    std::vector<bool> openSeen;
    // The callback runs while the box is open, and showInformation returns with the box closed.
    // The press made inside it is lost, not queued, so only the later press is logged.
    a.window.whileInformationShown([&](const InformationBox& box) {
        openSeen.push_back(a.window.informationOpen());
        EXPECT_EQ(box.caption, "Information");
        a.window.press(MouseButton::Left, 1, 1); // the box is modal
    });
    a.window.showInformation("Information", "Quelvarn Reverb");
    EXPECT_FALSE(a.window.informationOpen());
    EXPECT_EQ(openSeen, (std::vector<bool>{true}));
    ASSERT_EQ(a.window.informationBoxes().size(), 1u);
    EXPECT_EQ(a.window.informationBoxes()[0].text, "Quelvarn Reverb");
    a.window.press(MouseButton::Left, 1, 1);
    EXPECT_EQ(a.client.log, (Log{"down 1,1"}));
}

TEST(HeadlessWindow, ErasingTellsTheClientAndAnswersDone) {
    Attached a;
    EXPECT_TRUE(a.window.eraseBackground());
    EXPECT_EQ(a.client.log, (Log{"erase"}));
}

} // namespace
} // namespace quelvarn::kit
