#pragma once
// A user in front of the information box, on a connection of their own. The
// box lives on the idle calls of the thread that opened it, so the user
// makes those calls while waiting for what they do.
#include <X11/Xlib.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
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

// Idles until the box named "Information" is up, does `whileOpen`, then
// closes it the given way and idles until it is gone. A box that never took
// the focus or did not go is closed all the same.
SeenBox closeTheBox(Closing how, const std::function<void()>& idle,
                    const std::function<void(TestDisplay&)>& whileOpen = {});

// Watches calls that must come back while the box is open. Should the
// caller not say so within the limit, the box is taken down from outside,
// so that a box that holds its caller fails the test instead of hanging it.
class BoxWatchdog {
public:
    explicit BoxWatchdog(std::chrono::milliseconds limit = std::chrono::seconds(5));
    ~BoxWatchdog();
    BoxWatchdog(const BoxWatchdog&) = delete;
    BoxWatchdog& operator=(const BoxWatchdog&) = delete;

    void cameBack();
    // Joins first: true when the box had to be taken down.
    bool hadToStepIn();

private:
    std::mutex mutex_;
    std::condition_variable wake_;
    bool back_ = false;
    bool steppedIn_ = false;
    std::thread watcher_;
};

} // namespace quelvarn::xtest
