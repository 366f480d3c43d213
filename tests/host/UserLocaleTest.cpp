// The display texts take the decimal separator of the user's locale as it was
// when the library was loaded. CTest runs this once per locale.
#include <cstdlib>
#include <string>

#include "tests/host/EffectFixture.h"

namespace quelvarn::testhost {
namespace {

TEST_F(EffectTest, UserLocaleSeparatorReachesTheDisplayTexts) {
    const char* expected = std::getenv("QUELVARN_EXPECTED_SEPARATOR");
    if (expected == nullptr || expected[0] == '\0')
        GTEST_SKIP() << "run by CTest with a locale";
    const std::string sep(1, expected[0]);
    struct Case { VstInt32 index; float value; std::string shown; } cases[] = {
        {0, 0.25f, "3" + sep + "54 m2"}, {1, 0.25f, "25"}, {2, 0.25f, "-75 ms"}, {4, 0.25f, "53 Hz"},
        {5, 0.25f, "-6" + sep + "0 dB"}, {6, 0.25f, "1" + sep + "5:0" + sep + "5"}, {6, 0.5f, "1:1"},
        {7, 0.25f, "-5" + sep + "0 dB"},
    };
    for (const auto& c : cases) {
        setParameter(c.index, c.value);
        EXPECT_EQ(textOf(effGetParamDisplay, c.index), c.shown) << c.index;
    }
}

} // namespace
} // namespace quelvarn::testhost
