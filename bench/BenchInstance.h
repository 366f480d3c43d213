#pragma once
// One engine as a host would run it in the benchmark: 44.1 kHz, fixed
// settings, a block of noise in and a block out, on the chosen kernel.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/ParameterValues.h"
#include "engine/EngineKernel.h"
#include "engine/ReverbEngine.h"

namespace quelvarn::bench {

inline constexpr double kSampleRate = 44100.0;
// Size 1 gives the longest lines; Size 0 the shortest, which wrap most often.
inline constexpr float kLargestRoom = 1.0f;
inline constexpr float kSmallestRoom = 0.0f;

class BenchInstance {
public:
    // `seed` picks the input noise, so that instances on different threads
    // do not all process the same signal; `size` is the Size parameter.
    BenchInstance(EngineKernel kernel, std::int32_t blockFrames, std::uint32_t seed, float size = kLargestRoom);
    BenchInstance(const BenchInstance&) = delete;
    BenchInstance& operator=(const BenchInstance&) = delete;

    void processBlock() noexcept;
    std::int32_t blockFrames() const noexcept { return blockFrames_; }

private:
    ParameterValues params_;  // before the engine, which keeps a reference
    std::unique_ptr<ReverbEngine> engine_;
    std::int32_t blockFrames_;
    // Both inputs, then both outputs, in one allocation whose ends stay
    // unwritten: no cache line the engine writes to is shared with another
    // thread's memory, which would slow both down.
    std::vector<float> buffers_;
    float* channel(int c) noexcept;
};

} // namespace quelvarn::bench
