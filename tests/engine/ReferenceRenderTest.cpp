#include <gtest/gtest.h>

#include <ios>

#include "platform/FloatingPointControl.h"
#include "tools/render/OutputDigest.h"
#include "tools/render/ReferenceRender.h"
#include "tools/render/TestSignal.h"

namespace quelvarn {
namespace {

// The committed digest was taken from this render; every target (the Windows
// build under Wine included) must give the same bits.
TEST(ReferenceRender, MatchesTheCommittedDigest) {
    EXPECT_EQ(render::digestText(render::outputDigest(render::renderReference())), QUELVARN_REFERENCE_DIGEST);
}

TEST(ReferenceRender, IsTheSameEveryTime) {
    const auto first = render::outputDigest(render::renderReference());
    EXPECT_EQ(render::outputDigest(render::renderReference()), first);
}

#if defined(__i386__) || defined(__x86_64__)
// Hosts run their audio threads with rounding and flushing of their own
// choosing; the reverb gives the same bits under any of them, and hands the
// thread back as it found it.
TEST(ReferenceRender, IsTheSameWhateverTheHostThreadsRoundingAndFlushing) {
    const platform::FloatingPointState hostsOwn[] = {
        {0x0C7F, 0xFFC0}, // x87 24-bit precision truncating; SSE truncating, flush and denormals-are-zero
        {0x047F, 0x3F80}, // round down both
        {0x087F, 0x5F80}, // round up both
    };
    const render::StereoSignal testSignal = render::makeTestSignal(render::kReferenceSampleRate);
    for (const auto& state : hostsOwn) {
        const platform::FloatingPointState before = platform::currentFloatingPointState();
        platform::loadFloatingPointState(state);
        const auto digest = render::outputDigest(render::renderReference(testSignal));
        const platform::FloatingPointState after = platform::currentFloatingPointState();
        platform::loadFloatingPointState(before);
        EXPECT_EQ(render::digestText(digest), QUELVARN_REFERENCE_DIGEST) << std::hex << state.sseControl;
        EXPECT_EQ(after.x87ControlWord, state.x87ControlWord);
        EXPECT_EQ(after.sseControl & ~0x3Fu, state.sseControl);
    }
}
#endif

} // namespace
} // namespace quelvarn
