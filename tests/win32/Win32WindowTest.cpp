// The Win32 back end on its own, under a client that records what reaches
// it: painting, the pointer's hold, timers, the window's end, and failures
// of the client that must stay inside the window procedure.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/window/win32/Win32Window.h"
#include "tests/win32/TestDesktop.h"

namespace quelvarn {
namespace {

using kit::Bitmap32;
using kit::MouseButton;
using platform::Win32Window;
using wintest::HostWindow;

// The host's client area is made 100 pixels larger each way than this size, 300 by 200, so a point
// such as (250, 50) lies outside the editor and still over the host.
constexpr int kWidth = 200, kHeight = 100;
constexpr int kHostX = 100, kHostY = 100;

// One record serves every kind of call. A field the kind has no use for keeps its default, so an
// Erase entry still reads as a left button at (0, 0); look at kind first.
struct Heard {
    enum Kind { Down, Move, Up, Leave, Tick, Erase } kind;
    int x = 0, y = 0;
    MouseButton button = MouseButton::Left;
    bool doubleClick = false;
    int timer = 0;
};

// Takes the pointer at a left press and lets go at the left release, as the
// kit's container does.
class RecordingClient final : public kit::WindowClient {
public:
    Bitmap32 image{kWidth, kHeight, kit::rgb(200, 0, 0)};
    std::vector<Heard> heard;
    std::vector<kit::Rect> paintRequests;
    kit::WindowHost* host = nullptr;
    // Run inside the client's own callbacks, so a test can throw or take the mouse away in the
    // middle of a call from the window procedure.
    std::function<void()> duringPaint, duringPress, duringRelease;

    // The request is noted before the hook runs, so a paint that throws is still counted. The
    // caller gets a reference to the member image, not a copy.
    const Bitmap32& paint(const kit::Rect& area) override {
        paintRequests.push_back(area);
        if (duringPaint) duringPaint();
        return image;
    }
    void eraseBackground() override { heard.push_back({Heard::Erase}); }
    void mouseDown(const kit::MouseEvent& e) override {
        // Recorded before the capture and the hook: a hook that throws leaves its press in the
        // list, and a hook that counts releases looks at a list that already holds the press.
        heard.push_back({Heard::Down, e.x, e.y, e.button, e.doubleClick});
        if (e.button == MouseButton::Left && host) host->capturePointer();
        if (duringPress) duringPress();
    }
    void mouseMove(int x, int y) override { heard.push_back({Heard::Move, x, y}); }
    void mouseUp(const kit::MouseEvent& e) override {
        // The hook comes between the record and the letting go, so whatever it does happens while
        // the client still holds the pointer. The box test and the lost capture test depend on
        // this order.
        heard.push_back({Heard::Up, e.x, e.y, e.button, e.doubleClick});
        if (duringRelease) duringRelease();
        if (e.button == MouseButton::Left && host) host->releasePointer();
    }
    void mouseLeave() override { heard.push_back({Heard::Leave}); }
    // The values before the id only fill the places ahead of the timer field.
    void timerTick(kit::TimerId id) override { heard.push_back({Heard::Tick, 0, 0, MouseButton::Left, false, id}); }

    // Gives copies in the order heard, which stay valid when later messages make the list grow.
    std::vector<Heard> heardOf(Heard::Kind kind) const {
        std::vector<Heard> found;
        for (const Heard& h : heard)
            if (h.kind == kind) found.push_back(h);
        return found;
    }
};

class Win32WindowTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the child window goes before the client it calls
    // and before its parent.
    HostWindow host{kHostX, kHostY, kWidth + 100, kHeight + 100};
    RecordingClient client;
    std::unique_ptr<Win32Window> window;
    wintest::SyntheticMouse mouse;

    void SetUp() override {
        // Parks the pointer outside the host's client area, which starts at (100, 100), so no test
        // begins with the pointer over the editor.
        mouse.moveTo(5, 5);
        window = Win32Window::create(host.handle(), kWidth, kHeight, client);
        ASSERT_NE(window, nullptr);
        // Until this is set a left press is recorded but captures nothing.
        client.host = window.get();
        // The first paint has to be over before a test starts, or it would mix with the paints the
        // test asks for. What was heard on the way is then dropped, so counts start at zero.
        ASSERT_TRUE(wintest::pumpUntil([&] { return !client.paintRequests.empty(); })) << "never painted";
        wintest::pumpMessages();
        client.heard.clear();
    }

    HWND hwnd() const { return window->handle(); }
    POINT toScreen(int x, int y) const {
        POINT p{x, y};
        ClientToScreen(hwnd(), &p);
        return p;
    }
    void moveTo(int x, int y) {
        const POINT p = toScreen(x, y);
        mouse.moveTo(p.x, p.y);
    }
    // Counts everything heard since the list was last cleared, not since this call, and is content
    // with more than asked for.
    bool pumpUntilHeard(Heard::Kind kind, std::size_t count = 1) {
        return wintest::pumpUntil([&] { return client.heardOf(kind).size() >= count; });
    }
    static Bitmap32 filled(std::uint32_t colour) { return Bitmap32(kWidth, kHeight, colour); }
};

TEST_F(Win32WindowTest, IsAVisibleChildOfTheHostsWindowAtItsOriginInTheAskedSize) {
    // Comparing the whole list also proves that there is no second child.
    EXPECT_EQ(host.children(), std::vector<HWND>{hwnd()});
    EXPECT_TRUE(IsWindowVisible(hwnd()));
    EXPECT_TRUE(GetWindowLongW(hwnd(), GWL_STYLE) & WS_CHILD);
    RECT place = wintest::screenRect(hwnd());
    // Taken as two points, the rectangle's corners go from screen to host coordinates in one call;
    // a child at the host's origin then reads (0, 0, 200, 100).
    MapWindowPoints(HWND_DESKTOP, host.handle(), reinterpret_cast<POINT*>(&place), 2);
    EXPECT_EQ(place.left, 0);
    EXPECT_EQ(place.top, 0);
    EXPECT_EQ(place.right, kWidth);
    EXPECT_EQ(place.bottom, kHeight);
    // Without this class style Windows sends two plain presses and no double-click message.
    EXPECT_TRUE(GetClassLongW(hwnd(), GCL_STYLE) & CS_DBLCLKS);
}

TEST_F(Win32WindowTest, RefusesAParentThatIsNoWindowAndAnEmptySize) {
    EXPECT_EQ(Win32Window::create(nullptr, kWidth, kHeight, client), nullptr);
    EXPECT_EQ(Win32Window::create(reinterpret_cast<HWND>(0x7ff0), kWidth, kHeight, client), nullptr);
    EXPECT_EQ(Win32Window::create(host.handle(), 0, kHeight, client), nullptr);
    EXPECT_EQ(Win32Window::create(host.handle(), kWidth, -1, client), nullptr);
    // The one child is the fixture's own window: a refused creation must leave nothing behind in
    // the host.
    EXPECT_EQ(host.children().size(), 1u);
}

TEST_F(Win32WindowTest, ShowsTheClientsImageAndCopiesOnlyTheInvalidatedRectangleOfIt) {
    EXPECT_EQ(wintest::capture(hwnd()), filled(kit::rgb(200, 0, 0)));

    client.image = filled(kit::rgb(0, 0, 200));
    // A marked pixel at the area's own corner shows where the copy reads from. A copy that took
    // the image's (0, 0) for its source would put plain blue at (30, 20).
    client.image.at(30, 20) = kit::rgb(1, 2, 3);
    client.paintRequests.clear();
    const kit::Rect area{30, 20, 71, 61}; // as a dial's 41 x 41 away from the corner
    window->invalidate(area);
    ASSERT_TRUE(wintest::pumpUntil([&] { return !client.paintRequests.empty(); }));
    EXPECT_EQ(client.paintRequests.front(), area);

    // Right and bottom are exclusive, so columns 30 to 70 and rows 20 to 60 change and all else
    // stays red, although the client's whole image is blue by now.
    Bitmap32 expected = filled(kit::rgb(200, 0, 0));
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) expected.at(x, y) = client.image.at(x, y);
    EXPECT_EQ(wintest::capture(hwnd()), expected);
}

TEST_F(Win32WindowTest, AnswersTheEraseRequestWithZeroAfterTellingTheClient) {
    HDC dc = GetDC(hwnd());
    // Sent within one thread, the message runs the window procedure before the call returns, so
    // the record can be checked without pumping.
    EXPECT_EQ(SendMessageW(hwnd(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0), 0);
    ReleaseDC(hwnd(), dc);
    EXPECT_EQ(client.heardOf(Heard::Erase).size(), 1u);
}

TEST_F(Win32WindowTest, HoldsThePointerFromALeftPressToItsReleaseAndReportsPlacesOutsideSigned) {
    moveTo(50, 40);
    mouse.press();
    ASSERT_TRUE(pumpUntilHeard(Heard::Down));
    EXPECT_EQ(GetCapture(), hwnd());
    // The message packs each coordinate into 16 bits: -20 travels as 0xFFEC and would read as
    // 65516 if it were taken as unsigned.
    moveTo(-20, -30); // left of and above the window
    // Waits for the last movement to match, since earlier ones on the way may be delivered too.
    ASSERT_TRUE(wintest::pumpUntil([&] {
        const auto moves = client.heardOf(Heard::Move);
        return !moves.empty() && moves.back().x == -20 && moves.back().y == -30;
    })) << "no movement outside the window arrived while held";
    mouse.release();
    ASSERT_TRUE(pumpUntilHeard(Heard::Up));
    const Heard up = client.heardOf(Heard::Up).front();
    EXPECT_EQ(up.x, -20);
    EXPECT_EQ(up.y, -30);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(Win32WindowTest, ASecondQuickPressComesAsADoubleClick) {
    const POINT p = toScreen(60, 50);
    mouse.click(p.x, p.y);
    mouse.click(p.x, p.y);
    // The second release comes after both presses, so by then the list of presses is complete.
    ASSERT_TRUE(pumpUntilHeard(Heard::Up, 2));
    const auto presses = client.heardOf(Heard::Down);
    ASSERT_EQ(presses.size(), 2u);
    EXPECT_FALSE(presses[0].doubleClick);
    EXPECT_TRUE(presses[1].doubleClick);
    EXPECT_EQ(presses[1].button, MouseButton::Left);
    EXPECT_EQ(presses[1].x, 60);
}

TEST_F(Win32WindowTest, ReportsThatThePointerLeftTheWindow) {
    moveTo(60, 50);
    ASSERT_TRUE(pumpUntilHeard(Heard::Move));
    // At x = 250 the pointer is past the child's right edge at 200 but still over the host.
    moveTo(kWidth + 50, 50);
    EXPECT_TRUE(pumpUntilHeard(Heard::Leave));
}

// Another window takes the mouse while a control holds it, as a menu or a
// system dialog would.
TEST_F(Win32WindowTest, ACaptureTakenAwayEndsTheHoldWithOneLeftReleaseWhereThePointerWasLast) {
    moveTo(50, 40);
    mouse.press();
    ASSERT_TRUE(pumpUntilHeard(Heard::Down));
    moveTo(70, 10);
    ASSERT_TRUE(pumpUntilHeard(Heard::Move));

    // Windows tells the old holder of its loss inside this call, so the release must be in the
    // list at once, with no pumping.
    SetCapture(host.handle());
    const auto releases = client.heardOf(Heard::Up);
    ASSERT_EQ(releases.size(), 1u);
    EXPECT_EQ(releases[0].button, MouseButton::Left);
    EXPECT_EQ(releases[0].x, 70);
    EXPECT_EQ(releases[0].y, 10);
    // The client answers the made-up release with releasePointer like any other. That call must
    // not free a capture which by now belongs to the host.
    EXPECT_EQ(GetCapture(), host.handle()) << "the hold's end took the mouse back from its new holder";
    mouse.release(); // reaches the new holder
    wintest::pumpMessages();
    EXPECT_EQ(client.heardOf(Heard::Up).size(), 1u);
    ReleaseCapture();
}

TEST_F(Win32WindowTest, ACaptureLostDuringTheLeftReleaseAddsNoSecondRelease) {
    // The loss arrives while the real release is still being delivered; the hold counts as ended
    // already, so it must not be reported again.
    client.duringRelease = [&] { SetCapture(host.handle()); };
    moveTo(50, 40);
    mouse.press();
    mouse.release();
    ASSERT_TRUE(pumpUntilHeard(Heard::Up));
    wintest::pumpMessages();
    EXPECT_EQ(client.heardOf(Heard::Up).size(), 1u);
    ReleaseCapture();
}

TEST_F(Win32WindowTest, ACaptureLostDuringThePressEndsTheHoldOnceThePressIsOver) {
    // A start value the list cannot give: if the hook never ran, the check for zero fails.
    std::size_t releasesDuringPress = 99;
    client.duringPress = [&] {
        SetCapture(host.handle());
        // Read while mouseDown has not returned, so a release delivered straight from SetCapture
        // would show here as 1.
        releasesDuringPress = client.heardOf(Heard::Up).size();
    };
    moveTo(50, 40);
    mouse.press();
    ASSERT_TRUE(pumpUntilHeard(Heard::Down));
    EXPECT_EQ(releasesDuringPress, 0u) << "the client heard of the release inside its own press";
    // The release held back during the press has arrived by the time the pump returns, though the
    // button is still down.
    EXPECT_EQ(client.heardOf(Heard::Up).size(), 1u);
    ReleaseCapture();
    mouse.release();
    wintest::pumpMessages();
}

// The click that opens the box arrives while the control still holds the
// mouse; the box must get it, and the hold ends with that click's release.
TEST_F(Win32WindowTest, TheInformationBoxTakesTheMouseFromAControlThatHoldsIt) {
    // Starts as the window itself, so if the thread's state cannot be read the check for null
    // fails instead of passing by accident.
    HWND holderWhileOpen = hwnd();
    bool boxSeen = false;
    const DWORD windowThread = GetCurrentThreadId();
    // The box opens from the release hook on the test's own thread, so a second thread plays the
    // user who sees and answers it.
    std::thread user([&] {
        HWND box = nullptr;
        boxSeen = wintest::pumpUntil([&] {
            box = FindWindowW(L"#32770", L"Caption");
            return box && IsWindowVisible(box);
        });
        GUITHREADINFO threadInput{};
        threadInput.cbSize = sizeof threadInput;
        // GetCapture tells only of the calling thread's windows; this asks about the thread that
        // owns the editor.
        if (GetGUIThreadInfo(windowThread, &threadInput)) holderWhileOpen = threadInput.hwndCapture;
        // Posted, not sent, so this thread does not wait for the box to deal with it. The command
        // is the one its OK button gives.
        if (box) PostMessageW(box, WM_COMMAND, IDOK, 0);
    });
    client.duringRelease = [&] { window->showInformation("Caption", "Text"); };
    moveTo(50, 40);
    wintest::pumpMessages();
    mouse.press();
    ASSERT_TRUE(pumpUntilHeard(Heard::Down));
    mouse.release();
    EXPECT_TRUE(pumpUntilHeard(Heard::Up));
    // Both results are written by the other thread without a lock; joining first is what makes
    // reading them sound.
    user.join();
    ASSERT_TRUE(boxSeen);
    EXPECT_EQ(holderWhileOpen, nullptr);
    wintest::pumpMessages();
    EXPECT_EQ(client.heardOf(Heard::Up).size(), 1u);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(Win32WindowTest, TimersTickWithTheirIdUntilStopped) {
    window->startTimer(3, 10);
    window->startTimer(5, 10);
    ASSERT_TRUE(wintest::pumpUntil([&] {
        bool three = false, five = false;
        // The condition picks which of the two flags is set, so any id other than 3 counts as
        // five.
        for (const Heard& tick : client.heardOf(Heard::Tick)) (tick.timer == 3 ? three : five) = true;
        return three && five;
    }));
    window->stopTimer(3);
    // KillTimer fails for a timer that does not exist, which proves the stop reached the system.
    // For 5 it succeeds: stopping one timer leaves the other running.
    EXPECT_FALSE(KillTimer(hwnd(), 3)) << "the timer still ran after it was stopped";
    EXPECT_TRUE(KillTimer(hwnd(), 5));
}

TEST_F(Win32WindowTest, NoFailureOfTheClientLeavesTheWindowProcedure) {
    client.duringPaint = [] { throw std::runtime_error("paint"); };
    client.duringPress = [] { throw std::runtime_error("press"); };
    window->invalidate({0, 0, kWidth, kHeight});
    UpdateWindow(hwnd()); // paints now, inside this call
    RECT stillToPaint{};
    // Windows keeps asking for a paint while any area is marked invalid, so the area must be
    // validated even when the client throws.
    EXPECT_FALSE(GetUpdateRect(hwnd(), &stillToPaint, FALSE)) << "a failed paint leaves the area to paint forever";

    // A right press takes no capture in this client, so only the exception is under test. The
    // press was recorded before the hook threw.
    EXPECT_NO_THROW(SendMessageW(hwnd(), WM_RBUTTONDOWN, 0, MAKELPARAM(10, 10)));
    EXPECT_EQ(client.heardOf(Heard::Down).size(), 1u);
}

TEST_F(Win32WindowTest, OutlivingItsDestroyedParentLeavesNothingToTouch) {
    window->startTimer(1, 50);
    // Windows destroys children along with their parent, so the object is left without its window
    // and each call below has to cope with that.
    host.destroy();
    EXPECT_EQ(window->handle(), nullptr);
    window->invalidate({0, 0, 10, 10});
    window->startTimer(2, 50);
    window->stopTimer(1);
    window->capturePointer();
    window->releasePointer();
    window.reset();
    // Covers every window of the thread, so a helper window left over would show as well.
    EXPECT_TRUE(wintest::windowsOfThisThread().empty());
}

TEST_F(Win32WindowTest, DestroyingItReleasesTheMouseAndLeavesTheHostsWindowAsBefore) {
    moveTo(50, 40);
    mouse.press();
    ASSERT_TRUE(pumpUntilHeard(Heard::Down));
    window->startTimer(1, 10);
    const std::size_t heardBefore = client.heard.size();
    // Taken down in the middle of a hold with a timer running: neither a release nor a tick may
    // reach the client on the way.
    window.reset();
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_TRUE(host.children().empty());
    EXPECT_EQ(client.heard.size(), heardBefore) << "the client heard of the window's end";
    // Lets the button up in the system's input state, which outlives this window and would carry
    // over into the next test.
    mouse.release();
}

} // namespace
} // namespace quelvarn
