#pragma once
// The small records that the engine's lines and filters are made of.
#include <cstdint>

namespace quelvarn {

// One stereo sample; also a left/right pair of filter states.
struct StereoFrame {
    float left = 0.0f;
    float right = 0.0f;
    bool operator==(const StereoFrame&) const = default;
};

// Where a line is read and then written this sample, and how much of the line
// is in use.
struct DelayCursor {
    std::uint16_t pos = 0;
    std::uint16_t len = 0;
    bool operator==(const DelayCursor&) const = default;
};

// H(z) = (b0 + b1 z^-1) / (1 + a1 z^-1)
struct FirstOrderCoeffs {
    float b0 = 0.0f;
    float b1 = 0.0f;
    float a1 = 0.0f;
    bool operator==(const FirstOrderCoeffs&) const = default;
};

// H(z) = (b0 + b1 z^-1 + b2 z^-2) / (1 + a1 z^-1 + a2 z^-2)
struct BiquadCoeffs {
    float b0 = 0.0f;
    float b1 = 0.0f;
    float b2 = 0.0f;
    float a1 = 0.0f;
    float a2 = 0.0f;
    bool operator==(const BiquadCoeffs&) const = default;
};

} // namespace quelvarn
