// The record and the pin record as a host built against another header sees
// them: read at the interface's byte offsets, not through our field names,
// so that a field out of place in our header shows.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "tests/host/EffectFixture.h"

namespace quelvarn::testhost {
namespace {

constexpr bool k64Bit = sizeof(void*) == 8;

// Offsets of the 32-bit layout and the 64-bit one, where pointer-sized fields
// are 8 bytes wide and 8-byte aligned.
constexpr std::size_t offset(std::size_t on32Bit, std::size_t on64Bit) { return k64Bit ? on64Bit : on32Bit; }

template <typename T>
T readAt(const void* record, std::size_t at) {
    T value;
    std::memcpy(&value, static_cast<const unsigned char*>(record) + at, sizeof value);
    return value;
}

constexpr std::int32_t packed(const char (&c)[5]) {
    return static_cast<std::int32_t>((std::uint32_t(std::uint8_t(c[0])) << 24) | (std::uint32_t(std::uint8_t(c[1])) << 16) |
                                     (std::uint32_t(std::uint8_t(c[2])) << 8) | std::uint32_t(std::uint8_t(c[3])));
}

TEST_F(EffectTest, RecordFieldsSitAtTheInterfacesOffsets) {
    struct Field { const char* name; std::size_t at; std::int32_t expected; } const numbers[] = {
        {"magic", 0, packed("VstP")},
        {"numPrograms", offset(20, 40), 33},
        {"numParams", offset(24, 44), 8},
        {"numInputs", offset(28, 48), 2},
        {"numOutputs", offset(32, 52), 2},
        {"flags", offset(36, 56), 25},
        {"initialDelay", offset(48, 80), 0},
        {"realQualities", offset(52, 84), 0},
        {"offQualities", offset(56, 88), 0},
        {"uniqueID", offset(72, 112), packed("k8t2")},
        {"version", offset(76, 116), 1},
    };
    for (const Field& f : numbers)
        EXPECT_EQ(readAt<std::int32_t>(effect, f.at), f.expected) << f.name;

    EXPECT_EQ(readAt<float>(effect, offset(60, 92)), 1.0f) << "ioRatio";
    for (std::size_t at : {offset(40, 64), offset(44, 72)})
        EXPECT_EQ(readAt<std::intptr_t>(effect, at), 0) << "reserved at " << at;
    EXPECT_NE(readAt<void*>(effect, offset(64, 96)), nullptr) << "object";
    EXPECT_EQ(readAt<void*>(effect, offset(68, 104)), nullptr) << "user";
    // What follows processReplacing is zero; later hosts read a second
    // processing entry there and must find none.
    for (std::size_t at = offset(84, 128); at < offset(84, 128) + 60; ++at)
        EXPECT_EQ(readAt<std::uint8_t>(effect, at), 0) << "byte " << at;
}

// Each entry is where the host calls it: told apart by what it does.
TEST_F(EffectTest, RecordEntriesSitAtTheInterfacesOffsets) {
    const auto dispatcher = readAt<AEffectDispatcherProc>(effect, offset(4, 8));
    const auto process = readAt<AEffectProcessProc>(effect, offset(8, 16));
    const auto setParameter = readAt<AEffectSetParameterProc>(effect, offset(12, 24));
    const auto getParameter = readAt<AEffectGetParameterProc>(effect, offset(16, 32));
    const auto processReplacing = readAt<AEffectProcessProc>(effect, offset(80, 120));

    EXPECT_EQ(dispatcher(effect, effGetVendorVersion, 0, 0, nullptr, 0.0f), 1);
    setParameter(effect, 6, 0.25f);
    EXPECT_EQ(getParameter(effect, 6), 0.25f);

    // On the dry path alone (Mix 0, no predelay) the adding entry puts the
    // input on top of the outputs, the replacing one writes it over them.
    setParameter(effect, 6, 0.0f);
    setParameter(effect, 2, 1.0f);
    dispatcher(effect, effMainsChanged, 0, 1, nullptr, 0.0f);
    float input[4] = {0.5f, 0.5f, 0.5f, 0.5f}, left[4], right[4];
    float* inputs[2] = {input, input};
    float* outputs[2] = {left, right};
    std::fill(std::begin(left), std::end(left), 5.0f);
    std::fill(std::begin(right), std::end(right), 5.0f);
    process(effect, inputs, outputs, 4);
    EXPECT_EQ(left[3], 5.5f);
    EXPECT_EQ(right[3], 5.5f);
    processReplacing(effect, inputs, outputs, 4);
    EXPECT_EQ(left[3], 0.5f);
    EXPECT_EQ(right[3], 0.5f);
}

TEST_F(EffectTest, OutputPinFlagsSitAfterTheSixtyFourLabelBytes) {
    unsigned char pins[128];
    std::memset(pins, 0xA5, sizeof pins);
    ASSERT_EQ(request(effGetOutputProperties, 1, 0, pins), 1);
    EXPECT_EQ(std::memcmp(pins, " 2", 3), 0);
    EXPECT_EQ(readAt<std::int32_t>(pins, 64), 3);
    for (std::size_t at = 68; at < sizeof pins; ++at)
        EXPECT_EQ(pins[at], 0xA5) << "byte " << at;
}

} // namespace
} // namespace quelvarn::testhost
