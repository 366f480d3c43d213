#pragma once
#include <optional>
#include <string>
#include <vector>

namespace quelvarn::tools {

struct StereoAudio {
    double sampleRate = 44100.0;
    std::vector<float> interleaved; // left, right, left, right, ...
};

// Reads a mono or stereo file (mono is copied to both sides); answers an
// error text when it cannot.
std::optional<std::string> readWav(const std::string& path, StereoAudio& audio);
std::optional<std::string> writeWav(const std::string& path, const StereoAudio& audio);

} // namespace quelvarn::tools
