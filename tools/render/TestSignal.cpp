#include "tools/render/TestSignal.h"

#include <cmath>
#include <cstddef>

namespace quelvarn::render {
namespace {

// A sine-like wave made of two parabolas: only exact arithmetic and floor,
// so no C library's sine can change the signal.
double parabolicWave(double cycles) noexcept {
    const double phase = cycles - std::floor(cycles);
    return phase < 0.5 ? 16.0 * phase * (0.5 - phase) : -16.0 * (phase - 0.5) * (1.0 - phase);
}

// Rises over `attack` seconds, falls over `release` seconds before `length`.
double envelope(double t, double length, double attack, double release) noexcept {
    if (t < attack) return t / attack;
    if (t > length - release) return (length - t) / release;
    return 1.0;
}

constexpr double kClicksEnd = 1.0;
constexpr double kChordEnd = 2.5;
constexpr double kClicksPerSecond = 4.0;

// A major triad around A3, detuned a little between the channels.
constexpr double kChordHz[3] = {220.0, 277.18, 329.63};
constexpr double kRightDetune = 1.003;

} // namespace

StereoSignal makeTestSignal(double sampleRateHz) {
    const auto frames = static_cast<std::size_t>(kTestSignalSeconds * sampleRateHz);
    const auto clickSpacing = static_cast<std::size_t>(sampleRateHz / kClicksPerSecond);
    StereoSignal signal(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = double(i) / sampleRateHz;
        if (t < kClicksEnd) {
            // Alternating sides, each click answered softly on the other one.
            if (clickSpacing != 0 && i % clickSpacing == 0) {
                const bool leftFirst = (i / clickSpacing) % 2 == 0;
                signal.left[i] = leftFirst ? 0.9f : 0.3f;
                signal.right[i] = leftFirst ? 0.3f : 0.9f;
            }
        } else if (t < kChordEnd) {
            const double chordTime = t - kClicksEnd;
            const double gain = 0.25 * envelope(chordTime, kChordEnd - kClicksEnd, 0.01, 0.2);
            double left = 0.0;
            double right = 0.0;
            for (double hz : kChordHz) {
                left += parabolicWave(hz * chordTime);
                right += parabolicWave(hz * kRightDetune * chordTime);
            }
            signal.left[i] = float(gain * left);
            signal.right[i] = float(gain * right);
        }
    }
    return signal;
}

} // namespace quelvarn::render
