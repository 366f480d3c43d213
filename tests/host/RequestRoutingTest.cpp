// Requests a host commonly sends and what each answers, and requests that
// arrive without the buffer they need.
#include <cctype>
#include <string>

#include "tests/host/EffectFixture.h"

namespace quelvarn::testhost {
namespace {

// Sends single requests to the effect and compares their answers. Requests that need no buffer are
// rows of this record: the value-parameterized test sends opcode, index and value, and expects one
// number back. Requests whose pointer matters, along with sample rate and audio calls, have tests
// of their own further down. A new plain answer therefore needs just another row, with a text of
// its own because the test's name is built from it.
struct PlainAnswer {
    const char* what;
    VstInt32 opcode;
    VstInt32 index;
    VstIntPtr value;
    VstIntPtr expected;
};

class RequestRouting : public EffectTest, public ::testing::WithParamInterface<PlainAnswer> {};

TEST_P(RequestRouting, Answers) {
    const auto& c = GetParam();
    EXPECT_EQ(request(c.opcode, c.index, c.value), c.expected) << c.what;
}

// The first letter goes into the highest byte, giving 0x4E764566. N is below 0x80, so the sign bit
// stays clear and the number is positive at either pointer width.
constexpr VstIntPtr kNvEf = ('N' << 24) | ('v' << 16) | ('E' << 8) | 'f';

INSTANTIATE_TEST_SUITE_P(Defaults, RequestRouting, ::testing::Values(
    PlainAnswer{"open", effOpen, 0, 0, 0},
    PlainAnswer{"program after construction", effGetProgram, 0, 0, 0},
    PlainAnswer{"block size is only stored", effSetBlockSize, 0, 512, 0},
    PlainAnswer{"identify", effIdentify, 0, 0, kNvEf},
    PlainAnswer{"every parameter can be automated", effCanBeAutomated, 5, 0, 1},
    PlainAnswer{"even one far out", effCanBeAutomated, 99, 0, 1},
    PlainAnswer{"one program category", effGetNumProgramCategories, 0, 0, 1},
    PlainAnswer{"no category", effGetPlugCategory, 0, 0, 0},
    PlainAnswer{"no tail", effGetTailSize, 0, 0, 0},
    PlainAnswer{"keys not required", effKeysRequired, 0, 0, 1},
    PlainAnswer{"interface version", effGetVstVersion, 0, 0, 2300},
    PlainAnswer{"vendor version", effGetVendorVersion, 0, 0, 1},
    PlainAnswer{"vu", effGetVu, 0, 0, 0},
    PlainAnswer{"suspend", effMainsChanged, 0, 0, 0},
    PlainAnswer{"resume", effMainsChanged, 0, 1, 0},
    PlainAnswer{"resume with minus one", effMainsChanged, 0, -1, 0},
    PlainAnswer{"key down goes unused", effEditKeyDown, 'a', 3, -1},
    PlainAnswer{"key up goes unused", effEditKeyUp, 'a', 3, -1},
    PlainAnswer{"knob mode", effSetEditKnobMode, 0, 2, 0},
    PlainAnswer{"edit draw", effEditDraw, 0, 0, 0},
    PlainAnswer{"edit mouse", effEditMouse, 0, 0, 0},
    PlainAnswer{"edit key", effEditKey, 0, 0, 0},
    PlainAnswer{"edit top", effEditTop, 0, 0, 0},
    PlainAnswer{"edit sleep", effEditSleep, 0, 0, 0},
    PlainAnswer{"idle without a window", effEditIdle, 0, 0, 0},
    PlainAnswer{"close without a window", effEditClose, 0, 0, 0},
    PlainAnswer{"unknown request", 9999, 0, 0, 0}),
    [](const ::testing::TestParamInfo<PlainAnswer>& info) {
        // Googletest accepts just letters, digits and underscores in these names and requires them
        // to be unique, so "even one far out" becomes even_one_far_out. Two texts that differ in
        // punctuation alone would collide.
        std::string name = info.param.what;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

TEST_F(EffectTest, CapabilityQueriesAnswerCannotWhateverIsAsked) {
    char empty[] = "";
    char common[] = "receiveVstEvents";
    char odd[] = "no host sends this";
    // The cast gives the null the same type as the arrays, which decay to char*; a bare nullptr
    // would keep the list from having one element type.
    for (char* query : {empty, common, odd, static_cast<char*>(nullptr)})
        EXPECT_EQ(request(effCanDo, 0, 0, query), -1);
}

TEST_F(EffectTest, RequestsWithoutTheirBufferAnswerZeroAndWriteNothing) {
    for (VstInt32 opcode : {effSetProgramName, effGetProgramName, effGetParamLabel, effGetParamDisplay,
                            effGetParamName, effGetProgramNameIndexed, effGetInputProperties,
                            effGetOutputProperties, effGetEffectName, effGetVendorString, effGetProductString,
                            effEditGetRect, effEditOpen, effGetChunk})
        EXPECT_EQ(request(opcode), 0) << "opcode " << opcode;
    // effSetProgramName is among the requests sent, so a parameter is read afterwards to see that
    // the program still has its starting value.
    EXPECT_EQ(parameter(0), 1.0f);
}

TEST_F(EffectTest, EditorRectangleBeforeOpeningIsEmptyAndStaysAtOneAddress) {
    ERect* first = nullptr;
    EXPECT_EQ(request(effEditGetRect, 0, 0, &first), 1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->top, 0);
    EXPECT_EQ(first->left, 0);
    EXPECT_EQ(first->bottom, 0);
    EXPECT_EQ(first->right, 0);
    // Starting from null again, the comparison shows that the second request also stored a
    // pointer, and the same one. The rectangle is the effect's memory, so the caller does not free
    // it.
    ERect* second = nullptr;
    request(effEditGetRect, 0, 0, &second);
    EXPECT_EQ(first, second);
}

TEST_F(EffectTest, SampleRateAndAudioBlocksAreAccepted) {
    EXPECT_EQ(request(effSetSampleRate, 0, 0, nullptr, 48000.0f), 0);
    request(effMainsChanged, 0, 0, nullptr);
    request(effMainsChanged, 0, 1, nullptr);
    // Just the first left sample is 1, as a click; the remaining elements are zero.
    float left[32] = {1.0f}, right[32] = {}, outL[32] = {}, outR[32] = {};
    float* in[2] = {left, right};
    float* out[2] = {outL, outR};
    effect->processReplacing(effect, in, out, 32);
    effect->process(effect, in, out, 32);
    effect->processReplacing(effect, in, out, 0);
    // A negative count must return without being taken as a huge unsigned length. No output is
    // compared here: the test passes when all four calls come back.
    effect->processReplacing(effect, in, out, -5);
    SUCCEED();
}

} // namespace
} // namespace quelvarn::testhost
