// GoogleTest first: X11 defines None as a macro, which GoogleTest uses as a name.
#include <gtest/gtest.h>

#include "tests/x11/BoxUser.h"

#include <X11/keysym.h>

#include "platform/window/information/InformationPanel.h"

namespace quelvarn::xtest {

SeenBox closeTheBox(Closing how, const std::function<void()>& idle,
                    const std::function<void(TestDisplay&)>& whileOpen) {
    TestDisplay user;
    SeenBox seen;
    if (!keepIdlingUntil(idle, [&] {
            // Looked up afresh on every round. When the wait fails, the id of the last round tells
            // whether there is a box to remove.
            seen.id = user.findTopLevel("Information");
            return seen.id != None && user.viewable(seen.id) && user.focus() == seen.id;
        })) {
        if (seen.id != None) user.destroyWindow(seen.id);
        return seen;
    }
    seen.found = true;
    // All of this is read before any closing, because a destroyed window has no properties left to
    // ask for.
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
        // Where the panel puts its button: centred, one margin above the bottom.
        using platform::InformationPanel;
        user.click(seen.place.x + seen.place.width / 2,
                   seen.place.y + seen.place.height - InformationPanel::kMargin - InformationPanel::kButtonHeight / 2);
        break;
    }
    }
    // Looks by title, not by id, so a second box opened meanwhile also counts as not closed.
    seen.closedAsAsked = keepIdlingUntil(idle, [&] { return user.findTopLevel("Information") == None; });
    if (!seen.closedAsAsked) user.destroyWindow(seen.id);
    return seen;
}

// The thread is the last member declared, so the mutex, the condition and both flags exist before
// it starts.
BoxWatchdog::BoxWatchdog(std::chrono::milliseconds limit)
    : watcher_([this, limit] {
          std::unique_lock lock(mutex_);
          // The flag covers a caller who was back before the wait began, and wakes without a
          // cause.
          if (wake_.wait_for(lock, limit, [this] { return back_; })) return;
          steppedIn_ = true;
          lock.unlock();
          // Destroyed rather than asked to close: the box goes whatever it
          // listens to.
          TestDisplay rescuer;
          // Makes no idle calls of its own: the thread that should make them is the one that may
          // be stuck.
          keepIdlingUntil([] {}, [&] {
              const Window box = rescuer.findTopLevel("Information");
              if (box != None) rescuer.destroyWindow(box);
              return box != None;
          });
      }) {}

BoxWatchdog::~BoxWatchdog() {
    // Without this the join would sit out the rest of the limit.
    cameBack();
    if (watcher_.joinable()) watcher_.join();
}

void BoxWatchdog::cameBack() {
    {
        const std::lock_guard lock(mutex_);
        back_ = true;
    }
    wake_.notify_all();
}

bool BoxWatchdog::hadToStepIn() {
    // Call cameBack first, or this waits for the whole limit and the rescue. After the join the
    // flag needs no lock.
    if (watcher_.joinable()) watcher_.join();
    return steppedIn_;
}

} // namespace quelvarn::xtest
