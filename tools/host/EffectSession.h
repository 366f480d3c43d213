#pragma once
// One effect instance driven as a host drives it.
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tools/pluginhost/PluginLibrary.h"

namespace quelvarn::tools {

class EffectSession {
public:
    // Answers null with an error text when the library or the effect cannot be made.
    static std::unique_ptr<EffectSession> open(const std::string& pluginPath, std::string& error);
    ~EffectSession();

    void printInfo(std::FILE* out);
    // A number from 0 to 32 or a program's name; answers an error text.
    std::optional<std::string> selectProgram(const std::string& program);
    void setParameter(int index, float value);
    std::string programName();

    // Runs interleaved stereo through the effect in blocks of blockSize.
    std::vector<float> render(const std::vector<float>& interleaved, double sampleRate, int blockSize);

private:
    EffectSession(std::unique_ptr<pluginhost::PluginLibrary> library, AEffect* effect);
    std::string text(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0);

    std::unique_ptr<pluginhost::PluginLibrary> library_;
    AEffect* effect_;
};

} // namespace quelvarn::tools
