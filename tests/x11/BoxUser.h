#pragma once
// A user in front of the information box, on a thread and a connection of
// their own: the thread that opened the box waits in it, as a host's thread
// waits in its idle call, until this user closes it.
#include <X11/Xlib.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/x11/TestDisplay.h"

namespace quelvarn::xtest {

enum class Closing { ReturnKey, EscapeKey, OkButton, WindowClose };

// What the user saw of the box.
struct SeenBox {
    bool found = false;         // shown, with the keyboard focus
    bool closedAsAsked = false; // gone after the user's way of closing it
    Window id = None;
    TestDisplay::Geometry place{};
    std::string netName;
    std::vector<long> transientFor, type, state;
};

// Waits for the box named "Information" that shows `text`, does `whileOpen`,
// then closes it the given way. A box that never took the focus or did not
// go is closed all the same, so that the waiting thread goes on to report it.
SeenBox closeTheBox(Closing how, std::string_view text, const std::function<void(TestDisplay&)>& whileOpen = {});

} // namespace quelvarn::xtest
