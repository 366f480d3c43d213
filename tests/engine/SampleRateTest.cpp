#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "engine/NoiseGenerator.h"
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

// While suspended, a new rate reaches the block settings at the next block
// but the fixed filters only at the next resume; the same rate again still
// redesigns them.
TEST(SampleRate, WhileSuspendedANewRateReachesTheFixedFiltersAtTheNextResume) {
    EngineHarness harness(kTypicalSettings, 44100.0f);
    ASSERT_FALSE(harness.state().filtersDirty);
    ASSERT_EQ(harness.state().erLowpass, kLowpassAt44k);

    harness.engine().suspend();
    harness.engine().setSampleRate(48000.0f);
    harness.set(ParamIndex::Predelay, 0.0f);
    harness.engine().updateBlockSettings();
    EXPECT_TRUE(harness.state().filtersDirty);
    EXPECT_EQ(harness.state().sampleRateHz, 48000.0);
    EXPECT_EQ(harness.state().predelayLen, 7200);
    EXPECT_EQ(harness.state().erLowpass, kLowpassAt44k);

    harness.engine().resume();
    EXPECT_FALSE(harness.state().filtersDirty);
    EXPECT_EQ(harness.state().erLowpass, kLowpassAt48k);

    harness.engine().suspend();
    harness.engine().setSampleRate(48000.0f);
    EXPECT_TRUE(harness.state().filtersDirty);
    harness.engine().resume();
    EXPECT_FALSE(harness.state().filtersDirty);
    EXPECT_EQ(harness.state().erLowpass, kLowpassAt48k);
}

// Before the first resume the fixed filters stay zero whatever rate is set.
TEST(SampleRate, BeforeTheFirstResumeANewRateLeavesTheFixedFiltersZero) {
    EngineHarness harness(kTypicalSettings, 44100.0f, false);
    harness.engine().setSampleRate(96000.0f);
    EXPECT_TRUE(harness.state().filtersDirty);
    EXPECT_EQ(harness.state().erLowpass, FirstOrderCoeffs{});
    EXPECT_EQ(harness.state().erBiquad, BiquadCoeffs{});
    EXPECT_EQ(harness.state().dampHighpass, FirstOrderCoeffs{});
}

// Some hosts set a new rate while the effect runs and never resume it again.
// The fixed filters follow at once, designed as resume designs them; nothing
// is cleared and no position moves, and from a cleared engine the output is
// the same bits as with the rate set before resume.
TEST(SampleRate, WhileResumedANewRateReachesTheFixedFiltersAtOnce) {
    EngineHarness usual(kTypicalSettings, 96000.0f);

    EngineHarness running(kTypicalSettings, 44100.0f);
    running.run(test::whiteNoise(3000));
    const auto before = std::make_unique<EngineState>(running.state());
    running.engine().setSampleRate(96000.0f);
    const EngineState& after = running.state();
    EXPECT_FALSE(after.filtersDirty);
    EXPECT_EQ(after.erBiquad, usual.state().erBiquad);
    EXPECT_EQ(after.erLowpass, usual.state().erLowpass);
    EXPECT_EQ(after.dampHighpass, usual.state().dampHighpass);
    EXPECT_TRUE(after.erLine == before->erLine) << "erLine";
    EXPECT_TRUE(after.delayLines == before->delayLines) << "delayLines";
    EXPECT_TRUE(after.allpassLines == before->allpassLines) << "allpassLines";
    EXPECT_TRUE(after.predelayLine == before->predelayLine) << "predelayLine";
    EXPECT_EQ(after.lineCursors, before->lineCursors);
    EXPECT_EQ(after.erWritePos, before->erWritePos);
    EXPECT_EQ(after.predelayPos, before->predelayPos);
    EXPECT_EQ(after.dampState, before->dampState);
    EXPECT_EQ(after.loCutState, before->loCutState);

    EngineHarness replayed(kTypicalSettings, 44100.0f);
    replayed.engine().setSampleRate(96000.0f);
    const auto input = test::whiteNoise(20000);
    noiseGenerator().seed(7u);
    const auto expected = usual.run(input);
    noiseGenerator().seed(7u);
    const auto output = replayed.run(input);
    EXPECT_EQ(output.left, expected.left);
    EXPECT_EQ(output.right, expected.right);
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
