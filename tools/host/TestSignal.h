#pragma once
#include <vector>

namespace quelvarn::tools {

// A signal that shows off a reverb: a few short clicks, a chord-like tone,
// then silence for the tail. Interleaved stereo.
std::vector<float> makeTestSignal(double sampleRate, double tailSeconds);

} // namespace quelvarn::tools
