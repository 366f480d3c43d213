// The built plug-in's editor in a real X window of a host of ours: opened
// through the plug-in's one export and driven only through its record, with
// synthetic input as a user would give it.
// GoogleTest first: X11 defines None as a macro, which GoogleTest uses as a name.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>

#include "core/uPlugin.h"
#include "tests/editor/ComposedEditor.h"
#include "tests/host/TestHost.h"
#include "tests/x11/BoxUser.h"
#include "tests/x11/TestDisplay.h"

namespace quelvarn {
namespace {

using testhost::dispatch;
using xtest::TestDisplay;
using testing::composedEditor;
using testing::differences;
using Values = testing::ParameterSet;

constexpr int kWidth = 760, kHeight = 130;
constexpr int kHostX = 100, kHostY = 100;
constexpr int kDialTop = 52;
// Relative to the editor: dials start at 31, stand 80 apart and are 40 wide, so dial 2 has its
// centre at 31 + 160 + 20 = 211.
int dialCentreX(int i) { return 31 + 80 * i + 20; }
constexpr int kDialCentreY = kDialTop + 20;
// Unlike the dial centres these are screen coordinates, (794, 140), and hold only while the host's
// window stands at (kHostX, kHostY).
constexpr int kLogoX = kHostX + 652 + 42, kLogoY = kHostY + 18 + 22;
constexpr int kPredelay = 2; // at 0.25: position 25, so 30 pixels up give 55

// An X window is a number, while the plug-in's interface passes the parent as a pointer; the
// number travels in the pointer's bits and nothing may dereference it.
void* asParent(Window window) { return reinterpret_cast<void*>(static_cast<std::uintptr_t>(window)); }

// Loaded once for the whole run and never unloaded, as a host keeps a
// plug-in it uses: the library carries its own C++ run-time, whose memory
// an unload would strand where the leak checker counts it.
testhost::TestHost& loadedPlugin() {
    static auto* host = new testhost::TestHost;
    return *host;
}

// The members are built from top to bottom: the connection before the window made through it, the
// loaded plug-in before its effect. Each test gets a fresh effect from the one shared library.
struct PluginEditorTest : ::testing::Test {
    TestDisplay server;
    testhost::TestHost& host = loadedPlugin();
    Window hostWindow = server.createHostWindow(kHostX, kHostY, 800, 200);
    AEffect* effect = host.createEffect();
    // Spread over the dials' range, each dial somewhere else.
    Values values{0.05f, 0.2f, 0.25f, 0.5f, 0.625f, 0.77f, 0.9f, 1.0f};

    void SetUp() override {
        ASSERT_NE(effect, nullptr);
        // The host object outlives the single test, so requests from earlier tests and from
        // creating the effect are dropped here.
        host.requests.clear();
        for (int i = 0; i < kNumParams; ++i) effect->setParameter(effect, i, values[static_cast<std::size_t>(i)]);
        // Outside the host's window, so no dial starts with the pointer over it.
        server.moveTo(5, 5);
    }
    void TearDown() override {
        // The effect goes first, while the window its editor may still be in exists.
        host.closeEffect(effect);
        server.destroyWindow(hostWindow);
    }

    void open() { dispatch(effect, effEditOpen, 0, 0, asParent(hostWindow)); }
    void idle() { dispatch(effect, effEditIdle); }
    void close() { dispatch(effect, effEditClose); }
    // The editor does its work in the host's idle calls, so waiting without making them would wait
    // in vain.
    bool idleUntil(const std::function<bool()>& done) {
        return xtest::keepIdlingUntil([this] { idle(); }, done);
    }
    Window editorWindow() {
        const std::vector<Window> children = server.childrenOf(hostWindow);
        // None stands for no child and for several alike; a test that gets a window therefore
        // knows it is the only one.
        return children.size() == 1 ? children.front() : None;
    }
    kit::Bitmap32 screenshot() { return server.capture(editorWindow(), kWidth, kHeight); }
    bool showsEditorAt(const Values& at) {
        const kit::Bitmap32 expected = composedEditor(at);
        // Compares whole images, and again after further idle calls until they match, since
        // drawing through the server takes time.
        const bool same = idleUntil([&] { return screenshot() == expected; });
        if (!same) ADD_FAILURE() << differences(screenshot(), expected);
        return same;
    }
    std::vector<float> parameters() {
        std::vector<float> all;
        for (int i = 0; i < kNumParams; ++i) all.push_back(effect->getParameter(effect, i));
        return all;
    }
    // Moves in steps of 10, so use multiples of 10: for 25 the pointer would stop at 20. The 3
    // pixels to the side must have no effect on the value, because only the way up counts.
    void dragUp(int dial, int pixels) {
        const int x = kHostX + dialCentreX(dial), y = kHostY + kDialCentreY;
        server.moveTo(x, y);
        server.press(Button1);
        for (int up = 10; up <= pixels; up += 10) server.moveTo(x + 3, y - up);
        server.release(Button1);
    }
    bool aboutBoxUp() {
        const Window box = server.findTopLevel("Information");
        return box != None && server.viewable(box);
    }
    // A user's click on the logo, then the host's idle calls, which must
    // come back while the box is up.
    bool clickTheLogoAndIdleOnWithTheBoxUp() {
        // Started before the click, so its limit covers each idle call that might wait for the
        // box.
        xtest::BoxWatchdog watchdog;
        server.click(kLogoX, kLogoY);
        const bool up = idleUntil([&] { return aboutBoxUp(); });
        // Has to come before hadToStepIn, which joins the watching thread and would otherwise wait
        // until the box had been taken down.
        watchdog.cameBack();
        return up && !watchdog.hadToStepIn();
    }
};

TEST_F(PluginEditorTest, OpensInTheHostsWindowAndShowsTheComposedEditorPixelForPixel) {
    ERect* rect = nullptr;
    open();
    dispatch(effect, effEditGetRect, 0, 0, &rect);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->right - rect->left, kWidth);
    EXPECT_EQ(rect->bottom - rect->top, kHeight);

    ASSERT_NE(editorWindow(), static_cast<Window>(None)) << "one child window in the host's window";
    const TestDisplay::Geometry place = server.geometry(editorWindow());
    EXPECT_EQ(place.x, 0);
    EXPECT_EQ(place.y, 0);
    EXPECT_EQ(place.width, kWidth);
    EXPECT_EQ(place.height, kHeight);
    EXPECT_TRUE(showsEditorAt(values));
}

TEST_F(PluginEditorTest, DraggingADialUpSetsAndAutomatesItsParameter) {
    open();
    ASSERT_TRUE(showsEditorAt(values));
    host.requests.clear();

    dragUp(kPredelay, 30);
    // Position 25 plus 30 pixels gives 55 of 100. It is divided as a double and then narrowed, and
    // the comparisons below are exact, so the plug-in must arrive at the very same float.
    const float turned = static_cast<float>(55 / 100.0);
    EXPECT_TRUE(idleUntil([&] { return effect->getParameter(effect, kPredelay) == turned; }));

    const auto automations = host.requestsWith(audioMasterAutomate);
    ASSERT_FALSE(automations.empty()) << "the host heard nothing of the turn";
    // The turn may be reported in several steps; each must name this dial, but only the last has
    // to carry the final value.
    for (const auto& automation : automations) EXPECT_EQ(automation.index, kPredelay);
    EXPECT_EQ(automations.back().opt, turned);

    // Only this one value differs, so the picture also proves that no other dial moved.
    Values afterTurn = values;
    afterTurn[kPredelay] = turned;
    EXPECT_TRUE(showsEditorAt(afterTurn)) << "the dial shows its new place, the label is hidden again";
}

TEST_F(PluginEditorTest, TheLogoOpensTheAboutBoxWithoutHoldingTheHostAndClosingItChangesNothing) {
    open();
    ASSERT_TRUE(showsEditorAt(values));
    const std::vector<float> before = parameters();
    host.requests.clear();

    ASSERT_TRUE(clickTheLogoAndIdleOnWithTheBoxUp()) << "the host's idle call waited for the box";
    const xtest::SeenBox seen = xtest::closeTheBox(xtest::Closing::ReturnKey, [this] { idle(); });

    EXPECT_TRUE(seen.found) << "the box did not take the keyboard focus";
    EXPECT_TRUE(seen.closedAsAsked);
    EXPECT_EQ(seen.netName, "Information");
    // Names the host's window, not the editor's child window, as the one the box belongs to.
    EXPECT_EQ(seen.transientFor, std::vector<long>{static_cast<long>(hostWindow)});
    EXPECT_EQ(parameters(), before);
    EXPECT_TRUE(host.requestsWith(audioMasterAutomate).empty());
    EXPECT_TRUE(showsEditorAt(values));
}

struct ClosingCase {
    const char* name;
    xtest::Closing how;
};

void PrintTo(const ClosingCase& c, std::ostream* out) { *out << c.name; }

// The fixture already is a GoogleTest Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class AboutBoxClosing : public PluginEditorTest, public ::testing::WithParamInterface<ClosingCase> {};

TEST_P(AboutBoxClosing, KeepsTheEditorFromInputUntilItIsClosed) {
    open();
    ASSERT_TRUE(showsEditorAt(values));
    const std::vector<float> before = parameters();
    host.requests.clear();
    ASSERT_TRUE(clickTheLogoAndIdleOnWithTheBoxUp());

    // The box's closing reaches the editor's connection after this input,
    // so once the box has gone the idle calls have been through it all.
    const xtest::SeenBox seen = xtest::closeTheBox(GetParam().how, [this] { idle(); }, [&](TestDisplay&) {
        // Both would have an effect without the box: the drag would turn a dial, the click would
        // open a box.
        dragUp(kPredelay, 30);
        server.click(kLogoX, kLogoY);
    });
    ASSERT_TRUE(seen.found);
    EXPECT_TRUE(seen.closedAsAsked) << "not closed, or a second box opened";
    EXPECT_EQ(parameters(), before) << "a dial turned under the box";
    EXPECT_TRUE(host.requestsWith(audioMasterAutomate).empty());

    // The same drag now has to work, which shows that it was the box that stopped the first one
    // and not a missed target. Reaching 55 again also means the start was still 25.
    dragUp(kPredelay, 30);
    EXPECT_TRUE(idleUntil([&] { return effect->getParameter(effect, kPredelay) == static_cast<float>(55 / 100.0); }))
        << "the editor takes no input after the box has closed";
    EXPECT_FALSE(host.requestsWith(audioMasterAutomate).empty());
}

INSTANTIATE_TEST_SUITE_P(Closings, AboutBoxClosing,
                         ::testing::Values(ClosingCase{"ReturnKey", xtest::Closing::ReturnKey},
                                           ClosingCase{"EscapeKey", xtest::Closing::EscapeKey},
                                           ClosingCase{"OkButton", xtest::Closing::OkButton},
                                           ClosingCase{"WindowClose", xtest::Closing::WindowClose}),
                         [](const auto& info) { return std::string(info.param.name); });

struct HostCloseCase {
    const char* name;
    // The enumerators belong to the struct's scope, hence HostCloseCase::EditorClose at the uses.
    enum { EditorClose, EffectClose } how;
};

void PrintTo(const HostCloseCase& c, std::ostream* out) { *out << c.name; }

class AboutBoxHostClose : public PluginEditorTest, public ::testing::WithParamInterface<HostCloseCase> {};

TEST_P(AboutBoxHostClose, TakesTheOpenBoxAlongAndLeavesNothing) {
    // A connection to the X server is an open descriptor, so one left behind shows as a higher
    // count. Taken before the editor opens; the test's own connection is already included.
    const int descriptors = xtest::openFileDescriptors();
    open();
    ASSERT_TRUE(showsEditorAt(values));
    ASSERT_TRUE(clickTheLogoAndIdleOnWithTheBoxUp());

    if (GetParam().how == HostCloseCase::EditorClose)
        close();
    else
        host.closeEffect(effect);
    // No idle call comes between the closing and these checks: the box and the editor must be gone
    // when the host's call returns.
    EXPECT_EQ(server.findTopLevel("Information"), static_cast<Window>(None));
    EXPECT_TRUE(server.childrenOf(hostWindow).empty());
    EXPECT_EQ(xtest::openFileDescriptors(), descriptors);
    // Reopening makes sense only where the editor alone was closed. The idle call before it
    // arrives with no editor open, and must do no harm.
    if (effect) {
        idle();
        open();
        EXPECT_TRUE(showsEditorAt(values)) << "the editor opens again as usual";
    }
}

INSTANTIATE_TEST_SUITE_P(Closes, AboutBoxHostClose,
                         ::testing::Values(HostCloseCase{"EditorClose", HostCloseCase::EditorClose},
                                           HostCloseCase{"EffectClose", HostCloseCase::EffectClose}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PluginEditorTest, OpeningAndClosingAgainAndAgainLeavesNoWindowAndNoConnection) {
    const int descriptors = xtest::openFileDescriptors();
    // A single leak could go unnoticed; over 50 rounds a descriptor lost in each would add up to
    // 50.
    for (int i = 0; i < 50; ++i) {
        open();
        ASSERT_NE(editorWindow(), static_cast<Window>(None));
        // Lets the editor do some of its work before it is closed, so the rounds cover more than
        // an untouched window.
        idle();
        idle();
        close();
        ASSERT_TRUE(server.childrenOf(hostWindow).empty());
    }
    EXPECT_EQ(xtest::openFileDescriptors(), descriptors);
}

TEST_F(PluginEditorTest, ClosingTheEffectWithTheEditorOpenLeavesNothing) {
    const int descriptors = xtest::openFileDescriptors();
    open();
    idle();
    ASSERT_NE(editorWindow(), static_cast<Window>(None));
    // The host never closes the editor here, so closing the effect has to take the window and its
    // connection down by itself.
    host.closeEffect(effect);
    EXPECT_TRUE(server.childrenOf(hostWindow).empty());
    EXPECT_EQ(xtest::openFileDescriptors(), descriptors);
}

} // namespace
} // namespace quelvarn
