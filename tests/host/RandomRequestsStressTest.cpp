// Random requests, parameter values and audio blocks, the way a careless or
// hostile host might send them. A run is fixed by its seed:
//   QUELVARN_STRESS_SEED=<n>   replays a run,
//   QUELVARN_STRESS_STEPS=<n>  makes it longer or shorter,
//   QUELVARN_STRESS_TRACE=1    writes each step to stderr before it runs,
//                              which names the step that crashed.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/FloatingPointControl.h"
#include "tests/host/EffectFixture.h"

namespace quelvarn::testhost {
namespace {

// Draws a long sequence of steps from one seeded generator and checks the effect after each. A
// step is a dispatcher request, a parameter change or an audio block; its arguments are drawn
// first, begin records them as text, and then the effect is called. Buffers carry a fence behind
// the part the effect may use, so a write past the end shows up afterwards. All steps share one
// effect instance, replaced when a close request ends it, so state left by earlier steps carries
// into later ones. The draws must keep their order, or a seed no longer replays the same run.
constexpr std::uint32_t kDefaultSeed = 20261227;
#if defined(_WIN32)
constexpr long long kDefaultSteps = 6000; // under Wine
#else
constexpr long long kDefaultSteps = 15000;
#endif

long long fromEnvironment(const char* name, long long fallback) {
    // An unset or empty variable gives the fallback, but text that is no number gives 0. Base 0
    // also accepts hex, so 0x10 means 16, and a leading zero means octal.
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::strtoll(text, nullptr, 0) : fallback;
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kTiniest = std::numeric_limits<float>::denorm_min();
constexpr float kLargest = std::numeric_limits<float>::max();

// Every random choice of a run comes from this one generator. Adding, dropping or reordering a
// draw shifts all that follow, so seeds noted earlier then lead to different steps.
class Dice {
public:
    explicit Dice(std::uint32_t seed) : bits_(seed) {}
    // The modulo keeps every run the same on every standard library.
    std::uint32_t below(std::uint32_t n) { return bits_() % n; }
    bool oneIn(std::uint32_t n) { return below(n) == 0; }
    std::uint32_t word() { return bits_(); }
    template <typename T, std::size_t N>
    T of(const T (&choices)[N]) { return choices[below(N)]; }
    // Keeps the top 24 bits, which a float holds exactly, and scales them by 2 to the -24. The
    // result runs from 0 to 16777215/16777216, so 1 itself never comes out.
    float unit() { return static_cast<float>(bits_() >> 8) * 0x1p-24f; }

private:
    std::mt19937 bits_;
};

// What a request's pointer names, and how many bytes of it the interface grants.
enum class Buffer { Any, Null, TextOut, TextIn, Record, PointerSlot, ChunkIn };

struct Shape {
    Buffer buffer;
    std::size_t granted;
};

// Maps a request to the kind of buffer it takes and the bytes granted to it. The sizes for
// outgoing text include the terminator, and sendRandomRequest fails a step that writes beyond
// them, so a size set too small here reports a correct effect as faulty.
Shape shapeOf(VstInt32 opcode) {
    switch (opcode) {
    case effSetProgramName:
    case effString2Parameter:
    case effCanDo: return {Buffer::TextIn, 96}; // longer than any name we keep
    case effGetProgramName:
    case effGetProgramNameIndexed: return {Buffer::TextOut, kVstMaxProgNameLen + 1};
    case effGetParamLabel:
    case effGetParamDisplay:
    case effGetParamName: return {Buffer::TextOut, kVstMaxParamStrLen + 1};
    case effGetEffectName: return {Buffer::TextOut, kVstMaxEffectNameLen + 1};
    case effGetErrorText: return {Buffer::TextOut, 256};
    case effGetVendorString: return {Buffer::TextOut, kVstMaxVendorStrLen + 1};
    case effGetProductString: return {Buffer::TextOut, kVstMaxProductStrLen + 1};
    case effGetInputProperties:
    case effGetOutputProperties: return {Buffer::Record, sizeof(VstPinProperties)};
    case effEditGetRect:
    case effGetChunk: return {Buffer::PointerSlot, sizeof(void*)};
    case effSetChunk: return {Buffer::ChunkIn, 512};
    case effEditOpen: return {Buffer::Null, 0}; // a parent window: never a made-up one
    default: return {Buffer::Any, 512};         // whatever it is, it gets room and zeros
    }
}

constexpr unsigned char kSentinel = 0xA5;
constexpr std::size_t kFence = 64;

// Bytes the effect may use, followed by a fence it must not touch.
class Fenced {
public:
    // The whole vector starts as sentinel bytes and then the granted part is overwritten with the
    // fill. With nothing granted, as for effEditOpen, all 64 bytes are fence.
    explicit Fenced(std::size_t granted, unsigned char fill) : granted_(granted), bytes_(granted + kFence, kSentinel) {
        std::fill(bytes_.begin(), bytes_.begin() + static_cast<std::ptrdiff_t>(granted), fill);
    }
    void* data() { return bytes_.data(); }
    unsigned char* granted() { return bytes_.data(); }
    std::size_t grantedSize() const { return granted_; }
    // Detects writes that change one of the 64 bytes behind the granted part. Reads past the end
    // leave no trace here.
    bool fenceIntact() const {
        for (std::size_t i = granted_; i < bytes_.size(); ++i)
            if (bytes_[i] != kSentinel)
                return false;
        return true;
    }

private:
    std::size_t granted_;
    std::vector<unsigned char> bytes_;
};

VstInt32 randomOpcode(Dice& dice) {
    static constexpr VstInt32 beyond[] = {-1, std::numeric_limits<VstInt32>::min(), effSetEditKnobMode + 1,
                                          effSetEditKnobMode + 2, 100, 0xDEAD, std::numeric_limits<VstInt32>::max()};
    constexpr std::uint32_t known = effSetEditKnobMode + 1; // every number up to the last, gaps included
    // Picks below known are the opcode itself, and the rest index the table: a pick equal to known
    // gives beyond[0], which is -1. Numbers in range are thus far more frequent than the strange
    // ones.
    const std::uint32_t pick = dice.below(known + std::size(beyond));
    return pick < known ? static_cast<VstInt32>(pick) : beyond[pick - known];
}

// A third of the draws are valid parameter numbers 0 to 7, a third lie at the edges of the 8
// parameters, the 33 programs and the integer range, and a third are arbitrary 32-bit patterns.
VstInt32 randomIndex(Dice& dice) {
    static constexpr VstInt32 odd[] = {-1, -2, 8, 9, 32, 33, std::numeric_limits<VstInt32>::min(),
                                       std::numeric_limits<VstInt32>::max()};
    switch (dice.below(3)) {
    case 0: return static_cast<VstInt32>(dice.below(8));
    case 1: return dice.of(odd);
    default: return static_cast<VstInt32>(dice.word());
    }
}

VstIntPtr randomValue(Dice& dice) {
    static constexpr VstIntPtr odd[] = {0, 1, -1, 2, 32, 33, 34, -33, std::numeric_limits<VstInt32>::min(),
                                        std::numeric_limits<VstInt32>::max(), std::numeric_limits<VstIntPtr>::min(),
                                        std::numeric_limits<VstIntPtr>::max()};
    switch (dice.below(3)) {
    // 0 to 39 covers the 33 program numbers and a few just past them, so program switches often
    // succeed.
    case 0: return static_cast<VstIntPtr>(dice.below(40));
    case 1: return dice.of(odd);
    default: return static_cast<VstIntPtr>((std::uint64_t{dice.word()} << 32) | dice.word());
    }
}

// Values no host should send, and some it should.
float randomFloat(Dice& dice) {
    static constexpr float odd[] = {kNaN, -kNaN, kInf, -kInf, -0.0f, 0.0f, kTiniest, -kTiniest,
                                    std::numeric_limits<float>::min() / 2, -std::numeric_limits<float>::min() / 2,
                                    kLargest, -kLargest, 1.0f, 1.0000001f, -1.0f, 0.5f, 44100.0f};
    switch (dice.below(3)) {
    case 0: return dice.unit();
    case 1: return dice.of(odd);
    // Any bit pattern can come out, including NaNs with unusual payloads and denormals that
    // arithmetic would rarely produce.
    default: return std::bit_cast<float>(dice.word());
    }
}

float randomSampleRate(Dice& dice) {
    static constexpr float usual[] = {22050, 32000, 44100, 48000, 88200, 96000, 176400, 192000, 384000};
    // The engine keeps its last rate when given one of these.
    static constexpr float ignored[] = {0.0f, -0.0f, -44100.0f, -kTiniest, kNaN, kInf, -kInf};
    return dice.oneIn(4) ? dice.of(ignored) : dice.of(usual);
}

// Texts the effect reads: any bytes but zero, some longer than any name buffer.
void writeText(Fenced& buffer, Dice& dice) {
    // The length is at most one less than the granted size, which leaves room for the terminator:
    // 96 bytes granted give 0 to 95 characters. The granted size must not be zero, since below
    // divides by it.
    const std::size_t length = dice.below(static_cast<std::uint32_t>(buffer.grantedSize()));
    for (std::size_t i = 0; i < length; ++i)
        buffer.granted()[i] = static_cast<unsigned char>(1 + dice.below(255));
    buffer.granted()[length] = 0;
}

// Accepts a buffer that holds a zero byte, or one still filled as it was, which is how a request
// that wrote nothing looks. The fill must not be zero, or an untouched buffer would pass as
// terminated text. A name written without its terminator into bytes of 0x3C fails.
bool textEndsWithin(Fenced& buffer, unsigned char fill) {
    bool touched = false;
    for (std::size_t i = 0; i < buffer.grantedSize(); ++i) {
        if (buffer.granted()[i] == 0)
            return true;
        touched = touched || buffer.granted()[i] != fill;
    }
    return !touched;
}

std::string floatText(float v) {
    std::ostringstream text;
    // The bits follow the decimal form because NaNs with different payloads can print alike; 1.0f
    // comes out as 1 [0x3f800000].
    text << v << " [0x" << std::hex << std::bit_cast<std::uint32_t>(v) << "]";
    return text.str();
}

// The pointer appears just as fenced or null, since its address could differ between runs and
// would make two traces of one seed hard to compare.
std::string describeRequest(VstInt32 opcode, VstInt32 index, VstIntPtr value, const void* ptr, float opt) {
    std::ostringstream text;
    text << "dispatcher(opcode " << opcode << ", index " << index << ", value " << value << ", ptr "
         << (ptr ? "fenced" : "null") << ", opt " << floatText(opt) << ")";
    return text.str();
}

// Audio channels with a fence of sentinel samples after the block.
struct Channel {
    // As a float this pattern is a NaN, which compares unequal even to itself, so the fence is
    // written and checked by its bits.
    static constexpr std::uint32_t kSentinelBits = 0x7FA5A5A5;
    std::vector<float> samples;
    std::size_t frames;
    Channel(std::size_t n, Dice& dice, float scale) : samples(n + kFence), frames(n) {
        for (std::size_t i = 0; i < n; ++i) {
            const bool denormal = dice.oneIn(50);
            // About one sample in fifty is 0 to 999 times the smallest denormal; the others lie
            // from -scale up to scale. Denormals thus appear even in blocks whose scale is 0.
            samples[i] = denormal ? kTiniest * static_cast<float>(dice.below(1000)) : (dice.unit() * 2 - 1) * scale;
        }
        for (std::size_t i = n; i < samples.size(); ++i)
            samples[i] = std::bit_cast<float>(kSentinelBits);
    }
    bool fenceIntact() const {
        for (std::size_t i = frames; i < samples.size(); ++i)
            if (std::bit_cast<std::uint32_t>(samples[i]) != kSentinelBits)
                return false;
        return true;
    }
};

class RandomRequests : public EffectTest {
protected:
    void sendRandomRequest(Dice& dice) {
        const VstInt32 opcode = randomOpcode(dice);
        const Shape shape = shapeOf(opcode);
        const VstInt32 index = randomIndex(dice);
        VstIntPtr value = randomValue(dice);
        const float opt = opcode == effSetSampleRate ? randomSampleRate(dice) : randomFloat(dice);
        // A non-zero fill lets textEndsWithin tell a terminator the effect wrote from bytes it
        // left alone. Requests of no known shape get zeros, so a pointer or length read from the
        // buffer is null or 0.
        const unsigned char fill = shape.buffer == Buffer::Any ? 0 : 0x3C;
        Fenced buffer(shape.granted, fill);
        void* ptr = shape.buffer == Buffer::Null || dice.oneIn(4) ? nullptr : buffer.data();
        if (ptr && shape.buffer == Buffer::TextIn)
            writeText(buffer, dice);
        if (ptr && shape.buffer == Buffer::PointerSlot)
            std::fill(buffer.granted(), buffer.granted() + shape.granted, 0); // a null pointer, to be set
        // The value tells the effect how many bytes the chunk has, so the random one is replaced
        // by the true size of 512. A larger number would invite reads past the buffer.
        if (ptr && shape.buffer == Buffer::ChunkIn)
            value = static_cast<VstIntPtr>(shape.granted);
        // Recorded before the call, so that a crash inside the effect still leaves this step as
        // the last line of a trace.
        begin(describeRequest(opcode, index, value, ptr, opt));

        const VstIntPtr answer = dispatch(effect, opcode, index, value, ptr, opt);
        if (opcode == effClose) {
            // The member must be replaced at once, because the following steps call through it.
            // The return also skips the buffer checks for this request.
            effect = host->createEffect(); // that instance is gone: the host makes a new one
            ASSERT_NE(effect, nullptr) << where();
            return;
        }
        // A failed ASSERT leaves just this function, and the loop in the test then stops on
        // HasFatalFailure.
        ASSERT_TRUE(buffer.fenceIntact()) << "written past the " << shape.granted << " bytes granted; " << where();
        if (ptr && shape.buffer == Buffer::TextOut) {
            ASSERT_TRUE(textEndsWithin(buffer, fill)) << "no terminator within the bytes granted; " << where();
        }
        if (opcode == effEditOpen) {
            ASSERT_EQ(answer, 0) << where();
        }
        if (ptr && opcode == effEditGetRect && answer != 0) {
            const ERect* rect = *static_cast<ERect**>(ptr);
            ASSERT_NE(rect, nullptr) << where();
            // Empty while no window is open; reading it shows it is the effect's memory.
            ASSERT_TRUE(rect->right >= rect->left && rect->bottom >= rect->top) << where();
        }
    }

    void setRandomParameter(Dice& dice) {
        static constexpr VstInt32 odd[] = {-1, 8, 9, std::numeric_limits<VstInt32>::min(),
                                           std::numeric_limits<VstInt32>::max()};
        const VstInt32 index = dice.oneIn(8) ? dice.of(odd) : static_cast<VstInt32>(dice.below(8));
        const float value = randomFloat(dice);
        // One time in four another index is read back, often one outside 0 to 7, so the range
        // check below also covers answers for parameters that do not exist.
        const VstInt32 asked = dice.oneIn(4) ? randomIndex(dice) : index;
        // Host threads often read denormals as zero and flush tiny results.
        static constexpr std::uint32_t hostsSse[] = {0x1F80u, 0x1FC0u, 0x9FC0u};
        // 0x1F80 is the processor's default, 0x1FC0 adds reading denormals as zero, and 0x9FC0
        // also flushes tiny results. The trace prints them in decimal, as 8064, 8128 and 40896.
        const std::uint32_t sse = dice.of(hostsSse);
        begin("setParameter(" + std::to_string(index) + ", " + floatText(value) + ") under MXCSR " +
              std::to_string(sse) + ", then getParameter(" + std::to_string(asked) + ")");
        const platform::FloatingPointState own = platform::currentFloatingPointState();
        // Just the SSE control word changes, while the x87 one stays as it was. The test's own
        // state returns before getParameter and the checks, so they do not run under the host's
        // settings.
        platform::loadFloatingPointState({own.x87ControlWord, sse});
        effect->setParameter(effect, index, value);
        platform::loadFloatingPointState(own);
        // Whatever arrived, what is kept lies from 0 to 1, whichever index is asked. Judged on
        // the bits, since a thread that reads denormals as zero would call a negative one 0.
        const float kept = effect->getParameter(effect, asked);
        const std::uint32_t bits = std::bit_cast<std::uint32_t>(kept);
        // Read as unsigned numbers, the floats from +0 to 1 have bits 0 to 0x3F800000. Negative
        // values have the top bit set and NaNs and infinities lie higher, so one comparison
        // refuses them all; -0 is 0x80000000 and is let through separately.
        ASSERT_TRUE(bits <= std::bit_cast<std::uint32_t>(1.0f) || bits == std::bit_cast<std::uint32_t>(-0.0f))
            << "getParameter answers " << floatText(kept) << "; " << where();
    }

    void playRandomBlock(Dice& dice) {
        static constexpr VstInt32 odd[] = {0, 1, -1, -4096, std::numeric_limits<VstInt32>::min()};
        static constexpr float scales[] = {0.0f, 1e-3f, 1.0f, 1e3f, 1e6f};
        VstInt32 frames;
        // Mostly short blocks, which change settings often; now and then a long one.
        const std::uint32_t length = dice.below(16);
        if (length < 4)
            frames = dice.of(odd);
        else if (length < 12)
            frames = static_cast<VstInt32>(dice.below(64));
        else if (length < 15)
            frames = static_cast<VstInt32>(dice.below(512));
        else
            frames = static_cast<VstInt32>(dice.below(4096));
        const bool replacing = !dice.oneIn(3);
        const bool inPlace = dice.oneIn(3);
        const float scale = dice.of(scales);
        // Zero and negative counts give channels that are all fence, so any sample changed in them
        // fails the step. The effect still receives the original count.
        const std::size_t n = frames > 0 ? static_cast<std::size_t>(frames) : 0;
        // The outputs start with random samples too, because process adds to what it finds there.
        Channel inL(n, dice, scale), inR(n, dice, scale), outL(n, dice, scale), outR(n, dice, scale);
        float* ins[2] = {inL.samples.data(), inR.samples.data()};
        float* outs[2] = {outL.samples.data(), outR.samples.data()};
        // In place, the effect reads and writes the same two arrays. outL and outR then go unused,
        // yet they are still built, which draws the same number of samples either way.
        float** into = inPlace ? ins : outs;
        begin(std::string(replacing ? "processReplacing(" : "process(") + std::to_string(frames) + " frames" +
              (inPlace ? ", in place" : "") + ", |x| up to " + floatText(scale) + ")");
        (replacing ? effect->processReplacing : effect->process)(effect, ins, into, frames);

        for (const Channel* c : {&inL, &inR, &outL, &outR})
            ASSERT_TRUE(c->fenceIntact()) << "a sample written past the block; " << where();
        for (float* channel : {into[0], into[1]})
            for (std::size_t i = 0; i < n; ++i)
                ASSERT_TRUE(std::isfinite(channel[i])) << "frame " << i << " is " << channel[i] << "; " << where();
    }

    void begin(std::string what) {
        current = std::move(what);
        if (tracing)
            std::fprintf(stderr, "%s\n", where().c_str());
    }
    std::string where() const {
        return "step " + std::to_string(step) + ": " + current + "; replay with QUELVARN_STRESS_SEED=" +
               std::to_string(seed);
    }

    // The seed is cut to 32 bits before it is used or printed, so 4294967297 runs and reports as
    // 1. Replaying the reported number gives the same generator.
    const std::uint32_t seed = static_cast<std::uint32_t>(fromEnvironment("QUELVARN_STRESS_SEED", kDefaultSeed));
    const long long steps = fromEnvironment("QUELVARN_STRESS_STEPS", kDefaultSteps);
    const bool tracing = fromEnvironment("QUELVARN_STRESS_TRACE", 0) != 0;
    long long step = 0;
    std::string current;
};

TEST_F(RandomRequests, KeepEveryFenceAndEveryOutputSampleFinite) {
    // Said first, so that a run that dies still tells how to replay it.
    std::printf("seed %s, %s steps\n", std::to_string(seed).c_str(), std::to_string(steps).c_str());
    std::fflush(stdout);
    Dice dice(seed);
    for (step = 0; step < steps && !HasFatalFailure(); ++step) {
        // Of 20 equal chances, 11 send a request, 7 set a parameter and 2 play a block, so
        // settings change several times between blocks on average.
        const std::uint32_t kind = dice.below(20);
        if (kind < 11)
            sendRandomRequest(dice);
        else if (kind < 18)
            setRandomParameter(dice);
        else
            playRandomBlock(dice);
    }
}

} // namespace
} // namespace quelvarn::testhost
