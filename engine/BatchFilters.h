#pragma once
// The first-order step of DirectForm.h on several filters side by side, one
// filter per lane. Part of the batch kernel: included only after its
// instruction set is chosen.
#include "engine/EngineRecords.h"
#include "engine/SimdLanes.h"

namespace quelvarn {
namespace {

// Every product below is a float state times a float coefficient.
template <typename Lanes>
struct FirstOrderLanes {
    Lanes b0, b1, a1;

    explicit FirstOrderLanes(const FirstOrderCoeffs& c) noexcept
        : b0(splat<Lanes>(c.b0)), b1(splat<Lanes>(c.b1)), a1(splat<Lanes>(c.a1)) {}

    // The output before it is rounded to float.
    Lanes unroundedStep(Lanes& state, Lanes input) const noexcept {
        Lanes olderTerm, w, output;
        recursions<1>(&state, &input, &olderTerm, &w);
        outputs<1>(&w, &olderTerm, &output);
        return output;
    }

    // A step of N filters in two parts, each stage for all N before the
    // next: a stage's conversions then find their inputs ready, as they
    // would not a step behind one another. The filters share no value, and
    // each one's operations keep their operands and order.
    //
    // First what the next step waits on: w, which becomes the state. The
    // older term is exact, so it may be taken before w is known: the
    // output's sum rounds once either way.
    template <int N>
    [[gnu::always_inline]] void recursions(Lanes* state, const Lanes* input, Lanes* olderTerm, Lanes* w) const noexcept {
#pragma GCC unroll 4
        for (int q = 0; q < N; ++q) olderTerm[q] = state[q] * b1;
#pragma GCC unroll 4
        for (int q = 0; q < N; ++q) w[q] = roundedToFloat(exactMulSub(input[q], state[q], a1));
#pragma GCC unroll 4
        for (int q = 0; q < N; ++q) state[q] = w[q];
    }

    // The outputs from what the recursions left, before they are rounded.
    template <int N>
    [[gnu::always_inline]] void outputs(const Lanes* w, const Lanes* olderTerm, Lanes* output) const noexcept {
#pragma GCC unroll 4
        for (int q = 0; q < N; ++q) output[q] = exactMulAdd(w[q], b0, olderTerm[q]);
    }
};

} // namespace
} // namespace quelvarn
