/*
 * Turns a float into text from its exact decimal digits. Both entry points first answer NaN and
 * infinity, since exactDecimal takes finite values only, then round the digits and lay them out
 * around the separator. formatFixed hands numbers with too many integer digits to formatGeneral,
 * which starts again from x, so no digit is rounded twice.
 */
#include "core/NumberFormat.h"

#include <algorithm>
#include <cmath>

#include "core/ExactDecimal.h"

namespace quelvarn {
namespace {

// Keeps `count` significant digits, rounding half away from zero; a count of
// 0 or less leaves either a single 1 one place up, or zero.
DecimalDigits roundedTo(DecimalDigits number, long long count) {
    // Zero has no digits and leaves here or at the next test, before digits[count] is read.
    if (count >= static_cast<long long>(number.digits.size()))
        return number;
    if (count < 0)
        return {};

    std::string& digits = number.digits;
    const bool roundUp = digits[count] >= '5';
    digits.resize(count);
    if (roundUp) {
        // Nines carry to the left: 0.1996 to 3 digits becomes 0.2, while 0.996 to 2 digits runs
        // out of digits and becomes 1, one exponent higher.
        while (!digits.empty() && digits.back() == '9')
            digits.pop_back();
        if (digits.empty()) {
            digits = "1";
            ++number.exponent;
        } else {
            ++digits.back();
        }
    }
    digits.erase(digits.find_last_not_of('0') + 1);
    if (digits.empty())
        return {};
    return number;
}

// The first `count` digits, filled up with zeros when fewer remain.
std::string leadingDigits(const std::string& digits, int count) {
    std::string part = digits.substr(0, count);
    part.resize(count, '0');
    return part;
}

// Looks at the rounded number, so -0.04 with 1 decimal reads 0.0 without a minus.
std::string signOf(float x, const DecimalDigits& number) {
    return std::signbit(x) && !number.digits.empty() ? "-" : "";
}

// NaN and infinity bypass the digit rules; empty for finite x.
std::string nonFiniteText(float x) {
    if (std::isfinite(x))
        return {};
    const std::string sign = std::signbit(x) ? "-" : "";
    return sign + (std::isnan(x) ? "NAN" : "INF");
}

// Needs at least one digit; zero stays out because its exponent 0 selects plain notation.
std::string scientific(const DecimalDigits& number, int exponentWidth, char separator) {
    std::string text(1, number.digits[0]);
    if (number.digits.size() > 1)
        text += separator + number.digits.substr(1);
    // 0.d1d2… × 10^E is d1.d2… × 10^(E-1)
    const int exponent = number.exponent - 1;
    const std::string magnitude = std::to_string(exponent < 0 ? -exponent : exponent);
    text += 'E';
    if (exponent < 0)
        text += '-';
    text += std::string(std::max(0, exponentWidth - static_cast<int>(magnitude.size())), '0');
    return text + magnitude;
}

std::string plain(const DecimalDigits& number, char separator) {
    const auto& [digits, exponent] = number;
    if (exponent > 0) {
        std::string text = leadingDigits(digits, exponent);
        if (static_cast<int>(digits.size()) > exponent)
            text += separator + digits.substr(exponent);
        return text;
    }
    if (digits.empty())
        return "0";
    // The parentheses matter: "0" + separator alone would move a pointer, not join text. Digits 5
    // with exponent -2 give 0.005.
    return "0" + (separator + std::string(-exponent, '0')) + digits;
}

} // namespace

std::string formatGeneral(float x, int precision, int exponentWidth, char separator) {
    if (const std::string text = nonFiniteText(x); !text.empty())
        return text;
    precision = std::max(precision, 1);

    const DecimalDigits number = roundedTo(exactDecimal(x), precision);
    // Decided after rounding: 999.6 at precision 3 becomes 1000 with exponent 4, and so reads
    // 1E003 at exponent width 3.
    const bool isScientific = number.exponent > precision || number.exponent < -3;
    return signOf(x, number) +
           (isScientific ? scientific(number, exponentWidth, separator) : plain(number, separator));
}

std::string formatFixed(float x, int decimals, int precision, char separator) {
    if (const std::string text = nonFiniteText(x); !text.empty())
        return text;
    precision = std::max(precision, 1);
    decimals = std::max(decimals, 0);

    const DecimalDigits exact = exactDecimal(x);
    // Integer digits plus decimals: 0.05 has exponent -1, so 1 decimal wants 0 digits and the
    // leading 5 rounds it up to 0.1.
    const long long wanted = static_cast<long long>(exact.exponent) + decimals;
    const DecimalDigits number = roundedTo(exact, std::min<long long>(wanted, precision));
    // Too many integer digits for the precision; the decimals then stand in
    // for the exponent width.
    if (number.exponent > precision)
        return formatGeneral(x, precision, decimals, separator);

    const auto& [digits, exponent] = number;
    std::string text = signOf(x, number) + (exponent > 0 ? leadingDigits(digits, exponent) : "0");
    if (decimals > 0) {
        std::string fraction(exponent < 0 ? -exponent : 0, '0');
        if (exponent < static_cast<int>(digits.size()))
            fraction += digits.substr(std::max(exponent, 0));
        // Refills decimals that the precision cut off: 12.34 with 2 decimals at precision 3 reads
        // 12.30.
        fraction.resize(decimals, '0');
        text += separator + fraction;
    }
    return text;
}

} // namespace quelvarn
