#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quelvarn::tools {

struct HostOptions {
    std::string pluginPath;
    std::string inputWav;                       // empty: the built-in test signal
    std::string outputWav = "quelvarn-render.wav";
    std::string program = "0";                  // a number or a name
    std::vector<std::pair<int, float>> parameterValues;
    double sampleRate = 44100.0;                // for the built-in signal
    int blockSize = 512;
    double tailSeconds = 2.0;                   // silence after the input, for the tail
    bool infoOnly = false;
    bool help = false;
};

// Reads the command line; answers an error text for bad arguments.
std::optional<std::string> parseHostOptions(int argc, char** argv, HostOptions& options);
const char* hostUsage();

} // namespace quelvarn::tools
