/*
 * Shows a caption and a text in a top-level X window of its own, with a panel for the content and
 * an X11Surface to put it on screen. The constructor sizes the window from the panel, creates and
 * describes it, notes who has the keyboard focus and maps it last. From then on handle takes the
 * events: mapping brings the focus, and a closing key, a close request or the panel's callback
 * sets closed_. That flag closes nothing by itself; surface_ is released in the destructor, after
 * the focus has been handed back.
 */
#include "platform/window/x11/X11InformationBox.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/window/x11/X11PixelFormat.h"

namespace quelvarn::platform {

namespace {

// Our texts are Windows-1252 bytes; the window manager wants UTF-8 for the
// modern title and Latin-1 for the old one. The two agree from 0xA0 on; the
// few characters in between fall back to '?'.
std::string utf8FromWindows1252(std::string_view text) {
    std::string utf8;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            utf8 += c;
        } else if (byte < 0xA0) {
            utf8 += '?';
        } else {
            // Two-byte UTF-8: 0xE9 gives 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
            utf8 += static_cast<char>(0xC0 | byte >> 6);
            utf8 += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return utf8;
}

// Format 32 makes Xlib read the data as an array of longs, whatever their width; Atom is an
// unsigned long, so its address can be passed as it is.
void setAtomProperty(Display* display, Window window, const char* property, const char* value) {
    const Atom atom = XInternAtom(display, value, False);
    XChangeProperty(display, window, XInternAtom(display, property, False), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&atom), 1);
}

// The window among the root's children that holds the editor: what the
// window manager knows as the host's window.
Window topLevelOf(Display* display, Window window) {
    // Climbs one parent at a time until the next one up is the root. A failed query gives None,
    // and the caller then sets no owner.
    for (;;) {
        Window root = None, parent = None, *children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display, window, &root, &parent, &children, &count)) return None;
        if (children) XFree(children);
        if (parent == root || parent == None) return window;
        window = parent;
    }
}

} // namespace

X11InformationBox::X11InformationBox(Display* display, Window editor, std::string_view caption,
                                     std::string_view text)
    : display_(display), protocols_(XInternAtom(display, "WM_PROTOCOLS", False)),
      deleteWindow_(XInternAtom(display, "WM_DELETE_WINDOW", False)),
      panel_(*this, text, [this] { closed_ = true; }) {
    const int screen = DefaultScreen(display);
    Visual* visual = DefaultVisual(display, screen);
    const int depth = DefaultDepth(display, screen);
    const auto format = X11PixelFormat::of(display, visual, depth);
    if (!format) throw std::runtime_error("no visual for the information box");
    const int width = panel_.width(), height = panel_.height();
    auto writer = X11ImageWriter::create(display, visual, *format, width, height);
    if (!writer) throw std::runtime_error("no image for the information box");

    // On a 1920-pixel screen a 400-pixel box starts at 760; one wider than the screen starts at 0,
    // not off its left edge.
    const int x = std::max(0, (DisplayWidth(display, screen) - width) / 2);
    const int y = std::max(0, (DisplayHeight(display, screen) - height) / 2);
    XSetWindowAttributes attributes{};
    // Without a background the server does not fill exposed parts before they are painted.
    attributes.background_pixmap = None;
    const Window window =
        XCreateWindow(display, RootWindow(display, screen), x, y, static_cast<unsigned>(width),
                      static_cast<unsigned>(height), 0, depth, InputOutput, visual, CWBackPixmap, &attributes);
    surface_ = std::make_unique<X11Surface>(display, window, std::move(writer), width, height, panel_.container(),
                                            KeyPressMask);
    // Needs surface_ in place, since the size hints read its width and height.
    describeToWindowManager(window, editor, caption, x, y);
    // Asked before mapping, while the focus is still where the destructor should return it.
    XGetInputFocus(display, &previousFocus_, &previousRevert_);
    XMapRaised(display, window);
}

void X11InformationBox::describeToWindowManager(Window window, Window editor, std::string_view caption, int x,
                                                int y) {
    const std::string latin1(caption);
    XStoreName(display_, window, latin1.c_str());
    const std::string utf8 = utf8FromWindows1252(caption);
    XChangeProperty(display_, window, XInternAtom(display_, "_NET_WM_NAME", False),
                    XInternAtom(display_, "UTF8_STRING", False), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(utf8.data()), static_cast<int>(utf8.size()));

    // A fixed size where we put it: centred on the screen.
    XSizeHints* size = XAllocSizeHints();
    if (size) {
        // Equal minimum and maximum sizes tell the window manager that the box cannot be resized.
        size->flags = USPosition | PPosition | PMinSize | PMaxSize;
        size->x = x;
        size->y = y;
        size->min_width = size->max_width = surface_->width();
        size->min_height = size->max_height = surface_->height();
        XSetWMNormalHints(display_, window, size);
        XFree(size);
    }
    XWMHints* hints = XAllocWMHints();
    if (hints) {
        hints->flags = InputHint | StateHint;
        hints->input = True;
        hints->initial_state = NormalState;
        XSetWMHints(display_, window, hints);
        XFree(hints);
    }
    if (const Window owner = topLevelOf(display_, editor); owner != None) XSetTransientForHint(display_, window, owner);
    // Asks for a message when the user closes the box; without this a window manager may cut the
    // whole connection instead.
    XSetWMProtocols(display_, window, &deleteWindow_, 1);
    setAtomProperty(display_, window, "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_DIALOG");
    // Written as a property because the window is not mapped yet; on a mapped window the state is
    // changed by a message to the root.
    setAtomProperty(display_, window, "_NET_WM_STATE", "_NET_WM_STATE_MODAL");
}

// Focus goes back where it was, if the box still has it.
X11InformationBox::~X11InformationBox() {
    if (focusTaken_) {
        Window focus = None;
        int revert = 0;
        XGetInputFocus(display_, &focus, &revert);
        // If the user has moved on to another window meanwhile, the focus stays there.
        if (focus == surface_->id() && previousFocus_ != None)
            XSetInputFocus(display_, previousFocus_, previousRevert_, CurrentTime);
    }
    surface_.reset();
}

void X11InformationBox::invalidate(const kit::Rect& area) {
    // The panel is handed this box before surface_ exists, so a call without a surface is simply
    // dropped.
    if (surface_) surface_->invalidate(area);
}

// A message box takes the keyboard, so Return reaches it at once, with or
// without a window manager.
void X11InformationBox::takeFocus() {
    // The server refuses the focus to a window that is not viewable, so this waits for MapNotify
    // instead of following XMapRaised directly.
    XSetInputFocus(display_, surface_->id(), RevertToParent, CurrentTime);
    focusTaken_ = true;
}

void X11InformationBox::handle(const XEvent& event) {
    switch (event.type) {
    case MapNotify: takeFocus(); break;
    case KeyPress: {
        // XLookupKeysym wants a pointer to a mutable event, hence the copy; index 0 ignores Shift
        // and other modifiers.
        XKeyEvent key = event.xkey;
        const KeySym symbol = XLookupKeysym(&key, 0);
        if (symbol == XK_Return || symbol == XK_KP_Enter || symbol == XK_Escape) closed_ = true;
        break;
    }
    case ClientMessage:
        // Other window manager protocols share this message type; the first data word tells which
        // one is meant.
        if (event.xclient.message_type == protocols_ && static_cast<Atom>(event.xclient.data.l[0]) == deleteWindow_)
            closed_ = true;
        break;
    default: surface_->handle(event, true); break;
    }
}

} // namespace quelvarn::platform
