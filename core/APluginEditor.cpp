#include "core/uPlugin.h"
#include "editor/uEditor.h"

APluginEditor::APluginEditor(APlugin* effect) noexcept : AEffEditor(effect) {}

APluginEditor::~APluginEditor() {
    if (editorWindow) {
        getPlugin()->editorClosed = true;
        editorWindow.reset();
        parentWindow = nullptr;
    }
}

APlugin* APluginEditor::getPlugin() const noexcept { return static_cast<APlugin*>(effect); }

VstInt32 APluginEditor::getRect(ERect** out) {
    rect.top = 0;
    rect.left = 0;
    if (editorWindow) {
        rect.bottom = static_cast<std::int16_t>(editorWindow->ClientHeight());
        rect.right = static_cast<std::int16_t>(editorWindow->ClientWidth());
    }
    *out = &rect;
    return 1;
}

VstInt32 APluginEditor::open(void* parent) {
    if (isOpen)
        return 1;
    // A window that cannot be made is reported as such, and the editor stays
    // closed, so that the host may try again.
    editorWindow = TPluginEditorWindow::CreateParented(parent);
    if (!editorWindow)
        return 0;
    isOpen = true;
    parentWindow = parent;
    editorWindow->SetBounds(0, 0, editorWindow->ClientWidth(), editorWindow->ClientHeight());
    APlugin* plugin = getPlugin();
    for (int i = 0; i < kNumParams; ++i)
        editorWindow->DialValues[i] = plugin->params[i].load();
    editorWindow->Plugin = plugin;
    postUpdate();
    getPlugin()->editorClosed = false;
    return 1;
}

void APluginEditor::close() {
    if (!isOpen)
        return;
    isOpen = false;
    getPlugin()->editorClosed = true;
    editorWindow.reset();
    parentWindow = nullptr;
}

void APluginEditor::idle() {
    if (!getPlugin()->editorClosed && editorWindow && updateFlag.load() != 0) {
        updateFlag.store(0);
        update();
    }
    // After the update, so that dials it moved reach the screen in this call.
    if (editorWindow)
        editorWindow->ProcessPendingEvents();
}

void APluginEditor::update() {
    if (getPlugin()->editorClosed || !editorWindow)
        return;
    APlugin* plugin = getPlugin();
    for (int i = 0; i < kNumParams; ++i)
        editorWindow->DialValues[i] = plugin->params[i].load();
    editorWindow->UpdateControls();
}
