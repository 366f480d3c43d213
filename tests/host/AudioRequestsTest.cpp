// Audio through the record as a host drives it: the dry path, the two block
// loops, suspend, the order of requests and the sample rates a host may set.
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "tests/host/EffectFixture.h"

namespace quelvarn::testhost {
namespace {

// Indexes into the effect's parameters; 1 and 3 are left out because no test here sets them.
constexpr VstInt32 kSize = 0, kPredelay = 2, kLoCut = 4, kEarlyRef = 5, kMix = 6, kLevel = 7;

// Both channels must keep the same length, since frames() asks the left one only.
struct Stereo {
    std::vector<float> left, right;
    explicit Stereo(std::size_t frames, float fill = 0.0f) : left(frames, fill), right(frames, fill) {}
    std::size_t frames() const { return left.size(); }
};

// The channels differ in sign and size by default, so an output with swapped or summed channels
// can't pass for the right one. The position must be below the frame count.
Stereo clickAt(std::size_t frames, std::size_t at, float left = 1.0f, float right = -0.5f) {
    Stereo s(frames);
    s.left[at] = left;
    s.right[at] = right;
    return s;
}

// Largest magnitude of both channels over the half-open range from..to; an empty range gives 0,
// and to must not exceed the frame count.
float peak(const Stereo& s, std::size_t from, std::size_t to) {
    float p = 0.0f;
    for (std::size_t i = from; i < to; ++i)
        p = std::max({p, std::fabs(s.left[i]), std::fabs(s.right[i])});
    return p;
}

class Audio : public EffectTest {
protected:
    // The base comes first because request needs the instance it makes. The rate is set before the
    // resume, so each test starts with an effect running at 44100 Hz.
    void SetUp() override {
        EffectTest::SetUp();
        request(effSetSampleRate, 0, 0, nullptr, 44100.0f);
        request(effMainsChanged, 0, 1);
    }

    // processReplacing in host-sized blocks.
    Stereo render(const Stereo& input, int block = 512) { return render(effect, input, block); }
    // Static and given its instance, so that a test can also render one other than the fixture's.
    static Stereo render(AEffect* effect, const Stereo& input, int block = 512) {
        // The input is copied because the record takes pointers to writable samples. The output
        // starts at 12345, so a frame the effect never wrote can't be mistaken for silence or
        // signal.
        Stereo in = input, out(input.frames(), 12345.0f);
        for (std::size_t at = 0; at < input.frames(); at += block) {
            // The last block may be shorter: 2000 frames in blocks of 512 give three full ones and
            // one of 464.
            const auto n = static_cast<VstInt32>(std::min<std::size_t>(block, input.frames() - at));
            float* ins[2] = {in.left.data() + at, in.right.data() + at};
            float* outs[2] = {out.left.data() + at, out.right.data() + at};
            effect->processReplacing(effect, ins, outs, n);
        }
        return out;
    }

    // Where the dry input comes out at Mix 0, and scaled by how much.
    void expectDryDelayedBy(std::size_t delay, float gain) {
        // The click sits at frame 3 and the 64 spare frames leave room for it to come out at delay
        // + 3. The delay line must be empty beforehand, since every frame before the delay has to
        // be exactly 0.
        const Stereo input = clickAt(delay + 64, 3);
        const Stereo out = render(input, 256);
        for (std::size_t i = 0; i < out.frames(); ++i) {
            const float expectedL = i >= delay ? input.left[i - delay] * gain : 0.0f;
            const float expectedR = i >= delay ? input.right[i - delay] * gain : 0.0f;
            ASSERT_EQ(out.left[i], expectedL) << "frame " << i;
            ASSERT_EQ(out.right[i], expectedR) << "frame " << i;
        }
    }
};

TEST_F(Audio, AtMixZeroTheOutputIsTheDryInputDelayedAsPredelaySays) {
    setParameter(kMix, 0.0f);
    // Below 0.5 the dry signal is held back: 0 gives 150 ms, 0.15 * 44100 = 6615 frames, and 0.25
    // gives half of that, 3307.5, rounded up to 3308. The middle still gives one frame, and the
    // values above it none.
    struct Case { float predelay; std::size_t delay; } cases[] = {
        {0.5f, 1}, {0.0f, 6615}, {1.0f, 0}, {0.75f, 0}, {0.25f, 3308},
    };
    for (const auto& c : cases) {
        // Suspending and resuming empties the delay line, so the click of the previous case can't
        // come out in this one.
        request(effMainsChanged, 0, 0);
        request(effMainsChanged, 0, 1);
        setParameter(kPredelay, c.predelay);
        // A failed assertion reports a line inside the helper; the trace tells which predelay was
        // being tried.
        SCOPED_TRACE(c.predelay);
        expectDryDelayedBy(c.delay, 1.0f);
    }
    // Level scales the dry signal too: 10^(0.25 - 0.5) rounded to single precision.
    request(effMainsChanged, 0, 0);
    setParameter(kPredelay, 0.5f);
    setParameter(kLevel, 0.75f);
    // Level 0.75 gives the gain 10^0.25, about 1.778 or +5 dB. It is computed in double and
    // narrowed once, because the helper compares exactly.
    expectDryDelayedBy(1, static_cast<float>(std::exp(std::log(10.0) * 0.25)));
}

TEST_F(Audio, ProcessAddsAndProcessReplacingOverwritesAlsoInPlace) {
    setParameter(kMix, 0.0f);
    setParameter(kPredelay, 1.0f); // dry path undelayed
    const std::vector<float> in = {0.5f, -0.25f, 0.125f, 1.0f};

    // The outputs start at 1 and -1, so adding and overwriting give different results. These
    // samples and their sums are exact in binary, which allows plain equality.
    std::vector<float> l = in, r = in, outL(4, 1.0f), outR(4, -1.0f);
    float* ins[2] = {l.data(), r.data()};
    float* outs[2] = {outL.data(), outR.data()};
    effect->process(effect, ins, outs, 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(outL[i], 1.0f + in[i]);
        EXPECT_EQ(outR[i], -1.0f + in[i]);
    }

    // Runs on the arrays that process has just filled: outL holds 1.5, 0.75, 1.125 and 2, so
    // equality with the input proves that nothing of it was kept.
    effect->processReplacing(effect, ins, outs, 4);
    EXPECT_EQ(outL, in);

    // The host may hand the same arrays in and out.
    std::vector<float> shared = in, shared2 = in;
    float* both[2] = {shared.data(), shared2.data()};
    effect->processReplacing(effect, both, both, 4);
    EXPECT_EQ(shared, in);
    EXPECT_EQ(shared2, in);
}

TEST_F(Audio, EmptyAndNegativeBlocksWriteNothing) {
    std::vector<float> l(8, 0.5f), r(8, 0.5f), outL(8, 7.0f), outR(8, 7.0f);
    float* ins[2] = {l.data(), r.data()};
    float* outs[2] = {outL.data(), outR.data()};
    // A loop that took the count as unsigned would run far past the eight frames for the negative
    // ones. The 7s in the outputs would show any write.
    for (VstInt32 frames : {0, -1, -512, std::numeric_limits<VstInt32>::min()}) {
        effect->process(effect, ins, outs, frames);
        effect->processReplacing(effect, ins, outs, frames);
    }
    EXPECT_EQ(outL, std::vector<float>(8, 7.0f));
    EXPECT_EQ(outR, std::vector<float>(8, 7.0f));
}

TEST_F(Audio, SuspendLeavesNoTraceOfTheTailThePredelayLineIncluded) {
    setParameter(kMix, 0.5f);
    setParameter(kPredelay, 0.9f); // the late reverb waits in the predelay line
    Stereo loud(44100);
    // A click every 97 frames feeds the reverb right up to the end, so the suspend meets full
    // delay lines.
    for (std::size_t i = 0; i < loud.frames(); i += 97) {
        loud.left[i] = 0.9f;
        loud.right[i] = -0.7f;
    }
    const Stereo playing = render(loud);
    // Makes sure there was a signal to lose; otherwise silence after the suspend would prove
    // nothing.
    ASSERT_GT(peak(playing, 40000, 44100), 1e-3f);

    request(effMainsChanged, 0, 0);
    request(effMainsChanged, 0, 1);
    // Feeds a second of silence, so whatever comes out was stored in the effect or made by it.
    const Stereo after = render(Stereo(44100));
    // What remains is the generator's noise, far below any echo of the input.
    EXPECT_LT(peak(after, 0, after.frames()), 1e-5f);
}

TEST_F(Audio, EarlyReflectionsNeedTheFirstResume) {
    // Size 0: the taps answer from 25 frames on, the network not before 89.
    const auto reflectionsPeak = [&](AEffect* e) {
        e->setParameter(e, kSize, 0.0f);
        e->setParameter(e, kMix, 1.0f);
        e->setParameter(e, kEarlyRef, 1.0f);
        e->setParameter(e, kLoCut, 0.0f);
        // The short render overload reads the fixture's effect, so the instance under test takes
        // its place for one call. Swapping back matters: TearDown closes whatever effect points
        // to.
        std::swap(effect, e);
        const Stereo out = render(clickAt(200, 0), 200);
        std::swap(effect, e);
        // Frames 30 to 84 lie after the first tap and before the network's first answer at 89, so
        // only early reflections can show here.
        return peak(out, 30, 85);
    };
    AEffect* fresh = host->createEffect();
    ASSERT_NE(fresh, nullptr);
    // Measured before this instance has had a rate or a resume.
    EXPECT_LT(reflectionsPeak(fresh), 1e-6f);
    dispatch(fresh, effSetSampleRate, 0, 0, nullptr, 44100.0f);
    dispatch(fresh, effMainsChanged, 0, 1);
    // The second measurement runs suspended again, which shows that the reflections depend on a
    // resume having happened, not on the effect being switched on now.
    dispatch(fresh, effMainsChanged, 0, 0);
    EXPECT_GT(reflectionsPeak(fresh), 1e-2f);
    // TearDown closes the fixture's own instance only.
    host->closeEffect(fresh);
}

TEST_F(Audio, ASizeChangeBetweenBlocksKeepsTheTailGoing) {
    setParameter(kMix, 1.0f);
    setParameter(kSize, 1.0f);
    // The output is dropped; this call only fills the network at the largest size.
    render(clickAt(20000, 0));
    setParameter(kSize, 0.0f);
    // The input is silent, so a peak here can only come from what was stored before the size
    // changed.
    const Stereo shorter = render(Stereo(2000));
    EXPECT_GT(peak(shorter, 0, 2000), 1e-4f);
    for (float v : shorter.left)
        ASSERT_TRUE(std::isfinite(v));
}

TEST_F(Audio, UnusualRatesStayBoundedAndFinite) {
    setParameter(kMix, 1.0f);
    for (float rate : {11025.0f, 16000.0f, 8000.0f, 4000.0f, 2000.0f, 384000.0f, 1000000.0f}) {
        SCOPED_TRACE(rate);
        // Each rate is set while suspended and followed by a resume, the usual order of a host.
        request(effMainsChanged, 0, 0);
        request(effSetSampleRate, 0, 0, nullptr, rate);
        request(effMainsChanged, 0, 1);
        for (float size : {0.0f, 1.0f}) {
            setParameter(kSize, size);
            setParameter(kPredelay, size); // 0 and 1: the longest predelay
            // The length is 88200 frames whatever the rate: 44.1 s at 2000 Hz but only about 0.09
            // s at 1 MHz.
            Stereo input(static_cast<std::size_t>(2 * 44100));
            for (std::size_t i = 0; i < input.frames(); i += 211)
                input.left[i] = input.right[i] = 1.0f;
            const Stereo out = render(input);
            const float p = peak(out, 0, out.frames());
            EXPECT_TRUE(std::isfinite(p));
            // A loose bound: it is there to catch a feedback loop that grows, not to judge the
            // level.
            EXPECT_LT(p, 50.0f);
        }
    }
}

TEST_F(Audio, RatesThatAreNoRatesAreIgnored) {
    setParameter(kMix, 0.0f);
    setParameter(kPredelay, 0.0f);
    request(effSetSampleRate, 0, 0, nullptr, 48000.0f);
    for (float bad : {0.0f, -44100.0f, std::numeric_limits<float>::quiet_NaN(),
                      std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()})
        EXPECT_EQ(request(effSetSampleRate, 0, 0, nullptr, bad), 0);
    request(effMainsChanged, 0, 1);
    // 0.15 * 48000 = 7200, so the last valid rate still holds after all the bad ones. A fall back
    // to the 44100 of SetUp would give 6615.
    expectDryDelayedBy(7200, 1.0f); // 150 ms at 48 kHz
}

// A widely used audio editor sets a new rate while the effect runs and never
// resumes it again: the reverb must sound as it does with the rate set first.
// The two instances differ only by their own noise, far below any tail.
TEST_F(Audio, ARateSetWhileRunningSoundsAsARateSetBeforeResume) {
    constexpr VstInt32 kStartProcess = 71; // a later interface's request, answered 0
    constexpr float kRate = 96000.0f;
    request(kStartProcess);
    // SetUp has already resumed the effect at 44100 Hz, so this changes the rate in mid-run, and
    // no resume follows.
    request(effSetSampleRate, 0, 0, nullptr, kRate);
    const Stereo input = clickAt(static_cast<std::size_t>(kRate) * 2, 100);
    const Stereo running = render(input);

    AEffect* usual = host->createEffect();
    ASSERT_NE(usual, nullptr);
    dispatch(usual, effSetSampleRate, 0, 0, nullptr, kRate);
    dispatch(usual, effMainsChanged, 0, 1);
    const Stereo expected = render(usual, input);
    // The rendered samples are a copy of their own, so the instance can go before they are
    // compared.
    host->closeEffect(usual);

    float largestDifference = 0.0f;
    for (std::size_t i = 0; i < input.frames(); ++i)
        largestDifference = std::max({largestDifference, std::fabs(running.left[i] - expected.left[i]),
                                      std::fabs(running.right[i] - expected.right[i])});
    const std::size_t oneSecond = static_cast<std::size_t>(kRate);
    // Looks at 50 ms one second into the output. The tail must exceed 1e-5 there, ten times the
    // difference allowed below, or two silent outputs would count as equal.
    ASSERT_GT(peak(expected, oneSecond, oneSecond + 4800), 1e-5f) << "no tail to compare";
    EXPECT_LT(largestDifference, 1e-6f);
}

} // namespace
} // namespace quelvarn::testhost
