#pragma once
// Bilinear-transform designs of the engine's first- and second-order filters.
// Each coefficient is computed in double and held in single precision.
#include "engine/EngineRecords.h"

namespace quelvarn {

// 2 pi f, held in single precision.
float angularFrequency(double hz) noexcept;

// K = cot(w / 2 / rate), the bilinear transform prewarped at w, in single
// precision. Where K would be 0 or below (a corner from half the rate up to
// the rate, or an alias of one) every design from it is unstable or
// undefined, so the corner is taken as 0.45 x rate instead; every K above 0
// is kept as it is.
float prewarpedRatio(float w, double sampleRateHz) noexcept;

// Butterworth shape: Q = 0.707.
BiquadCoeffs secondOrderLowpass(float K) noexcept;
FirstOrderCoeffs firstOrderLowpass(float K) noexcept;
FirstOrderCoeffs firstOrderHighpass(float K) noexcept;

} // namespace quelvarn
