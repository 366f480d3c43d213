#pragma once
// How many frames each line holds. Each is one more than the longest length
// the block settings derive at 192 kHz (Size 1 for the network and allpass
// lines, Predelay 0 or 1 for the predelay); above that rate the lengths are
// bounded to these.
#include <array>
#include <cstddef>
#include <cstdint>

namespace quelvarn {

inline constexpr int kNetworkLines = 16;
inline constexpr int kAllpassLines = 3;
inline constexpr int kEarlyTaps = 7;

inline constexpr std::array<std::uint16_t, kNetworkLines> kDelayLineCapacity{
    12443, 12994, 13569, 14170, 14797, 15453, 16137, 16851,
    17597, 18376, 19190, 20039, 20926, 21853, 22820, 23830};

inline constexpr std::array<std::uint16_t, kAllpassLines> kAllpassLineCapacity{1190, 1500, 1889};

inline constexpr std::uint16_t kPredelayCapacity = 28801;

// Every 16-bit position is a frame of this line, so its taps need no bound.
inline constexpr std::size_t kErLineFrames = 65536;
// After the line, its first three frames once more, so that the four frames
// from any position can lie in a row; only the AVX2 batch kernel keeps them.
inline constexpr std::size_t kErLineWrapFrames = 3;

// The longest tap delay that a 16-bit delay can name.
inline constexpr std::uint16_t kLongestTapDelay = 65535;

// In front of each network line, room that belongs to no line: there the
// batch kernel lays a run's positions before a wrap, so that they lie in a
// row with the ones after it.
inline constexpr std::size_t kDelayLineLead = 256;

template <std::size_t N>
constexpr std::array<std::size_t, N> startOffsets(const std::array<std::uint16_t, N>& capacities,
                                                  std::size_t lead) {
    std::array<std::size_t, N> offsets{};
    std::size_t at = 0;
    for (std::size_t i = 0; i < N; ++i) {
        offsets[i] = at + lead;
        at += lead + capacities[i];
    }
    return offsets;
}

template <std::size_t N>
constexpr std::size_t totalFrames(const std::array<std::uint16_t, N>& capacities, std::size_t lead) {
    std::size_t total = 0;
    for (auto capacity : capacities) total += lead + capacity;
    return total;
}

// The lines of a group lie one after another in one array.
inline constexpr auto kDelayLineOffset = startOffsets(kDelayLineCapacity, kDelayLineLead);
inline constexpr auto kAllpassLineOffset = startOffsets(kAllpassLineCapacity, 0);
inline constexpr std::size_t kDelayLineFrames = totalFrames(kDelayLineCapacity, kDelayLineLead);
inline constexpr std::size_t kAllpassLineFrames = totalFrames(kAllpassLineCapacity, 0);

} // namespace quelvarn
