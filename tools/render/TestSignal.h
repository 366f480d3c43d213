#pragma once
// A fixed stereo test signal, the same bits on every target: a second of
// clicks, one and a half seconds of a three-note chord, then a second and a
// half of silence for the tail.
#include "tools/render/StereoSignal.h"

namespace quelvarn::render {

inline constexpr double kTestSignalSeconds = 4.0;

StereoSignal makeTestSignal(double sampleRateHz);

} // namespace quelvarn::render
