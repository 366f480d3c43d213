#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/Counters.h"

namespace quelvarn::platform {
namespace {

// Waits, in bounded steps, for a reading to differ from the first one.
template <typename Read>
bool moves(Read read) {
    const auto first = read();
    for (int step = 0; step < 2000; ++step) {
        if (read() != first)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

TEST(Counters, HighResolutionCounterIsReadableAndMoves) {
    ASSERT_TRUE(highResolutionCounterLow32().has_value());
    EXPECT_TRUE(moves([] { return highResolutionCounterLow32(); }));
}

TEST(Counters, MillisecondTicksMove) {
    EXPECT_TRUE(moves(millisecondTicks));
}

} // namespace
} // namespace quelvarn::platform
