#include "core/ParameterDisplayText.h"

#include <cmath>

#include "core/NumberFormat.h"
#include "platform/DecimalSeparator.h"

namespace {

using quelvarn::formatFixed;
using quelvarn::formatGeneral;

// Each shown value is worked out in double and rounded to float once; the
// digits are then those of that float, which decides the decimal ties.
float shown(double x) { return static_cast<float>(x); }

double power(double base, double exponent) { return std::exp(exponent * std::log(base)); }

// Three significant digits, as for the sizes, percentages and delays.
std::string threeDigits(double x, char separator) { return formatGeneral(shown(x), 3, 3, separator); }

// Decibels: one decimal, at most two significant digits.
std::string decibels(double x, char separator) { return formatFixed(shown(x), 1, 2, separator) + " dB"; }

// Twice the dry share, then twice the wet share; they add up to 2.
std::string mixShares(double wet, char separator) {
    const std::string dry = formatGeneral(shown(2.0 - 2.0 * wet), 2, 2, separator);
    return dry + ":" + formatGeneral(shown(2.0 * wet), 2, 2, separator);
}

std::string earlyReflections(double v, char separator) {
    // The tiny offset keeps the logarithm finite at 0.
    const float level = shown(20.0 * std::log10(2.0 * v + 1e-10));
    if (level < -40.0f)
        return "-oo dB";
    return decibels(level, separator);
}

} // namespace

std::string parameterDisplayText(ParamIndex parameter, float value, char separator) {
    const double v = value;
    switch (parameter) {
    case ParamIndex::Size:
        return threeDigits(0.625 * power(32.0, 2.0 * v), separator) + " m2";
    case ParamIndex::Damping:
    case ParamIndex::HiDamp:
        return threeDigits(100.0 * v, separator);
    case ParamIndex::Predelay:
        return threeDigits((v - 0.5) * 300.0, separator) + " ms";
    case ParamIndex::LoCut:
        return formatFixed(shown(20.0 * power(50.0, v)), 0, 4, separator) + " Hz";
    case ParamIndex::EarlyRef:
        return earlyReflections(v, separator);
    case ParamIndex::Mix:
        return mixShares(v, separator);
    case ParamIndex::Level:
        return decibels(20.0 * v - 10.0, separator);
    }
    return {};
}

std::string parameterDisplayText(ParamIndex parameter, float value) {
    return parameterDisplayText(parameter, value, quelvarn::platform::decimalSeparator());
}
