#pragma once
#include <string>

namespace quelvarn {

// A float's magnitude written out in full: 0.d1d2d3… × 10^exponent, with d1
// not 0 and no trailing zeros. Zero has no digits and exponent 0.
struct DecimalDigits {
    std::string digits;
    int exponent = 0;
};

// Every finite float is a terminating decimal; these are all of its digits.
// Not for NaN or infinity.
DecimalDigits exactDecimal(float x);

} // namespace quelvarn
