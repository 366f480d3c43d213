#include "editor/uEditor.h"

// Until a window system is wired in, no window can be made.
std::unique_ptr<TPluginEditorWindow> TPluginEditorWindow::CreateParented(void*) { return nullptr; }
