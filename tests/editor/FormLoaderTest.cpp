// Building the editor's form into the kit: what it refuses, and that loading
// runs no handler.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editor/form/FormLoader.h"
#include "editor/form/PluginEditorForm.h"
#include "editor/kit/Dial.h"
#include "editor/kit/FadeLabel.h"
#include "editor/kit/HeadlessWindow.h"

namespace quelvarn::form {
namespace {

// Every handler the form names, each writing its name to the log.
FormHandlers loggingHandlers(std::vector<std::string>& log) {
    // Handlers sit in two tables by signature, so a name in one is not found in the other. Each
    // lambda refers to the caller's log, which must outlive the controls, and keeps a pointer to a
    // string literal, which lasts.
    FormHandlers handlers;
    for (const char* name : {"par0Change", "Image1Click"})
        handlers.notify[name] = [&log, name](kit::Control&) { log.push_back(name); };
    for (const char* name : {"KnobMouseDown", "KnobMouseUp"})
        handlers.mouse[name] = [&log, name](kit::Control&, const kit::MouseEvent&) { log.push_back(name); };
    return handlers;
}

// Looks for a component of the given type and name and returns a reference into the form, so that
// a case can edit it in place. A component of another type is passed over even when its name
// matches.
template <typename ComponentType> ComponentType& component(FormResource& form, std::string_view name) {
    for (Component& c : form.components)
        if (auto* found = std::get_if<ComponentType>(&c); found && found->name == name) return *found;
    // A misspelt name in a case ends the test here, instead of leaving the form unbroken.
    throw std::logic_error("no such component");
}

class FormLoading : public ::testing::Test {
protected:
    // Gives the text of the refusal, or an empty string when the form loads, in which no expected
    // part can be found. Other exceptions pass through and fail the test.
    std::string loadError(const FormResource& form) {
        try {
            loadForm(form, window, loggingHandlers(log));
        } catch (const FormLoadError& error) {
            return error.what();
        }
        return "";
    }

    kit::HeadlessWindow window{760, 130};
    std::vector<std::string> log;
};

TEST_F(FormLoading, BuildsEveryControlWithoutRunningAHandler) {
    const auto loaded = loadForm(pluginEditorForm(), window, loggingHandlers(log));
    for (int i = 0; i < 8; ++i) {
        const std::string dial = "par" + std::to_string(i);
        ASSERT_NE(loaded->find<kit::Dial>(dial), nullptr) << dial;
        // The tag equals the number in the name.
        EXPECT_EQ(loaded->find<kit::Dial>(dial)->tag(), i);
        EXPECT_EQ(loaded->find<kit::Dial>(dial)->position(), 0);
        const kit::FadeLabel* label = loaded->find<kit::FadeLabel>(dial + "label");
        ASSERT_NE(label, nullptr) << dial << "label";
        EXPECT_FALSE(label->visible());
        EXPECT_EQ(label->caption(), "");
    }
    // The name exists but belongs to a FadeLabel. find checks the type too and answers null.
    EXPECT_EQ(loaded->find<kit::Dial>("par0label"), nullptr) << "a label is no dial";
    EXPECT_EQ(loaded->images().count(), 3);
    EXPECT_TRUE(log.empty());
}

TEST_F(FormLoading, BindsTheDialAndClickEventsToTheNamedHandlers) {
    const auto loaded = loadForm(pluginEditorForm(), window, loggingHandlers(log));
    // Loading alone does not connect the controls to the window's input, so the container is
    // attached before the first press.
    window.attach(loaded->container());
    // The centre of dial 7: 31 + 80 * 7 + 20 = 611.
    window.press(kit::MouseButton::Left, 31 + 80 * 7 + 20, 72);
    // Twelve pixels up with the button held turns the dial, which yields the single change in the
    // log.
    window.move(31 + 80 * 7 + 20, 60);
    window.release(kit::MouseButton::Left, 31 + 80 * 7 + 20, 60);
    window.press(kit::MouseButton::Left, 700, 40);
    window.release(kit::MouseButton::Left, 700, 40);
    // The dial is par7 and yet par0Change runs, because the form binds events by the handler's
    // name and not by the control's. The order also shows that the press comes before the change
    // and the release after it.
    EXPECT_EQ(log, (std::vector<std::string>{"KnobMouseDown", "par0Change", "KnobMouseUp", "Image1Click"}));
}

// One way to spoil a valid form. breakIt edits the form, and the two reported texts are parts that
// the error message must contain.
struct BrokenForm {
    const char* name;
    std::function<void(FormResource&)> breakIt;
    const char* reportedComponent;
    const char* reportedProblem;
};

std::ostream& operator<<(std::ostream& out, const BrokenForm& f) { return out << f.name; }

// Takes the window, the log and loadError from FormLoading and adds the case.
class FormRefusal : public FormLoading, public ::testing::WithParamInterface<BrokenForm> {};

TEST_P(FormRefusal, ReportsTheComponentAndWhatIsWrongWithIt) {
    // Each case starts from a valid form of its own, so the one breakage is the sole reason for
    // the refusal.
    FormResource form = pluginEditorForm();
    GetParam().breakIt(form);
    const std::string error = loadError(form);
    EXPECT_NE(error.find(GetParam().reportedComponent), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().reportedProblem), std::string::npos) << error;
    // The form is refused before any handler has run.
    EXPECT_TRUE(log.empty());
}

// The form has three images, numbered 0 to 2, so an IndexPointer of 3 is the first that fails. The
// last case removes the first component, the container that the others need, and the error then
// names the form itself.
INSTANTIATE_TEST_SUITE_P(
    Forms, FormRefusal,
    ::testing::Values(
        BrokenForm{"UnknownChangeHandler",
                   [](FormResource& f) { component<DialComponent>(f, "par3").onChange = "par3Change"; }, "par3",
                   "\"par3Change\""},
        BrokenForm{"UnknownMouseDownHandler",
                   [](FormResource& f) { component<DialComponent>(f, "par0").onMouseDown = "KnobMouseUp2"; }, "par0",
                   "\"KnobMouseUp2\""},
        // A notify handler cannot take a mouse event.
        BrokenForm{"MouseHandlerNamingANotifyHandler",
                   [](FormResource& f) { component<DialComponent>(f, "par7").onMouseUp = "par0Change"; }, "par7",
                   "OnMouseUp"},
        BrokenForm{"UnknownClickHandler",
                   [](FormResource& f) { component<ClickAreaComponent>(f, "Image1").onClick = "LogoClick"; }, "Image1",
                   "\"LogoClick\""},
        BrokenForm{"RotaryDial",
                   [](FormResource& f) {
                       // Every other setting of the dial stays valid, so the message must point to
                       // this property.
                       component<DialComponent>(f, "par2").mouseControlStyle = MouseControlStyle::mcsRotate;
                   },
                   "par2", "MouseControlStyle"},
        BrokenForm{"UnknownImageList",
                   [](FormResource& f) { component<DibImageComponent>(f, "DIBImage1").imageList = "DIBImageList2"; },
                   "DIBImage1", "image list"},
        BrokenForm{"MissingPointerImage", [](FormResource& f) { component<DialComponent>(f, "par5").indexPointer = 3; },
                   "par5", "IndexPointer"},
        BrokenForm{"WrappedLabel",
                   [](FormResource& f) { component<FadeLabelComponent>(f, "par1label").wordWrap = true; }, "par1label",
                   "WordWrap"},
        BrokenForm{"UnreadableImage",
                   [](FormResource& f) {
                       auto& images = component<ImageListComponent>(f, "DIBImageList1").images;
                       // Shortens the view by its last four bytes without touching the data, so
                       // the record ends too early.
                       images[2].data = images[2].data.first(images[2].data.size() - 4);
                   },
                   "DIBImageList1 image 2", "image record"},
        BrokenForm{"NoContainerFirst", [](FormResource& f) { f.components.erase(f.components.begin()); },
                   "TPLUGINEDITORWINDOW", "container"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace quelvarn::form
