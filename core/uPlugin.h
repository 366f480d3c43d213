/*
 * Joins the parameter values, reverb engine, programs and editor of one host instance. A value set
 * by the host goes into params, on which the engine is built, and into the current program, and
 * then the editor is asked to update. Choosing a program sends its stored values down the same
 * path.
 */
#pragma once
// The plug-in object and its editor object: what one host instance is.
#include <array>
#include <memory>

#include "core/APluginProgram.h"
#include "core/ParamIndex.h"
#include "core/ParameterValues.h"
#include "engine/ReverbEngine.h"
#include "vst/AEffEditor.h"
#include "vst/AudioEffectX.h"

class APlugin;
class TPluginEditorWindow;

// Owns up to two windows at a time: the current one and a retired one that is still waiting to be
// destroyed.
class APluginEditor : public AEffEditor {
public:
    explicit APluginEditor(APlugin* effect) noexcept;
    // Has to be defined where TPluginEditorWindow is complete, since unique_ptr cannot delete a
    // type that is only declared.
    ~APluginEditor() override;

    VstInt32 getRect(ERect** rect) override;
    VstInt32 open(void* parent) override;
    void close() override;
    void idle() override;
    void update() override;

    APlugin* getPlugin() const noexcept;

    bool updatePending() const noexcept { return updateFlag.load() != 0; }
    bool isEditorOpen() const noexcept { return isOpen; }
    TPluginEditorWindow* window() const noexcept { return editorWindow.get(); }

private:
    // Destroys a window, or keeps it until its event handler has returned.
    void retire(std::unique_ptr<TPluginEditorWindow> window) noexcept;
    void destroyRetiredWindow() noexcept;

    ERect rect{0, 0, 0, 0};
    bool isOpen = false;
    std::unique_ptr<TPluginEditorWindow> editorWindow;
    void* parentWindow = nullptr;
    // A window closed by the host from inside one of its own handlers.
    std::unique_ptr<TPluginEditorWindow> retiredWindow;
};

class APlugin : public AudioEffectX {
public:
    explicit APlugin(audioMasterCallback audioMaster);
    ~APlugin() override;

    void setSampleRate(float sampleRate) override;
    // Ignores an index outside 0 to 7, whereas getParameter, getParameterName and
    // getParameterDisplay read one above 7 as 7.
    void setParameter(VstInt32 index, float value) override;
    float getParameter(VstInt32 index) override;
    void process(float** inputs, float** outputs, VstInt32 sampleFrames) override;
    void processReplacing(float** inputs, float** outputs, VstInt32 sampleFrames) override;
    void setProgram(VstInt32 program) override;
    void setProgramName(char* name) override;
    void getProgramName(char* name) override;
    void getParameterLabel(VstInt32 index, char* label) override;
    void getParameterDisplay(VstInt32 index, char* text) override;
    void getParameterName(VstInt32 index, char* text) override;
    float getVu() override;
    void suspend() override;
    void resume() override;
    // Answers false and leaves text untouched for an index outside 0 to 32; the category plays no
    // part.
    bool getProgramNameIndexed(VstInt32 category, VstInt32 index, char* text) override;
    bool getOutputProperties(VstInt32 index, VstPinProperties* properties) override;
    bool getEffectName(char* name) override;
    bool getVendorString(char* text) override;
    bool getProductString(char* text) override;
    VstInt32 getVendorVersion() override;
    VstInt32 canDo(char* text) override;

    const ParameterValues& parameters() const noexcept { return params; }
    // There is no range check: number must be 0 to 32 and its slot filled.
    const APluginProgram& program(int number) const noexcept { return *programs[number]; }
    const quelvarn::ReverbEngine& reverb() const noexcept { return engine; }
    // The inherited editor pointer must be set and point to an APluginEditor; the cast checks
    // neither.
    APluginEditor& pluginEditor() const noexcept { return *static_cast<APluginEditor*>(editor); }

private:
    friend class APluginEditor;

    void releaseEditorAndPrograms() noexcept;

    // Must stay declared before engine: members are built in this order and destroyed in reverse,
    // so the values outlive the engine that uses them.
    ParameterValues params;
    bool editorClosed = false;
    quelvarn::ReverbEngine engine{params};
    // Edited in place by setParameter, so returning to a program brings back its edited values,
    // not the factory ones.
    std::array<std::unique_ptr<APluginProgram>, kNumPrograms> programs;
};
