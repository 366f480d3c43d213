/*
 * Loads an effect plug-in, drives it through its dispatcher and runs audio through it. open makes
 * the library, then the effect, and hands the caller a session that holds both; the other methods
 * talk to that one effect. A program should be selected before parameters are set, since choosing
 * one normally loads its own values. render switches processing on, and the destructor switches it
 * off and closes the effect while the library is still loaded.
 */
#include "tools/host/EffectSession.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace quelvarn::tools {
namespace {

// The effect can call this while its entry function is still running, before a session exists, so
// it relies on no session state. Opcodes it does not handle answer 0.
VstIntPtr VST_CALLBACK hostCallback(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void* ptr, float) {
    switch (opcode) {
    case audioMasterVersion: return 2400;
    case audioMasterGetVendorString: std::strcpy(static_cast<char*>(ptr), "Quelvarn tools"); return 1;
    case audioMasterGetProductString: std::strcpy(static_cast<char*>(ptr), "quelvarn-host"); return 1;
    default: return 0;
    }
}

// Hosts' texts are in the ANSI code page; a terminal wants UTF-8. The upper
// half of that code page is Latin-1 where it matters here (the acute accent).
std::string ansiToUtf8(const std::string& ansi) {
    std::string utf8;
    // The unsigned type matters: a signed char would make bytes from 0x80 up negative and send
    // them down the plain branch. For example, 0xE1 becomes 0xC3 0xA1.
    for (unsigned char c : ansi) {
        if (c < 0x80) {
            utf8 += static_cast<char>(c);
        } else {
            utf8 += static_cast<char>(0xC0 | (c >> 6));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return utf8;
}

VstIntPtr dispatch(AEffect* e, VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, void* ptr = nullptr,
                   float opt = 0.0f) {
    return e->dispatcher(e, opcode, index, value, ptr, opt);
}

} // namespace

std::unique_ptr<EffectSession> EffectSession::open(const std::string& pluginPath, std::string& error) {
    auto library = std::make_unique<pluginhost::PluginLibrary>(pluginhost::pluginPathBeside(pluginPath));
    if (!library->loaded() || library->entry() == nullptr) {
        error = library->error();
        return nullptr;
    }
    AEffect* effect = library->entry()(hostCallback);
    if (effect == nullptr) {
        error = "the plug-in made no effect";
        return nullptr;
    }
    dispatch(effect, effOpen);
    // The constructor is private, so make_unique cannot reach it.
    return std::unique_ptr<EffectSession>(new EffectSession(std::move(library), effect));
}

EffectSession::EffectSession(std::unique_ptr<pluginhost::PluginLibrary> library, AEffect* effect)
    : library_(std::move(library)), effect_(effect) {}

EffectSession::~EffectSession() {
    // Members are destroyed after this body, so library_ still holds the plug-in's code during
    // both calls. effect_ is not deleted here; effClose leaves its release to the plug-in.
    dispatch(effect_, effMainsChanged, 0, 0);
    dispatch(effect_, effClose);
}

std::string EffectSession::text(VstInt32 opcode, VstInt32 index, VstIntPtr value) {
    // Zeroed so that an opcode that writes nothing yields an empty string.
    char buffer[256] = {};
    dispatch(effect_, opcode, index, value, buffer);
    return buffer;
}

void EffectSession::printInfo(std::FILE* out) {
    std::fprintf(out, "%s by %s, version %d\n", text(effGetEffectName).c_str(), text(effGetVendorString).c_str(),
                 static_cast<int>(dispatch(effect_, effGetVendorVersion)));
    std::fprintf(out, "parameters:\n");
    for (int i = 0; i < effect_->numParams; ++i)
        std::fprintf(out, "  %d %-8s %-8s (%s)\n", i, text(effGetParamName, i).c_str(),
                     text(effGetParamDisplay, i).c_str(), text(effGetParamLabel, i).c_str());
    std::fprintf(out, "programs:\n");
    for (int i = 0; i < effect_->numPrograms; ++i)
        std::fprintf(out, "  %2d %s\n", i, ansiToUtf8(text(effGetProgramNameIndexed, i)).c_str());
}

std::optional<std::string> EffectSession::selectProgram(const std::string& program) {
    char* end = nullptr;
    const long number = std::strtol(program.c_str(), &end, 10);
    // Only text that is a number to its end counts as an index; "7th" goes on to the name search.
    // Empty text also stops at the terminator, hence the separate test.
    if (!program.empty() && *end == '\0') {
        if (number < 0 || number >= effect_->numPrograms)
            return "no program " + program + " (0 to " + std::to_string(effect_->numPrograms - 1) + ")";
        dispatch(effect_, effSetProgram, 0, number);
        return std::nullopt;
    }
    for (int i = 0; i < effect_->numPrograms; ++i) {
        const std::string name = text(effGetProgramNameIndexed, i);
        // Matches either the plug-in's own bytes or the UTF-8 form that printInfo shows.
        if (name == program || ansiToUtf8(name) == program) {
            dispatch(effect_, effSetProgram, 0, i);
            return std::nullopt;
        }
    }
    return "no program named \"" + program + "\"";
}

void EffectSession::setParameter(int index, float value) { effect_->setParameter(effect_, index, value); }

std::string EffectSession::programName() { return ansiToUtf8(text(effGetProgramName)); }

std::vector<float> EffectSession::render(const std::vector<float>& interleaved, double sampleRate, int blockSize) {
    // Rate and block size go in before processing is switched on, so the effect can prepare for
    // them.
    dispatch(effect_, effSetSampleRate, 0, 0, nullptr, static_cast<float>(sampleRate));
    dispatch(effect_, effSetBlockSize, 0, blockSize);
    dispatch(effect_, effMainsChanged, 0, 1);

    const std::size_t frames = interleaved.size() / 2;
    std::vector<float> result(interleaved.size());
    std::vector<float> inL(blockSize), inR(blockSize), outL(blockSize), outR(blockSize);
    // blockSize must be positive or the loop would not advance. With 1100 frames and blocks of
    // 512, the passes take 512, 512 and 76 frames.
    for (std::size_t start = 0; start < frames; start += blockSize) {
        const std::size_t n = std::min<std::size_t>(blockSize, frames - start);
        for (std::size_t i = 0; i < n; ++i) {
            inL[i] = interleaved[2 * (start + i)];
            inR[i] = interleaved[2 * (start + i) + 1];
        }
        float* in[2] = {inL.data(), inR.data()};
        float* out[2] = {outL.data(), outR.data()};
        effect_->processReplacing(effect_, in, out, static_cast<VstInt32>(n));
        for (std::size_t i = 0; i < n; ++i) {
            result[2 * (start + i)] = outL[i];
            result[2 * (start + i) + 1] = outR[i];
        }
    }
    return result;
}

} // namespace quelvarn::tools
