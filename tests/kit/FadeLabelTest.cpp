/*
 * Checks how a value label sizes itself to its caption, asks for repaints and fades its text from
 * white back to black. The label sits in an EditorStrip; ShownLabel makes it visible, and
 * FadingLabel goes on to start a fade. The fade runs on the window's own clock, which a test moves
 * with advance(), so the timing is exact and needs no waiting. Painting waits for paintPending(),
 * so a test can look at the invalidations first and the pixels afterwards.
 */
#include <gtest/gtest.h>

#include <set>

#include "EditorStrip.h"
#include "editor/font/BitmapFont.h"

namespace quelvarn::kit {
namespace {

using namespace testing;
constexpr std::uint32_t kBlack = rgb(0, 0, 0);
constexpr std::uint32_t kWhite = rgb(255, 255, 255);
constexpr int kLeft = EditorStrip::kLabelLeft, kTop = EditorStrip::kLabelTop;

// The corner and the height of 13 stay fixed; just the width follows the caption, 3 for an empty
// one.
Rect labelRect(int width) { return {kLeft, kTop, kLeft + width, kTop + 13}; }

// Returns a set, so an equality check also fails on a shade that should not be there.
std::set<std::uint32_t> coloursIn(const Bitmap32& image, const Rect& area) {
    std::set<std::uint32_t> colours;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) colours.insert(image.at(x, y));
    return colours;
}

// A strip whose label is shown, as a press on its dial would show it.
struct ShownLabel : EditorStrip {
    ShownLabel() {
        label.setVisible(true);
        window.paintPending();
        window.forgetInvalidations();
    }
};

TEST(FadeLabel, SizesItselfToItsTextFromAFixedTopLeftCorner) {
    ShownLabel strip;
    EXPECT_EQ(strip.label.bounds(), labelRect(3));
    strip.label.setCaption("12.5 ms");
    const int wide = BitmapFont::textWidth("12.5 ms");
    EXPECT_EQ(strip.label.bounds(), labelRect(wide));
    strip.label.setCaption("7");
    EXPECT_EQ(strip.label.bounds(), labelRect(BitmapFont::textWidth("7")));
    strip.label.setCaption("");
    EXPECT_EQ(strip.label.bounds(), labelRect(3));
    // Each change of size invalidates the old box and then the new one, so three captions make six
    // rectangles.
    EXPECT_EQ(strip.window.invalidations(),
              (std::vector<Rect>{labelRect(3), labelRect(wide), labelRect(wide),
                                 labelRect(BitmapFont::textWidth("7")), labelRect(BitmapFont::textWidth("7")),
                                 labelRect(3)}));
}

TEST(FadeLabel, ShrinkingTheTextGivesTheUncoveredPanelBack) {
    ShownLabel strip;
    strip.label.setCaption("-150.0 ms");
    // Paints the wide box first, so there is something on screen for the shorter caption to give
    // back.
    strip.window.paintPending();
    strip.label.setCaption("0");
    strip.window.paintPending();
    const Rect label = strip.label.bounds();
    const Rect uncovered{label.right, kTop, kLeft + BitmapFont::textWidth("-150.0 ms"), kTop + 13};
    EXPECT_EQ(coloursIn(strip.window.screen(), uncovered), (std::set<std::uint32_t>{kPanel}));
    EXPECT_EQ(coloursIn(strip.window.screen(), label), (std::set<std::uint32_t>{kTooltip, kBlack}));
}

TEST(FadeLabel, ReassigningTheSameTextRepaintsIt) {
    ShownLabel strip;
    strip.label.setCaption("50%");
    strip.window.forgetInvalidations();
    strip.label.setCaption("50%");
    // One rectangle rather than two, since the size stays the same.
    EXPECT_EQ(strip.window.invalidations(), (std::vector<Rect>{strip.label.bounds()}));
}

TEST(FadeLabel, ShowingAndHidingRepaintItsArea) {
    EditorStrip strip;
    strip.label.setCaption("1.2:0.8");
    EXPECT_TRUE(strip.window.invalidations().empty()); // hidden: nothing on screen changes
    strip.label.setVisible(true);
    strip.label.setVisible(false);
    EXPECT_EQ(strip.window.invalidations(), (std::vector<Rect>{strip.label.bounds(), strip.label.bounds()}));
    strip.window.paintPending();
    EXPECT_EQ(coloursIn(strip.window.screen(), strip.label.bounds()), (std::set<std::uint32_t>{kPanel}));
}

TEST(FadeLabel, TextSetWhileHiddenShowsAtItsNewSize) {
    EditorStrip strip;
    strip.label.setCaption("-oo dB");
    strip.label.setVisible(true);
    strip.window.paintPending();
    const Rect shown = labelRect(BitmapFont::textWidth("-oo dB"));
    EXPECT_EQ(coloursIn(strip.window.screen(), shown), (std::set<std::uint32_t>{kTooltip, kBlack}));
    EXPECT_EQ(strip.window.screen().at(shown.right, kTop), kPanel);
}

TEST(FadeLabel, AcceleratorMarksAreNeitherShownNorMeasured) {
    struct Case {
        const char* caption;
        const char* shown;
    };
    // A single & is dropped, a pair gives one &, and a last & with nothing after it stays. In &&&x
    // the pair gives & and the third is dropped before x.
    for (const Case& c : {Case{"", ""}, Case{"Mix", "Mix"}, Case{"&Mix", "Mix"}, Case{"A&&B", "A&B"},
                          Case{"a&b&c", "abc"}, Case{"tail&", "tail&"}, Case{"&&&x", "&x"}})
        EXPECT_EQ(withoutAcceleratorMarks(c.caption), c.shown) << c.caption;
    ShownLabel strip;
    strip.label.setCaption("&Level");
    EXPECT_EQ(strip.label.bounds().width(), BitmapFont::textWidth("Level"));
}

// The fade as the notifications drive it: an enter, then a leave that finds
// nothing held.
struct FadingLabel : ShownLabel {
    FadingLabel() {
        label.setCaption("888");
        label.pointerEnter();
        label.pointerLeave();
    }
    // White to black passes through greys alone, so the lowest byte stands for all three channels.
    std::uint8_t grey() const { return static_cast<std::uint8_t>(label.textColor()); }
};

TEST(FadeLabel, PointerEnterHighlightsAndRepaints) {
    ShownLabel strip;
    strip.label.setCaption("888");
    strip.window.forgetInvalidations();
    strip.label.pointerEnter();
    EXPECT_EQ(strip.label.textColor(), kWhite);
    EXPECT_EQ(strip.window.invalidations(), (std::vector<Rect>{strip.label.bounds()}));
    strip.window.paintPending();
    EXPECT_EQ(coloursIn(strip.window.screen(), strip.label.bounds()), (std::set<std::uint32_t>{kTooltip, kWhite}));
}

TEST(FadeLabel, FadesBackToTheFontColourInTenStepsOverHalfASecond) {
    FadingLabel strip;
    EXPECT_TRUE(strip.label.fading());
    EXPECT_EQ(strip.label.textColor(), kWhite);
    // Each step takes a tenth of 255 off, with halves rounded up: 255 - 25.5 = 229.5 becomes 230,
    // and 255 - 51 is 204.
    const std::uint8_t greys[] = {230, 204, 179, 153, 128, 102, 77, 51, 26, 0};
    for (std::uint8_t expected : greys) {
        strip.window.forgetInvalidations();
        // 49 ms must change nothing and the next one must make the step, which pins the interval
        // at 50 ms.
        strip.window.advance(49);
        EXPECT_TRUE(strip.window.invalidations().empty()) << "before the step to " << int{expected};
        strip.window.advance(1);
        EXPECT_EQ(strip.label.textColor(), rgb(expected, expected, expected)) << strip.window.now();
        EXPECT_EQ(strip.window.invalidations(), (std::vector<Rect>{strip.label.bounds()}));
    }
    EXPECT_EQ(strip.window.now(), 500);
    EXPECT_EQ(strip.label.textColor(), kBlack);
    EXPECT_FALSE(strip.label.fading());
    strip.window.forgetInvalidations();
    // A fade still stepping after black would show up here as further repaints.
    strip.window.advance(1000);
    EXPECT_TRUE(strip.window.invalidations().empty());
}

TEST(FadeLabel, DrawsTheTextInTheCurrentFadeColour) {
    FadingLabel strip;
    strip.window.advance(150);
    strip.window.paintPending();
    EXPECT_EQ(coloursIn(strip.window.screen(), strip.label.bounds()),
              (std::set<std::uint32_t>{kTooltip, rgb(179, 179, 179)}));
}

TEST(FadeLabel, PointerEnterStopsARunningFade) {
    FadingLabel strip;
    strip.window.advance(120);
    strip.label.pointerEnter();
    EXPECT_FALSE(strip.label.fading());
    EXPECT_EQ(strip.label.textColor(), kWhite);
    strip.window.advance(1000);
    EXPECT_EQ(strip.label.textColor(), kWhite);
}

TEST(FadeLabel, AFadeStartedAgainBeginsFromTheHighlight) {
    FadingLabel strip;
    // Four steps have brought the grey to 153. The new fade must start at 255 again, so its first
    // step gives 230 and not 128.
    strip.window.advance(220);
    strip.label.pointerEnter();
    strip.label.pointerLeave();
    strip.window.advance(50);
    EXPECT_EQ(strip.grey(), 230);
}

TEST(FadeLabel, TextAndVisibilityNeitherStartNorStopAFade) {
    FadingLabel strip;
    strip.window.advance(100);
    strip.label.setCaption("0.4");
    strip.label.setVisible(false);
    EXPECT_TRUE(strip.label.fading());
    // The third step falls due at 150 ms on the unchanged schedule; the last 350 ms bring it to
    // 500, the end.
    strip.window.advance(50);
    EXPECT_EQ(strip.grey(), 179);
    strip.window.advance(350);
    EXPECT_EQ(strip.label.textColor(), kBlack);

    // The other half: with no fade running, the same calls must not start one.
    ShownLabel still;
    still.label.setVisible(false);
    still.label.setCaption("0.4");
    still.label.setVisible(true);
    EXPECT_FALSE(still.label.fading());
    EXPECT_EQ(still.label.textColor(), kBlack);
}

TEST(FadeLabel, PointerLeaveWhileTheLabelHoldsTheMouseStartsNoFade) {
    ShownLabel strip;
    strip.label.setCaption("888");
    strip.label.pointerEnter();
    strip.window.press(MouseButton::Left, kLeft + 1, kTop + 1);
    // The pointer leaves the box, to y = 12, with the button held. The text stays white, and the
    // release outside the label starts no fade either.
    strip.window.move(kLeft + 1, kTop - 20);
    strip.window.release(MouseButton::Left, kLeft + 1, kTop - 20);
    EXPECT_FALSE(strip.label.fading());
    EXPECT_EQ(strip.label.textColor(), kWhite);
}

TEST(FadeLabel, DestroyingTheContainerStopsARunningFade) {
    HeadlessWindow window{760, 130};
    {
        // The inner scope destroys the container while the window lives on, so the timer count can
        // still be read.
        Container container{window, 760, 130, kSilver};
        FadeLabel& label = container.add<FadeLabel>(kLeft, kTop);
        window.attach(container);
        label.pointerEnter();
        label.pointerLeave();
        ASSERT_TRUE(label.fading());
        EXPECT_EQ(window.runningTimers(), 1u);
    }
    window.detach();
    EXPECT_EQ(window.runningTimers(), 0u);
}

// Shown by a press on the dial, lit by a release over it, hidden by that same
// release: it must not come back white on the pale background.
TEST(FadeLabel, ALabelLitAtAReleaseAndThenHiddenGetsItsFontColourBack) {
    EditorStrip strip;
    strip.label.setCaption("888");
    strip.dial.onMouseDown = [&](Dial&, const MouseEvent&) { strip.label.setVisible(true); };
    strip.dial.onMouseUp = [&](Dial&, const MouseEvent&) {
        // Checked inside the handler because the label is hidden on the next line; it also shows
        // that the label is lit before the dial's handler runs.
        EXPECT_EQ(strip.label.textColor(), kWhite);
        strip.label.setVisible(false);
    };
    strip.window.press(MouseButton::Left, EditorStrip::kDialCentreX, EditorStrip::kDialCentreY);
    strip.window.move(kLeft + 1, kTop + 1);
    strip.window.release(MouseButton::Left, kLeft + 1, kTop + 1);
    // No time has been advanced, so black comes from the hiding itself and not from a fade.
    EXPECT_EQ(strip.label.textColor(), kBlack);
    EXPECT_FALSE(strip.label.fading());
}

} // namespace
} // namespace quelvarn::kit
