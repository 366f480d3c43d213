#pragma once
// Bilinear-transform designs of the engine's first- and second-order filters.
// Each coefficient is computed in double and held in single precision.
#include "engine/EngineRecords.h"

namespace quelvarn {

// 2 pi f, held in single precision.
float angularFrequency(double hz) noexcept;

// K = cot(w / 2 / rate), the bilinear transform prewarped at w, in single
// precision. A corner at or above half the rate would give K <= 0 and an
// unstable or undefined filter; such a corner is taken as 0.45 x rate instead.
float prewarpedRatio(float angularFrequency, double sampleRateHz) noexcept;

// Butterworth shape: Q = 0.707.
BiquadCoeffs secondOrderLowpass(float K) noexcept;
FirstOrderCoeffs firstOrderLowpass(float K) noexcept;
FirstOrderCoeffs firstOrderHighpass(float K) noexcept;

} // namespace quelvarn
