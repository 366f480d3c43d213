#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#if !defined(_WIN32)
#include <locale.h>
#endif

#include "platform/DecimalSeparator.h"

namespace quelvarn::platform {
namespace {

// The test runs once per user locale; CTest names the locale in LC_ALL and
// the separator it must give in QUELVARN_EXPECTED_SEPARATOR.
TEST(DecimalSeparator, IsTheUserLocalesFirstCharacter) {
    const char* expected = std::getenv("QUELVARN_EXPECTED_SEPARATOR");
    if (expected == nullptr || expected[0] == '\0')
        GTEST_SKIP() << "no expected separator given";
#if !defined(_WIN32)
    // A Linux machine knows only the locales that were generated on it.
    if (const char* name = std::getenv("LC_ALL")) {
        locale_t probe = newlocale(LC_NUMERIC_MASK, name, static_cast<locale_t>(0));
        if (probe == static_cast<locale_t>(0))
            GTEST_SKIP() << "locale " << name << " is not installed";
        freelocale(probe);
    }
#endif
    EXPECT_EQ(std::string(1, decimalSeparator()), std::string(1, expected[0]));
}

} // namespace
} // namespace quelvarn::platform
