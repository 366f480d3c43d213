#pragma once
// Everything the reverb remembers, as members of fixed size: nothing is
// allocated, resized or freed apart from the object that holds it.
#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "engine/EngineRecords.h"
#include "engine/LineCapacities.h"

namespace quelvarn {

// What the block settings are derived from.
struct BlockSettingsInputs {
    float size, damping, predelay, loCut, level;
    double sampleRateHz;
    // Bit for bit: a zero's sign or a NaN's payload counts as a change too.
    bool sameAs(const BlockSettingsInputs& other) const noexcept;
};

struct EngineState {
    // The rate the engine works at.
    double sampleRateHz = 44100.0;
    // The fixed filters must be designed at the next resume.
    bool filtersDirty = true;
    // What the block settings (lengths, gains, Lo Cut) were last derived
    // from; none after a suspend.
    std::optional<BlockSettingsInputs> blockSettingsFrom{};

    std::uint16_t erWritePos = 0;  // counts modulo 65536
    std::array<std::uint16_t, kEarlyTaps> erTapDelay{};
    std::array<StereoFrame, kErLineFrames + kErLineWrapFrames> erLine{};

    // Entries 0 to 15: the network lines; 16 + j: allpass line j.
    std::array<DelayCursor, kNetworkLines + kAllpassLines> lineCursors{};
    std::uint16_t predelayPos = 0;
    std::uint16_t predelayLen = 0;

    std::array<float, kDelayLineFrames> delayLines{};
    std::array<float, kAllpassLineFrames> allpassLines{};
    std::array<StereoFrame, kPredelayCapacity> predelayLine{};

    std::array<float, kNetworkLines> dampState{};
    StereoFrame erLowpassState{};
    StereoFrame erBiquadW1{};  // the newer internal value
    StereoFrame erBiquadW2{};  // the older one
    StereoFrame loCutState{};

    float lateNorm = 0.0f;
    float feedbackGain = 0.0f;
    FirstOrderCoeffs dampHighpass{};
    FirstOrderCoeffs loCutFilter{};
    FirstOrderCoeffs erLowpass{};
    BiquadCoeffs erBiquad{};
    float outputGain = 0.0f;

    std::span<float> delayLine(int k) noexcept {
        return {delayLines.data() + kDelayLineOffset[k], kDelayLineCapacity[k]};
    }
    std::span<const float> delayLine(int k) const noexcept {
        return {delayLines.data() + kDelayLineOffset[k], kDelayLineCapacity[k]};
    }
    std::span<float> allpassLine(int j) noexcept {
        return {allpassLines.data() + kAllpassLineOffset[j], kAllpassLineCapacity[j]};
    }
    std::span<const float> allpassLine(int j) const noexcept {
        return {allpassLines.data() + kAllpassLineOffset[j], kAllpassLineCapacity[j]};
    }
    DelayCursor& allpassCursor(int j) noexcept { return lineCursors[kNetworkLines + j]; }
    const DelayCursor& allpassCursor(int j) const noexcept { return lineCursors[kNetworkLines + j]; }
};

} // namespace quelvarn
