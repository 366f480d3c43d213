#pragma once
// The tests' own side of the X server: a connection of their own (apart
// from the editor's), a stand-in for the host's window, screenshots,
// synthetic input through XTest, and what the server can tell of the
// windows that exist.
#include <X11/Xlib.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "editor/kit/Bitmap32.h"

namespace quelvarn::xtest {

class TestDisplay {
public:
    TestDisplay(); // throws when there is no server
    ~TestDisplay();
    TestDisplay(const TestDisplay&) = delete;
    TestDisplay& operator=(const TestDisplay&) = delete;

    Display* display() const noexcept { return display_; }
    Window root() const noexcept { return DefaultRootWindow(display_); }
    int screenWidth() const noexcept { return DisplayWidth(display_, DefaultScreen(display_)); }
    int screenHeight() const noexcept { return DisplayHeight(display_, DefaultScreen(display_)); }

    // A shown top-level window, as a host makes one to hold the editor.
    Window createHostWindow(int x, int y, int width, int height, int screen = -1);
    void destroyWindow(Window window);

    // What the window shows, as 0xFFRRGGBB.
    kit::Bitmap32 capture(Window window, int width, int height);

    std::vector<Window> childrenOf(Window window);
    // The top-level window with this WM_NAME, or None.
    Window findTopLevel(const std::string& name);
    std::string property(Window window, const char* name, const char* type);
    std::vector<long> numericProperty(Window window, const char* name);
    struct Geometry {
        int x, y, width, height;
    };
    Geometry geometry(Window window);      // relative to the parent
    Geometry screenPlace(Window window);   // relative to the root
    bool viewable(Window window);
    Window focus();

    // Synthetic input, as a user would make it; each call waits until the
    // server has taken it.
    void moveTo(int rootX, int rootY);
    void press(unsigned int button);
    void release(unsigned int button);
    void click(int rootX, int rootY, unsigned int button = Button1);
    void typeKey(unsigned long keysym);
    // Asks the window to close as a window manager does.
    void requestClose(Window window);
    // Makes the server ask the window's owner to repaint this area.
    void expose(Window window, int x, int y, int width, int height);

    void sync();

private:
    Display* display_;
};

// The file descriptors the process holds: one per X connection among them.
int openFileDescriptors();

// Runs `step` (an idle call, usually) until `done` holds or five seconds
// have passed; the X server answers other clients in its own time.
bool keepIdlingUntil(const std::function<void()>& step, const std::function<bool()>& done,
                     std::chrono::milliseconds limit = std::chrono::seconds(5));

} // namespace quelvarn::xtest
