// The built plug-in's editor in a Win32 window of a host of ours: opened
// through the plug-in's one export and driven only through its record, with
// input through the system's queue as a user gives it.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "tests/editor/ComposedEditor.h"
#include "tests/host/TestHost.h"
#include "tests/win32/TestDesktop.h"

namespace quelvarn {
namespace {

using testhost::dispatch;
using testing::composedEditor;
using testing::ParameterSet;
using wintest::HostWindow;

constexpr int kWidth = 760, kHeight = 130;
constexpr int kHostX = 100, kHostY = 100;
constexpr int kDialCentreY = 52 + 20;
// The dials stand 80 pixels apart: dial 0 has its centre at x = 51, dial 2 at 211.
int dialCentreX(int i) { return 31 + 80 * i + 20; }

std::vector<float> parametersOf(AEffect* effect) {
    std::vector<float> all;
    for (int i = 0; i < kNumParams; ++i) all.push_back(effect->getParameter(effect, i));
    return all;
}

// Each test starts with a fresh host window, host and effect, the parameters set and the editor
// still closed. The order of the members matters: host must exist when effect is initialised from
// it. TearDown closes the effect while the host and its window objects still stand.
class Win32PluginEditor : public ::testing::Test {
protected:
    HostWindow hostWindow{kHostX, kHostY, 800, 200};
    testhost::TestHost host;
    AEffect* effect = host.createEffect();
    wintest::SyntheticMouse mouse;
    // Spread over the dials' range, each dial somewhere else.
    ParameterSet values{0.05f, 0.2f, 0.25f, 0.5f, 0.625f, 0.77f, 0.9f, 1.0f};

    void SetUp() override {
        ASSERT_NE(effect, nullptr);
        for (int i = 0; i < kNumParams; ++i) effect->setParameter(effect, i, values[static_cast<std::size_t>(i)]);
        // The pointer keeps its place from one test to the next. This moves it away from the host
        // window, whose client area is asked for at 100, 100, so that no dial lies under it when
        // the editor opens.
        mouse.moveTo(5, 5);
    }
    void TearDown() override { host.closeEffect(effect); }

    VstIntPtr open() { return dispatch(effect, effEditOpen, 0, 0, hostWindow.asParent()); }
    void idle() { dispatch(effect, effEditIdle); }
    void close() { dispatch(effect, effEditClose); }
    // A host's loop: its messages, and an idle call now and then.
    bool runUntil(const std::function<bool()>& done) {
        // The idle call comes before the check, so whatever the editor does when idle is already
        // done when the condition is asked.
        return wintest::pumpUntil([&] {
            idle();
            return done();
        });
    }

    // Null unless the host's window has exactly one direct child, so a second window fails a test
    // just as a missing one does.
    HWND editorWindow() const {
        const std::vector<HWND> children = hostWindow.children();
        return children.size() == 1 ? children.front() : nullptr;
    }
    // Takes editor coordinates as well as client ones, because the editor sits at 0, 0 of the
    // host's client area.
    POINT onScreen(int x, int y) const {
        const POINT origin = hostWindow.clientOrigin();
        return {origin.x + x, origin.y + y};
    }
    // Compares again and again, since painting follows a change only through later messages. On
    // failure a new capture is taken for the report, so it may show a slightly later picture than
    // the last one compared.
    bool showsEditorAt(const ParameterSet& at) {
        const kit::Bitmap32 expected = composedEditor(at);
        const bool same = runUntil([&] { return wintest::capture(editorWindow()) == expected; });
        if (!same) ADD_FAILURE() << testing::differences(wintest::capture(editorWindow()), expected);
        return same;
    }
    // The system routes input when it queues it: each step waits for the
    // one before, as a hand is slower than the host's loop.
    void dragDial(int i, std::initializer_list<POINT> path) {
        // The steps are offsets from the dial's centre, not from the step before: {0, -10}
        // followed by {3, -20} ends 20 pixels above the start, not 30.
        const POINT start = onScreen(dialCentreX(i), kDialCentreY);
        mouse.moveTo(start.x, start.y);
        mouse.press();
        // GetCapture knows only the windows of the calling thread, so this relies on the editor
        // having been opened on the test's own thread.
        ASSERT_TRUE(runUntil([] { return GetCapture() != nullptr; })) << "the dial did not take the mouse";
        for (const POINT step : path) {
            mouse.moveTo(start.x + step.x, start.y + step.y);
            wintest::pumpMessages();
        }
        // Only queues the release. The caller has to pump on, for example with runUntil, before
        // the editor sees it.
        mouse.release();
    }
};

TEST_F(Win32PluginEditor, OpensAsTheOnlyChildAtTheHostsOriginAndShowsTheComposedEditorPixelForPixel) {
    EXPECT_EQ(open(), 1);
    ERect* rect = nullptr;
    // The plug-in answers by pointing rect at a rectangle of its own, so there is nothing to free
    // here.
    dispatch(effect, effEditGetRect, 0, 0, &rect);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->right - rect->left, kWidth);
    EXPECT_EQ(rect->bottom - rect->top, kHeight);

    const HWND editor = editorWindow();
    ASSERT_NE(editor, nullptr) << "one child window in the host's window";
    EXPECT_TRUE(IsWindowVisible(editor));
    RECT place = wintest::screenRect(editor);
    // Treats the rectangle as two points, its upper left and lower right corners, and turns them
    // from screen coordinates into those of the host's client area.
    MapWindowPoints(HWND_DESKTOP, hostWindow.handle(), reinterpret_cast<POINT*>(&place), 2);
    EXPECT_EQ(place.left, 0);
    EXPECT_EQ(place.top, 0);
    EXPECT_EQ(place.right, kWidth);
    EXPECT_EQ(place.bottom, kHeight);
    EXPECT_TRUE(showsEditorAt(values));
}

TEST_F(Win32PluginEditor, DraggingADialSetsAndAutomatesItsParameterAndTheDialShowsIt) {
    constexpr int predelay = 2; // at 0.25: position 25, so 30 pixels up give 55
    open();
    ASSERT_TRUE(showsEditorAt(values));
    // Forgets what was asked of the host during opening, so that the automations checked below
    // come from the drag alone.
    host.requests.clear();

    dragDial(predelay, {{0, -10}, {3, -20}, {3, -30}});
    // The drag ends 30 pixels up and 3 to the right. Only the way up may count: 25 + 30 = 55.
    const float turned = static_cast<float>(55 / 100.0);
    EXPECT_TRUE(runUntil([&] { return effect->getParameter(effect, predelay) == turned; }));

    const auto automations = host.requestsWith(audioMasterAutomate);
    ASSERT_FALSE(automations.empty()) << "the host heard nothing of the turn";
    // The steps on the way may each report a value of their own, so the index is checked for all
    // of them but the value only for the last.
    for (const auto& automation : automations) EXPECT_EQ(automation.index, predelay);
    EXPECT_EQ(automations.back().opt, turned);

    ParameterSet afterTurn = values;
    afterTurn[predelay] = turned;
    EXPECT_TRUE(showsEditorAt(afterTurn)) << "the dial shows its new place, the label is hidden again";
}

// Above the window the pointer's place is negative in the window's terms.
TEST_F(Win32PluginEditor, ADragGoesOnAboveTheWindowWhileTheDialHoldsTheMouse) {
    constexpr int damping = 1; // at 0.2: position 20
    open();
    ASSERT_TRUE(showsEditorAt(values));
    const POINT origin = hostWindow.clientOrigin();
    // With the client area at y = 100 this is -(72 + 50) = -122, which is 50 pixels above the
    // client area and still on the screen. The window's top edge is only 72 pixels up, good for
    // position 20 + 72 = 92, so the full 1.0 expected below can be reached only if moves above the
    // window count.
    const int toAboveTheWindow = -(kDialCentreY + origin.y / 2);
    dragDial(damping, {{0, -40}, {0, toAboveTheWindow}});
    EXPECT_TRUE(runUntil([&] { return effect->getParameter(effect, damping) == 1.0f; }))
        << "the dial stands at " << effect->getParameter(effect, damping);
    EXPECT_EQ(GetCapture(), nullptr) << "the release let go of the mouse";
}

TEST_F(Win32PluginEditor, TheLogoOpensATaskModalInformationBoxAndClosingItChangesNothing) {
    open();
    ASSERT_TRUE(showsEditorAt(values));
    const std::vector<float> before = parametersOf(effect);
    host.requests.clear();

    // Written by the user's thread and read here only after the join, so the fields need no lock.
    // hostTookInput starts with the failing answer, so it has to be disproved by a look at the
    // window.
    struct SeenBox {
        bool found = false;
        bool hostTookInput = true;
        HWND mouseHolder = nullptr;
        HWND owner = nullptr;
        RECT place{};
        std::wstring text;
        std::vector<std::wstring> buttons;
        bool informationIcon = false;
        bool closedByItsButton = false;
    } seen;
    std::atomic<bool> userDone{false};
    const HWND hostHandle = hostWindow.handle();
    // Taken on the test's thread, because the same call inside the lambda would name the user's
    // thread.
    const DWORD hostThread = GetCurrentThreadId();
    // A user at the screen: reads the box, then clicks its OK button.
    std::thread user([&] {
        // This needs a thread of its own: while the box is open the test's thread is held inside
        // the click's handler and could neither read the box nor close it.
        HWND box = nullptr;
        // Placed and shown once it is ready for the user.
        wintest::pumpUntil([&] {
            // #32770 is the system's window class for dialogs, message boxes included, so the
            // title has to tell this box from others.
            box = FindWindowW(L"#32770", L"Information");
            return box && IsWindowVisible(box);
        });
        if (box) {
            seen.found = true;
            seen.hostTookInput = IsWindowEnabled(hostHandle) != FALSE;
            // GetCapture would answer for the user's thread only. GetGUIThreadInfo can ask about
            // the host's thread, but fails unless cbSize is set first.
            GUITHREADINFO threadInput{};
            threadInput.cbSize = sizeof threadInput;
            if (GetGUIThreadInfo(hostThread, &threadInput)) seen.mouseHolder = threadInput.hwndCapture;
            seen.owner = GetWindow(box, GW_OWNER);
            seen.place = wintest::screenRect(box);
            seen.text = wintest::textOf(GetDlgItem(box, 0xFFFF));
            HWND ok = nullptr;
            // ok ends up as the last visible button. That is the OK button only if the box has no
            // other, which is why all the texts are collected and compared below.
            for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
                const LONG style = GetWindowLongW(child, GWL_STYLE);
                if (wintest::classOf(child) == L"Button" && IsWindowVisible(child)) {
                    seen.buttons.push_back(wintest::textOf(child));
                    ok = child;
                }
                // The low bits of a static control's style hold its kind and are masked out for
                // the comparison. The system's icons are shared, so equal handles mean the same
                // icon.
                if (wintest::classOf(child) == L"Static" && (style & SS_TYPEMASK) == SS_ICON)
                    seen.informationIcon = reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0)) ==
                                           LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_INFORMATION));
            }
            if (ok) {
                const RECT button = wintest::screenRect(ok);
                wintest::SyntheticMouse hand;
                hand.moveTo((button.left + button.right) / 2, (button.top + button.bottom) / 2);
                hand.press();
                // Let go once the button has seen the press, as a hand would.
                wintest::pumpUntil([&] { return (SendMessageW(ok, BM_GETSTATE, 0, 0) & BST_PUSHED) != 0; },
                                   std::chrono::seconds(2));
                hand.release();
                // Decided before the fallback below can close the box, so that a box closed by the
                // posted command does not count as closed by its button.
                seen.closedByItsButton = wintest::pumpUntil([&] { return !IsWindow(box); }, std::chrono::seconds(2));
            }
            // Closed all the same, so that the test goes on to report.
            if (IsWindow(box)) PostMessageW(box, WM_COMMAND, IDOK, 0);
        }
        // Set last, and also when no box was found, so that the test's loop ends either way.
        userDone = true;
    });
    const POINT logo = onScreen(652 + 42, 18 + 22);
    mouse.moveTo(logo.x, logo.y);
    wintest::pumpMessages();
    mouse.press();
    wintest::pumpMessages();
    mouse.release();
    // The click's handler waits in the box's own loop until the user closes it.
    runUntil([&] { return userDone.load(); });
    // No ASSERT may stand between the thread's start and this join: leaving the test while the
    // thread is still joinable would end the whole program.
    user.join();

    ASSERT_TRUE(seen.found) << "no box named Information appeared";
    EXPECT_FALSE(seen.hostTookInput) << "the host's window took input while the box was open";
    EXPECT_EQ(seen.mouseHolder, nullptr) << "a window kept the mouse from the box";
    EXPECT_TRUE(seen.closedByItsButton);
    EXPECT_EQ(seen.owner, nullptr);
    // Compares only the product's name, which is 15 characters long; the rest of the text is left
    // open.
    EXPECT_EQ(seen.text.substr(0, 15), L"Quelvarn Reverb");
    EXPECT_EQ(seen.buttons, std::vector<std::wstring>{L"OK"});
    EXPECT_TRUE(seen.informationIcon);
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
    // left + right is twice the box's centre, so it is compared with the full width. A box from
    // 760 to 1160 on a screen 1920 wide gives exactly 1920, and a tolerance of 2 lets the centre
    // be one pixel off.
    EXPECT_NEAR(seen.place.left + seen.place.right, screenWidth, 2) << "not centred across the screen";
    EXPECT_NEAR(seen.place.top + seen.place.bottom, screenHeight, 2) << "not centred down the screen";

    EXPECT_TRUE(runUntil([&] { return IsWindowEnabled(hostHandle) != FALSE; })) << "the host stays disabled";
    EXPECT_EQ(parametersOf(effect), before);
    EXPECT_TRUE(host.requestsWith(audioMasterAutomate).empty());
    EXPECT_TRUE(showsEditorAt(values));
}

TEST_F(Win32PluginEditor, OpeningAndClosingAgainAndAgainLeavesNoWindowAndNoObjectBehind) {
    const std::size_t windows = wintest::windowsOfThisThread().size();
    DWORD userObjects = 0, gdiObjects = 0;
    // The first round sets the baseline, so one object lost in each round would show as 49 too
    // many at the end.
    for (int i = 0; i < 50; ++i) {
        ASSERT_EQ(open(), 1);
        ASSERT_NE(editorWindow(), nullptr);
        idle();
        // Has any pending paint done at once, so that the objects used for drawing are part of the
        // round.
        UpdateWindow(editorWindow());
        idle();
        wintest::pumpMessages();
        close();
        ASSERT_TRUE(hostWindow.children().empty()) << "round " << i;
        ASSERT_EQ(wintest::windowsOfThisThread().size(), windows) << "round " << i;
        // Counted from after the first round, which may load what the
        // system keeps for good. Wine counts nothing: its GetGuiResources
        // answers 0, and the windows counted above must do.
        if (i == 0) {
            userObjects = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS);
            gdiObjects = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
        }
    }
    EXPECT_LE(GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS), userObjects);
    EXPECT_LE(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), gdiObjects);
}

TEST_F(Win32PluginEditor, ClosingDuringADragLetsGoOfTheMouse) {
    open();
    ASSERT_TRUE(showsEditorAt(values));
    const POINT dial = onScreen(dialCentreX(0), kDialCentreY);
    mouse.moveTo(dial.x, dial.y);
    mouse.press();
    ASSERT_TRUE(runUntil([&] { return GetCapture() != nullptr; })) << "the dial did not take the mouse";
    close();
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_TRUE(hostWindow.children().empty());
    // The button is still down for the whole system here, and would stay down into the next test.
    mouse.release();
    wintest::pumpMessages();
}

TEST_F(Win32PluginEditor, ClosingTheEffectWithTheEditorOpenLeavesNothing) {
    const std::size_t windows = wintest::windowsOfThisThread().size();
    open();
    ASSERT_TRUE(showsEditorAt(values));
    host.closeEffect(effect);
    EXPECT_TRUE(hostWindow.children().empty());
    wintest::pumpMessages();
    EXPECT_EQ(wintest::windowsOfThisThread().size(), windows);
}

// Some hosts destroy their window first and close the editor afterwards.
TEST_F(Win32PluginEditor, AHostWindowDestroyedBeforeTheEditorIsClosedLeavesNothingToCrashOn) {
    open();
    ASSERT_TRUE(showsEditorAt(values));
    // Destroying a window destroys its children too, so from here on the editor's window is gone
    // although the plug-in has had no effEditClose.
    hostWindow.destroy();
    idle();
    // Moves the parameter from 0.05 to 0.9, so the plug-in has a change to deal with while its
    // window is gone.
    effect->setParameter(effect, 0, 0.9f);
    idle();
    close();
    EXPECT_TRUE(wintest::windowsOfThisThread().empty());
}

// The window class belongs to the plug-in's module: unloading the module
// must take it along, or the next load could not register it again.
TEST(Win32PluginLibrary, OpensItsEditorAgainAfterTheLibraryWasUnloadedAndLoadedAgain) {
    HostWindow hostWindow(kHostX, kHostY, 800, 200);
    for (int load = 0; load < 2; ++load) {
        // Declared inside the loop so that each round ends by destroying its host before the next
        // one is made. The host's window outlives both rounds.
        testhost::TestHost host;
        AEffect* effect = host.createEffect();
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(dispatch(effect, effEditOpen, 0, 0, hostWindow.asParent()), 1) << "load " << load;
        EXPECT_EQ(hostWindow.children().size(), 1u) << "load " << load;
        host.closeEffect(effect);
        EXPECT_TRUE(hostWindow.children().empty());
    }
}

} // namespace
} // namespace quelvarn
