#pragma once
// The boundary between the control kit and a window system. The kit's window
// logic is written once against these two interfaces; each back end (headless,
// X11, Win32) implements WindowHost and feeds a WindowClient.
//
// Coordinates are client-area pixels, x to the right and y downwards; they may
// lie outside the window while the pointer is captured. Everything here runs on
// the window's own thread.
#include <string_view>

#include "editor/kit/Bitmap32.h"

namespace quelvarn::kit {

enum class MouseButton { Left, Right, Middle };

struct MouseEvent {
    MouseButton button = MouseButton::Left;
    int x = 0;
    int y = 0;
    bool doubleClick = false; // the second press of a double click
};

using TimerId = int;

// What the kit needs of the window it lives in.
class WindowHost {
public:
    // Schedules a repaint; rectangles accumulate until the next paint request.
    virtual void invalidate(const Rect& area) = 0;

    // A repeating timer; starting a running id again restarts its period.
    virtual void startTimer(TimerId id, int periodMs) = 0;
    virtual void stopTimer(TimerId id) = 0;

    // While captured, the pointer's movements and releases reach this window
    // wherever the pointer is.
    virtual void capturePointer() = 0;
    virtual void releasePointer() = 0;

    // A modal information box with one OK button, centred on the screen: until
    // the user has closed it, this window takes no input. The system's own box
    // returns when it is closed; a back end that lives on the host's idle calls
    // returns at once and keeps the box up from them, so the host runs on.
    virtual void showInformation(std::string_view caption, std::string_view text) = 0;

protected:
    ~WindowHost() = default;
};

// What a back end delivers to the kit.
class WindowClient {
public:
    // Composes the given area and hands back the whole off-screen image; the
    // back end copies only that area of it to the screen.
    virtual const Bitmap32& paint(const Rect& area) = 0;

    // The kit paints every pixel itself: a back end answers the system's erase
    // request as done, without filling anything, after telling the kit.
    virtual void eraseBackground() = 0;

    virtual void mouseDown(const MouseEvent& event) = 0;
    virtual void mouseMove(int x, int y) = 0;
    virtual void mouseUp(const MouseEvent& event) = 0;
    // The pointer has left the window while nothing holds it.
    virtual void mouseLeave() = 0;

    virtual void timerTick(TimerId id) = 0;

protected:
    ~WindowClient() = default;
};

} // namespace quelvarn::kit
