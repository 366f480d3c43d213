#pragma once
// Builds a form's controls in a container of the kit and binds their events by
// name to the handlers that the form's class offers.
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "editor/form/FormResource.h"
#include "editor/kit/Container.h"
#include "editor/kit/ImageList.h"
#include "editor/kit/WindowHost.h"

namespace quelvarn::form {

using NotifyHandler = std::function<void(kit::Control& sender)>;
using MouseHandler = std::function<void(kit::Control& sender, const kit::MouseEvent& event)>;

// What a form's events may name: OnChange and OnClick run a notify handler,
// OnMouseDown and OnMouseUp a mouse handler.
struct FormHandlers {
    std::map<std::string, NotifyHandler, std::less<>> notify;
    std::map<std::string, MouseHandler, std::less<>> mouse;
};

// A form that cannot be built as stored; the text names the component and
// what is wrong with it.
class FormLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Everything built from one form: the images, and the container that owns
// the controls and draws them.
class LoadedForm {
public:
    LoadedForm(kit::WindowHost& host, int width, int height, std::uint32_t background)
        : container_(host, width, height, background) {}
    LoadedForm(const LoadedForm&) = delete;
    LoadedForm& operator=(const LoadedForm&) = delete;

    kit::Container& container() noexcept { return container_; }
    const kit::ImageList& images() const noexcept { return images_; }

    // The control built from the component of that name, if it is of that type.
    template <typename ControlType> ControlType* find(std::string_view name) const noexcept {
        for (const auto& [controlName, control] : named_)
            if (controlName == name) return dynamic_cast<ControlType*>(control);
        return nullptr;
    }

private:
    friend std::unique_ptr<LoadedForm> loadForm(const FormResource&, kit::WindowHost&, const FormHandlers&);

    // Declared first: the controls draw from it until the container is gone.
    kit::ImageList images_;
    kit::Container container_;
    std::vector<std::pair<std::string, kit::Control*>> named_;
};

// The first component must be the container, the window's only child; the
// others are built into it in their order, and the events are bound when all
// of them exist, so no handler runs while the form loads. Throws
// FormLoadError for a handler name that `handlers` lacks, an image that
// cannot be read, or a setting the kit cannot show as stored.
std::unique_ptr<LoadedForm> loadForm(const FormResource& form, kit::WindowHost& host, const FormHandlers& handlers);

} // namespace quelvarn::form
