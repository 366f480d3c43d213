#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

#include "core/NumberFormat.h"

namespace quelvarn {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kMax = std::numeric_limits<float>::max();
constexpr float kSmallest = std::numeric_limits<float>::denorm_min();

struct GeneralCase {
    float x;
    int precision;
    int exponentWidth;
    char separator;
    const char* expected;
};

TEST(FormatGeneral, Table) {
    const GeneralCase cases[] = {
        // rounding, half away from zero on the exact value
        {99.96f, 3, 3, '.', "100"},   // carry through nines
        {12.25f, 3, 3, '.', "12.3"},  // an exact tie
        {-12.25f, 3, 3, '.', "-12.3"},
        {0.125f, 2, 2, '.', "0.13"},
        {-0.125f, 2, 2, '.', "-0.13"},
        {12.24f, 3, 3, '.', "12.2"},
        {3.54f, 3, 3, ',', "3,54"}, // 3.5399999…
        // plain: integer digits filled with zeros, trailing zeros dropped
        {640.0f, 3, 3, '.', "640"},
        {100.0f, 3, 3, '.', "100"},
        {2.0f, 2, 2, '.', "2"},
        {1.9999999f, 2, 2, '.', "2"},
        {33.3f, 3, 3, '.', "33.3"},
        {0.625f, 3, 3, '.', "0.625"},
        {0.052f, 2, 2, '.', "0.052"},
        {0.000123f, 3, 3, '.', "0.000123"},
        {0.0001f, 3, 3, '.', "0.0001"}, // 0.0000999999975 rounds up into plain range
        // scientific below 0.0001 and above the precision
        {1.2345e-5f, 3, 3, '.', "1.23E-005"},
        {1.19e-7f, 2, 2, '.', "1.2E-07"},
        {1.19e-7f, 2, 2, ',', "1,2E-07"},
        {-8.94e-6f, 3, 3, '.', "-8.94E-006"},
        {0.00001f, 3, 3, '.', "1E-005"},
        {1000.0f, 3, 3, '.', "1E003"}, // no "+" in the exponent
        {1234.0f, 3, 3, '.', "1.23E003"},
        {999.6f, 3, 3, '.', "1E003"}, // rounding lifts the exponent above the precision
        {kMax, 3, 3, '.', "3.4E038"},
        {-kSmallest, 3, 3, '.', "-1.4E-045"},
        // exponent widths: leading zeros only, never a cut
        {1234.0f, 3, 0, '.', "1.23E3"},
        {1234.0f, 3, 5, '.', "1.23E00003"},
        {1e-20f, 2, 1, '.', "1E-20"},
        // zero and the values that are no numbers
        {0.0f, 3, 3, '.', "0"},
        {-0.0f, 3, 3, '.', "0"},
        {kNaN, 3, 3, '.', "NAN"},
        {-kNaN, 3, 3, '.', "-NAN"},
        {kInf, 3, 3, '.', "INF"},
        {-kInf, 3, 3, '.', "-INF"},
        // a precision below 1 keeps one digit
        {5.5f, 0, 3, '.', "6"},
        {5.5f, -4, 3, '.', "6"},
    };
    for (const GeneralCase& c : cases)
        EXPECT_EQ(formatGeneral(c.x, c.precision, c.exponentWidth, c.separator), c.expected)
            << "x = " << c.x << ", precision " << c.precision << ", exponent width " << c.exponentWidth;
}

struct FixedCase {
    float x;
    int decimals;
    int precision;
    char separator;
    const char* expected;
};

TEST(FormatFixed, Table) {
    const FixedCase cases[] = {
        // the precision caps the digits, the decimals fill with zeros
        {-12.34f, 1, 2, '.', "-12.0"},
        {-39.5f, 1, 2, '.', "-40.0"},
        {-6.02f, 1, 2, '.', "-6.0"},
        {-6.02f, 1, 2, ',', "-6,0"},
        {0.34f, 1, 2, '.', "0.3"},
        {9.96f, 1, 2, '.', "10.0"},
        {9.95f, 1, 2, '.', "9.9"}, // 9.9499998…
        {1.5f, 3, 7, '.', "1.500"},
        {0.0625f, 3, 4, '.', "0.063"}, // a tie behind a leading zero
        {1000.0f, 0, 4, '.', "1000"},
        {1234.0f, 0, 4, ',', "1234"}, // thousands are not grouped
        // no digit left: the first one decides between 1 and zero
        {0.05f, 1, 2, '.', "0.1"},
        {-0.05f, 1, 2, '.', "-0.1"},
        {0.5f, 0, 4, '.', "1"},
        {20.5f, 0, 4, '.', "21"},
        {-2.5f, 0, 4, '.', "-3"},
        {20.49f, 0, 4, '.', "20"},
        {0.001f, 2, 2, '.', "0.00"},
        // values that are or round to zero carry no sign
        {-0.04f, 1, 2, '.', "0.0"},
        {-0.4f, 0, 4, '.', "0"},
        {-1e-30f, 1, 2, '.', "0.0"},
        {-0.0f, 1, 2, '.', "0.0"},
        {0.0f, 3, 2, '.', "0.000"},
        // more integer digits than the precision: the general format
        {12345.0f, 1, 4, '.', "1.235E4"},
        {99.96f, 1, 2, '.', "1E2"},
        // the values that are no numbers
        {kNaN, 1, 2, '.', "NAN"},
        {-kNaN, 1, 2, '.', "-NAN"},
        {kInf, 1, 2, '.', "INF"},
        {-kInf, 0, 4, '.', "-INF"},
        // bad arguments: no decimals below 0, no precision below 1
        {2.5f, -1, 4, '.', "3"},
        {5.5f, 1, 0, '.', "6.0"},
    };
    for (const FixedCase& c : cases)
        EXPECT_EQ(formatFixed(c.x, c.decimals, c.precision, c.separator), c.expected)
            << "x = " << c.x << ", " << c.decimals << " decimals, precision " << c.precision;
}

// Nine significant digits tell every float apart, so the general text must
// read back as the very same float, in every binade, subnormals included.
TEST(FormatGeneral, NineDigitsReadBackExactly) {
    std::uint32_t seed = 2024;
    for (std::uint32_t exponentBits = 0; exponentBits < 255; ++exponentBits) {
        for (int i = 0; i < 16; ++i) {
            seed = seed * 134775813u + 1u;
            const float x = std::bit_cast<float>(exponentBits << 23 | seed >> 9);
            for (const float signed_x : {x, -x}) {
                const std::string text = formatGeneral(signed_x, 9, 3, '.');
                EXPECT_EQ(std::strtof(text.c_str(), nullptr), signed_x) << text;
            }
        }
    }
}

} // namespace
} // namespace quelvarn
