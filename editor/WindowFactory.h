#pragma once
// Where the editor window gets its system window from: the platform's back end,
// or whatever a test puts in its place.
#include <functional>
#include <memory>

#include "platform/window/NativeWindow.h"

namespace quelvarn::editor {

using WindowFactory = std::function<std::unique_ptr<platform::NativeWindow>(void* parent, int width, int height,
                                                                            kit::WindowClient& client)>;

// Replaces the factory for every window made from now on and answers the one
// it replaces; an empty factory puts the platform's back end back.
WindowFactory setWindowFactory(WindowFactory factory);

// A shown child window of `parent` feeding `client`, or null. Without a
// back end in the build, and without a replacement, there is none.
std::unique_ptr<platform::NativeWindow> createNativeWindow(void* parent, int width, int height,
                                                           kit::WindowClient& client);

} // namespace quelvarn::editor
