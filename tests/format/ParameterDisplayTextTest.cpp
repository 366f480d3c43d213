/*
 * Pins the exact text shown for each parameter at values from 0 to 1. Most tests are tables of
 * parameter, value, separator and expected text, which expectTexts runs through
 * parameterDisplayText. A sweep over many values then checks what tables cannot: the length limits
 * and the sign. Only the last test leaves the separator out, and so depends on the platform's
 * setting.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "core/ParameterDisplayText.h"
#include "platform/DecimalSeparator.h"

namespace {

using P = ParamIndex;

struct TextCase {
    ParamIndex parameter;
    float value;
    char separator;
    const char* expected;
};

void expectTexts(const TextCase* begin, const TextCase* end) {
    for (const TextCase* c = begin; c != end; ++c)
        EXPECT_EQ(parameterDisplayText(c->parameter, c->value, c->separator), c->expected)
            << "parameter " << static_cast<int>(c->parameter) << ", v = " << c->value << ", separator '"
            << c->separator << "'";
}

// Takes the table's length from its type, so rows can be added without keeping a count.
template <std::size_t N> void expectTexts(const TextCase (&cases)[N]) { expectTexts(cases, cases + N); }

// Each parameter at 0, 1/4, 1/2, 3/4 and 1.
TEST(ParameterDisplayText, AcrossTheRange) {
    // Size and LoCut grow by equal factors, not equal steps: the middle of 0.625 and 640 is 0.625
    // × √1024 = 20, and that of 20 and 1000 is √20000, about 141. The EarlyRef texts match
    // 20·log10(2v), which is 0 dB at one half and has no finite value at 0, hence "-oo". The two
    // Mix shares, 2 - 2v and 2v, add up to 2.
    const TextCase cases[] = {
        {P::Size, 0.0f, '.', "0.625 m2"},   {P::Size, 0.25f, '.', "3.54 m2"},   {P::Size, 0.5f, '.', "20 m2"},
        {P::Size, 0.75f, '.', "113 m2"},    {P::Size, 1.0f, '.', "640 m2"},

        {P::Damping, 0.0f, '.', "0"},       {P::Damping, 0.25f, '.', "25"},     {P::Damping, 0.5f, '.', "50"},
        {P::Damping, 0.75f, '.', "75"},     {P::Damping, 1.0f, '.', "100"},

        {P::Predelay, 0.0f, '.', "-150 ms"}, {P::Predelay, 0.25f, '.', "-75 ms"}, {P::Predelay, 0.5f, '.', "0 ms"},
        {P::Predelay, 0.75f, '.', "75 ms"},  {P::Predelay, 1.0f, '.', "150 ms"},

        {P::HiDamp, 0.0f, '.', "0"},        {P::HiDamp, 0.25f, '.', "25"},      {P::HiDamp, 0.5f, '.', "50"},
        {P::HiDamp, 0.75f, '.', "75"},      {P::HiDamp, 1.0f, '.', "100"},

        {P::LoCut, 0.0f, '.', "20 Hz"},     {P::LoCut, 0.25f, '.', "53 Hz"},    {P::LoCut, 0.5f, '.', "141 Hz"},
        {P::LoCut, 0.75f, '.', "376 Hz"},   {P::LoCut, 1.0f, '.', "1000 Hz"},

        {P::EarlyRef, 0.0f, '.', "-oo dB"}, {P::EarlyRef, 0.25f, '.', "-6.0 dB"}, {P::EarlyRef, 0.5f, '.', "0.0 dB"},
        {P::EarlyRef, 0.75f, '.', "3.5 dB"}, {P::EarlyRef, 1.0f, '.', "6.0 dB"},

        {P::Mix, 0.0f, '.', "2:0"},         {P::Mix, 0.25f, '.', "1.5:0.5"},    {P::Mix, 0.5f, '.', "1:1"},
        {P::Mix, 0.75f, '.', "0.5:1.5"},    {P::Mix, 1.0f, '.', "0:2"},

        {P::Level, 0.0f, '.', "-10.0 dB"},  {P::Level, 0.25f, '.', "-5.0 dB"},  {P::Level, 0.5f, '.', "0.0 dB"},
        {P::Level, 0.75f, '.', "5.0 dB"},   {P::Level, 1.0f, '.', "10.0 dB"},
    };
    expectTexts(cases);
}

// A comma separator shows in every text with a fraction, and only there;
// the Mix colon stays.
TEST(ParameterDisplayText, CommaSeparator) {
    // The scientific texts carry the comma as well. Their exponents differ in width: two digits
    // for Mix, three for Damping.
    const TextCase cases[] = {
        {P::Size, 0.25f, ',', "3,54 m2"},    {P::Damping, 0.25f, ',', "25"},       {P::Predelay, 0.25f, ',', "-75 ms"},
        {P::HiDamp, 0.25f, ',', "25"},       {P::LoCut, 0.25f, ',', "53 Hz"},      {P::EarlyRef, 0.25f, ',', "-6,0 dB"},
        {P::Mix, 0.25f, ',', "1,5:0,5"},     {P::Level, 0.25f, ',', "-5,0 dB"},    {P::LoCut, 0.0f, ',', "20 Hz"},
        {P::Mix, 0.5f, ',', "1:1"},          {P::Mix, 0.99999994f, ',', "1,2E-07:2"}, {P::Damping, 0.00000012345f, ',', "1,23E-005"},
    };
    expectTexts(cases);
}

// Values where the single-precision rounding, the ties and the format
// boundaries decide the text.
TEST(ParameterDisplayText, TellingValues) {
    // The dB texts keep two significant digits and then fill up to one decimal. EarlyRef at
    // 0.12076 is about -12.34 dB and reads "-12.0", while at 0.3 it is about -4.44 and reads
    // "-4.4". Level at 0.499 is -0.02 dB, which rounds to zero and loses its sign.
    const TextCase cases[] = {
        {P::Damping, 0.1225f, '.', "12.3"},          // x = 12.25, a tie rounds away from zero
        {P::Damping, 0.000001f, '.', "0.0001"},      // rounding lifts the exponent, so the text stays plain
        {P::Damping, 0.00000012345f, '.', "1.23E-005"},
        {P::Predelay, 0.333f, '.', "-50.1 ms"},
        {P::LoCut, 0.0063119747f, '.', "21 Hz"},     // x = 20.5
        {P::EarlyRef, 0.0049999985f, '.', "-oo dB"}, // x = -40.000004
        {P::EarlyRef, 0.005f, '.', "-40.0 dB"},      // x = -40 exactly
        {P::EarlyRef, 0.12076f, '.', "-12.0 dB"},
        {P::EarlyRef, 0.3f, '.', "-4.4 dB"},
        {P::EarlyRef, 0.5f, '.', "0.0 dB"}, // x = 8.7e-10 rounds to zero, no sign
        {P::Mix, 0.125f, '.', "1.8:0.25"},
        {P::Mix, 0.37500003f, '.', "1.3:0.75"}, // 2 - 2v lands on the tie 1.25 as a float
        {P::Mix, 0.99999994f, '.', "1.2E-07:2"},
        {P::Level, 0.499f, '.', "0.0 dB"},
        {P::Level, 0.123f, '.', "-7.5 dB"},
    };
    expectTexts(cases);
}

// The longest text of each parameter, whole: more than a host's 8 characters.
TEST(ParameterDisplayText, LongestTexts) {
    // These lengths are the limits that the sweep below uses. Predelay is longest just below its
    // middle, where 300v - 150 leaves a tiny remainder that needs scientific notation: 13
    // characters.
    const TextCase cases[] = {
        {P::Size, 0.0f, '.', "0.625 m2"},
        {P::Damping, 1.2345e-7f, '.', "1.23E-005"},
        {P::HiDamp, 1.2345e-7f, '.', "1.23E-005"},
        {P::Predelay, 0.49999997f, '.', "-8.94E-006 ms"},
        {P::LoCut, 1.0f, '.', "1000 Hz"},
        {P::EarlyRef, 0.005f, '.', "-40.0 dB"},
        {P::Mix, 0.026f, '.', "1.9:0.052"},
        {P::Level, 0.0f, '.', "-10.0 dB"},
    };
    expectTexts(cases);
}

TEST(ParameterDisplayText, EarlyRefSilenceEndsJustBelowMinus40) {
    const float lastSilent = 0.0049999985f;
    EXPECT_EQ(parameterDisplayText(P::EarlyRef, lastSilent, '.'), "-oo dB");
    // The very next float already shows a number, so no value lies between the two and the
    // boundary is pinned exactly.
    EXPECT_EQ(parameterDisplayText(P::EarlyRef, std::nextafter(lastSilent, 1.0f), '.'), "-40.0 dB");
}

TEST(ParameterDisplayText, NegativeZeroReadsAsZero) {
    // Each text must equal the one for plain 0 in the first table. Damping and HiDamp are the
    // telling rows, as their shown number is itself zero and could carry the minus along.
    const TextCase cases[] = {
        {P::Size, -0.0f, '.', "0.625 m2"}, {P::Damping, -0.0f, '.', "0"},   {P::Predelay, -0.0f, '.', "-150 ms"},
        {P::HiDamp, -0.0f, '.', "0"},      {P::LoCut, -0.0f, '.', "20 Hz"}, {P::EarlyRef, -0.0f, '.', "-oo dB"},
        {P::Mix, -0.0f, '.', "2:0"},       {P::Level, -0.0f, '.', "-10.0 dB"},
    };
    expectTexts(cases);
}

// Over a grid from 0 to 1 and down to the smallest values, each text keeps
// within its parameter's longest length, and a leading minus sign always
// stands before a nonzero number.
TEST(ParameterDisplayText, StaysWithinItsLengthAndNeverShowsMinusZero) {
    std::vector<float> values;
    for (int step = 0; step <= 10000; ++step)
        values.push_back(step / 10000.0f);
    // Powers of two down to 2^-149, the smallest float above zero, reach far below the grid's
    // first step of 0.0001.
    for (int k = 1; k <= 149; ++k)
        values.push_back(std::ldexp(1.0f, -k));
    // The neighbours just below one half and one leave the smallest remainders in Predelay and
    // Mix, which the even grid steps over.
    for (const float middle : {0.5f, 1.0f})
        values.push_back(std::nextafter(middle, 0.0f));

    // Indexed by the parameter's number, so the order must follow ParamIndex.
    const std::size_t longest[kNumParams] = {8, 9, 13, 9, 7, 8, 9, 8};
    for (int p = 0; p < kNumParams; ++p) {
        for (const float v : values) {
            const std::string text = parameterDisplayText(static_cast<ParamIndex>(p), v, '.');
            EXPECT_LE(text.size(), longest[p]) << "parameter " << p << ", v = " << v << ": " << text;
            if (text.front() == '-' && text != "-oo dB") {
                // Keeps only the digits between the minus and the first space, E or colon, so that
                // neither an exponent nor the 2 of "m2" counts as a nonzero digit. "-8.94E-006 ms"
                // gives "8.94" and passes; "-0.0 dB" would give "0.0" and fail.
                const std::string number = text.substr(1, text.find_first_of(" E:") - 1);
                EXPECT_NE(number.find_first_of("123456789"), std::string::npos)
                    << "parameter " << p << ", v = " << v << ": " << text;
            }
        }
    }
}

TEST(ParameterDisplayText, UsesTheLibrarysSeparatorByDefault) {
    // Built from the separator the platform reports, so the test holds under a point or a comma.
    const std::string expected = std::string("3") + quelvarn::platform::decimalSeparator() + "54 m2";
    EXPECT_EQ(parameterDisplayText(P::Size, 0.25f), expected);
}

} // namespace
