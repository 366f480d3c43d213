/*
 * Builds an interleaved stereo signal of four clicks, a one-second chord and closing silence. The
 * lengths are worked out in whole frames first and the buffer is zeroed at full size; clicks and
 * chord are then written into it, so the gaps and the tail need no code of their own.
 */
#include "tools/host/TestSignal.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quelvarn::tools {

std::vector<float> makeTestSignal(double sampleRate, double tailSeconds) {
    const auto frames = [&](double seconds) { return static_cast<std::size_t>(seconds * sampleRate); };
    const std::size_t clickSpacing = frames(0.25);
    const std::size_t toneStart = 4 * clickSpacing;
    const std::size_t toneLength = frames(1.0);
    const std::size_t total = toneStart + toneLength + frames(tailSeconds);
    std::vector<float> interleaved(2 * total, 0.0f);

    // Clicks alternate between the channels, then one in the middle.
    for (std::size_t k = 0; k < 4; ++k) {
        // At 44100 Hz the clicks start at frames 0, 11025, 22050 and 33075. The first is left
        // only, the second right only, the other two on both sides.
        const std::size_t at = k * clickSpacing;
        for (std::size_t i = 0; i < frames(0.002) && at + i < total; ++i) {
            const float v = 0.8f * static_cast<float>(1.0 - static_cast<double>(i) / frames(0.002));
            if (k != 1)
                interleaved[2 * (at + i)] = v;
            if (k != 0)
                interleaved[2 * (at + i) + 1] = v;
        }
    }

    // A minor chord with a soft attack and release.
    const double notes[] = {220.0, 261.63, 329.63, 440.0};
    for (std::size_t i = 0; i < toneLength; ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        // The smallest ramp wins: the attack gives 0.5 at 0.01 s, and the release gives 0.5 at 0.9
        // s.
        const double envelope = std::min({1.0, t / 0.02, (1.0 - t) / 0.2});
        double left = 0.0, right = 0.0;
        // Notes 0 and 2 are full on the left and half on the right, 1 and 3 the reverse. A side
        // sums to at most 3, so the 0.12 below keeps it within 0.36.
        for (std::size_t n = 0; n < 4; ++n) {
            const double v = std::sin(2.0 * std::numbers::pi * notes[n] * t);
            (n % 2 == 0 ? left : right) += v;
            (n % 2 == 0 ? right : left) += 0.5 * v;
        }
        interleaved[2 * (toneStart + i)] = static_cast<float>(0.12 * envelope * left);
        interleaved[2 * (toneStart + i) + 1] = static_cast<float>(0.12 * envelope * right);
    }
    return interleaved;
}

} // namespace quelvarn::tools
