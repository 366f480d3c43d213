// GoogleTest first: X11 defines None as a macro, which GoogleTest uses as a name.
#include <gtest/gtest.h>

#include "tests/x11/BoxUser.h"

#include <X11/keysym.h>

#include "editor/kit/HeadlessWindow.h"
#include "platform/window/information/InformationPanel.h"

namespace quelvarn::xtest {

SeenBox closeTheBox(Closing how, std::string_view text, const std::function<void(TestDisplay&)>& whileOpen) {
    TestDisplay user;
    SeenBox seen;
    if (!keepIdlingUntil([] {}, [&] {
            seen.id = user.findTopLevel("Information");
            return seen.id != None && user.viewable(seen.id) && user.focus() == seen.id;
        })) {
        if (seen.id != None) user.requestClose(seen.id);
        return seen;
    }
    seen.found = true;
    seen.place = user.screenPlace(seen.id);
    seen.netName = user.property(seen.id, "_NET_WM_NAME", "UTF8_STRING");
    seen.transientFor = user.numericProperty(seen.id, "WM_TRANSIENT_FOR");
    seen.type = user.numericProperty(seen.id, "_NET_WM_WINDOW_TYPE");
    seen.state = user.numericProperty(seen.id, "_NET_WM_STATE");
    if (whileOpen) whileOpen(user);

    switch (how) {
    case Closing::ReturnKey: user.typeKey(XK_Return); break;
    case Closing::EscapeKey: user.typeKey(XK_Escape); break;
    case Closing::WindowClose: user.requestClose(seen.id); break;
    case Closing::OkButton: {
        // Where the panel of this text puts its button.
        kit::HeadlessWindow measuring(1, 1);
        const platform::InformationPanel panel(measuring, text, {});
        const kit::Rect ok = panel.okButtonBounds();
        user.click(seen.place.x + (ok.left + ok.right) / 2, seen.place.y + (ok.top + ok.bottom) / 2);
        break;
    }
    }
    seen.closedAsAsked = keepIdlingUntil([] {}, [&] { return user.findTopLevel("Information") == None; });
    if (!seen.closedAsAsked) user.destroyWindow(seen.id);
    return seen;
}

} // namespace quelvarn::xtest
