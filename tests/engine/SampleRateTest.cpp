#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "tests/engine/EngineHarness.h"

namespace quelvarn {
namespace {

using test::EngineHarness;
using test::kTypicalSettings;

constexpr FirstOrderCoeffs kLowpassAt44k{0.3905532f, 0.3905532f, -0.21889359f};
constexpr FirstOrderCoeffs kLowpassAt48k{0.36602542f, 0.36602542f, -0.2679492f};

// A host need not set a rate at all: a new engine works at 44100 Hz, and its
// first resume designs the fixed filters for that rate.
TEST(SampleRate, StartsAt44100WithTheFixedFiltersStaleAndZero) {
    ParameterValues params;
    for (int p = 0; p < kNumParams; ++p) params[p].store(kTypicalSettings[p]);
    params[index(ParamIndex::Predelay)].store(0.0f);
    const auto engine = std::make_unique<ReverbEngine>(params);
    const EngineState& s = engine->state();
    EXPECT_EQ(s.sampleRateHz, 44100.0);
    EXPECT_TRUE(s.filtersDirty);
    EXPECT_EQ(s.erBiquad, BiquadCoeffs{});
    EXPECT_EQ(s.erLowpass, FirstOrderCoeffs{});
    EXPECT_EQ(s.dampHighpass, FirstOrderCoeffs{});

    engine->updateBlockSettings();
    EXPECT_EQ(s.predelayLen, 6615);
    engine->resume();
    EXPECT_FALSE(s.filtersDirty);
    EXPECT_EQ(s.erLowpass, kLowpassAt44k);
}

// A new rate reaches the block settings at the next block but the fixed
// filters only at the next resume; the same rate again still redesigns them.
TEST(SampleRate, NewRateReachesTheFixedFiltersAtTheNextResume) {
    EngineHarness harness(kTypicalSettings, 44100.0f);
    ASSERT_FALSE(harness.state().filtersDirty);
    ASSERT_EQ(harness.state().erLowpass, kLowpassAt44k);

    harness.engine().setSampleRate(48000.0f);
    harness.set(ParamIndex::Predelay, 0.0f);
    harness.engine().updateBlockSettings();
    EXPECT_TRUE(harness.state().filtersDirty);
    EXPECT_EQ(harness.state().sampleRateHz, 48000.0);
    EXPECT_EQ(harness.state().predelayLen, 7200);
    EXPECT_EQ(harness.state().erLowpass, kLowpassAt44k);

    harness.engine().suspend();
    EXPECT_EQ(harness.state().erLowpass, kLowpassAt44k);
    harness.engine().resume();
    EXPECT_FALSE(harness.state().filtersDirty);
    EXPECT_EQ(harness.state().erLowpass, kLowpassAt48k);

    harness.engine().setSampleRate(48000.0f);
    EXPECT_TRUE(harness.state().filtersDirty);
    harness.engine().resume();
    EXPECT_FALSE(harness.state().filtersDirty);
    EXPECT_EQ(harness.state().erLowpass, kLowpassAt48k);
}

// No length or filter can follow from these; the engine goes on at the rate
// it had, stale or not as it was.
TEST(SampleRate, RatesThatAreNotPositiveAndFiniteAreIgnored) {
    const float invalid[] = {0.0f, -0.0f, -44100.0f, -std::numeric_limits<float>::denorm_min(),
                             std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                             -std::numeric_limits<float>::infinity()};
    for (bool resumed : {true, false}) {
        for (float rate : invalid) {
            SCOPED_TRACE(testing::Message() << rate << (resumed ? " after resume" : " before resume"));
            EngineHarness harness(kTypicalSettings, 48000.0f, resumed);
            harness.engine().setSampleRate(rate);
            EXPECT_EQ(harness.state().sampleRateHz, 48000.0);
            EXPECT_EQ(harness.state().filtersDirty, !resumed);
            harness.set(ParamIndex::Predelay, 0.0f);
            harness.engine().updateBlockSettings();
            EXPECT_EQ(harness.state().predelayLen, 7200);
        }
    }
}

} // namespace
} // namespace quelvarn
