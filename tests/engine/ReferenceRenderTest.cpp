#include <gtest/gtest.h>

#include "tools/render/OutputDigest.h"
#include "tools/render/ReferenceRender.h"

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

} // namespace
} // namespace quelvarn
