#pragma once
#include <cstddef>

// Parameter order, shared by the host interface, the engine, the programs and
// the editor (dial i is par<i>).
enum class ParamIndex : int {
    Size = 0,
    Damping = 1,
    Predelay = 2,
    HiDamp = 3,
    LoCut = 4,
    EarlyRef = 5,
    Mix = 6,
    Level = 7,
};

inline constexpr int kNumParams = 8;

constexpr std::size_t index(ParamIndex p) noexcept { return static_cast<std::size_t>(p); }
