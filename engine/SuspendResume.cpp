// What the host reaches through its dispatcher rather than the audio
// callbacks: the sample rate, resume, suspend and the VU query.
#include <cmath>

#include "engine/FilterDesign.h"
#include "engine/ReverbEngine.h"
#include "platform/FloatingPointControl.h"

namespace quelvarn {
namespace {

constexpr double kErBiquadCornerHz = 1000.0;
constexpr double kErLowpassCornerHz = 8000.0;
constexpr double kDampHighpassCornerHz = 2000.0;

} // namespace

void ReverbEngine::setSampleRate(float sampleRate) noexcept {
    // No length or filter can be derived from such a rate; keep working at the last one.
    if (!(std::isfinite(sampleRate) && sampleRate > 0.0f)) return;
    sampleRateHz = sampleRate;
    filtersDirty = true;
    // Some hosts change the rate while the effect runs and never resume it
    // again: the fixed filters must follow the rate that every length follows.
    if (resumed) designFixedFilters();
}

void ReverbEngine::resume() noexcept {
    resumed = true;
    if (filtersDirty) designFixedFilters();
}

void ReverbEngine::designFixedFilters() noexcept {
    filtersDirty = false;
    const platform::FloatingPointScope arithmetic(platform::kPredictableArithmetic);
    erBiquad = secondOrderLowpass(prewarpedRatio(angularFrequency(kErBiquadCornerHz), sampleRateHz));
    erLowpass = firstOrderLowpass(prewarpedRatio(angularFrequency(kErLowpassCornerHz), sampleRateHz));
    dampHighpass = firstOrderHighpass(prewarpedRatio(angularFrequency(kDampHighpassCornerHz), sampleRateHz));
}

void ReverbEngine::suspend() noexcept {
    resumed = false;
    erLine.fill({});
    erWritePos = 0;
    erLowpassState = {};
    erBiquadW1 = {};
    erBiquadW2 = {};
    for (DelayCursor& cursor : lineCursors) cursor.pos = 0;
    delayLines.fill(0.0f);
    allpassLines.fill(0.0f);
    dampState.fill(0.0f);
    loCutState = {};
    predelayPos = 0;
    predelayLine.fill({});
    // Set again at the start of the next block.
    outputGain = 0.0f;
    blockSettingsFrom.reset();
}

float ReverbEngine::getVu() const noexcept { return 0.0f; }

} // namespace quelvarn
