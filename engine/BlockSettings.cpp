// The settings that need a logarithm, an exponential, a root, a trigonometric
// function or a whole number of samples: derived afresh at every block.
#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "engine/FilterDesign.h"
#include "engine/ReverbEngine.h"
#include "engine/ReverbTables.h"

namespace quelvarn {
namespace {

// Written out, so that every C library gives the same bits.
constexpr double kLn10 = std::numbers::ln10;
constexpr double kLn32 = 3.4657359027997265471;
constexpr double kLn50 = 3.9120230054281460586;

// To the nearest whole sample, a half to the even one; never more than the
// line holds.
std::uint16_t wholeSamples(double frames, std::uint16_t limit) noexcept {
    if (!(frames < limit)) return limit;
    return static_cast<std::uint16_t>(std::nearbyint(frames));
}

} // namespace

bool BlockSettingsInputs::sameAs(const BlockSettingsInputs& other) const noexcept {
    const auto bits = [](float v) { return std::bit_cast<std::uint32_t>(v); };
    return bits(size) == bits(other.size) && bits(damping) == bits(other.damping) &&
           bits(predelay) == bits(other.predelay) && bits(loCut) == bits(other.loCut) &&
           bits(level) == bits(other.level) &&
           std::bit_cast<std::uint64_t>(sampleRateHz) == std::bit_cast<std::uint64_t>(other.sampleRateHz);
}

BlockSettingsInputs ReverbEngine::blockSettingsInputs() const noexcept {
    return {param(ParamIndex::Size), param(ParamIndex::Damping), param(ParamIndex::Predelay),
            param(ParamIndex::LoCut), param(ParamIndex::Level),  sampleRateHz};
}

void ReverbEngine::updateBlockSettings() noexcept { deriveBlockSettings(blockSettingsInputs()); }

void ReverbEngine::keepOrUpdateBlockSettings() noexcept {
    const BlockSettingsInputs inputs = blockSettingsInputs();
    if (!blockSettingsFrom || !blockSettingsFrom->sameAs(inputs)) deriveBlockSettings(inputs);
}

void ReverbEngine::deriveBlockSettings(const BlockSettingsInputs& inputs) noexcept {
    blockSettingsFrom = inputs;
    const double size = inputs.size;
    const double damping = inputs.damping;
    const double predelay = inputs.predelay;
    const double loCut = inputs.loCut;
    const double level = inputs.level;

    feedbackGain = float((1.0 - damping) * 0.58 + 0.4);
    lateNorm = float(std::sqrt(1.0 - double(feedbackGain)));
    outputGain = float(std::exp(kLn10 * (level - 0.5)));

    // Samples per second of table time: doubles with every 0.2 of Size.
    const float lengthScale = float(std::exp(kLn32 * size) * 0.968 * sampleRateHz);
    for (int k = 0; k < kEarlyTaps; ++k)
        erTapDelay[k] = wholeSamples(double(erTapTimes[k]) * lengthScale, kLongestTapDelay);
    for (int k = 0; k < kNetworkLines; ++k)
        lineCursors[k].len = wholeSamples(double(lineTimes[k]) * lengthScale, kDelayLineCapacity[k]);
    for (int j = 0; j < kAllpassLines; ++j)
        allpassCursor(j).len = wholeSamples(double(allpassTimes[j]) * lengthScale, kAllpassLineCapacity[j]);

    // Up to 150 ms either side of the middle setting.
    predelayLen = wholeSamples(std::fabs(predelay - 0.5) * (0.3 * sampleRateHz), kPredelayCapacity);

    // 20 Hz to 1 kHz.
    const float loCutAngularFrequency = float(std::exp(kLn50 * loCut) * 40.0 * std::numbers::pi);
    loCutFilter = firstOrderHighpass(prewarpedRatio(loCutAngularFrequency, sampleRateHz));
}

} // namespace quelvarn
