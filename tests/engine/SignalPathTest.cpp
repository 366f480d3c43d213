#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <span>
#include <vector>

#include "engine/LineCapacities.h"
#include "engine/NoiseGenerator.h"
#include "tests/engine/EngineHarness.h"

namespace quelvarn {
namespace {

using test::EngineHarness;
using test::kTypicalSettings;
using test::Settings;
using test::StereoSignal;
using test::whiteNoise;

Settings with(Settings settings, ParamIndex p, float value) {
    settings[index(p)] = value;
    return settings;
}

float peak(const StereoSignal& signal) {
    float largest = 0.0f;
    for (std::size_t i = 0; i < signal.frames(); ++i)
        largest = std::max({largest, std::fabs(signal.left[i]), std::fabs(signal.right[i])});
    return largest;
}

template <typename T>
bool allZero(std::span<const T> values) {
    return std::all_of(values.begin(), values.end(), [](const T& v) { return v == T{}; });
}

// At Mix 0 the wet part is multiplied by 0: what is left is the dry input
// times the output gain, delayed by the predelay when Predelay is at or below
// the middle (by one sample at the middle itself), undelayed above it.
TEST(SignalPath, AtMixZeroTheOutputIsTheDryInputDelayedByPredelay) {
    struct Row {
        float predelay;
        std::size_t delay;
    };
    const Row table[] = {{0.5f, 1},    {0.0f, 6615},  {0.25f, 3308},
                         {1.0f, 0},    {0.75f, 0},    {std::nextafter(0.5f, 1.0f), 0}};
    const StereoSignal input = whiteNoise(8000);
    for (const auto& row : table) {
        SCOPED_TRACE(testing::Message() << "Predelay " << row.predelay);
        Settings settings = with(with(kTypicalSettings, ParamIndex::Mix, 0.0f), ParamIndex::Level, 0.7f);
        EngineHarness harness(with(settings, ParamIndex::Predelay, row.predelay));
        const StereoSignal output = harness.run(input, 500);
        const double gain = harness.state().outputGain;
        for (std::size_t i = 0; i < input.frames(); ++i) {
            const bool arrived = i >= row.delay;
            ASSERT_EQ(output.left[i], arrived ? float(input.left[i - row.delay] * gain) : 0.0f) << "frame " << i;
            ASSERT_EQ(output.right[i], arrived ? float(input.right[i - row.delay] * gain) : 0.0f) << "frame " << i;
        }
    }
}

// Crossing the middle setting clears nothing: for one pass through the
// predelay line the newly delayed path plays what the other path left there,
// just as an engine that stayed on the other side plays it.
TEST(SignalPath, PredelayCrossingTheMiddleHandsOverTheLine) {
    struct Row {
        float from;
        float to;
    };
    // Both 1323 frames at 44100 Hz; above the middle the line holds the late
    // reverb (heard alone at Mix 1, Early Ref. 0), at or below it the dry input
    // (heard alone at Mix 0).
    const auto heardAlone = [](float predelay) { return predelay > 0.5f ? 1.0f : 0.0f; };
    constexpr std::size_t kPass = 1323;
    for (const Row& row : {Row{0.4f, 0.6f}, Row{0.6f, 0.4f}}) {
        SCOPED_TRACE(testing::Message() << "Predelay " << row.from << " to " << row.to);
        const Settings before = with(with(kTypicalSettings, ParamIndex::Predelay, row.from), ParamIndex::EarlyRef, 0.0f);
        EngineHarness crossing(before);
        EngineHarness staying(before);
        const StereoSignal playing = whiteNoise(2000);
        noiseGenerator().seed(11);
        crossing.run(playing);
        noiseGenerator().seed(11);
        staying.run(playing);
        ASSERT_EQ(crossing.state().predelayLen, kPass);

        crossing.set(ParamIndex::Predelay, row.to);
        crossing.set(ParamIndex::Mix, heardAlone(row.to));
        staying.set(ParamIndex::Mix, heardAlone(row.from));
        const StereoSignal next = whiteNoise(kPass, 0.5f, 2u);
        const StereoSignal handedOver = crossing.run(next);
        const StereoSignal left = staying.run(next);
        EXPECT_EQ(handedOver.left, left.left);
        EXPECT_EQ(handedOver.right, left.right);
        EXPECT_GT(peak(handedOver), 1e-3f);
    }
}

// The settings under which the output is the early reflections alone for the
// first 6615 frames: the late reverb waits in the predelay line, the dry
// signal is mixed out, and Early Ref. 0.5 scales the reflections by 1.
Settings earlyReflectionsAlone() {
    Settings settings = with(with(kTypicalSettings, ParamIndex::Size, 0.0f), ParamIndex::Predelay, 1.0f);
    return with(with(settings, ParamIndex::Mix, 1.0f), ParamIndex::EarlyRef, 0.5f);
}

std::size_t firstAbove(const std::vector<float>& samples, float threshold) {
    for (std::size_t i = 0; i < samples.size(); ++i)
        if (std::fabs(samples[i]) > threshold) return i;
    return samples.size();
}

// A click on one side reaches that side first through tap 0 and the other
// side first through tap 2, the earliest crossed tap, each at its delay and
// through the 8 kHz low-pass (25 and 69 frames at Size 0 and 44100 Hz).
TEST(SignalPath, EarlyReflectionsReachTheOtherSideThroughTheCrossedTaps) {
    constexpr float kClick = 0.8f;
    constexpr std::size_t kTap0 = 25, kTap2 = 69;
    for (bool clickLeft : {true, false}) {
        SCOPED_TRACE(clickLeft ? "click on the left" : "click on the right");
        EngineHarness harness(earlyReflectionsAlone());
        StereoSignal click(200);
        (clickLeft ? click.left : click.right)[0] = kClick;
        const StereoSignal output = harness.run(click);
        const std::vector<float>& same = clickLeft ? output.left : output.right;
        const std::vector<float>& other = clickLeft ? output.right : output.left;
        const double b0 = harness.state().erLowpass.b0;

        ASSERT_EQ(firstAbove(same, 1e-4f), kTap0);
        EXPECT_NEAR(same[kTap0], 0.65 * kClick * b0, 1e-6);
        ASSERT_EQ(firstAbove(other, 1e-4f), kTap2);
        EXPECT_NEAR(other[kTap2], 0.41 * kClick * b0, 1e-6);
    }
}

// The same input on both sides (and the same noise on both) gives the same
// early reflections on both, bit for bit; the late reverb differs between
// them, as its two output weightings do.
TEST(SignalPath, SameInputOnBothSidesGivesTheSameReflectionsButNotTheSameLateReverb) {
    constexpr std::size_t kLateArrives = 6615;
    EngineHarness harness(earlyReflectionsAlone());
    StereoSignal input = whiteNoise(kLateArrives + 2000);
    input.right = input.left;
    const StereoSignal output = harness.run(input);

    const auto lateStart = output.left.begin() + kLateArrives;
    EXPECT_TRUE(std::equal(output.left.begin(), lateStart, output.right.begin()));
    EXPECT_GT(peak(output), 1e-2f);
    EXPECT_FALSE(std::equal(lateStart, output.left.end(), output.right.begin() + kLateArrives));
}

// Until the first resume the fixed filters are all zero: no early reflection
// reaches the output and Hi Damp changes nothing; the late reverb works.
TEST(SignalPath, BeforeTheFirstResumeNoEarlyReflectionsAndNoHiDamp) {
    const StereoSignal input = whiteNoise(4000);
    for (ParamIndex p : {ParamIndex::EarlyRef, ParamIndex::HiDamp}) {
        SCOPED_TRACE(static_cast<int>(p));
        auto render = [&](float value, bool resumed) {
            noiseGenerator().seed(42);
            EngineHarness harness(with(with(kTypicalSettings, ParamIndex::Mix, 1.0f), p, value), 44100.0f, resumed);
            return harness.run(input);
        };
        const StereoSignal withoutResumeLow = render(0.0f, false);
        const StereoSignal withoutResumeHigh = render(1.0f, false);
        EXPECT_EQ(withoutResumeLow.left, withoutResumeHigh.left);
        EXPECT_EQ(withoutResumeLow.right, withoutResumeHigh.right);
        EXPECT_GT(peak(withoutResumeLow), 0.01f);
        EXPECT_NE(render(0.0f, true).left, render(1.0f, true).left);
    }
}

// At Early Ref. 0 the reflections are only kept out of the output: turned up
// later, they bring in the recent input at once.
TEST(SignalPath, EarlyReflectionsKeepRunningAtEarlyRefZero) {
    const StereoSignal first = whiteNoise(3000, 0.5f, 7u);
    const StereoSignal second = whiteNoise(3000, 0.5f, 8u);
    auto render = [&](float earlyRefFirst) {
        noiseGenerator().seed(9);
        EngineHarness harness(with(kTypicalSettings, ParamIndex::EarlyRef, earlyRefFirst));
        harness.run(first);
        harness.set(ParamIndex::EarlyRef, 1.0f);
        return harness.run(second);
    };
    const StereoSignal turnedUp = render(0.0f);
    const StereoSignal upAllAlong = render(1.0f);
    EXPECT_EQ(turnedUp.left, upAllAlong.left);
    EXPECT_EQ(turnedUp.right, upAllAlong.right);
}

TEST(SignalPath, SuspendClearsEveryLineAndStateButKeepsTheSettings) {
    // Predelay above the middle: the predelay line holds late reverb.
    EngineHarness harness(with(kTypicalSettings, ParamIndex::Predelay, 0.9f));
    harness.run(whiteNoise(20000));
    const auto& s = harness.state();
    ASSERT_FALSE(allZero<StereoFrame>(s.predelayLine));
    ASSERT_FALSE(allZero<float>(s.delayLines));

    const auto settingsBefore = std::make_unique<EngineState>(s);
    harness.engine().suspend();

    EXPECT_TRUE(allZero<StereoFrame>(s.erLine));
    EXPECT_TRUE(allZero<float>(s.delayLines));
    EXPECT_TRUE(allZero<float>(s.allpassLines));
    EXPECT_TRUE(allZero<StereoFrame>(s.predelayLine));
    EXPECT_TRUE(allZero<float>(s.dampState));
    for (const StereoFrame& pair : {s.erLowpassState, s.erBiquadW1, s.erBiquadW2, s.loCutState})
        EXPECT_EQ(pair, StereoFrame{});
    EXPECT_EQ(s.erWritePos, 0);
    EXPECT_EQ(s.predelayPos, 0);
    for (int k = 0; k < kNetworkLines + kAllpassLines; ++k) {
        EXPECT_EQ(s.lineCursors[k].pos, 0);
        EXPECT_EQ(s.lineCursors[k].len, settingsBefore->lineCursors[k].len);
    }
    EXPECT_EQ(s.outputGain, 0.0f);

    EXPECT_EQ(s.erTapDelay, settingsBefore->erTapDelay);
    EXPECT_EQ(s.predelayLen, settingsBefore->predelayLen);
    EXPECT_EQ(s.feedbackGain, settingsBefore->feedbackGain);
    EXPECT_EQ(s.lateNorm, settingsBefore->lateNorm);
    EXPECT_EQ(s.erBiquad, settingsBefore->erBiquad);
    EXPECT_EQ(s.erLowpass, settingsBefore->erLowpass);
    EXPECT_EQ(s.dampHighpass, settingsBefore->dampHighpass);
    EXPECT_EQ(s.loCutFilter, settingsBefore->loCutFilter);
    EXPECT_EQ(s.sampleRateHz, settingsBefore->sampleRateHz);
    EXPECT_EQ(s.filtersDirty, settingsBefore->filtersDirty);
}

// After a suspend nothing of the earlier sound comes back: not the tail of
// the network, not what the predelay held on either path.
TEST(SignalPath, NoTraceOfTheSoundBeforeSuspend) {
    struct Row {
        float predelay;
        float mix;
        float loudestAfterwards;
    };
    // Below the middle the predelay holds the dry input, which Mix 0 passes
    // exactly; above it, it holds the late reverb, and only the noise is left.
    for (const Row& row : {Row{0.1f, 0.0f, 0.0f}, Row{0.9f, 1.0f, 1e-5f}}) {
        SCOPED_TRACE(testing::Message() << "Predelay " << row.predelay);
        const Settings settings = with(with(kTypicalSettings, ParamIndex::Predelay, row.predelay), ParamIndex::Mix, row.mix);
        EngineHarness suspended(settings);
        EngineHarness playingOn(settings);
        suspended.run(whiteNoise(20000));
        playingOn.run(whiteNoise(20000));

        suspended.engine().suspend();
        suspended.engine().resume();
        EXPECT_LE(peak(suspended.runSilence(20000)), row.loudestAfterwards);
        EXPECT_GT(peak(playingOn.runSilence(20000)), 1e-3f);
    }
}

TEST(SignalPath, VuIsAlwaysZero) {
    EngineHarness harness;
    EXPECT_EQ(harness.engine().getVu(), 0.0f);
    harness.run(whiteNoise(1000));
    EXPECT_EQ(harness.engine().getVu(), 0.0f);
}

// Each line is read and written once per frame in turn, and starts again
// at 0 exactly when it has gone through its length.
TEST(SignalPath, EveryLineWrapsAfterExactlyItsLength) {
    EngineHarness harness(with(kTypicalSettings, ParamIndex::Size, 0.0f));
    harness.engine().updateBlockSettings();
    const auto& s = harness.state();
    for (int k = 0; k < kNetworkLines + kAllpassLines; ++k) {
        SCOPED_TRACE(k);
        EngineHarness line(with(kTypicalSettings, ParamIndex::Size, 0.0f));
        const std::uint16_t length = s.lineCursors[k].len;
        line.runSilence(length - 1u, length);
        EXPECT_EQ(line.state().lineCursors[k].pos, length - 1u);
        line.runSilence(1);
        EXPECT_EQ(line.state().lineCursors[k].pos, 0);
    }
}

// A smaller Size between blocks moves nothing and clears nothing: a position
// past its new length serves one more frame, then starts again at 0.
TEST(SignalPath, ShorterSizeBetweenBlocksWrapsPositionsWithoutClearing) {
    EngineHarness harness(with(kTypicalSettings, ParamIndex::Size, 1.0f));
    // 200 frames: within every length at Size 1, past every length at Size 0.
    harness.run(whiteNoise(200), 200);
    const auto& s = harness.state();
    for (int k = 0; k < kNetworkLines + kAllpassLines; ++k) ASSERT_EQ(s.lineCursors[k].pos, 200);
    const auto before = std::make_unique<EngineState>(s);

    harness.set(ParamIndex::Size, 0.0f);
    harness.run(whiteNoise(1, 0.5f, 3u), 1);
    for (int k = 0; k < kNetworkLines; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(s.lineCursors[k].pos, 0);
        EXPECT_NE(s.delayLine(k)[200], 0.0f);
        for (std::size_t i = s.lineCursors[k].len; i < 200; ++i) ASSERT_EQ(s.delayLine(k)[i], before->delayLine(k)[i]);
    }
    for (int j = 0; j < kAllpassLines; ++j) {
        EXPECT_EQ(s.allpassCursor(j).pos, 0);
        EXPECT_NE(s.allpassLine(j)[200], 0.0f);
    }

    harness.run(whiteNoise(1, 0.5f, 4u), 1);
    for (int k = 0; k < kNetworkLines + kAllpassLines; ++k) EXPECT_EQ(s.lineCursors[k].pos, 1);
}

// A sample that is not a number or infinite is held by the recursion: every
// later result is not a number, at Mix 0 too, until suspend.
TEST(SignalPath, NonFiniteInputSpreadsUntilSuspend) {
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                      -std::numeric_limits<float>::infinity()}) {
        for (float mix : {0.0f, 1.0f}) {
            SCOPED_TRACE(testing::Message() << bad << " at Mix " << mix);
            EngineHarness harness(with(kTypicalSettings, ParamIndex::Mix, mix));
            StereoSignal input(4410);
            input.left[0] = bad;
            const StereoSignal output = harness.run(input);
            for (std::size_t i = 2205; i < output.frames(); ++i) {
                ASSERT_TRUE(std::isnan(output.left[i])) << "frame " << i;
                ASSERT_TRUE(std::isnan(output.right[i])) << "frame " << i;
            }

            harness.engine().suspend();
            const StereoSignal afterwards = harness.run(whiteNoise(4410));
            for (std::size_t i = 0; i < afterwards.frames(); ++i) {
                ASSERT_TRUE(std::isfinite(afterwards.left[i])) << "frame " << i;
                ASSERT_TRUE(std::isfinite(afterwards.right[i])) << "frame " << i;
            }
        }
    }
}

float largestFilterState(const EngineState& s) {
    float largest = 0.0f;
    for (const StereoFrame& pair : {s.erLowpassState, s.erBiquadW1, s.erBiquadW2, s.loCutState})
        largest = std::max({largest, std::fabs(pair.left), std::fabs(pair.right)});
    for (float value : s.dampState) largest = std::max(largest, std::fabs(value));
    return largest;
}

// Where a fixed filter's corner reaches half the rate it is designed lower, so
// neither the output nor any filter state grows, even under a tone at half
// the rate, where an undamped pole would ring.
TEST(SignalPath, StaysBoundedAtLowRates) {
    Settings loudest = kTypicalSettings;
    for (ParamIndex p : {ParamIndex::EarlyRef, ParamIndex::Mix, ParamIndex::Level, ParamIndex::HiDamp, ParamIndex::LoCut})
        loudest[index(p)] = 1.0f;
    for (float rate : {16000.0f, 11025.0f, 8000.0f, 4000.0f, 2000.0f}) {
        SCOPED_TRACE(testing::Message() << rate << " Hz");
        EngineHarness harness(loudest, rate);
        StereoSignal input(static_cast<std::size_t>(2 * rate));
        for (std::size_t i = 0; i < input.frames(); ++i) {
            const float halfRateTone = (i % 2 == 0) ? 0.5f : -0.5f;
            const float click = (i % 1000 == 0) ? 0.5f : 0.0f;
            input.left[i] = halfRateTone + click;
            input.right[i] = halfRateTone - click;
        }
        constexpr std::size_t kBlock = 500;
        for (std::size_t start = 0; start < input.frames(); start += kBlock) {
            StereoSignal block(std::min(kBlock, input.frames() - start));
            std::copy_n(input.left.begin() + start, block.frames(), block.left.begin());
            std::copy_n(input.right.begin() + start, block.frames(), block.right.begin());
            const StereoSignal output = harness.run(block);
            ASSERT_LT(peak(output), 100.0f) << "block at frame " << start;
            ASSERT_LT(largestFilterState(harness.state()), 100.0f) << "block at frame " << start;
        }
    }
}

// Far above the rates the lines are built for, with the longest settings,
// every position stays inside its line, and the sound stays finite.
TEST(SignalPath, VeryHighRatesNeverLeaveALine) {
    for (float rate : {384000.0f, 1.0e7f}) {
        SCOPED_TRACE(testing::Message() << rate << " Hz");
        EngineHarness harness(with(kTypicalSettings, ParamIndex::Size, 1.0f), rate);
        const auto& s = harness.state();
        // Long enough to pass through every line, the early-reflection line included.
        for (int block = 0; block < 70; ++block) {
            harness.set(ParamIndex::Predelay, block % 2 == 0 ? 0.0f : 1.0f);
            const StereoSignal output = harness.run(whiteNoise(1000, 0.5f, block + 1u), 1000);
            for (int k = 0; k < kNetworkLines; ++k) ASSERT_LT(s.lineCursors[k].pos, kDelayLineCapacity[k]);
            for (int j = 0; j < kAllpassLines; ++j) ASSERT_LT(s.allpassCursor(j).pos, kAllpassLineCapacity[j]);
            ASSERT_LT(s.predelayPos, kPredelayCapacity);
            ASSERT_TRUE(std::isfinite(peak(output)));
        }
    }
}

} // namespace
} // namespace quelvarn
