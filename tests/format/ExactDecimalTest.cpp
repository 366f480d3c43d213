/*
 * Checks the exact decimal expansion of floats, first against a table of known values and then
 * against the standard library over the finite range. The digits are read as a fraction behind the
 * point, scaled by a power of ten: 640 is "64" with exponent 3, or 0.64 × 1000. The sign is
 * dropped, trailing zeros are cut, and zero has no digits and exponent 0.
 */
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

#include "core/ExactDecimal.h"

namespace quelvarn {
namespace {

// The standard library's to_chars with a precision is exact; 120 digits are
// more than any float has, so its scientific text holds all of them.
DecimalDigits referenceDigits(float x) {
    char buffer[200];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, std::abs(x), std::chars_format::scientific, 120).ptr;
    const std::string text(buffer, end);
    const auto e = text.find('e');
    // Joins the digit before the point with those after it. 12.25 prints as 1.2250…e+01, and
    // moving the point in front of the first digit raises the exponent from 1 to 2.
    DecimalDigits reference{text.substr(0, 1) + text.substr(2, e - 2), std::stoi(text.substr(e + 1)) + 1};
    reference.digits.erase(reference.digits.find_last_not_of('0') + 1);
    return reference;
}

void expectDigits(float x, const DecimalDigits& expected) {
    const DecimalDigits actual = exactDecimal(x);
    EXPECT_EQ(actual.digits, expected.digits) << "x = " << x;
    EXPECT_EQ(actual.exponent, expected.exponent) << "x = " << x;
}

TEST(ExactDecimal, KnownExpansions) {
    struct Case {
        float x;
        DecimalDigits expected;
    };
    const Case cases[] = {
        {0.0f, {"", 0}},
        {-0.0f, {"", 0}},
        {1.0f, {"1", 1}},
        {640.0f, {"64", 3}},
        {-12.25f, {"1225", 2}},
        {0.1f, {"100000001490116119384765625", 0}},
        {0.0001f, {"999999974737875163555145263671875", -4}},
        {16777216.0f, {"16777216", 8}},
        {std::numeric_limits<float>::max(), {"34028234663852885981170418348451692544", 39}},
        {std::numeric_limits<float>::denorm_min(),
         {"140129846432481707092372958328991613128026194187651577175706828388979108268586060148663818836212158203125", -44}},
    };
    for (const Case& c : cases)
        expectDigits(c.x, c.expected);
}

// Every binade, normal and subnormal, with mantissas from a fixed sequence.
TEST(ExactDecimal, AgreesWithTheStandardLibraryAcrossTheRange) {
    std::uint32_t seed = 12345;
    // Exponent bits 0 are the subnormals; 255 is left out because it encodes infinity and NaN.
    for (std::uint32_t exponentBits = 0; exponentBits < 255; ++exponentBits) {
        for (int i = 0; i < 8; ++i) {
            seed = seed * 134775813u + 1u;
            // The shift leaves 23 bits, exactly the float's fraction field, so the exponent bits
            // stay untouched.
            const std::uint32_t fraction = i == 0 ? 1u : seed >> 9; // also the smallest of each binade
            const float x = std::bit_cast<float>(exponentBits << 23 | fraction);
            expectDigits(x, referenceDigits(x));
            expectDigits(-x, referenceDigits(x));
        }
    }
}

} // namespace
} // namespace quelvarn
