/*
 * Drives the information panel inside a headless window, with no display server, and checks its
 * measures, its OK button, its pixels and the splitting of its text into lines. A small struct
 * joins window and panel and counts the OK callbacks; tests send presses and moves to the window
 * and read back the count or the painted screen. Changes show on that screen only once pending
 * paints are carried out, so tests that look at pixels after input repaint first.
 */
#include "platform/window/information/InformationPanel.h"

#include <gtest/gtest.h>

#include <string>

#include "editor/font/BitmapFont.h"
#include "editor/kit/HeadlessWindow.h"
#include "platform/window/information/InformationIcon.h"
#include "platform/window/information/PanelColors.h"
#include "platform/window/information/TextBlock.h"

namespace quelvarn::platform {
namespace {

using kit::MouseButton;
using kit::Rect;

// Four lines, the last of them the widest; the layout test relies on both.
constexpr const char* kAbout = "Quelvarn Reverb\nVersion 1.0\nBrondelm Audio\nwww.brondelm-audio.com";

// A panel in a headless window large enough for any panel, counting the OK
// clicks.
struct PanelUnderTest {
    // The window is declared before the panel that takes it, so it is built first. The callback
    // keeps this object's address, so the object must stay where it was made.
    explicit PanelUnderTest(std::string_view text = kAbout) : panel(screen, text, [this] { ++okClicks; }) {
        screen.attach(panel.container());
        screen.paintPending();
    }
    // Taken from the panel's own bounds, so the clicks follow the button if the layout changes.
    int centreX() const { return (panel.okButtonBounds().left + panel.okButtonBounds().right) / 2; }
    int centreY() const { return (panel.okButtonBounds().top + panel.okButtonBounds().bottom) / 2; }

    int okClicks = 0;
    kit::HeadlessWindow screen{InformationPanel::kMaximumWidth, InformationPanel::kMaximumHeight};
    InformationPanel panel;
};

TEST(InformationPanelLayout, PutsTheSignTextAndCentredButtonInsideTheMargins) {
    PanelUnderTest shown;
    const InformationPanel& panel = shown.panel;
    const Rect ok = panel.okButtonBounds();
    constexpr int m = InformationPanel::kMargin;
    const int textWidth = kit::BitmapFont::textWidth("www.brondelm-audio.com");
    const int textHeight = 4 * kit::BitmapFont::lineHeight();

    EXPECT_EQ(ok.width(), InformationPanel::kButtonWidth);
    EXPECT_EQ(ok.height(), InformationPanel::kButtonHeight);
    // An odd space left over cannot be halved: 101 pixels give 50 on one side and 51 on the other.
    EXPECT_LE(std::abs(ok.left - (panel.width() - ok.right)), 1) << "the button is centred";
    // The taller of sign and text decides how low the button sits; with a single line of text that
    // can be the sign.
    EXPECT_GE(ok.top, m + std::max(InformationIcon::kSize, textHeight) + m) << "below the sign and the text";
    EXPECT_EQ(panel.height(), ok.bottom + m);
    EXPECT_GE(panel.width(), m + InformationIcon::kSize + m + textWidth + m) << "the longest line fits";
}

TEST(InformationPanelLayout, GrowsWithItsTextButNoFurtherThanAScreen) {
    const PanelUnderTest oneLine("Short");
    const PanelUnderTest threeLines("Short\nShort\nShort");
    EXPECT_EQ(oneLine.panel.width(), InformationPanel::kMinimumWidth);
    EXPECT_GT(threeLines.panel.height(), oneLine.panel.height());

    // 5000 wide letters and 200 further lines exceed both limits at once. The width must then be
    // exactly the maximum, while the height only has to stay within it.
    std::string endless(5000, 'W');
    for (int i = 0; i < 200; ++i) endless += "\nline";
    const PanelUnderTest huge(endless);
    EXPECT_EQ(huge.panel.width(), InformationPanel::kMaximumWidth);
    EXPECT_LE(huge.panel.height(), InformationPanel::kMaximumHeight);
    EXPECT_LE(huge.panel.okButtonBounds().bottom, huge.panel.height()) << "the button stays reachable";
}

struct ClickCase {
    const char* name;
    MouseButton button;
    // Zero is the centre itself. An offset of 30 is still on the button, 200 to either side is off
    // it.
    int pressDx, releaseDx; // from the button's centre, across
    int expectedClicks;
};

void PrintTo(const ClickCase& c, std::ostream* out) { *out << c.name; }

class OkButtonClick : public ::testing::TestWithParam<ClickCase> {};

TEST_P(OkButtonClick, ClosesOnlyOnALeftPressAndReleaseOverIt) {
    const ClickCase& c = GetParam();
    PanelUnderTest shown;
    shown.screen.press(c.button, shown.centreX() + c.pressDx, shown.centreY());
    // The pointer moves before it is released, as a real one does, so the button hears that it was
    // left.
    shown.screen.move(shown.centreX() + c.releaseDx, shown.centreY());
    shown.screen.release(c.button, shown.centreX() + c.releaseDx, shown.centreY());
    EXPECT_EQ(shown.okClicks, c.expectedClicks);
    // Checked in every case: a press that ends without a click must not keep the pointer either.
    EXPECT_FALSE(shown.screen.pointerCaptured());
}

// A click needs both ends over the button. ReleasedAway and PressedAway each miss one end, and the
// last two cases hit both with the wrong button.
INSTANTIATE_TEST_SUITE_P(Clicks, OkButtonClick,
                         ::testing::Values(ClickCase{"LeftOverIt", MouseButton::Left, 0, 30, 1},
                                           ClickCase{"ReleasedAway", MouseButton::Left, 0, 200, 0},
                                           ClickCase{"PressedAway", MouseButton::Left, -200, 0, 0},
                                           ClickCase{"RightButton", MouseButton::Right, 0, 0, 0},
                                           ClickCase{"MiddleButton", MouseButton::Middle, 0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OkButtonLook, SinksWhileHeldOverItAndRisesWhenThePointerLeaves) {
    PanelUnderTest shown;
    const Rect ok = shown.panel.okButtonBounds();
    // Just inside the dark frame: lit while raised, shadowed while sunken.
    auto innerCorner = [&] {
        // Input only marks the button as needing paint; without this the pixel would still show
        // the state before.
        shown.screen.paintPending();
        return shown.screen.screen().at(ok.left + 1, ok.top + 1);
    };
    EXPECT_EQ(innerCorner(), panel::kHighlight);
    shown.screen.press(MouseButton::Left, shown.centreX(), shown.centreY());
    EXPECT_EQ(innerCorner(), panel::kShadow);
    // The button is still held here. It rises because a release at this place would not count, and
    // the move back sinks it again without a new press.
    shown.screen.move(shown.centreX() + 200, shown.centreY());
    EXPECT_EQ(innerCorner(), panel::kHighlight);
    shown.screen.move(shown.centreX(), shown.centreY());
    EXPECT_EQ(innerCorner(), panel::kShadow);
    shown.screen.release(MouseButton::Left, shown.centreX(), shown.centreY());
    EXPECT_EQ(innerCorner(), panel::kHighlight);
}

TEST(InformationPanelLook, ShowsTheSignOnTheFaceAndTheTextInk) {
    PanelUnderTest shown;
    const kit::Bitmap32& screen = shown.screen.screen();
    constexpr int m = InformationPanel::kMargin;
    EXPECT_EQ(screen.at(0, 0), panel::kFace);
    EXPECT_EQ(screen.at(m, m), panel::kFace) << "the sign's corner lies outside its disc";
    // Points measured from the sign's corner: this one lies on the disc beside the mark, the next
    // one on the mark itself.
    EXPECT_EQ(screen.at(m + 4, m + 16), panel::kIcon);
    EXPECT_EQ(screen.at(m + 15, m + 20), panel::kIconMark);

    // Somewhere in the text's first line there is ink.
    const int textLeft = m + InformationIcon::kSize + m;
    // Looks for a single pixel in the ink's colour, so the test does not depend on the shape of
    // any letter. Both loops stop at the first hit.
    bool inked = false;
    for (int y = m; y < m + 4 * kit::BitmapFont::lineHeight() && !inked; ++y)
        for (int x = textLeft; x < shown.panel.width() - m && !inked; ++x) inked = screen.at(x, y) == panel::kText;
    EXPECT_TRUE(inked);
}

// An empty list of lines differs from a list with one empty line: the empty text must give the
// former.
struct SplitCase {
    const char* name;
    const char* text;
    std::vector<std::string> lines;
};

void PrintTo(const SplitCase& c, std::ostream* out) { *out << c.name; }

class TextLines : public ::testing::TestWithParam<SplitCase> {};

TEST_P(TextLines, BreakAtEveryKindOfLineEnd) { EXPECT_EQ(splitLines(GetParam().text), GetParam().lines); }

// A carriage return followed by a line feed is one break; taken as two, "a\r\nb" would give an
// extra empty line. A break at the very end opens no new line, but an empty line between two
// breaks is kept.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextLines,
    ::testing::Values(SplitCase{"Empty", "", {}}, SplitCase{"OneLine", "one", {"one"}},
                      SplitCase{"Unix", "a\nb", {"a", "b"}}, SplitCase{"Windows", "a\r\nb", {"a", "b"}},
                      SplitCase{"OldMac", "a\rb", {"a", "b"}}, SplitCase{"TrailingBreak", "a\n", {"a"}},
                      SplitCase{"EmptyLineKept", "a\n\nb", {"a", "", "b"}},
                      SplitCase{"TwoWindowsBreaks", "a\r\n\r\nb", {"a", "", "b"}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace quelvarn::platform
