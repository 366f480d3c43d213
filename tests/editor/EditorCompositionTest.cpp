// The whole window in pixels: the panel, the eight keyed knobs with their
// pointer dots, and the value labels over them.
#include "EditorFixture.h"
#include "editor/kit/ImageRecord.h"
#include "editor/skin/SkinImages.h"

namespace quelvarn::testing {
namespace {

using kit::Bitmap32;
using kit::Point;

Bitmap32 decoded(std::span<const std::uint8_t> record) {
    kit::DecodedImage image = kit::decodeImageRecord(record);
    // ASSERT cannot be used in a function that returns a value, so a failed decode is reported and
    // the composing goes on.
    EXPECT_TRUE(image.ok());
    return image.pixels;
}

// Copies every pixel of `image` but those of the key colour, top-left at (x, y).
void drawKeyed(Bitmap32& target, const Bitmap32& image, std::uint32_t key, int x, int y) {
    for (int v = 0; v < image.height(); ++v)
        for (int u = 0; u < image.width(); ++u)
            if (kit::rgbOnly(image.at(u, v)) != key) target.at(x + u, y + v) = image.at(u, v);
}

constexpr std::uint32_t kPointerKey = 0x454545;
constexpr std::uint32_t kKnobKey = 0x000000;
constexpr std::uint32_t kTooltip = kit::rgb(255, 255, 225);

// Positions whose pointer centre lies on a whole pixel, with that centre.
struct DotPlace {
    int position;
    Point centre;
};
// Centres are relative to the dial's top-left corner. Position 50 puts the dot 13 pixels straight
// above the dial's middle at (20, 20); 20 and 80 put it as far to the left and right.
constexpr DotPlace kPlaces[kNumParams] = {{50, {20, 7}},  {20, {7, 20}}, {80, {33, 20}}, {1, {13, 31}},
                                          {99, {27, 31}}, {50, {20, 7}}, {80, {33, 20}}, {20, {7, 20}}};

class EditorComposition : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        for (int i = 0; i < kNumParams; ++i)
            setParameter(i, static_cast<float>(kPlaces[i].position / 100.0));
        openAndSettle();
    }

    // The panel, then each dial's knob and dot, composed here independently.
    static Bitmap32 expectedScreen() {
        // The order matters, as each layer covers the one before: panel, knob, then dot.
        Bitmap32 expected = decoded(kit::skin::chassisRecord());
        const Bitmap32 knob = decoded(kit::skin::knobRecord());
        const Bitmap32 pointer = decoded(kit::skin::pointerRecord());
        for (int i = 0; i < kNumParams; ++i) {
            drawKeyed(expected, knob, kKnobKey, dialLeft(i), kDialTop);
            const Point centre = kPlaces[i].centre;
            // The dot's image is placed five pixels up and left of its centre. For dial 0 that is
            // 31 + 20 - 5 = 46 across and 52 + 7 - 5 = 54 down.
            drawKeyed(expected, pointer, kPointerKey, dialLeft(i) + centre.x - 5, kDialTop + centre.y - 5);
        }
        return expected;
    }

    void expectScreen(const Bitmap32& expected) const {
        // Equal bounds come first, since the loops read both images by the same coordinates. The
        // first wrong pixel ends the comparison, so a shifted image does not report thousands.
        ASSERT_EQ(expected.bounds(), screen().screen().bounds());
        for (int y = 0; y < expected.height(); ++y)
            for (int x = 0; x < expected.width(); ++x)
                ASSERT_EQ(screen().screen().at(x, y), expected.at(x, y)) << "pixel " << x << "," << y;
    }
};

TEST_F(EditorComposition, ShowsThePanelWithEachKnobAndItsPointerDot) { expectScreen(expectedScreen()); }

// The button is released away from the dials, which leaves each label up; releasing over the dial,
// as the next test does, hides it again. For dial 0 the box covers x 71 to 73 and y 32 to 44, with
// its left edge 40 pixels right of the dial's.
TEST_F(EditorComposition, AShownEmptyLabelIsATooltipBoxOfThreeByThirteenAtTheDialsUpperRight) {
    for (int i = 0; i < kNumParams; ++i) {
        screen().press(kit::MouseButton::Right, dialCentreX(i), kDialCentreY);
        screen().release(kit::MouseButton::Right, kAwayX, kAwayY);
    }
    ASSERT_EQ(labelsShown(), std::vector<bool>(kNumParams, true));
    screen().paintPending();

    // The labels are added last because they lie over the panel and the knobs.
    Bitmap32 expected = expectedScreen();
    for (int i = 0; i < kNumParams; ++i)
        for (int y = 32; y < 45; ++y)
            for (int x = labelLeft(i); x < labelLeft(i) + 3; ++x)
                expected.at(x, y) = kTooltip;
    expectScreen(expected);
}

TEST_F(EditorComposition, HidingTheLabelsAgainAndErasingLeaveTheScreenAsBefore) {
    screen().press(kit::MouseButton::Right, dialCentreX(5), kDialCentreY);
    screen().release(kit::MouseButton::Right, dialCentreX(5), kDialCentreY);
    // Erasing is tried both on the editor window and through the headless screen. After the
    // pending paint, the picture must match the one without labels, pixel for pixel.
    EXPECT_EQ(window().EraseBackground(), 0);
    EXPECT_TRUE(screen().eraseBackground());
    screen().paintPending();
    expectScreen(expectedScreen());
}

} // namespace
} // namespace quelvarn::testing
