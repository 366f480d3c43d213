#pragma once
// The engine's answer to the test signal under a fixed noise seed and a
// factory-like setting, at 44100 Hz after resume. Every target must give the
// same bits.
#include <array>
#include <cstdint>

#include "core/ParamIndex.h"
#include "tools/render/StereoSignal.h"

namespace quelvarn {
class ReverbEngine;
}

namespace quelvarn::render {

inline constexpr std::uint32_t kReferenceSeed = 0x2545F491u;
inline constexpr double kReferenceSampleRate = 44100.0;
inline constexpr int kReferenceBlockFrames = 256;
// Size, Damping, Predelay, Hi Damp, Lo Cut, Early Ref., Mix, Level.
inline constexpr std::array<float, kNumParams> kReferenceParams{1.0f, 0.3f, 0.5f, 0.5f, 0.3f, 0.6f, 0.4f, 0.5f};

// Re-seeds the process-wide noise generator.
StereoSignal renderReference();
// The same for a test signal made beforehand.
StereoSignal renderReference(const StereoSignal& testSignal);

// Runs a signal through an engine's replacing loop in blocks of blockFrames,
// as a host would.
StereoSignal processInBlocks(ReverbEngine& engine, const StereoSignal& input, int blockFrames);

} // namespace quelvarn::render
