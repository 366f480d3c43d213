#pragma once
#include <string>

namespace quelvarn {

// Number-to-text in the two notations the parameter texts use. Digits come
// from the exact value of x, rounded half away from zero, trailing zeros
// dropped; NaN and infinity read "NAN" and "INF", after a "-" when the sign
// bit is set. A value that is or rounds to zero never carries a sign.

// At most `precision` significant digits; plain notation for magnitudes from
// 0.0001 up to 10^precision, otherwise d.dddE-xxx with an exponent of at
// least `exponentWidth` digits and no "+".
std::string formatGeneral(float x, int precision, int exponentWidth, char separator);

// Exactly `decimals` decimals, but no more than `precision` significant
// digits (so -12.34 with 1 decimal at precision 2 reads -12.0). A value with
// more integer digits than `precision` is written in the general format.
std::string formatFixed(float x, int decimals, int precision, char separator);

} // namespace quelvarn
