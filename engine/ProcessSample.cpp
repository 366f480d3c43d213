// One stereo frame through the reverb. Every value named here is rounded to
// single precision where it is assigned; everything else is evaluated in
// double, sums left to right and products in the order written, so the
// result is the same bits on every target.
#include <array>
#include <cstdint>
#include <utility>

#include "engine/DirectForm.h"
#include "engine/ReverbEngine.h"
#include "engine/ReverbTables.h"

namespace quelvarn {
namespace {

void advance(DelayCursor& cursor) noexcept {
    // A line shortened between blocks may find its position at or past the
    // new end: it was used once more, and now starts again at 0.
    cursor.pos = static_cast<std::uint16_t>(cursor.pos + 1);
    if (cursor.pos >= cursor.len) cursor.pos = 0;
}

} // namespace

StereoFrame ReverbEngine::processSample(StereoFrame input, double noise) noexcept {
    const float predelayParam = param(ParamIndex::Predelay);
    const float hiDamp = param(ParamIndex::HiDamp);
    const double earlyRef = param(ParamIndex::EarlyRef);
    const double mix = param(ParamIndex::Mix);

    // Noise: the same tiny value on both channels.
    const float denormalNoise = float((noise - 0.5) * kNoiseSpan);
    const StereoFrame noisy{float(double(input.left) + denormalNoise), float(double(input.right) + denormalNoise)};

    const StereoFrame erOut = earlyReflections(noisy);

    // Late reverb: both channels, not halved, diffused, then through the network.
    const float diffused = diffuse(float(double(noisy.left) + noisy.right));
    const StereoFrame late = loCut(feedbackNetwork(diffused, hiDamp));

    // The dry path never sees the noise.
    const PredelayOutput delayed = predelay(late, input, predelayParam > 0.5f);

    // Output. Early reflections bypass the predelay and the Lo Cut. The wet
    // part is scaled by Mix, not left out, so a non-finite state shows at Mix 0 too.
    const float oL = float(double(erOut.left) * 2.0 * earlyRef + delayed.late.left);
    const float oR = float(double(erOut.right) * 2.0 * earlyRef + delayed.late.right);
    const float yL = float(double(oL) * mix + (1.0 - mix) * delayed.dry.left);
    const float yR = float(double(oR) * mix + (1.0 - mix) * delayed.dry.right);
    return {float(double(yL) * outputGain), float(double(yR) * outputGain)};
}

StereoFrame ReverbEngine::earlyReflections(StereoFrame noisyInput) noexcept {
    erLine[erWritePos] = noisyInput;

    // A delay of 0 reads the frame just written.
    std::array<StereoFrame, kEarlyTaps> tap;
    for (int k = 0; k < kEarlyTaps; ++k) {
        const std::uint16_t erReadPos = static_cast<std::uint16_t>(erWritePos - erTapDelay[k]);
        const StereoFrame& frame = erLine[erReadPos];
        tap[k] = {float(double(frame.left) * erTapGains[k]), float(double(frame.right) * erTapGains[k])};
    }
    erWritePos = static_cast<std::uint16_t>(erWritePos + 1);

    // Taps 2, 3 and 4 cross between the channels; tap 6 feeds both filters,
    // uncrossed into the 8 kHz one and crossed into the 1 kHz one.
    const float directL = float(double(tap[0].left) + tap[1].left + tap[2].right + tap[3].right + tap[4].right +
                                tap[6].left);
    const float directR = float(double(tap[0].right) + tap[1].right + tap[2].left + tap[3].left + tap[4].left +
                                tap[6].right);
    const double lateTapsL = double(tap[5].left) + tap[5].right + tap[6].right;
    const double lateTapsR = double(tap[5].left) + tap[5].right + tap[6].left;

    const float eL = firstOrderStep(erLowpass, erLowpassState.left, directL);
    const float eR = firstOrderStep(erLowpass, erLowpassState.right, directR);
    const float qL = biquadStep(erBiquad, erBiquadW1.left, erBiquadW2.left, lateTapsL);
    const float qR = biquadStep(erBiquad, erBiquadW1.right, erBiquadW2.right, lateTapsR);
    return {float(double(qL) + eL), float(double(qR) + eR)};
}

float ReverbEngine::diffuse(float monoInput) noexcept {
    float m = monoInput;
    for (int j = 0; j < kAllpassLines; ++j) {
        DelayCursor& cursor = allpassCursor(j);
        float& slot = allpassLine(j)[cursor.pos];
        const float stored = slot;
        const float v = float(kAllpassGain * stored + m);
        m = float(double(stored) - kAllpassGain * v);
        slot = v;
        advance(cursor);
    }
    return m;
}

StereoFrame ReverbEngine::feedbackNetwork(float diffused, float hiDamp) noexcept {
    std::array<float, kNetworkLines> r;
    for (int k = 0; k < kNetworkLines; ++k) r[k] = delayLine(k)[lineCursors[k].pos];

    double sum = r[0];
    for (int k = 1; k < kNetworkLines; ++k) sum += r[k];
    const float S = float(sum);

    // Householder feedback: every line gets g * (r_k - S / 8) plus the input.
    const double g = feedbackGain;
    const float t = float(double(diffused) - 0.125 * S * g);

    double sumL = double(r[0]) * lineOutGains[0].left;
    double sumR = double(r[0]) * lineOutGains[0].right;
    for (int k = 1; k < kNetworkLines; ++k) {
        sumL += double(r[k]) * lineOutGains[k].left;
        sumR += double(r[k]) * lineOutGains[k].right;
    }
    float oL = float(sumL);
    float oR = float(sumR);
    oL = float(double(oL) * lateNorm);
    oR = float(double(oR) * lateNorm);

    // Hi Damp: each line keeps its input less a share of that input's highs.
    const double hiDampShare = kHiDampDepth * hiDamp;
    for (int k = 0; k < kNetworkLines; ++k) {
        DelayCursor& cursor = lineCursors[k];
        const float fed = float(double(r[k]) * g + t);
        const float highs = firstOrderStep(dampHighpass, dampState[k], fed);
        delayLine(k)[cursor.pos] = float(double(fed) - hiDampShare * highs);
        advance(cursor);
    }
    return {oL, oR};
}

StereoFrame ReverbEngine::loCut(StereoFrame late) noexcept {
    return {firstOrderStep(loCutFilter, loCutState.left, late.left),
            firstOrderStep(loCutFilter, loCutState.right, late.right)};
}

ReverbEngine::PredelayOutput ReverbEngine::predelay(StereoFrame late, StereoFrame dry, bool delayLate) noexcept {
    // Above the middle setting the late reverb waits; at or below it the dry
    // input does. At length 0 the delayed path still lags by one sample.
    StereoFrame& slot = predelayLine[predelayPos];
    std::swap(slot, delayLate ? late : dry);
    predelayPos = static_cast<std::uint16_t>(predelayPos + 1);
    if (predelayPos >= predelayLen) predelayPos = 0;
    return {late, dry};
}

} // namespace quelvarn
