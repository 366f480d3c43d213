// GoogleTest first: X11 defines None as a macro, which GoogleTest uses as a name.
#include <gtest/gtest.h>

#include "tests/x11/TestDisplay.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <dirent.h>

#include <bit>
#include <cstdlib>
#include <stdexcept>
#include <thread>

namespace quelvarn::xtest {

namespace {

// Windows come and go under the tests' queries (a box closes between the
// listing of the root's children and the reading of their names); such a
// query just finds nothing. The editor's own connection keeps its own trap.
int ignoreErrors(Display*, XErrorEvent*) { return 0; }

} // namespace

// The null name makes Xlib read DISPLAY. When the constructor throws, no connection was opened, so
// there is none to close.
TestDisplay::TestDisplay() : display_(XOpenDisplay(nullptr)) {
    // Xlib has one error handler for the whole process, not one per connection, and its default
    // one ends the process.
    XSetErrorHandler(&ignoreErrors);
    if (!display_)
        throw std::runtime_error(std::string("no X server at DISPLAY=") +
                                 (std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "(unset)"));
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display_, &event, &error, &major, &minor)) ADD_FAILURE() << "no XTEST extension";
}

TestDisplay::~TestDisplay() { XCloseDisplay(display_); }

// Sends what is buffered and waits until the server has processed it. False keeps events that have
// arrived in the queue.
void TestDisplay::sync() { XSync(display_, False); }

Window TestDisplay::createHostWindow(int x, int y, int width, int height, int screen) {
    // A negative number means the display's default screen.
    if (screen < 0) screen = DefaultScreen(display_);
    XSetWindowAttributes attributes{};
    attributes.background_pixel = 0x00808080;
    attributes.event_mask = StructureNotifyMask;
    const Window window =
        XCreateWindow(display_, RootWindow(display_, screen), x, y, static_cast<unsigned>(width),
                      static_cast<unsigned>(height), 0, CopyFromParent, InputOutput, CopyFromParent,
                      CWBackPixel | CWEventMask, &attributes);
    XStoreName(display_, window, "Test Host");
    XMapWindow(display_, window);
    // Another connection can use the window's id only once the server has created it, so the id is
    // not returned before that.
    sync();
    return window;
}

void TestDisplay::destroyWindow(Window window) {
    XDestroyWindow(display_, window);
    sync();
}

kit::Bitmap32 TestDisplay::capture(Window window, int width, int height) {
    // A failed read returns this bitmap as it stands, with the failure already recorded, so the
    // caller's comparison still runs.
    kit::Bitmap32 shot(width, height, 0);
    // The window must be viewable and the area must lie on the screen. Otherwise the server
    // answers with an error, which ignoreErrors swallows, and the image is null.
    XImage* image = XGetImage(display_, window, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height),
                              AllPlanes, ZPixmap);
    if (!image) {
        ADD_FAILURE() << "cannot read the window's pixels";
        return shot;
    }
    // Picks one colour out of a pixel by the image's own mask. With a red mask of 0xFF0000, pixel
    // 0x123456 gives 0x120000, and shifting by the mask's 16 trailing zeros gives 0x12.
    auto channel = [](unsigned long pixel, unsigned long mask) {
        return static_cast<std::uint8_t>((pixel & mask) >> std::countr_zero(mask));
    };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            shot.at(x, y) = kit::rgb(channel(pixel, image->red_mask), channel(pixel, image->green_mask),
                                     channel(pixel, image->blue_mask));
        }
    // Frees the pixel data together with the structure.
    XDestroyImage(image);
    return shot;
}

std::vector<Window> TestDisplay::childrenOf(Window window) {
    Window root = None, parent = None, *children = nullptr;
    unsigned int count = 0;
    std::vector<Window> found;
    // The server lists children from the bottom of the stack to the top. If the window is gone,
    // found stays empty.
    if (XQueryTree(display_, window, &root, &parent, &children, &count)) found.assign(children, children + count);
    if (children) XFree(children);
    return found;
}

// Looks only at direct children of the root, so a window that a window manager has put inside a
// frame is not found.
Window TestDisplay::findTopLevel(const std::string& name) {
    for (Window window : childrenOf(root())) {
        char* title = nullptr;
        // A window without a name leaves title null. The comparison must be finished before title
        // is freed below.
        const bool match = XFetchName(display_, window, &title) && title && name == title;
        if (title) XFree(title);
        if (match) return window;
    }
    return None;
}

std::string TestDisplay::property(Window window, const char* name, const char* type) {
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string value;
    // The length counts units of four bytes, so at most 4096 bytes are read. A missing property or
    // one of another type gives an empty string.
    if (XGetWindowProperty(display_, window, XInternAtom(display_, name, False), 0, 1024, False,
                           XInternAtom(display_, type, False), &actualType, &format, &count, &after,
                           &data) == Success &&
        data && format == 8)
        value.assign(reinterpret_cast<const char*>(data), count);
    if (data) XFree(data);
    return value;
}

std::vector<long> TestDisplay::numericProperty(Window window, const char* name) {
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<long> values;
    if (XGetWindowProperty(display_, window, XInternAtom(display_, name, False), 0, 1024, False, AnyPropertyType,
                           &actualType, &format, &count, &after, &data) == Success &&
        data && format == 32) {
        // Xlib hands out format 32 items as C longs, eight bytes each on 64-bit Linux, not as
        // 32-bit integers.
        const long* items = reinterpret_cast<const long*>(data);
        values.assign(items, items + count);
    }
    if (data) XFree(data);
    return values;
}

TestDisplay::Geometry TestDisplay::geometry(Window window) {
    Window root = None;
    int x = 0, y = 0;
    unsigned int width = 0, height = 0, border = 0, depth = 0;
    // For a window that no longer exists the call fails and the zeros set above are returned.
    XGetGeometry(display_, window, &root, &x, &y, &width, &height, &border, &depth);
    return {x, y, static_cast<int>(width), static_cast<int>(height)};
}

TestDisplay::Geometry TestDisplay::screenPlace(Window window) {
    Geometry place = geometry(window);
    Window child = None;
    // Replaces only x and y, with the window's top left corner as seen from the root; the size
    // from geometry stays.
    XTranslateCoordinates(display_, window, root(), 0, 0, &place.x, &place.y, &child);
    return place;
}

bool TestDisplay::viewable(Window window) {
    XWindowAttributes attributes{};
    // IsViewable also needs every ancestor to be mapped; a mapped window in a hidden parent does
    // not count.
    return XGetWindowAttributes(display_, window, &attributes) && attributes.map_state == IsViewable;
}

Window TestDisplay::focus() {
    Window focused = None;
    int revert = 0;
    // The answer may be None or PointerRoot instead of a real window.
    XGetInputFocus(display_, &focused, &revert);
    return focused;
}

void TestDisplay::moveTo(int rootX, int rootY) {
    // XTest input passes through the server like a device's, so grabs and focus decide who gets
    // it. The last argument is a delay in milliseconds, and CurrentTime is 0.
    XTestFakeMotionEvent(display_, DefaultScreen(display_), rootX, rootY, CurrentTime);
    sync();
}

void TestDisplay::press(unsigned int button) {
    XTestFakeButtonEvent(display_, button, True, CurrentTime);
    sync();
}

void TestDisplay::release(unsigned int button) {
    XTestFakeButtonEvent(display_, button, False, CurrentTime);
    sync();
}

void TestDisplay::click(int rootX, int rootY, unsigned int button) {
    moveTo(rootX, rootY);
    press(button);
    release(button);
}

void TestDisplay::typeKey(unsigned long keysym) {
    // The server takes key codes, so the symbol goes through the current keyboard mapping. No
    // modifier is pressed along with it.
    const KeyCode code = XKeysymToKeycode(display_, keysym);
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
    sync();
}

// Only a request: the window stays until its owner acts on the message.
void TestDisplay::requestClose(Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server sends the event to the client that created the window.
    XSendEvent(display_, window, False, NoEventMask, &event);
    sync();
}

void TestDisplay::expose(Window window, int x, int y, int width, int height) {
    // True asks for an Expose event after the area is cleared to the background. A width or height
    // of 0 would reach to the window's edge.
    XClearArea(display_, window, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height), True);
    sync();
}

// Counts the entries of the process's descriptor directory, leaving out "." and "..". Returns -1
// if it cannot be opened.
int openFileDescriptors() {
    DIR* fds = opendir("/proc/self/fd");
    if (!fds) return -1;
    int count = 0;
    while (const dirent* entry = readdir(fds))
        if (entry->d_name[0] != '.') ++count;
    closedir(fds);
    return count - 1; // the directory stream's own
}

bool keepIdlingUntil(const std::function<void()>& step, const std::function<bool()>& done,
                     std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
        // Step and check come before the clock, so both run at least once, and a condition met in
        // the last step still counts.
        step();
        if (done()) return true;
        if (std::chrono::steady_clock::now() > end) return false;
        // Gives the server time to work instead of spinning.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

} // namespace quelvarn::xtest
