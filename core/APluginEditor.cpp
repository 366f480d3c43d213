#include "core/uPlugin.h"
#include "editor/uEditor.h"

namespace {

void copyParametersToDials(const APlugin& plugin, TPluginEditorWindow& window) noexcept {
    for (int i = 0; i < kNumParams; ++i)
        window.DialValues[i] = plugin.parameters()[i].load();
}

} // namespace

APluginEditor::APluginEditor(APlugin* effect) noexcept : AEffEditor(effect) {}

APluginEditor::~APluginEditor() {
    if (editorWindow) {
        getPlugin()->editorClosed = true;
        retire(std::move(editorWindow));
        parentWindow = nullptr;
    }
    // A host that closes the effect from inside one of the window's handlers
    // returns into that handler afterwards: the window must outlive this
    // object then, and is left to the process.
    destroyRetiredWindow();
    if (retiredWindow)
        static_cast<void>(retiredWindow.release());
}

void APluginEditor::retire(std::unique_ptr<TPluginEditorWindow> window) noexcept {
    if (!window)
        return;
    if (!window->HandlingEvent())
        return; // destroyed here, as it goes out of scope
    window->Plugin = nullptr;
    destroyRetiredWindow();
    if (!retiredWindow)
        retiredWindow = std::move(window);
    else
        static_cast<void>(window.release()); // two nested closes: as unlikely as it is harmless to keep
}

void APluginEditor::destroyRetiredWindow() noexcept {
    if (retiredWindow && !retiredWindow->HandlingEvent())
        retiredWindow.reset();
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
    destroyRetiredWindow();
    // A window that cannot be made is reported as such, and the editor stays
    // closed, so that the host may try again.
    editorWindow = TPluginEditorWindow::CreateParented(parent);
    if (!editorWindow)
        return 0;
    isOpen = true;
    parentWindow = parent;
    editorWindow->SetBounds(0, 0, editorWindow->ClientWidth(), editorWindow->ClientHeight());
    APlugin* plugin = getPlugin();
    copyParametersToDials(*plugin, *editorWindow);
    editorWindow->Plugin = plugin;
    postUpdate();
    plugin->editorClosed = false;
    return 1;
}

void APluginEditor::close() {
    if (!isOpen)
        return;
    isOpen = false;
    getPlugin()->editorClosed = true;
    retire(std::move(editorWindow));
    parentWindow = nullptr;
}

void APluginEditor::idle() {
    destroyRetiredWindow();
    if (!getPlugin()->editorClosed && editorWindow && updatePending()) {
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
    copyParametersToDials(*getPlugin(), *editorWindow);
    editorWindow->UpdateControls();
}
