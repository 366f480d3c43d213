/*
 * Connects the form's dials and labels to the plugin's parameters, and the system window's events
 * to the form's controls. The native window is made first and the form is loaded into it; system
 * events then pass through this object to the container, whose controls call back the handlers
 * registered in load(). DialValues sits between the two directions: UpdateControls() carries it to
 * the dials, and par0Change() carries a dial's move back to it, to the plugin and to the label.
 * Updating keeps the first direction from setting off the second.
 */
#include "editor/uEditor.h"

#include <cmath>
#include <string>

#include "core/ParameterDisplayText.h"
#include "core/uPlugin.h"
#include "editor/WindowFactory.h"
#include "editor/form/FormLoader.h"
#include "editor/form/PluginEditorForm.h"
#include "editor/kit/ClickArea.h"
#include "editor/kit/Dial.h"
#include "editor/kit/FadeLabel.h"

using namespace quelvarn;

namespace {

constexpr const char* kAboutCaption = "Information";
constexpr const char* kAboutText = "Quelvarn Reverb\nVersion 1.0\n\nBrondelm Audio\nwww.brondelm-audio.com";

// Tags come from the form, and the arrays they index are read without a bounds check, so handlers
// test a tag here first.
bool isParameter(int i) noexcept { return i >= 0 && i < kNumParams; }

// A value of 0..1 times 100 is exact in double; a half goes to the even
// position. Anything outside, or not a number, stands at the nearer end.
int dialPosition(float value) noexcept {
    const double scaled = static_cast<double>(value) * 100.0;
    // Written as a negated comparison so that NaN, which compares false with everything, also ends
    // at 0.
    if (!(scaled > 0.0)) return 0;
    if (scaled >= 100.0) return 100;
    // In the default rounding mode 0.125 gives 12.5 and so 12, while 0.375 gives 37.5 and so 38.
    return static_cast<int>(std::nearbyint(scaled));
}

std::string dialName(int i) { return "par" + std::to_string(i); }

// Counts the events being handled, nested ones included.
class EventScope {
public:
    explicit EventScope(int& depth) noexcept : depth_(depth) { ++depth_; }
    ~EventScope() { --depth_; }
    EventScope(const EventScope&) = delete;
    EventScope& operator=(const EventScope&) = delete;

private:
    // A reference into the window, written again when the scope ends: the window must outlive each
    // event it is handling.
    int& depth_;
};

} // namespace

std::unique_ptr<TPluginEditorWindow> TPluginEditorWindow::CreateParented(void* parentWindow) {
    std::unique_ptr<TPluginEditorWindow> window(new TPluginEditorWindow);
    const form::FormSettings& settings = form::pluginEditorForm().form;
    // The window is handed over as the client before form_ exists, which is why the event methods
    // below test form_ first.
    window->nativeWindow_ =
        editor::createNativeWindow(parentWindow, settings.clientWidth, settings.clientHeight, *window);
    if (!window->nativeWindow_ || !window->load()) return nullptr;
    return window;
}

// Defined here because the header only forward-declares types that the unique_ptr members must
// delete.
TPluginEditorWindow::~TPluginEditorWindow() = default;

bool TPluginEditorWindow::load() {
    form::FormHandlers handlers;
    handlers.notify["par0Change"] = [this](kit::Control& sender) { par0Change(sender); };
    handlers.mouse["KnobMouseDown"] = [this](kit::Control& sender, const kit::MouseEvent& e) {
        KnobMouseDown(sender, e);
    };
    handlers.mouse["KnobMouseUp"] = [this](kit::Control& sender, const kit::MouseEvent& e) { KnobMouseUp(sender, e); };
    handlers.notify["Image1Click"] = [this](kit::Control& sender) { Image1Click(sender); };

    try {
        form_ = form::loadForm(form::pluginEditorForm(), *nativeWindow_, handlers);
    } catch (const form::FormLoadError&) {
        return false;
    }
    // A missing dial or label fails the load, so par() and parLabel() can dereference without a
    // test once a window has been returned.
    for (int i = 0; i < kNumParams; ++i) {
        dials_[i] = form_->find<kit::Dial>(dialName(i));
        labels_[i] = form_->find<kit::FadeLabel>(dialName(i) + "label");
        if (!dials_[i] || !labels_[i]) return false;
    }
    return true;
}

int TPluginEditorWindow::ClientWidth() const noexcept { return form::pluginEditorForm().form.clientWidth; }

int TPluginEditorWindow::ClientHeight() const noexcept { return form::pluginEditorForm().form.clientHeight; }

void TPluginEditorWindow::SetBounds(int left, int top, int, int) noexcept {
    left_ = left;
    top_ = top;
}

void TPluginEditorWindow::UpdateControls() {
    // Without this flag, a change event raised by setPosition would write the rounded position
    // back: 0.333 stands at 33 and would return to the plugin as 0.33.
    Updating = true;
    for (int i = 0; i < kNumParams; ++i) {
        const int position = dialPosition(DialValues[i]);
        if (position != par(i).position()) par(i).setPosition(position);
    }
    Updating = false;
}

void TPluginEditorWindow::ProcessPendingEvents() { nativeWindow_->processPendingEvents(); }

void TPluginEditorWindow::par0Change(kit::Control& Sender) {
    if (Updating) return;
    const auto* dial = dynamic_cast<kit::Dial*>(&Sender);
    if (!dial || !isParameter(dial->tag())) return;
    // One handler serves every dial; the tag tells which parameter moved.
    const int i = dial->tag();
    DialValues[i] = static_cast<float>(dial->position() / 100.0);
    if (Plugin) Plugin->setParameterAutomated(i, DialValues[i]);
    parLabel(i).setCaption(parameterDisplayText(static_cast<ParamIndex>(i), DialValues[i]));
}

// Every button shows the label, with whatever text the last turn left in it.
void TPluginEditorWindow::KnobMouseDown(kit::Control& Sender, const kit::MouseEvent&) {
    if (isParameter(Sender.tag())) parLabel(Sender.tag()).setVisible(true);
}

void TPluginEditorWindow::KnobMouseUp(kit::Control&, const kit::MouseEvent&) {
    // All labels are hidden whatever the sender, so none depends on its own dial getting the
    // release.
    for (int i = 0; i < kNumParams; ++i)
        parLabel(i).setVisible(false);
}

void TPluginEditorWindow::Image1Click(kit::Control&) { nativeWindow_->showInformation(kAboutCaption, kAboutText); }

const kit::Bitmap32& TPluginEditorWindow::paint(const kit::Rect& area) {
    return form_ ? form_->container().paint(area) : nothingYet_;
}

void TPluginEditorWindow::eraseBackground() {
    EraseBackground();
    if (form_) form_->container().eraseBackground();
}

void TPluginEditorWindow::mouseDown(const kit::MouseEvent& event) {
    const EventScope scope(eventDepth_);
    if (form_) form_->container().mouseDown(event);
}

void TPluginEditorWindow::mouseMove(int x, int y) {
    const EventScope scope(eventDepth_);
    if (form_) form_->container().mouseMove(x, y);
}

void TPluginEditorWindow::mouseUp(const kit::MouseEvent& event) {
    const EventScope scope(eventDepth_);
    if (form_) form_->container().mouseUp(event);
}

void TPluginEditorWindow::mouseLeave() {
    const EventScope scope(eventDepth_);
    if (form_) form_->container().mouseLeave();
}

void TPluginEditorWindow::timerTick(kit::TimerId id) {
    const EventScope scope(eventDepth_);
    if (form_) form_->container().timerTick(id);
}
