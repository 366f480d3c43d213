// The editor window's handlers, driven by the mouse over a headless window and
// by the host through the effect record.
#include "EditorFixture.h"
#include "core/ParameterDisplayText.h"

namespace quelvarn::testing {
namespace {

using kit::MouseButton;

// A press on dial 3 and its release somewhere.
struct PressCase {
    // Also becomes the last part of the test's name, so it must be unique and made of letters,
    // digits or underscores.
    const char* name;
    MouseButton button;
    int releaseX, releaseY;
    // True when the release lands on no dial, so that no handler hides the label.
    bool labelStaysShown;
};

std::ostream& operator<<(std::ostream& out, const PressCase& c) { return out << c.name; }

class LabelOnPress : public EditorTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(LabelOnPress, ShowsTheLabelWithoutTurningAndHidesItAtAReleaseThatReachesADial) {
    const PressCase& c = GetParam();
    openAndSettle();
    const int before = dial(3).position();

    screen().press(c.button, dialCentreX(3), kDialCentreY);
    // onlyShown gives one flag per label with just the given one set, and -1 sets none.
    EXPECT_EQ(labelsShown(), onlyShown(3));
    EXPECT_EQ(label(3).caption(), "") << "no turn has written it yet";

    screen().release(c.button, c.releaseX, c.releaseY);
    EXPECT_EQ(labelsShown(), onlyShown(c.labelStaysShown ? 3 : -1));
    EXPECT_EQ(dial(3).position(), before);
    // The window's copy and the parameter still agree, so the press and release changed neither
    // side.
    EXPECT_EQ(parameter(3), window().DialValues[3]);
    EXPECT_TRUE(hostAutomations.empty());
}

// Dial 3 has its left edge at 31 + 80 * 3 = 271 and its top at 52, and the next dial starts at
// 351. A left press holds the pointer, so its release reaches the dial even from (-40, 300),
// whereas a right release at (5, 120) meets only the panel and leaves the label shown.
INSTANTIATE_TEST_SUITE_P(
    Buttons, LabelOnPress,
    ::testing::Values(PressCase{"RightReleasedOnTheDial", MouseButton::Right, 271 + 30, 52 + 30, false},
                      PressCase{"RightReleasedOnThePanel", MouseButton::Right, 5, 120, true},
                      PressCase{"RightReleasedOnTheNextDial", MouseButton::Right, 351 + 20, 72, false},
                      PressCase{"MiddleReleasedOnTheDial", MouseButton::Middle, 271 + 20, 72, false},
                      PressCase{"LeftReleasedOnTheDial", MouseButton::Left, 271 + 20, 72, false},
                      PressCase{"LeftReleasedOutsideTheWindow", MouseButton::Left, -40, 300, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A right release reaches only the control under the pointer, so a label left
// shown stays until some release lands on a dial, which hides every label.
TEST_F(EditorTest, ALabelLeftShownIsHiddenByTheNextReleaseOnAnyDial) {
    openAndSettle();
    screen().press(MouseButton::Right, dialCentreX(1), kDialCentreY);
    screen().release(MouseButton::Right, kAwayX, kAwayY);
    screen().press(MouseButton::Right, dialCentreX(6), kDialCentreY);
    screen().release(MouseButton::Right, kAwayX, kAwayY);
    // Labels 1 and 6 are both on: a press shows its own label and does not hide one left from
    // before.
    EXPECT_EQ(labelsShown(), (std::vector<bool>{false, true, false, false, false, false, true, false}));

    // Dial 4 owns neither of the shown labels, so this proves that a release hides all of them and
    // not just its own.
    click(MouseButton::Middle, dialCentreX(4), kDialCentreY);
    EXPECT_EQ(labelsShown(), onlyShown(-1));
}

// Nothing tells a label that the pointer passes over it, so a shown label
// keeps its font colour and starts no fade.
TEST_F(EditorTest, APointerPassingOverAShownLabelNeitherLightsNorFadesIt) {
    openAndSettle();
    // Gives the label a caption, which stays empty until a turn writes it.
    turnTo(0, 30);
    screen().press(MouseButton::Right, dialCentreX(0), kDialCentreY);
    const kit::Rect shown = label(0).bounds();
    const std::uint32_t fontColour = label(0).textColor();
    // The pointer crosses the label once with a button held and once with none, then goes to the
    // panel and out of the window. These are the ways in which an enter or a leave could reach the
    // label.
    screen().move(shown.left + 2, shown.top + 2); // the right button still down
    screen().release(MouseButton::Right, kAwayX, kAwayY);
    screen().move(shown.left + 3, shown.top + 3);
    screen().move(kAwayX, kAwayY);
    screen().move(-10, kAwayY); // out of the window

    ASSERT_TRUE(label(0).visible());
    EXPECT_EQ(label(0).textColor(), fontColour);
    EXPECT_FALSE(label(0).fading());
    EXPECT_EQ(screen().runningTimers(), 0u);
}

TEST_F(EditorTest, ALeftPressWithoutMovementShowsTheTextOfTheLastTurnAndSendsNothing) {
    openAndSettle();
    turnTo(6, 40);
    // The turn sent values of its own. They must go before the test can show that the press sends
    // none.
    hostAutomations.clear();

    screen().press(MouseButton::Left, dialCentreX(6), kDialCentreY);
    EXPECT_TRUE(label(6).visible());
    // The text written by the turn to 40, where the dry share is 1.2 and the other 0.8. The press
    // only shows the label again.
    EXPECT_EQ(label(6).caption(), "1.2:0.8");
    screen().release(MouseButton::Left, dialCentreX(6), kDialCentreY);
    EXPECT_FALSE(label(6).visible());
    EXPECT_TRUE(hostAutomations.empty());
}

struct RoundingCase {
    float value;
    int position;
};

std::ostream& operator<<(std::ostream& out, const RoundingCase& c) { return out << c.value << " at " << c.position; }

class DialRounding : public EditorTest, public ::testing::WithParamInterface<RoundingCase> {};

// A half goes to the even position.
TEST_P(DialRounding, TheDialStandsAtTheValueTimesAHundredRoundedToNearest) {
    openAndSettle();
    setParameter(0, GetParam().value);
    idle();
    EXPECT_EQ(dial(0).position(), GetParam().position);
}

// The first four values are exact in binary, so times a hundred they are true halves: 12.5 goes to
// 12, 37.5 to 38, 62.5 to 62 and 87.5 to 88. The value 0.994999f gives about 99.4999, which must
// not be lifted to 100, and negative zero must still give 0.
INSTANTIATE_TEST_SUITE_P(Values, DialRounding,
                         ::testing::Values(RoundingCase{0.125f, 12}, RoundingCase{0.375f, 38}, RoundingCase{0.625f, 62},
                                           RoundingCase{0.875f, 88}, RoundingCase{0.3f, 30}, RoundingCase{0.0f, 0},
                                           RoundingCase{-0.0f, 0}, RoundingCase{1.0f, 100},
                                           RoundingCase{0.994999f, 99}));

TEST_F(EditorTest, AnUpdateThatLeavesEveryDialWhereItIsRepaintsNothing) {
    setParameter(0, 0.125f);
    openAndSettle();
    // The starting point the rest relies on: 12.5 has gone down to 12, and 0.1201f gives about
    // 12.01, which is 12 as well.
    ASSERT_EQ(dial(0).position(), 12);

    setParameter(0, 0.1201f); // another value on the same position
    idle();
    // The update takes over the new value even though the dial has no reason to move.
    EXPECT_EQ(window().DialValues[0], 0.1201f);
    EXPECT_EQ(dial(0).position(), 12);
    EXPECT_TRUE(screen().invalidations().empty());
}

TEST_F(EditorTest, EveryPositionTurnedStoresItsHundredthAndTheUpdateAfterLeavesTheDial) {
    setParameter(2, 0.0f);
    openAndSettle();
    for (int p = 0; p <= 100; ++p) {
        turnTo(2, p);
        // Divides in double and narrows once at the end. The comparisons below are exact, so a
        // value computed along another path could differ in its last bit.
        const float stored = static_cast<float>(p / 100.0);
        ASSERT_EQ(hostAutomations.back(), (Automation{2, stored})) << p;
        ASSERT_EQ(parameter(2), stored) << p;
        ASSERT_EQ(window().DialValues[2], stored) << p;

        // Drops the repaints of the turn itself, so that whatever is recorded afterwards comes
        // from the idle.
        screen().forgetInvalidations();
        idle();
        ASSERT_EQ(dial(2).position(), p);
        // The stored value must lead back to its own position. At 29 the float lies just below
        // 0.29 and gives about 28.999999, which rounding returns to 29 but truncation would make
        // 28, and the dial would creep after each turn.
        ASSERT_TRUE(screen().invalidations().empty()) << "the update moved dial 2 at " << p;
    }
}

TEST_F(EditorTest, TurningMixToFortySendsItsSinglePrecisionValueAndShowsTheDryShareFirst) {
    openAndSettle();
    turnTo(6, 40);
    ASSERT_FALSE(hostAutomations.empty());
    EXPECT_EQ(hostAutomations.back().index, 6);
    // This is 0.4f written out as a double. Comparing in double shows that the value was narrowed
    // to single precision before it was sent and stored.
    EXPECT_EQ(static_cast<double>(hostAutomations.back().value), 0.4000000059604645);
    EXPECT_EQ(static_cast<double>(parameter(6)), 0.4000000059604645);
    EXPECT_EQ(label(6).caption(), "1.2:0.8");
}

TEST_F(EditorTest, TurningEarlyReflectionsToItsEndShowsMinusInfinity) {
    openAndSettle();
    // The dial has only 101 positions, so a drag of 150 downwards must stop at 0 and not run below
    // it.
    drag(5, -150); // well past the end
    EXPECT_EQ(dial(5).position(), 0);
    EXPECT_EQ(hostAutomations.back(), (Automation{5, 0.0f}));
    EXPECT_EQ(label(5).caption(), "-oo dB");
}

TEST_F(EditorTest, EveryMovementOfADragSendsTheValueAgainEvenWhenOnlySideways) {
    openAndSettle();
    screen().press(MouseButton::Left, dialCentreX(1), kDialCentreY);
    screen().move(dialCentreX(1), kDialCentreY - 5);
    // Moving 5 up has turned the dial. The two moves that follow keep that height, so they carry
    // the same value.
    const Automation first = hostAutomations.back();
    screen().move(dialCentreX(1) + 9, kDialCentreY - 5);
    screen().move(dialCentreX(1) - 30, kDialCentreY - 5);
    screen().release(MouseButton::Left, dialCentreX(1) - 30, kDialCentreY - 5);
    // Three movements give three equal entries, so neither the press nor the release sends
    // anything.
    EXPECT_EQ(hostAutomations, (std::vector<Automation>{first, first, first}));
}

TEST_F(EditorTest, AHostChangeMovesTheDialAtTheNextIdleAndLeavesItsLabelText) {
    openAndSettle();
    turnTo(6, 40);
    hostAutomations.clear();

    setParameter(6, 0.9f);
    // Setting the parameter does not touch the window. The dial waits for the idle.
    EXPECT_EQ(dial(6).position(), 40);
    idle();
    EXPECT_EQ(dial(6).position(), 90);
    // Only a turn writes the caption, so the label keeps the text for 40 while the dial stands at
    // 90.
    EXPECT_EQ(label(6).caption(), "1.2:0.8");
    EXPECT_TRUE(hostAutomations.empty()) << "an update is not a turn";
}

TEST_F(EditorTest, AChangeWhileUpdatingChangesAndSendsNothing) {
    openAndSettle();
    const float before = window().DialValues[6];
    // Set by hand to imitate an update in progress. The change handler must then do nothing, or
    // each update from the host would be sent back to it as a turn.
    window().Updating = true;
    dial(6).setPosition(70);
    window().Updating = false;
    EXPECT_EQ(window().DialValues[6], before);
    EXPECT_EQ(parameter(6), before);
    EXPECT_EQ(label(6).caption(), "");
    EXPECT_TRUE(hostAutomations.empty());
}

TEST_F(EditorTest, ATurnBeforeThePluginIsSetShowsItsTextAndSendsNothing) {
    openAndSettle();
    const float before = parameter(7);
    // Without a plug-in the turn still updates the window's own value and the caption, but there
    // is nowhere to send it, so the parameter keeps its old value.
    window().Plugin = nullptr;
    turnTo(7, 50);
    EXPECT_EQ(window().DialValues[7], 0.5f);
    EXPECT_EQ(label(7).caption(), parameterDisplayText(ParamIndex::Level, 0.5f));
    EXPECT_EQ(parameter(7), before);
    EXPECT_TRUE(hostAutomations.empty());
}

// A snapshot of what a stray click could disturb, compared member by member.
struct WindowState {
    std::vector<int> positions;
    std::vector<bool> shown;
    std::vector<std::string> captions;
    std::vector<float> parameters;
    bool operator==(const WindowState&) const = default;
};

TEST_F(EditorTest, AClickOnTheLogoShowsTheAboutBoxAndClosingItChangesNothing) {
    openAndSettle();
    // Moves the editor away from its fresh state, with dial 4 turned and captioned and label 2
    // left shown, so that a reset by the box would be noticed.
    turnTo(4, 63);
    screen().press(MouseButton::Right, dialCentreX(2), kDialCentreY);
    screen().release(MouseButton::Right, kAwayX, kAwayY);
    hostAutomations.clear();
    // Reads the controls anew at each call, so the same lambda serves before and after the box.
    auto state = [&] {
        WindowState s;
        for (int i = 0; i < kNumParams; ++i) {
            s.positions.push_back(dial(i).position());
            s.shown.push_back(label(i).visible());
            s.captions.push_back(label(i).caption());
            s.parameters.push_back(parameter(i));
        }
        return s;
    };
    const WindowState before = state();

    bool wasModal = false;
    // The callback runs inside the click below, while the box is up. That is the one moment at
    // which its modality can be observed.
    screen().whileInformationShown([&](const kit::InformationBox&) {
        wasModal = screen().informationOpen();
        // Had this press got through, label 0 would be shown and the states would differ.
        screen().press(MouseButton::Left, dialCentreX(0), kDialCentreY); // refused while the box is open
    });
    click(MouseButton::Left, 652 + 42, 18 + 22);

    ASSERT_EQ(screen().informationBoxes().size(), 1u);
    const kit::InformationBox& box = screen().informationBoxes()[0];
    EXPECT_EQ(box.caption, "Information");
    for (const char* part : {"Quelvarn Reverb", "Version 1.0", "Brondelm Audio", "www.brondelm-audio.com"})
        EXPECT_NE(box.text.find(part), std::string::npos) << part;
    EXPECT_TRUE(wasModal);
    EXPECT_EQ(state(), before);
    EXPECT_TRUE(hostAutomations.empty());
}

// A box that opened with the pointer still held by the window would see none
// of the user's clicks on some window systems.
TEST_F(EditorTest, TheAboutBoxOpensWithThePointerLetGo) {
    openAndSettle();
    // Starts as true so that the test fails if the callback never runs.
    bool capturedWhileShown = true;
    screen().whileInformationShown(
        [&](const kit::InformationBox&) { capturedWhileShown = screen().pointerCaptured(); });
    click(MouseButton::Left, 652 + 42, 18 + 22);
    ASSERT_EQ(screen().informationBoxes().size(), 1u);
    EXPECT_FALSE(capturedWhileShown);
    EXPECT_FALSE(screen().pointerCaptured());
}

TEST_F(EditorTest, AClickOnTheLogoWithAnyOtherButtonOrAwayFromItShowsNoBox) {
    openAndSettle();
    click(MouseButton::Right, 652 + 42, 18 + 22);
    // Pressed on the logo but released 12 pixels left of its edge at 652, which makes no click.
    screen().press(MouseButton::Left, 652 + 42, 18 + 22);
    screen().release(MouseButton::Left, 640, 18 + 22);
    // One pixel left of the logo, which fixes where its clickable area begins.
    click(MouseButton::Left, 651, 18 + 22);
    EXPECT_TRUE(screen().informationBoxes().empty());
}

} // namespace
} // namespace quelvarn::testing
