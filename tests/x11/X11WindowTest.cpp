// The X11 back end in a real X server: what it shows, what input it
// delivers, its timers and its information box, and that it leaves nothing
// behind.
// GoogleTest first: X11 defines None as a macro, which GoogleTest uses as a name.
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <cstdlib>
#include <memory>

#include "platform/window/x11/X11Window.h"
#include "tests/x11/BoxUser.h"
#include "tests/x11/RecordingClient.h"
#include "tests/x11/TestDisplay.h"

namespace quelvarn::platform {
namespace {

using kit::Rect;
using xtest::Closing;
using xtest::closeTheBox;
using xtest::keepIdlingUntil;
using xtest::SeenBox;
using xtest::RecordingClient;
using xtest::TestDisplay;

// Smaller than the 800 by 200 host window, so some of the host stays visible around the child.
constexpr int kWidth = 760, kHeight = 130;
// The host window's place on the screen. Added to window coordinates it gives the root coordinates
// that input needs: 10,20 in the window is 110,120 on the screen.
constexpr int kHostX = 100, kHostY = 100;

// The pointer carries the window's id itself, not an address. Going through uintptr_t makes the
// integer as wide as a pointer.
void* asParent(Window window) { return reinterpret_cast<void*>(static_cast<std::uintptr_t>(window)); }

// The members depend on their order: the connection makes the host window, and the child window
// needs both that host and the client. Destruction runs backwards, so the client outlives the
// window that refers to it.
struct X11WindowTest : ::testing::Test {
    TestDisplay server;
    Window host = server.createHostWindow(kHostX, kHostY, 800, 200);
    RecordingClient client{kWidth, kHeight};
    std::unique_ptr<NativeWindow> window = createChildWindow(asParent(host), kWidth, kHeight, client);

    void SetUp() override {
        ASSERT_TRUE(window);
        // Without this the client records a left press but does not take the pointer.
        client.host = window.get();
        server.moveTo(5, 5); // away from every window
        // Reads what creation and the pointer's move have caused, so that the lists cleared next
        // hold only what a test does.
        idle();
        client.painted.clear();
        client.events.clear();
    }
    void TearDown() override {
        // The child goes before its host here; SurvivesTheHostDestroyingItsWindowFirst covers the
        // other order. A window that is already gone makes this a no-op.
        window.reset();
        server.destroyWindow(host);
    }

    // The cast is unchecked and relies on createChildWindow making an X11Window.
    Window child() const { return static_cast<X11Window&>(*window).id(); }
    void idle() { window->processPendingEvents(); }
    bool idleUntil(const std::function<bool()>& done) {
        return keepIdlingUntil([this] { idle(); }, done);
    }
    bool showsClientImage() { return server.capture(child(), kWidth, kHeight) == client.image; }
    // Synthetic input lands on the server at once but reaches the window
    // when its idle call reads it.
    bool idleUntilEvents(std::size_t count) {
        // At least, not exactly: surplus events end the wait as well, and the exact comparison
        // that follows then shows them.
        return idleUntil([&] { return client.events.size() >= count; });
    }
};

TEST_F(X11WindowTest, IsTheHostWindowsOnlyChildAtItsTopLeftCorner) {
    // Comparing the whole list also rules out a second child.
    EXPECT_EQ(server.childrenOf(host), std::vector<Window>{child()});
    const TestDisplay::Geometry place = server.geometry(child());
    EXPECT_EQ(place.x, 0);
    EXPECT_EQ(place.y, 0);
    EXPECT_EQ(place.width, kWidth);
    EXPECT_EQ(place.height, kHeight);
    EXPECT_TRUE(server.viewable(child()));
}

TEST_F(X11WindowTest, ShowsTheClientsImagePixelForPixel) { EXPECT_TRUE(idleUntil([&] { return showsClientImage(); })); }

TEST_F(X11WindowTest, PaintsOnlyWhatWasInvalidatedAndOnlyOnce) {
    ASSERT_TRUE(idleUntil([&] { return showsClientImage(); }));
    // A copy, since changeEveryPixel alters the client's image in place.
    const kit::Bitmap32 before = client.image;
    client.changeEveryPixel();
    client.painted.clear();
    const Rect dial{31, 52, 72, 93};
    window->invalidate(dial);
    window->invalidate({40, 60, 50, 70}); // inside the first
    idle();
    // One rectangle after one idle call: the second request lay inside the first and added no
    // paint.
    EXPECT_EQ(client.painted, std::vector<Rect>{dial});

    // The old picture with only the dial's area new. As the client's whole image has changed, a
    // pixel copied outside that area would show up. Right and bottom are exclusive.
    kit::Bitmap32 expected = before;
    for (int y = dial.top; y < dial.bottom; ++y)
        for (int x = dial.left; x < dial.right; ++x) expected.at(x, y) = client.image.at(x, y);
    EXPECT_TRUE(idleUntil([&] { return server.capture(child(), kWidth, kHeight) == expected; }));
}

TEST_F(X11WindowTest, RepaintsWhatTheServerExposes) {
    // Given as position and size, while the client gets edges: 100 + 50 is 150 and 10 + 20 is 30.
    server.expose(child(), 100, 10, 50, 20);
    EXPECT_TRUE(idleUntil([&] {
        return std::find(client.painted.begin(), client.painted.end(), Rect{100, 10, 150, 30}) !=
               client.painted.end();
    }));
}

TEST_F(X11WindowTest, InvalidationsOutsideTheWindowPaintNothing) {
    // Right edges are exclusive, so this starts in the first column outside the window. The next
    // one ends before the top left corner.
    window->invalidate({kWidth, 0, kWidth + 50, 10});
    window->invalidate({-30, -30, -1, -1});
    idle();
    EXPECT_TRUE(client.painted.empty());
}

// An X button number and what the client should record for a click with it, without the closing
// move that the test waits for.
struct ButtonCase {
    const char* name;
    unsigned int xButton;
    std::vector<std::string> events;
};

// GoogleTest finds this by overload and prints the case's name instead of its raw bytes.
void PrintTo(const ButtonCase& c, std::ostream* out) { *out << c.name; }

class X11WindowButtons : public X11WindowTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(X11WindowButtons, ArriveAsTheKitsButtonsInWindowCoordinates) {
    server.click(kHostX + 10, kHostY + 20, GetParam().xButton);
    server.moveTo(kHostX + 12, kHostY + 20); // something to wait for, in every case
    ASSERT_TRUE(idleUntil([&] { return !client.events.empty() && client.events.back() == "move 12,20"; }));
    // Takes off the move that served as the end mark.
    client.events.pop_back();
    EXPECT_EQ(client.events, GetParam().events);
}

// X reports wheel steps as presses of buttons from 4 up. The last two cases expect the move alone,
// with neither press nor release.
INSTANTIATE_TEST_SUITE_P(
    Buttons, X11WindowButtons,
    ::testing::Values(ButtonCase{"Left", Button1, {"move 10,20", "down left 10,20", "up left 10,20"}},
                      ButtonCase{"Middle", Button2, {"move 10,20", "down middle 10,20", "up middle 10,20"}},
                      ButtonCase{"Right", Button3, {"move 10,20", "down right 10,20", "up right 10,20"}},
                      ButtonCase{"WheelIsIgnored", Button4, {"move 10,20"}},
                      ButtonCase{"ExtraButtonIsIgnored", 8, {"move 10,20"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(X11WindowTest, AHeldPointerReportsMovesAndTheReleaseOutsideTheWindow) {
    server.moveTo(kHostX + 51, kHostY + 72);
    // No idle call runs before the wait below, so the client has not yet asked for the pointer
    // when the next moves happen. X itself directs the pointer to the pressed window until the
    // release.
    server.press(Button1);
    server.moveTo(kHostX + 51, kHostY - 88); // above the window and the host's window
    // Right of the host's 800 columns and below its 200 rows.
    server.moveTo(kHostX + 900, kHostY + 300);
    server.release(Button1);
    ASSERT_TRUE(idleUntilEvents(5));
    EXPECT_EQ(client.events, (std::vector<std::string>{"move 51,72", "down left 51,72", "move 51,-88",
                                                       "move 900,300", "up left 900,300"}));

    // Let go: the pointer outside is none of the window's business again.
    server.moveTo(kHostX + 880, kHostY + 310);
    server.moveTo(kHostX + 20, kHostY + 20);
    ASSERT_TRUE(idleUntil([&] { return client.events.back() == "move 20,20"; }));
    // The five from before and the move to 20,20. The move to 880,310 added nothing, and neither
    // did leaving the window.
    EXPECT_EQ(client.events.size(), 6u);
}

TEST_F(X11WindowTest, LeavingTellsTheClientOnlyWhenNothingHoldsThePointer) {
    server.moveTo(kHostX + 10, kHostY + 10);
    server.moveTo(5, 5);
    ASSERT_TRUE(idleUntilEvents(2));
    EXPECT_EQ(client.events, (std::vector<std::string>{"move 10,10", "leave"}));
}

TEST_F(X11WindowTest, AnIdleCallFromInsideItsOwnEventsDeliversNothing) {
    // A host that answers the automation of a turn with an idle call.
    std::size_t deliveredInside = 0;
    client.duringMove = [&] {
        const std::size_t before = client.events.size();
        // The difference over the nested call counts just what that call delivered, not the move
        // being handled.
        idle();
        deliveredInside += client.events.size() - before;
    };
    // All four moves are sent before the first idle call, so a nested call inside the first move
    // has three more waiting that it must leave alone.
    for (int x = 10; x <= 40; x += 10) server.moveTo(kHostX + x, kHostY + 10);
    ASSERT_TRUE(idleUntilEvents(4));
    EXPECT_EQ(deliveredInside, 0u);
    EXPECT_EQ(client.events, (std::vector<std::string>{"move 10,10", "move 20,10", "move 30,10", "move 40,10"}));
}

TEST_F(X11WindowTest, TellsASecondQuickPressOnTheSameSpotAsADoubleClick) {
    server.moveTo(kHostX + 30, kHostY + 40);
    // The third press is a single one again, because the second has used up the pair. The fourth
    // comes just as quickly but with another button, so it is single too.
    for (unsigned int button : {Button1, Button1, Button1, Button3}) {
        server.press(button);
        server.release(button);
    }
    // One move, then a press and a release for each of the four clicks.
    ASSERT_TRUE(idleUntilEvents(9));
    EXPECT_EQ(client.events, (std::vector<std::string>{"move 30,40", "down left 30,40", "up left 30,40",
                                                       "down left 30,40 double", "up left 30,40",
                                                       "down left 30,40", "up left 30,40", "down right 30,40",
                                                       "up right 30,40"}));
}

TEST_F(X11WindowTest, RunsTheKitsTimersInItsIdleCalls) {
    window->startTimer(1, 5);
    window->startTimer(2, 5);
    // Stopped before any idle call could run it.
    window->stopTimer(2);
    // Three ticks of timer 1 take long enough for timer 2, with the same period, to show itself if
    // it still ran.
    EXPECT_TRUE(idleUntil([&] { return client.ticks[1] >= 3; }));
    EXPECT_EQ(client.ticks[2], 0);
}

TEST_F(X11WindowTest, LeavesNothingBehindWhenOpenedAndClosedAgainAndAgain) {
    // Closes the fixture's window first, so the count below holds the test's own connection but
    // not an editor's.
    window.reset();
    const int descriptors = xtest::openFileDescriptors();
    for (int i = 0; i < 50; ++i) {
        window = createChildWindow(asParent(host), kWidth, kHeight, client);
        ASSERT_TRUE(window);
        // A running timer must not keep anything alive after the window either.
        window->startTimer(1, 50);
        idle();
        window.reset();
    }
    EXPECT_TRUE(server.childrenOf(host).empty());
    EXPECT_EQ(xtest::openFileDescriptors(), descriptors) << "an X connection stayed open";
}

TEST_F(X11WindowTest, SurvivesTheHostDestroyingItsWindowFirst) {
    // The server destroys the child along with its parent, while the window object still exists
    // and learns of it afterwards.
    server.destroyWindow(host);
    idle();
    // Asks for a repaint of a window that the server no longer has.
    window->invalidate({0, 0, 10, 10});
    idle();
    window.reset(); // the process is still here: no X error reached Xlib's default handler
    host = server.createHostWindow(kHostX, kHostY, 800, 200); // for TearDown
}

// Refusals: no window, and nothing left behind.
struct RefusalCase {
    // Each case differs from a valid request in one respect: the parent, the width, the height or
    // the display.
    const char* name;
    enum Parent { Real, NoParent, NoSuchWindow, SixteenBitScreen } parent;
    int width, height;
    // Null leaves DISPLAY as it is.
    const char* display;
};

void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }

class X11WindowRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(X11WindowRefusal, AnswersNullAndKeepsNothing) {
    const RefusalCase& c = GetParam();
    TestDisplay server;
    Window parent = None;
    switch (c.parent) {
    // The parent is made while DISPLAY still names the real server, over the connection opened
    // above.
    case RefusalCase::Real: parent = server.createHostWindow(0, 0, 100, 100); break;
    case RefusalCase::NoParent: break;
    case RefusalCase::NoSuchWindow: parent = 0x1FFFFFFF; break;
    case RefusalCase::SixteenBitScreen:
        ASSERT_GE(ScreenCount(server.display()), 2) << "the fixture's server has a 16-bit screen 1";
        parent = server.createHostWindow(0, 0, 100, 100, 1);
        break;
    }
    // Copied, because setenv may overwrite the text getenv points to. The variable is set at this
    // point: the TestDisplay above has connected through it.
    const std::string display = std::getenv("DISPLAY");
    if (c.display) setenv("DISPLAY", c.display, 1);
    // Counted after the test's own connection is open, so only what the refused call leaves can
    // change the number.
    const int descriptors = xtest::openFileDescriptors();
    RecordingClient client(10, 10);

    EXPECT_EQ(createChildWindow(asParent(parent), c.width, c.height, client), nullptr);
    EXPECT_EQ(xtest::openFileDescriptors(), descriptors);
    // The environment belongs to the whole process, so later tests need the old value back. The
    // checks above use EXPECT, which lets the test reach this line even when they fail.
    setenv("DISPLAY", display.c_str(), 1);
    // There is no window to look into for a missing parent, and the made-up id is not this test's
    // to destroy.
    if (parent != None && c.parent != RefusalCase::NoSuchWindow) {
        EXPECT_TRUE(server.childrenOf(parent).empty());
        server.destroyWindow(parent);
    }
}

// A width of 40000 does not fit the signed 16-bit coordinates of X, which end at 32767.
INSTANTIATE_TEST_SUITE_P(
    Refusals, X11WindowRefusal,
    ::testing::Values(RefusalCase{"NoParent", RefusalCase::NoParent, 760, 130, nullptr},
                      RefusalCase{"NoSuchWindow", RefusalCase::NoSuchWindow, 760, 130, nullptr},
                      RefusalCase{"VisualWeCannotPaint", RefusalCase::SixteenBitScreen, 760, 130, nullptr},
                      RefusalCase{"NoWidth", RefusalCase::Real, 0, 130, nullptr},
                      RefusalCase{"NegativeHeight", RefusalCase::Real, 760, -1, nullptr},
                      RefusalCase{"BeyondTheProtocol", RefusalCase::Real, 40000, 130, nullptr},
                      RefusalCase{"NoServer", RefusalCase::Real, 760, 130, ":4711"}),
    [](const auto& info) { return std::string(info.param.name); });

// The information box: opened by a call that comes back at once, served by
// the idle calls that follow, closed by the user.
constexpr const char* kText = "Quelvarn Reverb\nVersion 1.0\nBrondelm Audio\nwww.brondelm-audio.com";

struct ClosingCase {
    const char* name;
    Closing how;
};

void PrintTo(const ClosingCase& c, std::ostream* out) { *out << c.name; }

class X11InformationBoxTest : public X11WindowTest, public ::testing::WithParamInterface<ClosingCase> {};

TEST_P(X11InformationBoxTest, IsACentredModalDialogThatTheIdleCallsServeUntilTheUserClosesIt) {
    // Set up before the call, because a call that waits for the box could not be noticed from this
    // thread.
    xtest::BoxWatchdog watchdog;
    window->showInformation("Information", kText);
    watchdog.cameBack();
    ASSERT_FALSE(watchdog.hadToStepIn()) << "the call waited for the box to close";
    // The idle calls are handed in as the step to repeat, since the box gets its events from them
    // alone.
    const SeenBox seen = closeTheBox(GetParam().how, [this] { idle(); });

    ASSERT_TRUE(seen.found) << "no box named Information appeared with the keyboard focus";
    EXPECT_TRUE(seen.closedAsAsked);
    EXPECT_EQ(seen.netName, "Information");
    // An odd difference cannot be halved evenly, so one pixel either way is allowed: 1024 - 301 is
    // 723, which gives 361 or 362.
    EXPECT_LE(std::abs(seen.place.x - (server.screenWidth() - seen.place.width) / 2), 1);
    EXPECT_LE(std::abs(seen.place.y - (server.screenHeight() - seen.place.height) / 2), 1);
    EXPECT_EQ(seen.transientFor, std::vector<long>{static_cast<long>(host)}) << "transient for the host's window";
    // Atoms are numbers shared by all clients of a server, so one looked up over the test's
    // connection equals the one the editor set.
    EXPECT_EQ(seen.type, std::vector<long>{static_cast<long>(
                             XInternAtom(server.display(), "_NET_WM_WINDOW_TYPE_DIALOG", False))});
    EXPECT_EQ(seen.state, std::vector<long>{static_cast<long>(
                              XInternAtom(server.display(), "_NET_WM_STATE_MODAL", False))});
    // None is a plain long constant; the cast gives both sides the same type.
    EXPECT_EQ(server.findTopLevel("Information"), static_cast<Window>(None)) << "the box is gone";
    EXPECT_FALSE(static_cast<X11Window&>(*window).informationOpen());
}

INSTANTIATE_TEST_SUITE_P(Closings, X11InformationBoxTest,
                         ::testing::Values(ClosingCase{"ReturnKey", Closing::ReturnKey},
                                           ClosingCase{"EscapeKey", Closing::EscapeKey},
                                           ClosingCase{"OkButton", Closing::OkButton},
                                           ClosingCase{"WindowClose", Closing::WindowClose}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(X11WindowTest, WhileTheBoxIsOpenTheEditorPaintsAndTicksButTakesNoInputAndAfterwardsItDoes) {
    window->startTimer(1, 5);
    const Window editor = child();
    bool paintedWhileOpen = false, tickedWhileOpen = false;
    std::size_t topLevelsWithOne = 0, topLevelsAfterAnother = 0;
    window->showInformation("Information", kText);
    // The last argument does its work while the box is open, through a connection of its own.
    const SeenBox seen = closeTheBox(Closing::ReturnKey, [this] { idle(); }, [&](TestDisplay& other) {
        other.click(kHostX + 51, kHostY + 72);
        other.click(kHostX + 51, kHostY + 72, Button3);
        // Taken before the exposure, so that paints and ticks from earlier do not count.
        const int paints = client.paints, ticks = client.allTicks;
        other.expose(editor, 0, 0, 20, 20);
        // The exposure comes after the clicks, so once it is painted the
        // idle calls have been through the clicks too.
        paintedWhileOpen = idleUntil([&] { return client.paints > paints; });
        tickedWhileOpen = idleUntil([&] { return client.allTicks > ticks; });
        // Windows are counted because a search by name would find the first box whether or not
        // there is a second.
        topLevelsWithOne = other.childrenOf(other.root()).size();
        window->showInformation("Information", kText);
        idle();
        topLevelsAfterAnother = other.childrenOf(other.root()).size();
    });

    ASSERT_TRUE(seen.found);
    EXPECT_TRUE(seen.closedAsAsked);
    EXPECT_TRUE(paintedWhileOpen);
    EXPECT_TRUE(tickedWhileOpen);
    EXPECT_EQ(topLevelsAfterAnother, topLevelsWithOne) << "a second box opened over the first";
    // The search is tied to position 0, so it finds only texts that begin with "down". Other
    // events may be in the list.
    for (const std::string& event : client.events) EXPECT_EQ(event.rfind("down", 0), std::string::npos) << event;

    server.click(kHostX + 51, kHostY + 72);
    EXPECT_TRUE(idleUntil([&] {
        return std::find(client.events.begin(), client.events.end(), "up left 51,72") != client.events.end();
    })) << "the closed box still keeps the editor from input";
}

TEST_F(X11WindowTest, TheBoxLetsGoOfThePointerTheEditorHeld) {
    // The click that opens the box may leave the editor holding the pointer;
    // the user must still reach the box's button.
    window->capturePointer();
    window->showInformation("Information", kText);
    // Closes by mouse, since a key press would get through even with the pointer still held.
    const SeenBox seen = closeTheBox(Closing::OkButton, [this] { idle(); });
    EXPECT_TRUE(seen.found);
    EXPECT_TRUE(seen.closedAsAsked) << "the click on OK did not reach the box";
    // The editor's own release comes after the box has taken the pointer from it, and must do no
    // harm.
    window->releasePointer();
}

// What goes first while the box is open: the editor's window object or the host's window.
struct BoxEndCase {
    const char* name;
    enum { WindowDestroyed, HostWindowDestroyed } how;
};

void PrintTo(const BoxEndCase& c, std::ostream* out) { *out << c.name; }

class X11InformationBoxEnd : public X11WindowTest, public ::testing::WithParamInterface<BoxEndCase> {};

TEST_P(X11InformationBoxEnd, TheBoxGoesWithTheWindowAndLeavesNothing) {
    // The count must be taken without an editor connection, so the fixture's window is replaced by
    // one opened after it.
    window.reset();
    const int descriptors = xtest::openFileDescriptors();
    window = createChildWindow(asParent(host), kWidth, kHeight, client);
    ASSERT_TRUE(window);
    window->showInformation("Information", kText);
    // Waits until the box is really on the screen; otherwise the window could go before the box
    // came, and the test would prove nothing.
    ASSERT_TRUE(idleUntil([&] {
        const Window box = server.findTopLevel("Information");
        return box != None && server.viewable(box);
    }));
    // The box is a top-level window, so the server does not remove it with the host's window. The
    // editor has to notice the loss in its idle calls and close the box.
    if (GetParam().how == BoxEndCase::HostWindowDestroyed) {
        server.destroyWindow(host);
        EXPECT_TRUE(idleUntil([&] { return server.findTopLevel("Information") == None; }));
        EXPECT_FALSE(static_cast<X11Window&>(*window).informationOpen());
        host = server.createHostWindow(kHostX, kHostY, 800, 200); // for TearDown
    }
    // In the other case the box is still open here. No idle call follows, so the destructor alone
    // has to take it down.
    window.reset();
    EXPECT_EQ(server.findTopLevel("Information"), static_cast<Window>(None));
    EXPECT_EQ(xtest::openFileDescriptors(), descriptors) << "an X connection stayed open";
}

INSTANTIATE_TEST_SUITE_P(Ends, X11InformationBoxEnd,
                         ::testing::Values(BoxEndCase{"WindowDestroyed", BoxEndCase::WindowDestroyed},
                                           BoxEndCase{"HostWindowDestroyed", BoxEndCase::HostWindowDestroyed}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace quelvarn::platform
