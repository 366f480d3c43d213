/*
 * Paints small scenes of stacked controls into a headless window and compares screen pixels and
 * clip rectangles with worked-out values. A scene attaches its container to the window and paints
 * once when built; a test then changes something and calls paintPending(), after which screen()
 * holds the result. EditorStrip supplies the dial and label scenes, while SwatchStack uses two
 * overlapping test controls that note each clip they are given.
 */
#include <gtest/gtest.h>

#include <vector>

#include "EditorStrip.h"
#include "editor/kit/ClickArea.h"

namespace quelvarn::kit {
namespace {

using namespace testing;

// What the dial's square must show: the dot over the knob over the panel.
std::uint32_t expectedDialPixel(int x, int y, Point dotTopLeft) {
    // The dot is tested first because it lies on top; x and y are relative to the dial's square
    // and are shifted into the dot's own square here.
    if (inDot(x - dotTopLeft.x, y - dotTopLeft.y)) return kDot;
    return inKnobDisc(x, y) ? kKnobFace : kPanel;
}

struct DotPlace {
    int position;
    Point dotTopLeft;
};

class DialComposition : public ::testing::TestWithParam<DotPlace> {};

TEST_P(DialComposition, DrawsTheDotCentredOnThePointerOverTheKeyedKnob) {
    EditorStrip strip;
    strip.dial.setPosition(GetParam().position);
    strip.window.paintPending();
    const Bitmap32& screen = strip.window.screen();
    for (int y = 0; y < 41; ++y)
        for (int x = 0; x < 41; ++x)
            ASSERT_EQ(screen.at(EditorStrip::kDialLeft + x, EditorStrip::kDialTop + y),
                      expectedDialPixel(x, y, GetParam().dotTopLeft))
                << "dial pixel " << x << "," << y;
    EXPECT_EQ(screen.at(EditorStrip::kDialLeft - 1, EditorStrip::kDialTop), kPanel);
}

// Each corner is the pointer centre less 5 on both axes: position 50 has its centre at (20, 7), as
// DialGeometryTest expects, so the dot starts at (15, 2).
INSTANTIATE_TEST_SUITE_P(Positions, DialComposition,
                         ::testing::Values(DotPlace{50, {15, 2}}, DotPlace{20, {2, 15}}, DotPlace{80, {28, 15}},
                                           DotPlace{1, {8, 26}}, DotPlace{99, {22, 26}}),
                         [](const auto& info) { return "position_" + std::to_string(info.param.position); });

TEST(Composition, AShownEmptyLabelIsABlankTooltipBoxOfThreeByThirteen) {
    EditorStrip strip;
    strip.label.setVisible(true);
    strip.window.paintPending();
    const Bitmap32& screen = strip.window.screen();
    // The loops take in a margin of one pixel around the box, so a box drawn too large fails as
    // surely as one too small.
    for (int y = 31; y <= 45; ++y)
        for (int x = 70; x <= 74; ++x) {
            const bool inBox = x >= 71 && x < 74 && y >= 32 && y < 45;
            EXPECT_EQ(screen.at(x, y), inBox ? kTooltip : kPanel) << x << "," << y;
        }
}

// A control that fills its square and remembers where it was asked to draw.
class Swatch final : public Control {
public:
    Swatch(const Rect& bounds, std::uint32_t color) : Control(bounds), color_(color) {}
    void draw(Bitmap32& canvas, const Rect& clip) const override {
        clips.push_back(clip);
        for (int y = clip.top; y < clip.bottom; ++y)
            for (int x = clip.left; x < clip.right; ++x)
                if ((x + y) % 2 == 0) canvas.at(x, y) = color_; // every other pixel left out
    }
    mutable std::vector<Rect> clips;

private:
    std::uint32_t color_;
};

struct SwatchStack {
    SwatchStack() {
        window.attach(container);
        window.paintPending();
        // Drops the clips of the first full paint, so a test sees just the draws it causes.
        lower.clips.clear();
        upper.clips.clear();
    }
    HeadlessWindow window{20, 20};
    Container container{window, 20, 20, kSilver};
    Swatch& lower = container.add<Swatch>(Rect{0, 0, 10, 10}, rgb(255, 0, 0));
    // The offset (5, 5) has an even sum, so both checker patterns fall on the same screen pixels
    // and (7, 6) is left out by both.
    Swatch& upper = container.add<Swatch>(Rect{5, 5, 15, 15}, rgb(0, 0, 255));
};

TEST(Composition, DrawsInCreationOrderAndLeftOutPixelsShowWhatLiesBeneath) {
    SwatchStack stack;
    const Bitmap32& screen = stack.window.screen();
    EXPECT_EQ(screen.at(6, 6), rgb(0, 0, 255));  // both draw here: the later one wins
    EXPECT_EQ(screen.at(7, 6), kSilver);          // neither draws here
    EXPECT_EQ(screen.at(2, 2), rgb(255, 0, 0));
    EXPECT_EQ(screen.at(12, 12), rgb(0, 0, 255));
    EXPECT_EQ(screen.at(17, 17), kSilver);
}

TEST(Composition, RecomposesOnlyTheUpdateRectangle) {
    SwatchStack stack;
    stack.container.invalidate({8, 8, 12, 12});
    stack.window.paintPending();
    // The update runs from (8, 8) to (12, 12). The lower swatch ends at 10, and the upper one gets
    // the rectangle less its own origin: 8 - 5 = 3 and 12 - 5 = 7.
    EXPECT_EQ(stack.lower.clips, (std::vector<Rect>{{8, 8, 10, 10}}));
    EXPECT_EQ(stack.upper.clips, (std::vector<Rect>{{3, 3, 7, 7}}));

    stack.container.invalidate({16, 0, 20, 4});
    stack.window.paintPending();
    EXPECT_EQ(stack.lower.clips.size(), 1u);
    EXPECT_EQ(stack.upper.clips.size(), 1u);
}

TEST(Composition, AHiddenControlIsNotDrawnAndItsAreaIsRepaintedFromBeneath) {
    SwatchStack stack;
    stack.upper.setVisible(false);
    EXPECT_EQ(stack.window.invalidations(), (std::vector<Rect>{{5, 5, 15, 15}}));
    stack.window.paintPending();
    EXPECT_TRUE(stack.upper.clips.empty());
    EXPECT_EQ(stack.window.screen().at(6, 6), rgb(255, 0, 0));
    EXPECT_EQ(stack.window.screen().at(12, 12), kSilver);
}

TEST(Composition, AClickAreaDrawsNothing) {
    EditorStrip strip;
    strip.container.add<ClickArea>(Rect{0, 0, 760, 130});
    strip.container.invalidate({0, 0, 760, 130});
    const Bitmap32 before = strip.window.screen();
    strip.window.paintPending();
    EXPECT_EQ(strip.window.screen(), before);
}

TEST(Composition, ErasingTheBackgroundLeavesEveryPixel) {
    EditorStrip strip;
    const Bitmap32 before = strip.window.screen();
    EXPECT_TRUE(strip.window.eraseBackground());
    EXPECT_EQ(strip.window.screen(), before);
    EXPECT_TRUE(strip.window.invalidations().empty());
}

TEST(Composition, AnAreaOutsideTheContainerIsNeitherInvalidatedNorPainted) {
    EditorStrip strip;
    // Both rectangles just touch the container, one at x = 760 and one at (0, 0); right and bottom
    // edges are exclusive, so nothing overlaps.
    strip.container.invalidate({760, 0, 900, 130});
    strip.container.invalidate({-50, -50, 0, 0});
    EXPECT_TRUE(strip.window.invalidations().empty());
    // Compares addresses: paint() must hand back the container's own image, not a copy, even with
    // nothing to paint.
    EXPECT_EQ(&strip.container.paint({-10, -10, -1, -1}), &strip.container.image());
}

} // namespace
} // namespace quelvarn::kit
