/*
 * Checks the engine's filter coefficients, both as exact numbers at chosen rates and by their
 * behaviour where a corner nears or passes half the rate. The fixed filters are read straight
 * after the harness has resumed the engine, while the low cut needs updateBlockSettings after its
 * parameter is set. Two sets of helpers judge behaviour from the coefficients alone: gainAt
 * evaluates the frequency response and stable tests the poles. Moved designs are held to gains
 * within a tolerance, and designs that must stay put to exact values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>

#include "engine/FilterDesign.h"
#include "tests/engine/EngineHarness.h"

namespace quelvarn {
namespace {

using test::EngineHarness;
using test::kTypicalSettings;

struct FixedDesigns {
    float rate;
    BiquadCoeffs erBiquad;
    FirstOrderCoeffs erLowpass;
    FirstOrderCoeffs dampHighpass;
};

TEST(FixedFilters, DesignedByResumeAtCommonRates) {
    // For a first-order row, K = (1 + a1) / (1 - a1) recovers the tangent of pi x corner / rate.
    // At 48 kHz the lowpass gives 0.732 / 1.268 = 0.577, the tangent of 30 degrees, so its corner
    // is a sixth of the rate, 8 kHz. The highpass works out at 2 kHz in the same way.
    const FixedDesigns table[] = {
        {44100.0f,
         {0.004603936f, 0.009207872f, 0.004603936f, -1.7990716f, 0.81748736f},
         {0.3905532f, 0.3905532f, -0.21889359f},
         {0.874548f, -0.874548f, -0.749096f}},
        {48000.0f,
         {0.003916077f, 0.007832154f, 0.003916077f, -1.8153179f, 0.8309822f},
         {0.36602542f, 0.36602542f, -0.2679492f},
         {0.8836635f, -0.8836635f, -0.76732695f}},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.rate);
        EngineHarness harness(kTypicalSettings, row.rate);
        EXPECT_EQ(harness.state().erBiquad, row.erBiquad);
        EXPECT_EQ(harness.state().erLowpass, row.erLowpass);
        EXPECT_EQ(harness.state().dampHighpass, row.dampHighpass);
    }
}

TEST(LoCutFilter, FollowsLoCutAndRateAtEveryBlock) {
    struct Row {
        float loCut;
        float rate;
        FirstOrderCoeffs expected;
    };
    const Row table[] = {
        {0.3f, 44100.0f, {0.99541396f, -0.99541396f, -0.9908279f}},
        {1.0f, 48000.0f, {0.93848825f, -0.93848825f, -0.8769765f}},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.rate);
        EngineHarness harness(kTypicalSettings, row.rate);
        harness.set(ParamIndex::LoCut, row.loCut);
        harness.engine().updateBlockSettings();
        EXPECT_EQ(harness.state().loCutFilter, row.expected);
    }
}

// The magnitude of the transfer function on the unit circle, where z1 is a delay of one sample.
// The feedback terms are added in the denominator, so a1 and a2 carry the sign they have there.
// Angle 0 is DC and pi is half the rate.
double gainAt(const FirstOrderCoeffs& c, double radiansPerSample) {
    const std::complex<double> z1 = std::polar(1.0, -radiansPerSample);
    return std::abs((double(c.b0) + double(c.b1) * z1) / (1.0 + double(c.a1) * z1));
}

double gainAt(const BiquadCoeffs& c, double radiansPerSample) {
    const std::complex<double> z1 = std::polar(1.0, -radiansPerSample);
    const std::complex<double> z2 = z1 * z1;
    return std::abs((double(c.b0) + double(c.b1) * z1 + double(c.b2) * z2) /
                    (1.0 + double(c.a1) * z1 + double(c.a2) * z2));
}

bool stable(const FirstOrderCoeffs& c) { return std::isfinite(c.b0) && std::isfinite(c.b1) && std::fabs(c.a1) < 1.0f; }

// Both poles lie inside the unit circle exactly when |a2| < 1 and |a1| < 1 + a2. A NaN or infinite
// a1 or a2 fails these comparisons, so only the b terms need isfinite.
bool stable(const BiquadCoeffs& c) {
    return std::isfinite(c.b0) && std::isfinite(c.b1) && std::isfinite(c.b2) && std::fabs(c.a2) < 1.0f &&
           std::fabs(c.a1) < 1.0f + c.a2;
}

// Where a corner's prewarp would give K <= 0 (the corner at or just above
// half the rate), the design would be unstable or undefined; that filter is
// designed with its corner at 0.45 x rate instead, so it keeps its shape:
// unit gain in its passband and, at that corner, 3 dB down for the first-order
// filters and a gain of Q for the Butterworth one.
TEST(FixedFilters, UnstableCornerMovesTo045OfTheRate) {
    struct Row {
        float rate;
        bool biquadMoved, lowpassMoved, highpassMoved;
    };
    // The 8 kHz lowpass corner is exactly half of 16 kHz, and at 11025 Hz it is 0.726 of the rate,
    // where the tangent is negative; both move. A false flag skips the gain checks, but stability
    // is still required.
    const Row table[] = {
        {16000.0f, false, true, false}, {11025.0f, false, true, false}, {8000.0f, false, false, false},
        {4000.0f, false, false, true},  {3000.0f, false, true, true},   {2000.0f, true, false, false},
        {1500.0f, true, false, false},
    };
    const double corner = 2.0 * std::numbers::pi * 0.45;
    const double minus3dB = std::sqrt(0.5);
    // Kept apart from minus3dB because the two differ by about 0.000107, more than the 1e-4
    // tolerance below.
    const double butterworthQ = 0.707f;
    for (const auto& row : table) {
        SCOPED_TRACE(row.rate);
        EngineHarness harness(kTypicalSettings, row.rate);
        const auto& s = harness.state();
        EXPECT_TRUE(stable(s.erBiquad));
        EXPECT_TRUE(stable(s.erLowpass));
        EXPECT_TRUE(stable(s.dampHighpass));
        if (row.biquadMoved) {
            EXPECT_NEAR(gainAt(s.erBiquad, 0.0), 1.0, 1e-6);
            EXPECT_NEAR(gainAt(s.erBiquad, corner), butterworthQ, 1e-4);
        }
        if (row.lowpassMoved) {
            EXPECT_NEAR(gainAt(s.erLowpass, 0.0), 1.0, 1e-6);
            EXPECT_NEAR(gainAt(s.erLowpass, corner), minus3dB, 1e-4);
        }
        // A highpass passes the top of the band, so unit gain is checked at pi instead of at DC.
        if (row.highpassMoved) {
            EXPECT_NEAR(gainAt(s.dampHighpass, std::numbers::pi), 1.0, 1e-6);
            EXPECT_NEAR(gainAt(s.dampHighpass, corner), minus3dB, 1e-4);
        }
    }
}

// Only unstable designs move: a stable one stays bit for bit, also where its
// corner lies beyond the rate and aliases.
TEST(FixedFilters, StableDesignsAtLowRatesStayAsDesigned) {
    EngineHarness at16k(kTypicalSettings, 16000.0f);
    EXPECT_EQ(at16k.state().erBiquad,
              (BiquadCoeffs{0.029953619f, 0.059907239f, 0.029953619f, -1.4541968f, 0.57401127f}));
    EXPECT_EQ(at16k.state().dampHighpass, (FirstOrderCoeffs{0.70710677f, -0.70710677f, -0.41421354f}));

    // The tangent repeats with each whole rate, so 8 kHz at 6 kHz acts like 2 kHz: tan(240
    // degrees) = 1.732. That is positive, and a1 = 0.732 / 2.732 = 0.268 is stable.
    EngineHarness at6k(kTypicalSettings, 6000.0f);
    EXPECT_EQ(at6k.state().erLowpass, (FirstOrderCoeffs{0.63397467f, 0.63397467f, 0.26794934f}));
}

TEST(LoCutFilter, StaysStableWhereItsCornerReachesHalfTheRate) {
    // LoCut 1 puts the corner at 1 kHz, which is half the first rate and beyond half of the
    // others.
    for (float rate : {2000.0f, 1500.0f, 1000.0f, 100.0f}) {
        SCOPED_TRACE(rate);
        EngineHarness harness(kTypicalSettings, rate);
        harness.set(ParamIndex::LoCut, 1.0f);
        harness.engine().updateBlockSettings();
        EXPECT_TRUE(stable(harness.state().loCutFilter));
        EXPECT_NEAR(gainAt(harness.state().loCutFilter, std::numbers::pi), 1.0, 1e-6);
    }
}

} // namespace
} // namespace quelvarn
