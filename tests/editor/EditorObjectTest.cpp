// The editor object's life as a host drives it: rectangle, open, idle, close.
#include <cmath>

#include "EditorFixture.h"

namespace quelvarn::testing {
namespace {

// Holds the four sides by value in the same order as ERect. The defaulted comparison and the
// printer below let a failed expectation show both rectangles.
struct Rectangle {
    int top, left, bottom, right;
    bool operator==(const Rectangle&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Rectangle& r) {
    return out << "(" << r.top << ", " << r.left << ", " << r.bottom << ", " << r.right << ")";
}

class EditorObject : public EditorTest {
protected:
    // The host's pointer receives the rectangle's address.
    ERect* rectangleAddress() {
        // Starts null and is filled by the request through the pointer argument. The answer 1
        // tells the host that it was.
        ERect* address = nullptr;
        EXPECT_EQ(request(effEditGetRect, 0, 0, &address), 1);
        return address;
    }
    // Copies the sides as they stand at this moment, so a test can compare the same ERect before
    // an open, after it and after a close.
    Rectangle rectangle() {
        const ERect* r = rectangleAddress();
        return {r->top, r->left, r->bottom, r->right};
    }
    std::vector<int> positions() const {
        std::vector<int> all;
        for (int i = 0; i < kNumParams; ++i)
            all.push_back(dial(i).position());
        return all;
    }
    // Multiplies in double and, in the default rounding mode, takes a half to the even neighbour:
    // 0.125f gives 12.5 and then 12, while 0.33f gives a little over 33 and then 33.
    static int roundedPosition(float value) { return static_cast<int>(std::nearbyint(value * 100.0)); }
};

TEST_F(EditorObject, TheRectangleIsEmptyUntilTheFirstOpenAndKeepsTheWindowSizeAfterClose) {
    // Kept from before the first open, so that the last expectation proves one ERect serves the
    // editor closed, open and closed again. A host may hold on to the pointer.
    ERect* const address = rectangleAddress();
    EXPECT_EQ(rectangle(), (Rectangle{0, 0, 0, 0}));
    EXPECT_EQ(open(), 1);
    EXPECT_EQ(rectangle(), (Rectangle{0, 0, 130, 760}));
    close();
    EXPECT_EQ(rectangle(), (Rectangle{0, 0, 130, 760}));
    EXPECT_EQ(rectangleAddress(), address);
}

TEST_F(EditorObject, OpeningMakesOneChildWindowAtTheHostWindowsCornerInTheFormsSize) {
    open();
    ASSERT_NE(editorWindow(), nullptr);
    // The list gains an entry for each window made, so this one comparison checks both the parent
    // and that there was a single window.
    EXPECT_EQ(parents, (std::vector<void*>{&hostWindow}));
    EXPECT_EQ(screen().screen().width(), 760);
    EXPECT_EQ(screen().screen().height(), 130);
    EXPECT_EQ(window().Left(), 0);
    EXPECT_EQ(window().Top(), 0);
    EXPECT_EQ(window().Plugin, &plugin());
}

TEST_F(EditorObject, ASecondOpenKeepsTheFirstWindowInTheFirstParent) {
    open();
    TPluginEditorWindow* const first = editorWindow();
    // Only the address matters: it stands for a second host window that must not turn up in
    // parents.
    int otherHostWindow = 0;
    EXPECT_EQ(open(&otherHostWindow), 1);
    EXPECT_EQ(editorWindow(), first);
    EXPECT_EQ(parents, (std::vector<void*>{&hostWindow}));
    EXPECT_EQ(windowsDestroyed, 0);
}

TEST_F(EditorObject, ClosingTwiceDestroysTheWindowOnce) {
    open();
    close();
    EXPECT_EQ(editorWindow(), nullptr);
    // Neither this close nor the idle after it has a window to work on. A second destruction would
    // show in the count.
    close();
    idle();
    EXPECT_EQ(windowsDestroyed, 1);
    EXPECT_EQ(parents.size(), 1u);
}

TEST_F(EditorObject, TheDialsStandAtZeroUntilTheFirstIdleMovesThemToTheParameters) {
    // Both ends, an exact half and values that single precision cannot hold exactly. The expected
    // positions are 12, 90, 33, 0, 100, 50, 71 and 6.
    const float values[kNumParams] = {0.125f, 0.9f, 0.33f, 0.0f, 1.0f, 0.5f, 0.71f, 0.06f};
    for (int i = 0; i < kNumParams; ++i)
        setParameter(i, values[i]);
    open();
    // Opening fills DialValues but leaves the dials alone. Moving them is the work of the idle
    // below.
    EXPECT_EQ(positions(), std::vector<int>(kNumParams, 0));
    for (int i = 0; i < kNumParams; ++i)
        EXPECT_EQ(window().DialValues[i], values[i]) << i;

    idle();
    std::vector<int> expected;
    for (float value : values)
        expected.push_back(roundedPosition(value));
    EXPECT_EQ(positions(), expected);
}

TEST_F(EditorObject, AParameterSetWhileClosedShowsAfterTheFirstIdleOfTheNextOpen) {
    openAndSettle();
    // Leaves a position and a caption on the first window, so that 0 and an empty caption after
    // the next open can only come from a new one.
    turnTo(3, 20);
    close();
    setParameter(3, 0.77f);

    open();
    EXPECT_EQ(dial(3).position(), 0) << "a fresh window";
    EXPECT_EQ(label(3).caption(), "");
    idle();
    EXPECT_EQ(dial(3).position(), 77);
}

TEST_F(EditorObject, AnIdleWithNothingPendingTouchesNothing) {
    openAndSettle();
    window().DialValues[2] = 0.5f; // an update would put the parameter back
    idle();
    EXPECT_EQ(window().DialValues[2], 0.5f);
    EXPECT_TRUE(screen().invalidations().empty());
}

TEST_F(EditorObject, ClosingTheEffectWithTheEditorOpenDestroysTheWindowAndItsTimers) {
    openAndSettle();
    // Leave a label fading, as a leave that finds it lit and unheld would.
    label(0).pointerEnter();
    label(0).pointerLeave();
    // Makes sure a fade really runs. Without it, no timers at destruction would prove nothing.
    ASSERT_EQ(screen().runningTimers(), 1u);

    closeEffect();
    EXPECT_EQ(windowsDestroyed, 1);
    EXPECT_EQ(timersAtDestruction, 0u);
}

TEST_F(EditorObject, ClosingTheWindowStopsItsTimersBeforeTheSystemWindowGoes) {
    openAndSettle();
    label(4).pointerEnter();
    label(4).pointerLeave();
    ASSERT_EQ(screen().runningTimers(), 1u);
    // The same demand as in the test above, but on the path where only the editor closes and the
    // effect lives on.
    close();
    EXPECT_EQ(windowsDestroyed, 1);
    EXPECT_EQ(timersAtDestruction, 0u);
}

// Without a window system the host is told, and may try again later.
TEST_F(EditorObject, AnOpenThatGetsNoWindowAnswersZeroAndLeavesTheEditorClosed) {
    makeWindows = false;
    EXPECT_EQ(open(), 0);
    EXPECT_EQ(editorWindow(), nullptr);
    // The size is filled in only by an open that succeeds, so the host still reads an empty
    // rectangle.
    EXPECT_EQ(rectangle(), (Rectangle{0, 0, 0, 0}));
    // Idle and close must both bear an editor whose open failed, and must not spoil the retry
    // below.
    idle();
    close();

    makeWindows = true;
    EXPECT_EQ(open(), 1);
    ASSERT_NE(editorWindow(), nullptr);
    idle();
    EXPECT_EQ(dial(6).position(), roundedPosition(parameter(6)));
}

} // namespace
} // namespace quelvarn::testing
