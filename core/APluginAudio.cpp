/*
 * Passes the host's calls straight to the engine, arguments and buffers unchanged; nothing is
 * checked or kept here, so any state they change is the engine's.
 */
#include "core/uPlugin.h"

void APlugin::setSampleRate(float sampleRate) { engine.setSampleRate(sampleRate); }
void APlugin::suspend() { engine.suspend(); }
void APlugin::resume() { engine.resume(); }
float APlugin::getVu() { return engine.getVu(); }

void APlugin::process(float** inputs, float** outputs, VstInt32 sampleFrames) {
    engine.process(inputs, outputs, sampleFrames);
}

void APlugin::processReplacing(float** inputs, float** outputs, VstInt32 sampleFrames) {
    engine.processReplacing(inputs, outputs, sampleFrames);
}
