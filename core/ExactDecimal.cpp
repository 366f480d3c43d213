#include "core/ExactDecimal.h"

#include <bit>
#include <cstdint>
#include <vector>

namespace quelvarn {
namespace {

// An unsigned integer as decimal digits, least significant first. A float
// needs at most 112 of them (the smallest subnormal is 2^24 x 5^149 / 10^149
// at worst), so plain digit-by-digit arithmetic is quick enough.
class DecimalInteger {
  public:
    explicit DecimalInteger(std::uint32_t value) {
        do {
            digits_.push_back(static_cast<std::uint8_t>(value % 10));
            value /= 10;
        } while (value != 0);
    }

    void multiplyBy(unsigned factor, int times) {
        for (int i = 0; i < times; ++i) {
            unsigned carry = 0;
            for (std::uint8_t& digit : digits_) {
                const unsigned product = digit * factor + carry;
                digit = static_cast<std::uint8_t>(product % 10);
                carry = product / 10;
            }
            for (; carry != 0; carry /= 10)
                digits_.push_back(static_cast<std::uint8_t>(carry % 10));
        }
    }

    int length() const { return static_cast<int>(digits_.size()); }

    std::string mostSignificantFirst() const {
        std::string text;
        for (auto digit = digits_.rbegin(); digit != digits_.rend(); ++digit)
            text.push_back(static_cast<char>('0' + *digit));
        return text;
    }

  private:
    std::vector<std::uint8_t> digits_;
};

} // namespace

DecimalDigits exactDecimal(float x) {
    const auto bits = std::bit_cast<std::uint32_t>(x);
    const std::uint32_t biasedExponent = (bits >> 23) & 0xFF;
    const std::uint32_t fraction = bits & 0x7FFFFF;

    // |x| = mantissa × 2^binaryExponent
    const std::uint32_t mantissa = biasedExponent == 0 ? fraction : fraction | 0x800000;
    const int binaryExponent = biasedExponent == 0 ? -149 : static_cast<int>(biasedExponent) - 150;
    if (mantissa == 0)
        return {};

    // m × 2^-k = m × 5^k / 10^k: the digits of m × 5^k, the point k places in.
    DecimalInteger scaled(mantissa);
    int pointShift = 0;
    if (binaryExponent >= 0) {
        scaled.multiplyBy(2, binaryExponent);
    } else {
        scaled.multiplyBy(5, -binaryExponent);
        pointShift = binaryExponent;
    }

    DecimalDigits result{scaled.mostSignificantFirst(), scaled.length() + pointShift};
    result.digits.erase(result.digits.find_last_not_of('0') + 1);
    return result;
}

} // namespace quelvarn
