#pragma once
// The ways the engine can run a block. Every kernel gives the same output
// bits; they differ only in speed and in what the processor must offer.
//
// Clear runs the reverb one sample at a time, as written stage by stage: the
// reference the others are held to. Sse2 and Avx2 (with FMA) run it four
// samples at a time where that gives the same bits, and one at a time
// elsewhere; Sse2 runs on every target, Avx2 on processors (and systems)
// that have it.
namespace quelvarn {

enum class EngineKernel { Clear, Sse2, Avx2 };

// Whether this build and this processor can run the kernel.
bool kernelAvailable(EngineKernel kernel) noexcept;

// The fastest kernel available here: the one a new engine uses.
EngineKernel fastestKernel() noexcept;

const char* kernelName(EngineKernel kernel) noexcept;

} // namespace quelvarn
