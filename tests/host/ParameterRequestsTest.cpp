// The eight parameters as a host sees them: values, clamping, names, label
// and the display texts cut to the host's eight characters.
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <thread>

#include "platform/FloatingPointControl.h"
#include "tests/host/EffectFixture.h"

namespace quelvarn::testhost {
namespace {

// Exact values of the first program, also used below to show that a rejected write changed
// nothing.
const float kProgram0[8] = {1.0f, 0.3f, 0.5f, 0.5f, 0.3f, 0.6f, 0.4f, 0.5f};

TEST_F(EffectTest, StartsWithTheFirstProgramsValues) {
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(parameter(i), kProgram0[i]) << "parameter " << i;
    // Reading with an index above 7 gives the last parameter; writing with one does not reach it.
    EXPECT_EQ(parameter(12), parameter(7));
}

TEST_F(EffectTest, ValuesAreClampedToTheUnitRange) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    struct Case { float in; float stored; } cases[] = {
        {1.5f, 1.0f}, {-0.25f, 0.0f}, {std::nanf(""), 0.0f}, {-inf, 0.0f}, {inf, 1.0f}, {0.25f, 0.25f},
        {1.0f, 1.0f}, {0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        setParameter(2, c.in);
        const float stored = parameter(2);
        EXPECT_EQ(stored, c.stored) << c.in;
        // Equality can't tell -0 from 0, so the sign is checked separately: -0.25 has to be stored
        // as a plain 0.
        EXPECT_FALSE(std::signbit(stored)) << c.in;
    }
    setParameter(2, 1.5f);
    // The display works from the clamped value: 1.5 is held at 1, which is 150 ms.
    EXPECT_EQ(textOf(effGetParamDisplay, 2), "150 ms");
}

#if defined(__i386__) || defined(__x86_64__)
// Audio threads often read tiny operands as zero (denormals-are-zero) and
// flush tiny results; the clamp must not depend on that.
TEST_F(EffectTest, ClampingIsTheSameWhateverTheCallersFloatingPointState) {
    // Given as bit patterns because comparisons could hide the differences. With denormals read as
    // zero, a test for less than 0 is false for 0x80000001, yet 0 must be stored; real negative
    // zero, 0x80000000, has to survive.
    struct Case { std::uint32_t in; std::uint32_t stored; } cases[] = {
        {0x80000001u, 0x00000000u}, // the smallest negative denormal
        {0x807FFFFFu, 0x00000000u}, // the largest negative denormal
        {0x00000001u, 0x00000001u}, // a positive denormal stays
        {0x80000000u, 0x80000000u}, // negative zero stays
        {0xFFC00000u, 0x00000000u}, // a negative not-a-number
        {0x3F800001u, 0x3F800000u}, // just above 1
        {0x3F800000u, 0x3F800000u},
    };
    const std::uint32_t sseStates[] = {0x1F80u, 0x1FC0u /* denormals are zero */, 0x9FC0u /* and flush to zero */};
    for (std::uint32_t sse : sseStates) {
        for (const Case& c : cases) {
            std::uint32_t stored = 0;
            // A thread of its own keeps the altered MXCSR away from the test framework.
            std::thread caller([&] {
                const platform::FloatingPointState own = platform::currentFloatingPointState();
                platform::loadFloatingPointState({own.x87ControlWord, sse});
                setParameter(3, std::bit_cast<float>(c.in));
                stored = std::bit_cast<std::uint32_t>(parameter(3));
                platform::loadFloatingPointState(own);
            });
            caller.join();
            EXPECT_EQ(stored, c.stored) << std::hex << "value 0x" << c.in << " under MXCSR 0x" << sse;
        }
    }
}
#endif

// Negative zero is not less than 0, so the clamp lets it through; the display must then drop the
// sign.
TEST_F(EffectTest, NegativeZeroIsKeptButShownWithoutSign) {
    setParameter(3, -0.0f);
    EXPECT_TRUE(std::signbit(parameter(3)));
    EXPECT_EQ(parameter(3), 0.0f);
    EXPECT_EQ(textOf(effGetParamDisplay, 3), "0");
}

TEST_F(EffectTest, OutOfRangeIndexesStoreNothing) {
    setParameter(8, 0.77f);
    setParameter(-1, 0.77f);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(parameter(i), kProgram0[i]);
    // the current program did not take the value either
    request(effSetProgram, 0, 1);
    request(effSetProgram, 0, 0);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(parameter(i), kProgram0[i]);
}

TEST_F(EffectTest, ChangesAreNotReportedToTheHost) {
    setParameter(6, 0.9f);
    EXPECT_EQ(parameter(6), 0.9f);
    // SetUp has emptied the list, so any entry would be a call made in answer to setParameter.
    EXPECT_TRUE(host->requests.empty());
}

TEST_F(EffectTest, NamesFitTheHostsEightCharacters) {
    const char* expected[] = {"Size", "Damping", "Predelay", "Hi Damp", "Lo Cut", "Early Re", "Mix", "Level"};
    for (int i = 0; i < 8; ++i) {
        GuardedText name;
        request(effGetParamName, i, 0, name.data());
        EXPECT_EQ(name.text(), expected[i]);
        // Eight characters and the terminator make nine bytes; "Early Re" is a name that fills
        // them all.
        EXPECT_LE(name.touched(), 9u);
    }
    EXPECT_EQ(textOf(effGetParamName, 9), "Level");
    GuardedText none;
    request(effGetParamName, -1, 0, none.data());
    // Index 9 falls back to the last name, but a negative index must leave the buffer alone.
    EXPECT_TRUE(none.untouched());
}

TEST_F(EffectTest, TheLabelIsPercentForAnyIndex) {
    for (int i : {0, 5, 7, 8, -3}) {
        GuardedText label;
        request(effGetParamLabel, i, 0, label.data());
        EXPECT_EQ(label.text(), "%");
        EXPECT_EQ(label.touched(), 2u);
    }
}

TEST_F(EffectTest, DisplayTextsAreCutToEightCharacters) {
    // Some values worked out: early reflections at 0.005 are 20 * log10(2 * 0.005) = -40 dB, and 0
    // has no logarithm, hence "-oo". A predelay just below the middle is (2 * 0.49999997 - 1) *
    // 150, about -8.94E-06 ms, whose text loses its last digit at eight characters.
    struct Case { VstInt32 index; float value; const char* shown; } cases[] = {
        {0, 0.0f, "0.625 m2"}, {4, 1.0f, "1000 Hz"}, {5, 0.0f, "-oo dB"}, {5, 0.005f, "-40.0 dB"},
        {5, 1.0f, "6.0 dB"}, {7, 0.0f, "-10.0 dB"}, {6, 0.026f, "1.9:0.05"}, {2, 0.49999997f, "-8.94E-0"},
        {1, 0.1225f, "12.3"}, {12, 0.75f, "5.0 dB"},
    };
    for (const auto& c : cases) {
        // Index 12 is set through 7, because a write above 7 is dropped while the display request
        // for 12 shows parameter 7.
        setParameter(c.index > 7 ? 7 : c.index, c.value);
        GuardedText text;
        request(effGetParamDisplay, c.index, 0, text.data());
        EXPECT_EQ(text.text(), c.shown) << c.index << " at " << c.value;
        EXPECT_LE(text.touched(), 9u);
    }
    GuardedText none;
    request(effGetParamDisplay, -1, 0, none.data());
    EXPECT_TRUE(none.untouched());
}

} // namespace
} // namespace quelvarn::testhost
