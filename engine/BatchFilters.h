#pragma once
// The direct-form steps of DirectForm.h on several filters side by side, one
// filter per lane. Part of the batch kernel: included only after its
// instruction set is chosen.
#include "engine/EngineRecords.h"
#include "engine/SimdLanes.h"

namespace quelvarn {
namespace {

// Every product below is a float state or value times a float coefficient.
template <typename Lanes>
struct FirstOrderLanes {
    Lanes b0, b1, a1;

    explicit FirstOrderLanes(const FirstOrderCoeffs& c) noexcept
        : b0(splat<Lanes>(c.b0)), b1(splat<Lanes>(c.b1)), a1(splat<Lanes>(c.a1)) {}
    // Two filters of two lanes each.
    FirstOrderLanes(const FirstOrderCoeffs& low, const FirstOrderCoeffs& high) noexcept
        : b0(framePair(splat<D2>(low.b0), splat<D2>(high.b0))),
          b1(framePair(splat<D2>(low.b1), splat<D2>(high.b1))),
          a1(framePair(splat<D2>(low.a1), splat<D2>(high.a1))) {}

    // The output before it is rounded to float.
    Lanes unroundedStep(Lanes& state, Lanes input) const noexcept {
        const Lanes w = roundedToFloat(exactMulSub(input, state, a1));
        const Lanes output = exactMulAdd(state, b1, w * b0);
        state = w;
        return output;
    }
};

struct BiquadLanes {
    D2 b0, b1, b2, a1, a2;

    explicit BiquadLanes(const BiquadCoeffs& c) noexcept
        : b0(splat<D2>(c.b0)), b1(splat<D2>(c.b1)), b2(splat<D2>(c.b2)), a1(splat<D2>(c.a1)), a2(splat<D2>(c.a2)) {}

    // The output before it is rounded to float.
    D2 unroundedStep(D2& newer, D2& older, D2 input) const noexcept {
        const D2 w = roundedToFloat(exactMulSub(exactMulSub(input, newer, a1), older, a2));
        const D2 output = exactMulAdd(older, b2, exactMulAdd(newer, b1, w * b0));
        older = newer;
        newer = w;
        return output;
    }
};

} // namespace
} // namespace quelvarn
