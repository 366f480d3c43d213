/*
 * Turns corner frequencies into filter coefficients: hertz become an angular frequency, then the
 * prewarped ratio K, from which each design works out its own set. The designs don't check K
 * themselves.
 */
#include "engine/FilterDesign.h"

#include <cmath>
#include <numbers>

namespace quelvarn {
namespace {

float cotangent(double x) noexcept { return float(std::cos(x) / std::sin(x)); }

// The highest corner we design: low enough below half the rate to stay stable.
constexpr double kHighestCornerShare = 0.45;

} // namespace

float angularFrequency(double hz) noexcept { return float(2.0 * std::numbers::pi * hz); }

float prewarpedRatio(float w, double sampleRateHz) noexcept {
    const float K = cotangent(w * 0.5 / sampleRateHz);
    // Written so that a NaN fails as well. A 30 kHz corner at 44.1 kHz gives about -0.64, so the
    // fallback of about 0.158 is used.
    if (K > 0.0f) return K;
    return cotangent(std::numbers::pi * kHighestCornerShare);
}

BiquadCoeffs secondOrderLowpass(float K) noexcept {
    const double k = K;
    const double Q = 0.707f;
    const double K2 = std::exp(2.0 * std::log(k));  // not k * k: these are the bits the design gives
    const double D = K2 + (k / Q + 1.0);
    // K = 1 gives b0 near 0.293 and a2 near 0.172, so the gain at 0 Hz is 1.
    return {
        .b0 = float(1.0 / D),
        .b1 = float(2.0 / D),
        .b2 = float(1.0 / D),
        .a1 = float((2.0 - 2.0 * K2) / D),
        .a2 = float((K2 + (1.0 - k / Q)) / D),
    };
}

FirstOrderCoeffs firstOrderLowpass(float K) noexcept {
    const double k = K;
    return {
        .b0 = float(1.0 / (1.0 + k)),
        .b1 = float(1.0 / (1.0 + k)),
        .a1 = float((1.0 - k) / (1.0 + k)),
    };
}

// b1 is -b0, which blocks 0 Hz; K = 3 gives 0.75, -0.75 and -0.5, a gain of 1 at half the rate.
FirstOrderCoeffs firstOrderHighpass(float K) noexcept {
    const double k = K;
    return {
        .b0 = float(k / (1.0 + k)),
        .b1 = float(-k / (1.0 + k)),
        .a1 = float((1.0 - k) / (1.0 + k)),
    };
}

} // namespace quelvarn
