// The 33 factory programs: switching, editing in place, names and renaming.
#include <string>
#include <vector>

#include "tests/host/EffectFixture.h"

namespace quelvarn::testhost {
namespace {


// Selects programs through effSetProgram and reads them back in two ways: currentName and values
// see just the selected program, while indexedName asks for a name by number without selecting it.
// Comparing the two shows whether an edit stayed with its own program or reached another. Tests
// that need a certain starting program select it first, because the later reads and edits act on
// that selection.
class Programs : public EffectTest {
protected:
    std::string indexedName(VstInt32 program, VstIntPtr category = 0) {
        GuardedText text;
        const auto answer = request(effGetProgramNameIndexed, program, category, text.data());
        // The answer is checked before the buffer is read, so a refusal yields a marker that fails
        // against an expected name instead of leftover bytes.
        return answer == 1 ? text.text() : "<refused>";
    }
    std::string currentName() { return textOf(effGetProgramName); }
    void values(const float (&expected)[8]) {
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(parameter(i), expected[i]) << "parameter " << i;
    }
};

TEST_F(Programs, SwitchingLoadsValuesAndNameSilently) {
    EXPECT_EQ(currentName(), "Default");
    EXPECT_EQ(request(effSetProgram, 0, 21), 0);
    EXPECT_EQ(request(effGetProgram), 21);
    values({1.0f, 0.7f, 0.5f, 0.7f, 0.4f, 0.5f, 1.0f, 0.5f});
    EXPECT_EQ(currentName(), "Vocal Ambient (Send)");
    EXPECT_TRUE(host->requests.empty());
}

TEST_F(Programs, NumbersOutsideTheTableChangeNothing) {
    request(effSetProgram, 0, 4);
    std::vector<VstIntPtr> numbers{33, 34, 1000, -1, -33};
    if constexpr (sizeof(VstIntPtr) > 4) {
        // A 64-bit value whose low half alone would name a program.
        const VstIntPtr highHalf = VstIntPtr{1} << 32;
        // The first two sums have 5 in their low 32 bits and the last has 0, so cutting the value
        // to 32 bits would move the effect from program 4 to 5 or 0.
        numbers.insert(numbers.end(), {highHalf + 5, -highHalf + 5, -highHalf});
    }
    for (VstIntPtr n : numbers) {
        EXPECT_EQ(request(effSetProgram, 0, n), 0);
        EXPECT_EQ(request(effGetProgram), 4) << n;
    }
    values({1.0f, 0.5f, 0.6f, 0.1f, 0.3f, 0.5f, 0.3f, 0.5f});
}

TEST_F(Programs, EditsStayWithTheirProgram) {
    request(effSetProgram, 0, 3);
    setParameter(6, 0.9f);
    request(effSetProgram, 0, 4);
    // Leaving program 3 and coming back makes the 0.9 come from what that program kept, not from
    // the value last set.
    request(effSetProgram, 0, 3);
    EXPECT_EQ(parameter(6), 0.9f);
    request(effSetProgram, 0, 19);
    values({1.0f, 0.5f, 0.7f, 0.5f, 0.5f, 0.5f, 1.0f, 0.5f});

    // Program 0 and 1 start alike but are separate.
    request(effSetProgram, 0, 0);
    setParameter(0, 0.25f);
    request(effSetProgram, 0, 1);
    EXPECT_EQ(parameter(0), 1.0f);
}

TEST_F(Programs, IndexedNamesIgnoreTheCategory) {
    for (VstIntPtr category : {0, 5, -1})
        EXPECT_EQ(indexedName(7, category), "Big\xB4n Bright");
    // The escape ends at the s, which is no hex digit, so the name holds the single byte 0xB4
    // there.
    EXPECT_EQ(indexedName(32), "Vobb\xB4s Toms (Send)");
    EXPECT_EQ(indexedName(14), "80\xB4s Snare");
    EXPECT_EQ(indexedName(1), "Grand Hall");
    for (VstInt32 n : {33, -1}) {
        GuardedText text;
        EXPECT_EQ(request(effGetProgramNameIndexed, n, 0, text.data()), 0);
        EXPECT_TRUE(text.untouched());
    }
}

TEST_F(Programs, RenamingTouchesOnlyTheCurrentProgram) {
    request(effSetProgram, 0, 2);
    char name[] = "My Hall";
    request(effSetProgramName, 0, 0, name);
    request(effSetProgram, 0, 5);
    EXPECT_EQ(indexedName(2), "My Hall");
    EXPECT_EQ(currentName(), "Vocal Ambient");
    request(effSetProgram, 0, 2);
    EXPECT_EQ(currentName(), "My Hall");
    EXPECT_TRUE(host->requests.empty());

    char empty[] = "";
    request(effSetProgramName, 0, 0, empty);
    GuardedText text;
    request(effGetProgramName, 0, 0, text.data());
    // Reading back an empty name still writes one byte, the terminator.
    EXPECT_EQ(text.touched(), 1u);
}

TEST_F(Programs, LongNamesAreStoredBoundedAndHandedOutWithinTwentyFourCharacters) {
    std::string huge(5000, 'n');
    request(effSetProgram, 0, 9);
    request(effSetProgramName, 0, 0, huge.data());
    GuardedText text;
    request(effGetProgramName, 0, 0, text.data());
    EXPECT_EQ(text.text(), std::string(24, 'n'));
    EXPECT_EQ(text.touched(), 25u);
    // Programs 8 and 10 lie on either side of the renamed 9, so a name running over its storage
    // could show in them or in the values of 9.
    EXPECT_EQ(indexedName(8), "Small Club");
    EXPECT_EQ(indexedName(10), "Room");
    values({0.7f, 0.1f, 0.5f, 0.05f, 0.3f, 0.7f, 0.3f, 0.5f});
}

TEST_F(Programs, EveryFactoryNameFitsTheHostsBuffer) {
    for (VstInt32 n = 0; n < 33; ++n) {
        GuardedText text;
        ASSERT_EQ(request(effGetProgramNameIndexed, n, 0, text.data()), 1);
        EXPECT_LE(text.touched(), 25u);
        EXPECT_FALSE(text.text().empty());
    }
    EXPECT_EQ(indexedName(21), "Vocal Ambient (Send)");
}

} // namespace
} // namespace quelvarn::testhost
