/*
 * Checks what the engine derives from its parameters and sample rate at each block: delay lengths,
 * gains, and the bounds that hold lengths to their lines. Each case builds a fresh harness, stores
 * parameter values, calls updateBlockSettings and then reads the engine state. That order matters,
 * because storing a value changes only the parameter, and the derived state follows with the
 * update. The comparisons are exact, so a change in rounding fails here just as a change of
 * formula does.
 */
#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <cstdint>

#include "engine/LineCapacities.h"
#include "tests/engine/EngineHarness.h"

namespace quelvarn {
namespace {

using test::EngineHarness;
using test::kTypicalSettings;

struct Lengths {
    float rate;
    float size;
    std::array<std::uint16_t, 7> taps;
    std::array<std::uint16_t, 16> lines;
    std::array<std::uint16_t, 3> allpasses;
};

// Each length sits in its own cursor. Gathered into an array, they compare with a table row in one
// check, and a mismatch prints all sixteen.
std::array<std::uint16_t, 16> networkLengths(const EngineState& s) {
    std::array<std::uint16_t, 16> lengths{};
    for (int k = 0; k < 16; ++k) lengths[k] = s.lineCursors[k].len;
    return lengths;
}

std::array<std::uint16_t, 3> allpassLengths(const EngineState& s) {
    return {s.allpassCursor(0).len, s.allpassCursor(1).len, s.allpassCursor(2).len};
}

TEST(BlockSettings, LengthsFollowSizeAndRate) {
    // Lengths grow in proportion to the rate and exponentially with Size: 32-fold from 0 to 1, so
    // each step of 0.2 doubles them. At 192 kHz the first tap goes from 111 frames at Size 0
    // through 1775 at 0.8 to 3551 at 1. Half the length at twice the rate is the same number of
    // frames, so 192 kHz at Size 0.8 repeats the row of 96 kHz at Size 1.
    const Lengths table[] = {
        {44100.0f, 0.0f, {25, 57, 69, 92, 105, 120, 150},
         {89, 93, 97, 102, 106, 111, 116, 121, 126, 132, 138, 144, 150, 157, 164, 171}, {9, 11, 14}},
        {44100.0f, 1.0f, {816, 1830, 2199, 2951, 3347, 3852, 4808},
         {2858, 2984, 3116, 3254, 3399, 3549, 3706, 3870, 4042, 4221, 4407, 4603, 4806, 5019, 5241, 5473},
         {273, 344, 434}},
        {96000.0f, 0.0f, {55, 125, 150, 201, 228, 262, 327},
         {194, 203, 212, 221, 231, 241, 252, 263, 275, 287, 300, 313, 327, 341, 357, 372}, {19, 23, 30}},
        {96000.0f, 1.0f, {1775, 3985, 4788, 6423, 7286, 8386, 10467},
         {6221, 6497, 6784, 7085, 7398, 7726, 8068, 8425, 8798, 9188, 9594, 10019, 10463, 10926, 11410, 11915},
         {595, 749, 944}},
        {192000.0f, 0.8f, {1775, 3985, 4788, 6423, 7286, 8386, 10467},
         {6221, 6497, 6784, 7085, 7398, 7726, 8068, 8425, 8798, 9188, 9594, 10019, 10463, 10926, 11410, 11915},
         {595, 749, 944}},
        {192000.0f, 0.0f, {111, 249, 299, 401, 455, 524, 654},
         {389, 406, 424, 443, 462, 483, 504, 527, 550, 574, 600, 626, 654, 683, 713, 745}, {37, 47, 59}},
        // The longest lengths the lines are built for: each one frame short of its capacity.
        {192000.0f, 1.0f, {3551, 7970, 9575, 12846, 14571, 16772, 20935},
         {12442, 12993, 13568, 14169, 14796, 15452, 16136, 16850, 17596, 18375, 19189, 20038, 20925, 21852, 22819,
          23829},
         {1189, 1499, 1888}},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(testing::Message() << row.rate << " Hz, Size " << row.size);
        EngineHarness harness(kTypicalSettings, row.rate);
        harness.set(ParamIndex::Size, row.size);
        harness.engine().updateBlockSettings();
        EXPECT_EQ(harness.state().erTapDelay, row.taps);
        EXPECT_EQ(networkLengths(harness.state()), row.lines);
        EXPECT_EQ(allpassLengths(harness.state()), row.allpasses);
    }
}

// Ties the length formulas to the capacities: the last network line is 23829 frames long here, so
// its capacity has to be 23830. Changing one side without the other fails.
TEST(BlockSettings, LinesAreBuiltOneFrameLongerThanAt192kHz) {
    EngineHarness harness(kTypicalSettings, 192000.0f);
    harness.set(ParamIndex::Size, 1.0f);
    // Predelay 0 is as far from the middle as the parameter goes: 0.5 x 0.3 x 192000 = 28800
    // frames.
    harness.set(ParamIndex::Predelay, 0.0f);
    harness.engine().updateBlockSettings();
    for (int k = 0; k < kNetworkLines; ++k) EXPECT_EQ(harness.state().lineCursors[k].len + 1, kDelayLineCapacity[k]);
    for (int j = 0; j < kAllpassLines; ++j) EXPECT_EQ(harness.state().allpassCursor(j).len + 1, kAllpassLineCapacity[j]);
    EXPECT_EQ(harness.state().predelayLen + 1, kPredelayCapacity);
}

// Above 192 kHz the longest settings would outgrow the lines: each length is
// held to its line's capacity, and a tap to the longest delay it can name.
TEST(BlockSettings, LengthsAboveTheBuiltForRatesAreHeldToTheLines) {
    // Twice the highest built-for rate, then two rates whose raw lengths are far beyond 16 bits.
    // The bound has to act before the conversion, since converting an out-of-range float to an
    // integer is undefined.
    for (float rate : {384000.0f, 1.0e7f, FLT_MAX}) {
        for (float predelay : {0.0f, 1.0f}) {
            SCOPED_TRACE(testing::Message() << rate << " Hz, Predelay " << predelay);
            EngineHarness harness(kTypicalSettings, rate);
            harness.set(ParamIndex::Size, 1.0f);
            harness.set(ParamIndex::Predelay, predelay);
            harness.engine().updateBlockSettings();
            const auto& s = harness.state();
            for (int k = 0; k < kNetworkLines; ++k) EXPECT_EQ(s.lineCursors[k].len, kDelayLineCapacity[k]);
            for (int j = 0; j < kAllpassLines; ++j) EXPECT_EQ(s.allpassCursor(j).len, kAllpassLineCapacity[j]);
            EXPECT_EQ(s.predelayLen, kPredelayCapacity);
            // At 384 kHz the last tap is about twice 20935, near 41870 frames, which 16 bits still
            // hold. The two higher rates are the ones that push it to its limit.
            if (rate > 1.0e6f) {
                EXPECT_EQ(s.erTapDelay[6], kLongestTapDelay);
            }
        }
    }
}

TEST(BlockSettings, PredelayLengthIsTheDistanceFromTheMiddle) {
    struct Row {
        float predelay;
        float rate;
        std::uint16_t frames;
    };
    // The length is |predelay - 0.5| x 0.3 x rate, so both ends give the same frames. At 44.1 kHz,
    // 0.25 gives 3307.5, and its even neighbour is the upper one, 3308.
    const Row table[] = {
        {0.5f, 44100.0f, 0},     {0.0f, 44100.0f, 6615},   {1.0f, 44100.0f, 6615},   {0.25f, 44100.0f, 3308},
        {0.75f, 44100.0f, 3308}, {0.0f, 48000.0f, 7200},   {1.0f, 48000.0f, 7200},   {0.0f, 96000.0f, 14400},
        {1.0f, 96000.0f, 14400}, {0.0f, 192000.0f, 28800}, {1.0f, 192000.0f, 28800},
        // 1/128 of 14400 frames is exactly 112.5: a half goes to the even neighbour.
        {0.4921875f, 48000.0f, 112}, {0.5078125f, 48000.0f, 112},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(testing::Message() << "Predelay " << row.predelay << " at " << row.rate << " Hz");
        EngineHarness harness(kTypicalSettings, row.rate);
        harness.set(ParamIndex::Predelay, row.predelay);
        harness.engine().updateBlockSettings();
        EXPECT_EQ(harness.state().predelayLen, row.frames);
    }
}

TEST(BlockSettings, GainsFollowDampingAndLevel) {
    struct DampingRow {
        float damping;
        float feedbackGain;
        float lateNorm;
    };
    // The feedback gain falls in a straight line from 0.98 to 0.4, so 0.3 gives 0.98 - 0.3 x 0.58
    // = 0.806. The norm is the square root of one minus that gain: sqrt(0.194) = 0.44045.
    for (const DampingRow& row : {DampingRow{0.0f, 0.98f, 0.14142129f}, DampingRow{0.3f, 0.806f, 0.4404543f},
                                  DampingRow{1.0f, 0.4f, 0.7745967f}}) {
        SCOPED_TRACE(testing::Message() << "Damping " << row.damping);
        EngineHarness harness;
        harness.set(ParamIndex::Damping, row.damping);
        harness.engine().updateBlockSettings();
        EXPECT_EQ(harness.state().feedbackGain, row.feedbackGain);
        EXPECT_EQ(harness.state().lateNorm, row.lateNorm);
    }

    struct LevelRow {
        float level;
        float outputGain;
    };
    // The gain is 10^(level - 0.5): -10 dB at 0, unity in the middle, +10 dB at 1.
    for (const LevelRow& row : {LevelRow{0.0f, 0.31622776f}, LevelRow{0.5f, 1.0f}, LevelRow{1.0f, 3.1622777f}}) {
        SCOPED_TRACE(testing::Message() << "Level " << row.level);
        EngineHarness harness;
        harness.set(ParamIndex::Level, row.level);
        harness.engine().updateBlockSettings();
        EXPECT_EQ(harness.state().outputGain, row.outputGain);
    }
}

} // namespace
} // namespace quelvarn
