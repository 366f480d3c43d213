#pragma once
// The reverb's constant times and gains. Times are in seconds; every value is
// the single-precision number nearest the decimal written.
#include <array>

#include "engine/LineCapacities.h"

namespace quelvarn {

inline constexpr std::array<float, kEarlyTaps> erTapTimes{
    0.000597f, 0.00134f, 0.00161f, 0.00216f, 0.00245f, 0.00282f, 0.00352f};

// A sixteenth of an octave apart.
inline constexpr std::array<float, kNetworkLines> lineTimes{
    0.00209205f, 0.00218467f, 0.0022814f,  0.0023824f,  0.00248788f, 0.00259803f,
    0.00271305f, 0.00283317f, 0.00295861f, 0.00308959f, 0.00322638f, 0.00336923f,
    0.0035184f,  0.00367417f, 0.00383684f, 0.00400671f};

// A third of an octave apart.
inline constexpr std::array<float, kAllpassLines> allpassTimes{0.0002f, 0.000251984f, 0.00031748f};

// The feedback of the allpass diffusers.
inline constexpr double kAllpassGain = 0.6;
// Hi Damp removes at most this share of a line's high frequencies per pass.
inline constexpr double kHiDampDepth = 0.6;
// Peak-to-peak size of the noise that keeps the recursions out of denormals.
inline constexpr double kNoiseSpan = 6e-8;

inline constexpr std::array<float, kEarlyTaps> erTapGains{0.65f, 0.45f, 0.41f, 0.34f, 0.31f, 0.28f, 0.24f};

struct LineOutGain {
    float left;
    float right;
};

inline constexpr std::array<LineOutGain, kNetworkLines> lineOutGains{{
    {0.1985f, 0.1792f},    {-0.1235f, 0.3493f},  {0.3015f, 0.296f},     {-0.1323f, -0.0251f},
    {0.1665f, -0.08528f},  {0.3416f, -0.2383f},  {0.4674f, 0.355f},     {-0.06785f, 0.3731f},
    {-0.1879f, 0.04845f},  {0.3703f, -0.02328f}, {0.02341f, -0.3536f},  {-0.3926f, 0.2949f},
    {0.1508f, -0.03428f},  {0.2206f, 0.3232f},   {-0.08366f, -0.2635f}, {-0.2529f, -0.1959f},
}};

} // namespace quelvarn
