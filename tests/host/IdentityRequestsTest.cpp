// Who the effect says it is, and how it describes its output pins.
#include <cstring>

#include "tests/host/EffectFixture.h"

namespace quelvarn::testhost {
namespace {

// The touched count includes the terminator: a name of 15 characters must account for 16 bytes,
// and nothing beyond them may be written.
TEST_F(EffectTest, NamesItselfAndItsVendor) {
    for (auto [opcode, expected] : {std::pair{effGetEffectName, "Quelvarn Reverb"},
                                    std::pair{effGetProductString, "Quelvarn Reverb"},
                                    std::pair{effGetVendorString, "Brondelm Audio"}}) {
        GuardedText text;
        EXPECT_EQ(request(opcode, 0, 0, text.data()), 1);
        EXPECT_EQ(text.text(), expected);
        EXPECT_EQ(text.touched(), std::strlen(expected) + 1);
    }
}

// Fills the struct with a pattern, so that any byte the effect writes stands out. The flags start
// at 0x40: an effect that merely added its bits would leave 0x43 and not 3.
VstPinProperties guardedPins() {
    VstPinProperties pins;
    std::memset(&pins, 0xA5, sizeof pins);
    pins.flags = 0x40;
    return pins;
}

TEST_F(EffectTest, OutputPinsAreTwoActiveStereoOutputs) {
    for (VstInt32 output : {0, 1}) {
        VstPinProperties pins = guardedPins();
        const VstPinProperties before = pins;
        EXPECT_EQ(request(effGetOutputProperties, output, 0, &pins), 1);
        // The label is a space and a digit counted from 1, so output 0 reads " 1" and output 1
        // reads " 2".
        const char expected[3] = {' ', static_cast<char>('1' + output), '\0'};
        EXPECT_EQ(std::memcmp(pins.label, expected, 3), 0);
        // Only three bytes of the label may change; the rest must still hold the pattern.
        EXPECT_EQ(std::memcmp(pins.label + 3, before.label + 3, sizeof pins.label - 3), 0);
        EXPECT_EQ(pins.flags, 3);
        EXPECT_EQ(pins.arrangementType, before.arrangementType);
        EXPECT_EQ(std::memcmp(pins.shortLabel, before.shortLabel, sizeof pins.shortLabel), 0);
        EXPECT_EQ(std::memcmp(pins.future, before.future, sizeof pins.future), 0);
    }
}

// Input pins 0 and 1 are refused too, although the record announces two inputs. The answer is 0
// and the whole struct stays as the caller filled it.
TEST_F(EffectTest, OtherPinsAndAllInputPinsAreRefusedUntouched) {
    const auto refused = [&](VstInt32 opcode, VstInt32 index) {
        VstPinProperties pins = guardedPins();
        const VstPinProperties before = pins;
        EXPECT_EQ(request(opcode, index, 0, &pins), 0) << opcode << " " << index;
        EXPECT_EQ(std::memcmp(&pins, &before, sizeof pins), 0) << opcode << " " << index;
    };
    for (VstInt32 index : {2, 3, 100, -1})
        refused(effGetOutputProperties, index);
    for (VstInt32 index : {0, 1})
        refused(effGetInputProperties, index);
}

} // namespace
} // namespace quelvarn::testhost
