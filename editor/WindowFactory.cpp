/*
 * Makes the editor's system windows through one replaceable factory, which starts as the
 * platform's back end and yields null in a build without one.
 */
#include "editor/WindowFactory.h"

#include <utility>

namespace quelvarn::editor {

namespace {

std::unique_ptr<platform::NativeWindow> platformWindow([[maybe_unused]] void* parent, [[maybe_unused]] int width,
                                                       [[maybe_unused]] int height,
                                                       [[maybe_unused]] kit::WindowClient& client) {
#if QUELVARN_HAVE_WINDOW_BACKEND
    return platform::createChildWindow(parent, width, height, client);
#else
    return nullptr;
#endif
}

// Windows are made and replaced on the host's user-interface thread only.
WindowFactory& current() {
    // Built on first use, so it is ready even for a caller that runs during static initialisation.
    static WindowFactory factory = platformWindow;
    return factory;
}

} // namespace

WindowFactory setWindowFactory(WindowFactory factory) {
    // Calling an empty std::function throws, so current() must always hold a callable one.
    if (!factory) factory = platformWindow;
    return std::exchange(current(), std::move(factory));
}

std::unique_ptr<platform::NativeWindow> createNativeWindow(void* parent, int width, int height,
                                                           kit::WindowClient& client) {
    return current()(parent, width, height, client);
}

} // namespace quelvarn::editor
