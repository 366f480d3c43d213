/*
 * Builds the scene shared by several kit tests. The constructor adds the controls to the
 * container, hooks the dial's events to the log, hides the label, attaches the container and
 * paints once, then forgets the invalidations. A test therefore starts from a painted screen with
 * nothing pending and an empty log, and what it finds afterwards comes from its own actions.
 */
#pragma once
// A panel, one dial and its value label placed as in the editor, in a headless
// window, with every dial event written to a log.
#include <string>
#include <vector>

#include "editor/kit/Container.h"
#include "editor/kit/Dial.h"
#include "editor/kit/FadeLabel.h"
#include "editor/kit/HeadlessWindow.h"
#include "editor/kit/ImageControl.h"
#include "SyntheticSkin.h"

namespace quelvarn::kit::testing {

inline constexpr std::uint32_t kSilver = rgb(192, 192, 192);
inline constexpr std::uint32_t kTooltip = rgb(255, 255, 225);

inline DialSettings editorDial(int position = 0) {
    DialSettings settings;
    settings.position = position;
    settings.indexMain = 2;
    settings.indexPointer = 0;
    // Radius, start angle and range match those in DialGeometryTest's helpers; the expected dot
    // places in CompositionTest rest on them too.
    settings.pointerRadius = 13;
    settings.angleStart = 210;
    settings.angleRange = 300;
    settings.autoSize = true;
    return settings;
}

inline const char* buttonName(MouseButton button) {
    switch (button) {
    case MouseButton::Left: return "left";
    case MouseButton::Right: return "right";
    case MouseButton::Middle: return "middle";
    }
    return "?";
}

struct EditorStrip {
    static constexpr int kDialLeft = 31, kDialTop = 52, kLabelLeft = 71, kLabelTop = 32;
    static constexpr int kDialCentreX = kDialLeft + 20, kDialCentreY = kDialTop + 20;

    // The references come from container.add, so window, images and container must be declared
    // before panel, dial and label: members are built in declaration order.
    explicit EditorStrip(int position = 0)
        : panel(container.add<ImageControl>(Rect{0, 0, 760, 130}, images, 1)),
          dial(container.add<Dial>(Rect{kDialLeft, kDialTop, kDialLeft, kDialTop}, images, editorDial(position))),
          label(container.add<FadeLabel>(kLabelLeft, kLabelTop)) {
        // The handlers keep this, so the strip must not be copied or moved.
        dial.onChange = [this](Dial& d) { log.push_back("change " + std::to_string(d.position())); };
        dial.onMouseDown = [this](Dial&, const MouseEvent& e) {
            log.push_back(std::string("down ") + buttonName(e.button) + (e.doubleClick ? " double" : ""));
        };
        dial.onMouseUp = [this](Dial&, const MouseEvent& e) { log.push_back(std::string("up ") + buttonName(e.button)); };
        label.setVisible(false);
        window.attach(container);
        window.paintPending();
        window.forgetInvalidations();
    }

    Rect dialRect() const { return {kDialLeft, kDialTop, kDialLeft + 41, kDialTop + 41}; }

    HeadlessWindow window{760, 130};
    ImageList images = skinImages();
    Container container{window, 760, 130, kSilver};
    ImageControl& panel;
    Dial& dial;
    FadeLabel& label;
    std::vector<std::string> log;
};

} // namespace quelvarn::kit::testing
