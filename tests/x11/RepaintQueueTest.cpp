/*
 * Checks how a repaint queue reduces the rectangles it is given, written as left, top, right,
 * bottom, with the expected vectors fixing their order too.
 */
#include "platform/window/x11/RepaintQueue.h"

#include <gtest/gtest.h>

namespace quelvarn::platform {
namespace {

using kit::Rect;

TEST(RepaintQueue, KeepsSeparateAreasApartSoUnchangedPixelsAreNotPainted) {
    RepaintQueue queue;
    queue.add({31, 52, 72, 93});
    queue.add({591, 52, 632, 93});
    EXPECT_EQ(queue.areas(), (std::vector<Rect>{{31, 52, 72, 93}, {591, 52, 632, 93}}));
}

TEST(RepaintQueue, PaintsAnAreaOnceHoweverOftenItIsAsked) {
    RepaintQueue queue;
    queue.add({10, 10, 50, 50});
    queue.add({20, 20, 30, 30}); // inside the first
    queue.add({10, 10, 50, 50});
    EXPECT_EQ(queue.areas(), (std::vector<Rect>{{10, 10, 50, 50}}));

    queue.add({0, 0, 100, 100}); // covers it
    EXPECT_EQ(queue.areas(), (std::vector<Rect>{{0, 0, 100, 100}}));
}

TEST(RepaintQueue, IgnoresEmptyAreas) {
    RepaintQueue queue;
    queue.add({});
    // No width, though 15 high: one side without extent makes an area empty.
    queue.add({5, 5, 5, 20});
    EXPECT_TRUE(queue.empty());
}

TEST(RepaintQueue, TooManyAreasBecomeOneThatCoversThemAll) {
    RepaintQueue queue;
    // The bound is inclusive, so this adds one area more than the limit. Gaps of 10 keep them from
    // touching.
    for (std::size_t i = 0; i <= RepaintQueue::kMaxAreas; ++i) {
        const int left = static_cast<int>(i) * 20;
        queue.add({left, 7, left + 10, 17});
    }
    // The last area starts at kMaxAreas * 20 and is 10 wide.
    const int lastRight = static_cast<int>(RepaintQueue::kMaxAreas) * 20 + 10;
    EXPECT_EQ(queue.areas(), (std::vector<Rect>{{0, 7, lastRight, 17}}));
}

} // namespace
} // namespace quelvarn::platform
