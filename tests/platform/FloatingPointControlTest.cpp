#include <gtest/gtest.h>

#include <thread>

#include "platform/FloatingPointControl.h"

namespace quelvarn::platform {
namespace {

// Bits of the x87 control word beyond the masks: precision (8-9), rounding (10-11).
constexpr std::uint16_t kX87RoundTowardZero = 0x0C00;
constexpr std::uint16_t kX87Precision24 = 0x0000;
constexpr std::uint16_t kX87PrecisionField = 0x0300;
// Bits of the SSE control register: rounding (13-14), flush to zero (15), denormals are zero (6).
constexpr std::uint32_t kSseRoundDown = 0x2000;
constexpr std::uint32_t kSseFlushToZero = 0x8000;
constexpr std::uint32_t kSseDenormalsAreZero = 0x0040;
constexpr std::uint32_t kSseStatusFlags = 0x003F;

// Pending exception flags would trap as soon as their masks are cleared.
void clearExceptionFlags() noexcept {
#if defined(__i386__) || defined(__x86_64__)
    __asm__ volatile("fnclex");
    std::uint32_t csr = 0;
    __asm__ volatile("stmxcsr %0" : "=m"(csr));
    csr &= ~kSseStatusFlags;
    __asm__ volatile("ldmxcsr %0" : : "m"(csr));
#endif
}

// Runs work on a thread of its own, so that no state it loads leaks into the
// test runner; between loading unmasked state and masking it again the work
// must not compute in floating point.
template <typename Work>
void onFreshThread(Work work) {
    std::thread thread([&] {
        clearExceptionFlags();
        work();
    });
    thread.join();
}

FloatingPointState unmasked(FloatingPointState s, std::uint16_t x87Masks, std::uint32_t sseMasks) {
    s.x87ControlWord &= static_cast<std::uint16_t>(~x87Masks);
    s.sseControl &= ~sseMasks;
    return s;
}

struct ThreadStart {
    const char* name;
    std::uint16_t x87Unmask;
    std::uint32_t sseUnmask;
    std::uint16_t x87Extra;
    std::uint32_t sseExtra;
};

class MaskingOnThread : public ::testing::TestWithParam<ThreadStart> {};

TEST_P(MaskingOnThread, LoadsTheMaskedProcessDefault) {
    const ThreadStart start = GetParam();
    const FloatingPointState defaults = defaultFloatingPointState();
    FloatingPointState before = unmasked(defaults, start.x87Unmask, start.sseUnmask);
    before.x87ControlWord = static_cast<std::uint16_t>((before.x87ControlWord & ~kX87PrecisionField) | start.x87Extra);
    before.sseControl |= start.sseExtra;

    FloatingPointState loaded{};
    FloatingPointState after{};
    onFreshThread([&] {
        loadFloatingPointState(before);
        loaded = currentFloatingPointState();
        maskFloatingPointExceptionsOnThisThread();
        after = currentFloatingPointState();
    });

    ASSERT_EQ(loaded, before) << "the starting state could not be set up";
    EXPECT_EQ(after.x87ControlWord & kX87ExceptionMasks, kX87ExceptionMasks);
    EXPECT_EQ(after.sseControl & kSseExceptionMasks, kSseExceptionMasks);
    // Precision and rounding come from the default, not from the calling thread.
    EXPECT_EQ(after, defaults);
    EXPECT_EQ(defaultFloatingPointState(), defaults);
}

INSTANTIATE_TEST_SUITE_P(
    Starts, MaskingOnThread,
    ::testing::Values(ThreadStart{"AllUnmasked", kX87ExceptionMasks, kSseExceptionMasks, 0x0300, 0},
                      ThreadStart{"ZeroDivideOnly", 0x0004, 0x0200, 0x0300, 0},
                      ThreadStart{"OtherRoundingAndPrecision", kX87ExceptionMasks, kSseExceptionMasks,
                                  kX87RoundTowardZero | kX87Precision24, kSseRoundDown | kSseFlushToZero},
                      ThreadStart{"AlreadyMasked", 0, 0, 0x0300, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FloatingPointDefault, HasEveryExceptionMasked) {
    const FloatingPointState defaults = defaultFloatingPointState();
    EXPECT_EQ(defaults.x87ControlWord & kX87ExceptionMasks, kX87ExceptionMasks);
    EXPECT_EQ(defaults.sseControl & kSseExceptionMasks, kSseExceptionMasks);
}

// The default takes precision and rounding from the thread that initialises
// it, and that thread gets the masked default loaded.
TEST(FloatingPointDefault, InitialisationKeepsTheCallersFieldsAndAddsTheMasks) {
    const FloatingPointState original = defaultFloatingPointState();
    FloatingPointState caller = unmasked(original, kX87ExceptionMasks, kSseExceptionMasks);
    caller.x87ControlWord = static_cast<std::uint16_t>((caller.x87ControlWord & ~0x0F00) | kX87RoundTowardZero);
    caller.sseControl |= kSseRoundDown;

    FloatingPointState afterOnCaller{};
    FloatingPointState newDefault{};
    onFreshThread([&] {
        loadFloatingPointState(caller);
        initialiseDefaultFloatingPointControl();
        afterOnCaller = currentFloatingPointState();
        newDefault = defaultFloatingPointState();
        loadFloatingPointState(original);
        initialiseDefaultFloatingPointControl(); // the default as it was
    });

    const FloatingPointState expected{static_cast<std::uint16_t>(caller.x87ControlWord | kX87ExceptionMasks),
                                      caller.sseControl | kSseExceptionMasks};
    EXPECT_EQ(newDefault, expected);
    EXPECT_EQ(afterOnCaller, expected);
    EXPECT_EQ(defaultFloatingPointState(), original);
}

#if defined(__i386__) || defined(__x86_64__)
// x87 status flags: precision (5), and the error summary (7) that an
// unmasked one sets.
constexpr std::uint16_t kX87Precision = 0x0020;

// One inexact x87 division: raises the precision flag.
void raiseX87PrecisionFlag() noexcept {
    volatile long double three = 3.0L;
    volatile long double third = 1.0L / three;
    static_cast<void>(third);
}

// What a scope hands back to a thread whose x87 word the host chose: the
// word, and the status flags it had, whatever was raised inside.
TEST(FloatingPointScope, GivesBackTheX87StatusFlagsAsFound) {
    struct Case {
        const char* name;
        std::uint16_t hostWord;
        bool hostRaisedPrecision;
    } cases[] = {
        {"every exception unmasked", 0x0340, false},
        {"every exception masked", 0x037F, false},
        {"the host's own sticky flag", 0x037F, true},
    };
    for (const Case& c : cases) {
        std::uint16_t wordAfter = 0;
        std::uint16_t statusAfter = 0;
        onFreshThread([&] {
            const FloatingPointState own = currentFloatingPointState();
            loadFloatingPointState({c.hostWord, own.sseControl});
            if (c.hostRaisedPrecision)
                raiseX87PrecisionFlag();
            {
                const FloatingPointScope scope(kPredictableArithmetic);
                raiseX87PrecisionFlag();
            }
            statusAfter = x87StatusWord();
            wordAfter = currentFloatingPointState().x87ControlWord;
            __asm__ volatile("fnclex");
            loadFloatingPointState(own);
        });
        EXPECT_EQ(wordAfter, c.hostWord) << c.name;
        EXPECT_EQ(statusAfter & kX87StatusFlags, c.hostRaisedPrecision ? kX87Precision : 0) << c.name;
    }
}
#endif

TEST(FloatingPointState, LoadedStateReadsBackWhole) {
    const FloatingPointState base = defaultFloatingPointState();
    const FloatingPointState states[] = {
        base,
        {static_cast<std::uint16_t>((base.x87ControlWord & ~0x0F00) | kX87RoundTowardZero), base.sseControl},
        {static_cast<std::uint16_t>(base.x87ControlWord & ~kX87PrecisionField), base.sseControl | kSseRoundDown},
        {base.x87ControlWord, base.sseControl | kSseFlushToZero | kSseDenormalsAreZero},
    };
    for (const FloatingPointState& state : states) {
        FloatingPointState readBack{};
        onFreshThread([&] {
            loadFloatingPointState(state);
            readBack = currentFloatingPointState();
        });
        EXPECT_EQ(readBack, state) << std::hex << "x87 " << state.x87ControlWord << " sse " << state.sseControl;
    }
}

} // namespace
} // namespace quelvarn::platform
