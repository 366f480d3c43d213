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

    // The output before it is rounded to float. The older term is exact, so
    // it may be taken before w is known: the sum rounds once either way.
    Lanes unroundedStep(Lanes& state, Lanes input) const noexcept {
        const Lanes olderTerm = state * b1;
        const Lanes w = roundedToFloat(exactMulSub(input, state, a1));
        const Lanes output = exactMulAdd(w, b0, olderTerm);
        state = w;
        return output;
    }
};

} // namespace
} // namespace quelvarn
