// What a host meets first: the entry point, the record, and the requests the
// effect sends while it is being made.
#include <atomic>
#include <cmath>
#include <cstdint>
#include <thread>
#include <vector>

#include "platform/FloatingPointControl.h"
#include "tests/host/EffectFixture.h"

namespace quelvarn::testhost {
namespace {

// Compares raw bytes, whatever type lies there; a length of 0 counts as all zero.
bool allZero(const void* p, std::size_t n) {
    const auto* bytes = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < n; ++i)
        if (bytes[i] != 0)
            return false;
    return true;
}

TEST(Entry, ExportsMainThatBuildsTheRecord) {
    TestHost host;
    AEffect* e = host.createEffect();
    ASSERT_NE(e, nullptr);

    // Built with shifts because the value of a literal with several characters is left to the
    // compiler.
    EXPECT_EQ(e->magic, ('V' << 24) | ('s' << 16) | ('t' << 8) | 'P');
    EXPECT_EQ(e->numPrograms, 33);
    EXPECT_EQ(e->numParams, 8);
    EXPECT_EQ(e->numInputs, 2);
    EXPECT_EQ(e->numOutputs, 2);
    // Compared as a whole, so an additional flag fails as surely as a missing one.
    EXPECT_EQ(e->flags, 25);
    EXPECT_EQ(e->initialDelay, 0);
    EXPECT_EQ(e->ioRatio, 1.0f);
    EXPECT_EQ(e->uniqueID, ('k' << 24) | ('8' << 16) | ('t' << 8) | '2');
    EXPECT_EQ(e->version, 1);
    EXPECT_NE(e->object, nullptr);
    EXPECT_NE(e->dispatcher, nullptr);
    EXPECT_NE(e->process, nullptr);
    EXPECT_NE(e->processReplacing, nullptr);
    EXPECT_NE(e->setParameter, nullptr);
    EXPECT_NE(e->getParameter, nullptr);
    EXPECT_EQ(e->resvd1, 0);
    EXPECT_EQ(e->resvd2, 0);
    EXPECT_EQ(e->realQualities, 0);
    EXPECT_EQ(e->offQualities, 0);
    EXPECT_EQ(e->user, nullptr);
    EXPECT_TRUE(allZero(e->future, sizeof e->future));

    // Sent directly instead of through closeEffect in order to check the answer. The record must
    // not be used after it.
    EXPECT_EQ(dispatch(e, effClose), 1);
}

TEST(Entry, AsksVersionThenVendorThenProductAndNothingElse) {
    TestHost host;
    AEffect* e = host.createEffect();
    ASSERT_NE(e, nullptr);
    // Stops the test on a wrong count, because the lines below index the list up to 2.
    ASSERT_EQ(host.requests.size(), 3u);
    EXPECT_EQ(host.requests[0].opcode, audioMasterVersion);
    // The version is asked without naming an effect and without a buffer; the two later requests
    // carry both the new record and a buffer for the text.
    EXPECT_EQ(host.requests[0].effect, nullptr);
    EXPECT_FALSE(host.requests[0].hadPointer);
    EXPECT_EQ(host.requests[1].opcode, audioMasterGetVendorString);
    EXPECT_EQ(host.requests[2].opcode, audioMasterGetProductString);
    for (int i : {1, 2}) {
        EXPECT_EQ(host.requests[i].effect, e);
        EXPECT_TRUE(host.requests[i].hadPointer);
        EXPECT_EQ(host.requests[i].index, 0);
        EXPECT_EQ(host.requests[i].value, 0);
    }
    host.closeEffect(e);
}

TEST(Entry, AHostOfVersionZeroGetsNoEffectAndNoFurtherRequest) {
    TestHost host;
    host.versionAnswer = 0;
    EXPECT_EQ(host.createEffect(), nullptr);
    // A single request shows that the entry point gives up right after the version answer, before
    // it asks for vendor or product.
    ASSERT_EQ(host.requests.size(), 1u);
    EXPECT_EQ(host.requests[0].opcode, audioMasterVersion);
}

TEST(Entry, NoCallbackMeansNoEffect) {
    TestHost host;
    EXPECT_EQ(host.createEffect(nullptr), nullptr);
}

TEST(Entry, VendorAndProductAnswersChangeNothing) {
    // Tries an empty answer and one of 64 characters; the record, the first parameter and the
    // current program must come out the same for both.
    for (const std::string& text : {std::string(), std::string(64, 'v')}) {
        TestHost host;
        host.vendorText = text;
        host.productText = text;
        AEffect* e = host.createEffect();
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->flags, 25);
        EXPECT_EQ(e->getParameter(e, 0), 1.0f);
        EXPECT_EQ(dispatch(e, effGetProgram), 0);
        host.closeEffect(e);
    }
}

TEST(Entry, InstancesAreIndependent) {
    TestHost host;
    AEffect* first = host.createEffect();
    AEffect* second = host.createEffect();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(first, second);

    first->setParameter(first, 6, 0.9f);
    dispatch(second, effSetProgram, 0, 21);
    // An array and not a literal, since the request takes a pointer to writable memory.
    char name[] = "Mine";
    dispatch(first, effSetProgramName, 0, 0, name);

    EXPECT_EQ(first->getParameter(first, 6), 0.9f);
    // The 1.0 comes from program 21. A value shared between the instances would show as 0.9 here.
    EXPECT_EQ(second->getParameter(second, 6), 1.0f);
    EXPECT_EQ(dispatch(first, effGetProgram), 0);
    EXPECT_EQ(dispatch(second, effGetProgram), 21);
    GuardedText secondName;
    // Program 0 of the second instance keeps its name although the first has renamed its own, so
    // the program banks are separate as well.
    dispatch(second, effGetProgramNameIndexed, 0, 0, secondName.data());
    EXPECT_EQ(secondName.text(), "Default");

    host.closeEffect(first);
    // Reads the second instance once more after the first is gone: closing one must not free
    // anything the other uses.
    EXPECT_EQ(second->getParameter(second, 6), 1.0f);
    host.closeEffect(second);
}

// A host may make its instances on several threads at once (plug-in scans
// do). The test host's own callback records requests and is not for that.
VstIntPtr VST_CALLBACK statelessHost(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float) {
    return opcode == audioMasterVersion ? 2400 : 0;
}

TEST(Entry, InstancesMadeOnSeveralThreadsAtOnceAreWholeAndIndependent) {
    TestHost host;
    constexpr int kThreads = 4;
    // Starts as null pointers. Each thread writes its own slot only, so the array needs no lock;
    // the joins make the slots visible to this thread.
    AEffect* made[kThreads] = {};
    // A spinning start line: the Windows target's std::latch can lose a wake-up.
    std::atomic<int> notYetStarted{kThreads};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            // Each thread counts itself in and then yields until the count is 0, so that the four
            // calls of the entry point overlap as closely as possible.
            notYetStarted.fetch_sub(1);
            while (notYetStarted.load() > 0)
                std::this_thread::yield();
            // Calls the entry point directly in order to pass the stateless callback.
            made[t] = host.entry()(statelessHost);
            if (made[t] != nullptr)
                made[t]->setParameter(made[t], 6, 0.125f * static_cast<float>(t));
        });
    for (std::thread& thread : threads)
        thread.join();

    for (int t = 0; t < kThreads; ++t) {
        ASSERT_NE(made[t], nullptr) << t;
        EXPECT_EQ(made[t]->flags, 25) << t;
        EXPECT_EQ(made[t]->getParameter(made[t], 6), 0.125f * static_cast<float>(t)) << t;
        EXPECT_EQ(made[t]->getParameter(made[t], 0), 1.0f) << t;
    }
    for (AEffect*& e : made)
        host.closeEffect(e);
}

#if defined(__i386__) || defined(__x86_64__)
TEST(Entry, MainMasksEveryFloatingPointExceptionOnItsThread) {
    TestHost host;
    platform::FloatingPointState after{};
    // Floating-point control belongs to a thread, so unmasking on a separate one leaves the test's
    // own thread alone.
    std::thread caller([&] {
        auto unmasked = platform::currentFloatingPointState();
        // A set mask bit silences its exception; clearing the bits unmasks them all, and creating
        // the effect has to set them again.
        unmasked.x87ControlWord &= static_cast<std::uint16_t>(~platform::kX87ExceptionMasks);
        unmasked.sseControl &= ~platform::kSseExceptionMasks;
        platform::loadFloatingPointState(unmasked);
        AEffect* e = host.createEffect();
        // Read before the effect is closed, so that only creation can have changed it.
        after = platform::currentFloatingPointState();
        host.closeEffect(e);
    });
    caller.join();
    EXPECT_EQ(after.x87ControlWord & platform::kX87ExceptionMasks, platform::kX87ExceptionMasks);
}

// A short click through processReplacing, then through process.
void playABlockThroughBothLoops(AEffect* e) {
    float left[64] = {0.5f}, right[64] = {-0.5f}, outL[64], outR[64];
    float* in[2] = {left, right};
    float* out[2] = {outL, outR};
    e->processReplacing(e, in, out, 64);
    e->process(e, in, out, 64);
}

TEST(Entry, AudioBlocksLeaveTheCallersFloatingPointControlAlone) {
    TestHost host;
    AEffect* e = host.createEffect();
    ASSERT_NE(e, nullptr);
    // Resumes the effect, so the blocks run as they would during playback.
    dispatch(e, effMainsChanged, 0, 1);
    std::thread audio([&] {
        auto custom = platform::currentFloatingPointState();
        // Sets both rounding bits, which turns a word of 0x037F into 0x0F7F. A setting unlike the
        // usual one is needed to tell a restored word from one replaced by a default.
        custom.x87ControlWord = static_cast<std::uint16_t>((custom.x87ControlWord & ~0x0C00) | 0x0C00); // truncate
        custom.sseControl |= 0x6000;                                                                      // truncate
        platform::loadFloatingPointState(custom);
        playABlockThroughBothLoops(e);
        // The arithmetic may raise the sticky status flags (MXCSR bits 0-5);
        // only the control settings must be as the host left them.
        const auto after = platform::currentFloatingPointState();
        EXPECT_EQ(after.x87ControlWord, custom.x87ControlWord);
        EXPECT_EQ(after.sseControl & ~0x3Fu, custom.sseControl & ~0x3Fu);
        custom.x87ControlWord = 0x037F;
        custom.sseControl = 0x1F80;
        platform::loadFloatingPointState(custom);
    });
    audio.join();
    host.closeEffect(e);
}

// The blocks compute under masks of their own. Whatever they raise there must
// not be left pending for a host whose x87 word unmasks every exception: its
// next waiting x87 instruction would trap in its own code.
TEST(Entry, AudioBlocksLeaveNoX87ExceptionPendingForTheCaller) {
    TestHost host;
    AEffect* e = host.createEffect();
    ASSERT_NE(e, nullptr);
    dispatch(e, effMainsChanged, 0, 1);
    // The six low bits are the exception masks, all clear here. Bit 6 is included because it reads
    // back as set, and the word is compared whole afterwards.
    constexpr std::uint16_t kEveryExceptionUnmasked = 0x0340;
    std::uint16_t wordAfter = 0;
    std::uint16_t statusAfter = 0;
    std::thread audio([&] {
        const auto own = platform::currentFloatingPointState();
        // Clears flags left from earlier work: a pending one would trap at the next waiting x87
        // instruction once its exception is unmasked.
        __asm__ volatile("fnclex");
        platform::loadFloatingPointState({kEveryExceptionUnmasked, own.sseControl});
        playABlockThroughBothLoops(e);
        // The status is read first after the blocks, before other code can change it.
        statusAfter = platform::x87StatusWord();
        wordAfter = platform::currentFloatingPointState().x87ControlWord;
        // Clears the flags before the thread's own state returns, so a failing case ends in a
        // failed expectation and not in a trap.
        __asm__ volatile("fnclex");
        platform::loadFloatingPointState(own);
    });
    audio.join();
    EXPECT_EQ(wordAfter, kEveryExceptionUnmasked);
    EXPECT_EQ(statusAfter & platform::kX87StatusFlags, 0) << std::hex << statusAfter;
    host.closeEffect(e);
}
#endif

} // namespace
} // namespace quelvarn::testhost
