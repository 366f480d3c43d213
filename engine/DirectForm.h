#pragma once
// One step of a filter in direct form II: the state holds the filter's
// internal values, not past inputs or outputs. Each named value is rounded to
// single precision; the rest is evaluated in double.
#include "engine/EngineRecords.h"

namespace quelvarn {

inline float firstOrderStep(const FirstOrderCoeffs& c, float& state, float input) noexcept {
    const float w = float(double(input) - double(state) * c.a1);
    const float output = float(double(w) * c.b0 + double(state) * c.b1);
    state = w;
    return output;
}

// The input comes unrounded, as the sum that feeds it is.
inline float biquadStep(const BiquadCoeffs& c, float& newer, float& older, double input) noexcept {
    const float w = float((input - double(newer) * c.a1) - double(older) * c.a2);
    const float output = float(double(w) * c.b0 + double(newer) * c.b1 + double(older) * c.b2);
    older = newer;
    newer = w;
    return output;
}

} // namespace quelvarn
