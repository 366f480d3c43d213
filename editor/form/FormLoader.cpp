/*
 * Builds a live LoadedForm from stored data in three passes over the components: images first,
 * then the controls, then their event handlers. Builder and Binder are visitors, so the type held
 * in each variant picks the overload that treats it. Builder refuses settings the kit cannot
 * honour, adds the control to the container and records it under its component's name, by which
 * Binder finds it again. A problem is thrown from fail as a FormLoadError, and the partly built
 * form is destroyed as the exception leaves loadForm.
 */
#include "editor/form/FormLoader.h"

#include "editor/kit/ClickArea.h"
#include "editor/kit/Dial.h"
#include "editor/kit/FadeLabel.h"
#include "editor/kit/ImageControl.h"

namespace quelvarn::form {

namespace {

// Joins both views into a string the exception owns, for example "par0: Opacity is not supported".
// It never returns, so callers may rely on the tested condition in the code that follows.
[[noreturn]] void fail(std::string_view component, std::string_view problem) {
    throw FormLoadError(std::string(component) + ": " + std::string(problem));
}

// The kit draws every control unscaled, unrotated and opaque, and turns dials
// by vertical drags of one pixel per position: a form that asks for more
// would load looking other than stored.
void require(bool honoured, std::string_view component, std::string_view setting) {
    if (!honoured) fail(component, std::string(setting) + " is not supported");
}

// Turns a size into exclusive edges: a dial at 31, 52 of 41 by 41 becomes 31, 52, 72, 93, and
// column 71 is its last.
kit::Rect rectOf(const Bounds& b) noexcept { return {b.left, b.top, b.left + b.width, b.top + b.height}; }

kit::TransparentMode modeOf(TransparentMode mode) noexcept {
    return mode == TransparentMode::tmAuto ? kit::TransparentMode::Auto : kit::TransparentMode::Fixed;
}

// Needs loadImages to run before any control is visited, because the image checks compare against
// imageList_ and the number of loaded images. imageList_ is a view into the form resource, so a
// Builder must not outlive that resource.
class Builder {
public:
    // The name table and the images are passed separately because LoadedForm keeps them private
    // and only loadForm is its friend.
    Builder(LoadedForm& target, std::vector<std::pair<std::string, kit::Control*>>& named, kit::ImageList& images)
        : target_(target), named_(named), images_(images) {}

    void loadImages(const ImageListComponent& list) {
        // Stored indices count from zero within one list, and all controls share one kit list, so
        // images from a second list could not be told apart by index.
        if (!imageList_.empty()) fail(list.name, "a second image list is not supported");
        imageList_ = list.name;
        for (std::size_t i = 0; i < list.images.size(); ++i) {
            const ImageItem& item = list.images[i];
            const std::string component = std::string(list.name) + " image " + std::to_string(i);
            require(item.angle == 0, component, "Angle");
            require(!item.masked, component, "Masked");
            require(item.opacity == 255, component, "Opacity");
            require(item.scale == 100.0, component, "Scale");
            const kit::Transparency transparency{item.transparent, toArgb(item.transparentColor),
                                                 modeOf(item.transparentMode)};
            // The kit reports an unreadable record through its return value; turning that into an
            // exception stops the load at the first bad image and names its position.
            if (images_.add(item.data, transparency) != kit::ImageRecordError::None)
                fail(component, "its data is not a readable image record");
        }
    }

    // loadForm starts visiting at index 1, so a container that arrives here is an additional one.
    void operator()(const ContainerComponent& c) { fail(c.name, "only the first component may be the container"); }

    void operator()(const ImageListComponent&) {} // loaded before any control

    void operator()(const DibImageComponent& c) {
        requireImageList(c.name, c.imageList);
        // Comes before the control is built, which takes the image by this index; the component's
        // default of -1 is refused.
        requireImage(c.name, "IndexMain", c.indexMain);
        require(c.opacity == 255, c.name, "Opacity");
        require(c.scale == 100.0, c.name, "Scale");
        require(c.angle == 0, c.name, "Angle");
        require(!c.center, c.name, "Center");
        require(!c.stretch, c.name, "Stretch");
        name(c.name, target_.container().add<kit::ImageControl>(rectOf(c.bounds), images_, c.indexMain));
    }

    void operator()(const DialComponent& c) {
        requireImageList(c.name, c.imageList);
        requireImage(c.name, "IndexMain", c.indexMain);
        // The pointer image is mandatory too: a dial whose IndexPointer was left at -1 does not
        // load.
        requireImage(c.name, "IndexPointer", c.indexPointer);
        require(c.pointerNumGlyphs == 1, c.name, "PointerNumGlyphs");
        require(!c.pointerRotate, c.name, "PointerRotate");
        require(c.pointerOpacityActive == 255 && c.pointerOpacityNormal == 255, c.name, "PointerOpacities");
        require(c.mouseControlStyle == MouseControlStyle::mcsLinear, c.name, "MouseControlStyle");
        require(c.mouseLinearSensitivity == MouseLinearSensitivity::mlsVertical, c.name, "MouseLinearSensitivity");
        require(c.verticalPixelsPerPosition == 1.0, c.name, "VerticalPixelsPerPosition");
        require(c.opacity == 255, c.name, "Opacity");

        // The settings checked above have a single accepted value and need no field here. Page
        // size, small change and the angle resolution are not handed on.
        kit::DialSettings settings;
        settings.min = c.min;
        settings.max = c.max;
        settings.position = c.position;
        settings.indexMain = c.indexMain;
        settings.indexPointer = c.indexPointer;
        settings.pointerRadius = c.pointerRadius;
        settings.angleStart = c.pointerAngles.start;
        settings.angleRange = c.pointerAngles.range;
        settings.autoSize = c.autoSize;
        kit::Dial& dial = target_.container().add<kit::Dial>(rectOf(c.bounds), images_, settings);
        // Set while building, before any event is bound, so a handler that receives this dial as
        // its sender already finds the tag in place.
        dial.setTag(c.tag);
        name(c.name, dial);
    }

    void operator()(const ClickAreaComponent& c) {
        name(c.name, target_.container().add<kit::ClickArea>(rectOf(c.bounds)));
    }

    void operator()(const FadeLabelComponent& c) {
        require(c.autoSize, c.name, "AutoSize");
        require(!c.transparent, c.name, "Transparent");
        require(c.layout == TextLayout::tlTop, c.name, "Layout");
        require(c.alignment == TextAlignment::taLeftJustify, c.name, "Alignment");
        require(!c.wordWrap, c.name, "WordWrap");
        require(c.showAccelChar, c.name, "ShowAccelChar");
        require(c.angle == 0, c.name, "Angle");
        require(c.scale == 100.0, c.name, "Scale");
        require(c.opacity == 255, c.name, "Opacity");

        kit::FadeLabelSettings settings;
        settings.color = toArgb(c.color);
        settings.fontColor = toArgb(c.font.color);
        settings.colorHighlighted = toArgb(c.colorHighlighted);
        settings.frameCount = c.frameCount;
        settings.frameDelayMs = c.frameDelay;
        // Only the corner is passed on: the label sizes itself from its text, which is why
        // AutoSize must be on and the stored width and height go unused.
        kit::FadeLabel& label = target_.container().add<kit::FadeLabel>(c.bounds.left, c.bounds.top, settings);
        if (!c.caption.empty()) label.setCaption(c.caption);
        label.setVisible(c.visible);
        name(c.name, label);
    }

private:
    void requireImageList(std::string_view component, std::string_view list) {
        if (list != imageList_) fail(component, "names no image list of this form");
    }

    // With three images loaded, 0, 1 and 2 pass while -1 and 3 fail.
    void requireImage(std::string_view component, std::string_view setting, int index) {
        if (index < 0 || index >= images_.count())
            fail(component, std::string(setting) + " names no image of " + std::string(imageList_));
    }

    // The pointer does not own the control. It stays valid as more are added, because the
    // container holds each control in its own unique_ptr.
    void name(std::string_view name, kit::Control& control) { named_.emplace_back(std::string(name), &control); }

    LoadedForm& target_;
    std::vector<std::pair<std::string, kit::Control*>>& named_;
    kit::ImageList& images_;
    std::string_view imageList_;
};

// Runs once Builder has made the controls, and so uses the result of find without a null test:
// each dial and click area was recorded under its name with the matching type. Since find stops at
// the first match, component names must be unique within a form.
class Binder {
public:
    Binder(const LoadedForm& form, const FormHandlers& handlers) : form_(form), handlers_(handlers) {}

    void operator()(const DialComponent& c) const {
        kit::Dial& dial = *form_.find<kit::Dial>(c.name);
        // The closure keeps its own copy of the handler, so the FormHandlers need not outlive
        // loadForm. It also adapts the signatures, as the handler takes any Control. An empty name
        // leaves the event unset.
        if (!c.onChange.empty()) dial.onChange = [h = notify(c.name, "OnChange", c.onChange)](kit::Dial& d) { h(d); };
        if (!c.onMouseDown.empty())
            dial.onMouseDown = [h = mouse(c.name, "OnMouseDown", c.onMouseDown)](kit::Dial& d,
                                                                                 const kit::MouseEvent& e) { h(d, e); };
        if (!c.onMouseUp.empty())
            dial.onMouseUp = [h = mouse(c.name, "OnMouseUp", c.onMouseUp)](kit::Dial& d, const kit::MouseEvent& e) {
                h(d, e);
            };
    }

    void operator()(const ClickAreaComponent& c) const {
        if (c.onClick.empty()) return;
        form_.find<kit::ClickArea>(c.name)->onClick = [h = notify(c.name, "OnClick", c.onClick)](kit::ClickArea& a) {
            h(a);
        };
    }

    // Overload resolution prefers the exact non-template matches above, so this takes the
    // remaining types. A component type that gains events needs its own overload, or they stay
    // unbound without an error.
    void operator()(const auto&) const {} // no events

private:
    NotifyHandler notify(std::string_view component, std::string_view event, std::string_view handler) const {
        return lookup(handlers_.notify, component, event, handler);
    }

    MouseHandler mouse(std::string_view component, std::string_view event, std::string_view handler) const {
        return lookup(handlers_.mouse, component, event, handler);
    }

    // Shared by both handler maps. A misspelt name is reported while loading instead of when the
    // event first fires, and std::less<> lets find compare the view without building a string.
    template <typename Handler>
    static Handler lookup(const std::map<std::string, Handler, std::less<>>& offered, std::string_view component,
                          std::string_view event, std::string_view handler) {
        const auto found = offered.find(handler);
        if (found == offered.end())
            fail(component, std::string(event) + " names the handler \"" + std::string(handler) +
                                "\", which the form's class does not offer");
        return found->second;
    }

    const LoadedForm& form_;
    const FormHandlers& handlers_;
};

} // namespace

std::unique_ptr<LoadedForm> loadForm(const FormResource& form, kit::WindowHost& host, const FormHandlers& handlers) {
    // The emptiness test has to come first, because front() on an empty vector is undefined.
    if (form.components.empty() || !std::holds_alternative<ContainerComponent>(form.components.front()))
        fail(form.name, "the first component must be the container");
    const auto& containerSettings = std::get<ContainerComponent>(form.components.front());
    const Bounds& area = containerSettings.bounds;
    // Mouse positions are compared with the controls' bounds without an offset, which holds only
    // if container and window share their origin.
    if (area.left != 0 || area.top != 0)
        fail(containerSettings.name, "the container must fill the window from its corner");

    // The size is that of the container component; the form's clientWidth and clientHeight are not
    // consulted.
    auto loaded = std::make_unique<LoadedForm>(host, area.width, area.height, toArgb(form.form.color));
    Builder builder(*loaded, loaded->named_, loaded->images_);

    // The controls take their images, and dials their size, as they are built.
    for (const Component& component : form.components)
        if (const auto* list = std::get_if<ImageListComponent>(&component)) builder.loadImages(*list);

    // Starts past the container. Later controls are drawn over earlier ones and are tried first
    // for the mouse, so this order decides what lies on top.
    for (std::size_t i = 1; i < form.components.size(); ++i)
        std::visit(builder, form.components[i]);

    const Binder binder(*loaded, handlers);
    for (const Component& component : form.components)
        std::visit(binder, component);
    return loaded;
}

} // namespace quelvarn::form
