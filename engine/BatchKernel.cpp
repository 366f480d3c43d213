// The reverb four samples at a time, built once per instruction set: plain
// for SSE2, and with QUELVARN_KERNEL_AVX2 for processors with AVX2 and FMA.
//
// It computes every value the one-sample-at-a-time path names, rounded to
// float where that path rounds, in the same order; only the lanes differ.
// The mono stages (diffusion, the network's sums) run four samples side by
// side; Hi Damp runs four lines side by side, sample after sample; the
// stereo stages run left and right side by side. Arguments used throughout:
// - A double operation on two floats, rounded to float, gives the float
//   operation's bits (double holds more than 2 x 24 + 2 bits), so such steps
//   run in float.
// - The product of two floats is exact in double, so where a sum rounds a
//   float product, computing the product first changes nothing.
#include "engine/BatchKernel.h"

#include <immintrin.h>

#include <cstdint>
#include <cstring>

#include "engine/ReverbTables.h"

#if QUELVARN_KERNEL_AVX2
#pragma GCC target("avx2,fma")
#define QUELVARN_KERNEL_NAMESPACE avx2
#else
#define QUELVARN_KERNEL_NAMESPACE sse2
#endif

#include "engine/SimdLanes.h"

namespace quelvarn {
namespace {

constexpr int kLinesPerGroup = 4;
constexpr int kLineGroups = kNetworkLines / kLinesPerGroup;
static_assert(kBatchFrames == 4, "the lanes below hold four samples");

inline int nextPos(int pos, int len) noexcept {
    // As the one-sample path advances: a position at or past the end of a
    // shortened line goes back to 0.
    ++pos;
    return pos >= len ? 0 : pos;
}

// A line's four positions in a batch. With the line at least four long they
// are four different frames, so each batch reads only frames written before
// it, even across the wrap or from a position left beyond a shortened end.
struct LineCursor {
    float* line;
    int pos;
    int len;

    F4 read() const noexcept {
        if (pos + kBatchFrames <= len) return loadF4(line + pos);
        float run[kBatchFrames];
        for (int i = 0, p = pos; i < kBatchFrames; ++i, p = nextPos(p, len)) run[i] = line[p];
        return loadF4(run);
    }

    void write(F4 values) const noexcept {
        if (pos + kBatchFrames <= len) return storeF4(line + pos, values);
        float run[kBatchFrames];
        storeF4(run, values);
        for (int i = 0, p = pos; i < kBatchFrames; ++i, p = nextPos(p, len)) line[p] = run[i];
    }

    void advance() noexcept {
        if (pos + kBatchFrames < len) {
            pos += kBatchFrames;
            return;
        }
        for (int i = 0; i < kBatchFrames; ++i) pos = nextPos(pos, len);
    }
};

// The direct-form steps of DirectForm.h, on several filters at once.
template <typename Lanes>
struct FirstOrderLanes {
    Lanes b0, b1, a1;

    explicit FirstOrderLanes(const FirstOrderCoeffs& c) noexcept
        : b0(splat<Lanes>(c.b0)), b1(splat<Lanes>(c.b1)), a1(splat<Lanes>(c.a1)) {}

    Lanes step(Lanes& state, Lanes input) const noexcept {
        const Lanes w = roundedToFloat(input - state * a1);
        const Lanes output = roundedToFloat(w * b0 + state * b1);
        state = w;
        return output;
    }
};

struct BiquadLanes {
    D2 b0, b1, b2, a1, a2;

    explicit BiquadLanes(const BiquadCoeffs& c) noexcept
        : b0(splat<D2>(c.b0)), b1(splat<D2>(c.b1)), b2(splat<D2>(c.b2)), a1(splat<D2>(c.a1)), a2(splat<D2>(c.a2)) {}

    D2 step(D2& newer, D2& older, D2 input) const noexcept {
        const D2 w = roundedToFloat((input - newer * a1) - older * a2);
        const D2 output = roundedToFloat(w * b0 + newer * b1 + older * b2);
        older = newer;
        newer = w;
        return output;
    }
};

D2 widenFrame(const StereoFrame& f) noexcept { return D2{f.left, f.right}; }
StereoFrame narrowFrame(D2 v) noexcept { return {float(v[0]), float(v[1])}; }

// Early reflections, one sample at a time, left and right side by side.
struct EarlyReflectionLanes {
    StereoFrame* erLine;
    std::uint16_t erWritePos;
    std::uint16_t erTapDelay[kEarlyTaps];
    FirstOrderLanes<D2> erLowpass;
    BiquadLanes erBiquad;
    D2 lowpassState, biquadW1, biquadW2;

    explicit EarlyReflectionLanes(EngineState& s) noexcept
        : erLine(s.erLine.data()),
          erWritePos(s.erWritePos),
          erLowpass(s.erLowpass),
          erBiquad(s.erBiquad),
          lowpassState(widenFrame(s.erLowpassState)),
          biquadW1(widenFrame(s.erBiquadW1)),
          biquadW2(widenFrame(s.erBiquadW2)) {
        for (int k = 0; k < kEarlyTaps; ++k) erTapDelay[k] = s.erTapDelay[k];
    }

    void storeBack(EngineState& s) const noexcept {
        s.erWritePos = erWritePos;
        s.erLowpassState = narrowFrame(lowpassState);
        s.erBiquadW1 = narrowFrame(biquadW1);
        s.erBiquadW2 = narrowFrame(biquadW2);
    }

    // The batch's frames go in before any tap is read: with no tap delay
    // above 65536 - 4, a tap reads either a frame from before the batch or
    // one of the batch that comes no later than its own sample.
    void writeBatch(F4 noisyL, F4 noisyR) noexcept {
        const F4 first = _mm_unpacklo_ps(noisyL, noisyR);
        const F4 second = _mm_unpackhi_ps(noisyL, noisyR);
        _mm_storel_pi(frameAt(0), first);
        _mm_storeh_pi(frameAt(1), first);
        _mm_storel_pi(frameAt(2), second);
        _mm_storeh_pi(frameAt(3), second);
    }

    // The next sample of the batch.
    D2 next() noexcept {
        D2 tap[kEarlyTaps];
#pragma GCC unroll 7
        for (int k = 0; k < kEarlyTaps; ++k) {
            const std::uint16_t erReadPos = static_cast<std::uint16_t>(erWritePos - erTapDelay[k]);
            const F4 frame = _mm_loadl_pi(_mm_setzero_ps(), reinterpret_cast<const __m64*>(&erLine[erReadPos]));
            tap[k] = _mm_cvtps_pd(frame * erTapGains[k]);
        }
        erWritePos = static_cast<std::uint16_t>(erWritePos + 1);

        const D2 direct = tap[0] + tap[1] + swapped(tap[2]) + swapped(tap[3]) + swapped(tap[4]) + tap[6];
        const D2 lateTaps = bothLeft(tap[5]) + bothRight(tap[5]) + swapped(tap[6]);
        const D2 e = erLowpass.step(lowpassState, roundedToFloat(direct));
        const D2 q = erBiquad.step(biquadW1, biquadW2, lateTaps);
        return roundedToFloat(q + e);
    }

private:
    __m64* frameAt(int i) noexcept {
        return reinterpret_cast<__m64*>(&erLine[static_cast<std::uint16_t>(erWritePos + i)]);
    }
};

// The late reverb's mono part, four samples side by side: the allpass
// diffusers, the network's sums and Hi Damp.
struct NetworkLanes {
    LineCursor lines[kNetworkLines];
    LineCursor allpass[kAllpassLines];
    D4 dampState[kLineGroups]; // lanes: four lines
    FirstOrderLanes<D4> dampHighpass;
    double feedbackGain;
    float lateNorm;

    explicit NetworkLanes(EngineState& s) noexcept
        : dampHighpass(s.dampHighpass), feedbackGain(s.feedbackGain), lateNorm(s.lateNorm) {
        for (int k = 0; k < kNetworkLines; ++k)
            lines[k] = {s.delayLines.data() + kDelayLineOffset[k], s.lineCursors[k].pos, s.lineCursors[k].len};
        for (int j = 0; j < kAllpassLines; ++j)
            allpass[j] = {s.allpassLines.data() + kAllpassLineOffset[j], s.lineCursors[kNetworkLines + j].pos,
                          s.lineCursors[kNetworkLines + j].len};
        for (int q = 0; q < kLineGroups; ++q) dampState[q] = widen(loadF4(s.dampState.data() + kLinesPerGroup * q));
    }

    void storeBack(EngineState& s) const noexcept {
        for (int k = 0; k < kNetworkLines; ++k) s.lineCursors[k].pos = static_cast<std::uint16_t>(lines[k].pos);
        for (int j = 0; j < kAllpassLines; ++j)
            s.lineCursors[kNetworkLines + j].pos = static_cast<std::uint16_t>(allpass[j].pos);
        for (int q = 0; q < kLineGroups; ++q) storeF4(s.dampState.data() + kLinesPerGroup * q, narrow(dampState[q]));
    }

    // Each allpass line is at least four long, so the batch reads what
    // earlier samples wrote.
    D4 diffuse(F4 monoInput) noexcept {
        D4 m = widen(monoInput);
        for (LineCursor& cursor : allpass) {
            const D4 stored = widen(cursor.read());
            const F4 v = narrow(kAllpassGain * stored + m);
            m = roundedToFloat(stored - kAllpassGain * widen(v));
            cursor.write(v);
            cursor.advance();
        }
        return m;
    }

    struct LateOutput {
        F4 left;
        F4 right;
    };

    LateOutput feedback(D4 diffused, double hiDampShare) noexcept {
        // The sixteen-line sums stay left to right, one chain per sample.
        F4 r[kNetworkLines];
        r[0] = lines[0].read();
        D4 sum = widen(r[0]);
        D4 sumL = widen(r[0]) * double(lineOutGains[0].left);
        D4 sumR = widen(r[0]) * double(lineOutGains[0].right);
#pragma GCC unroll 16
        for (int k = 1; k < kNetworkLines; ++k) {
            r[k] = lines[k].read();
            const D4 rk = widen(r[k]);
            sum += rk;
            sumL += rk * double(lineOutGains[k].left);
            sumR += rk * double(lineOutGains[k].right);
        }
        const D4 S = roundedToFloat(sum);
        const D4 g = splat<D4>(feedbackGain);
        const D4 t = roundedToFloat(diffused - 0.125 * S * g);

        // fed, four samples per line, turned into four lines per sample.
        F4 fed[kLineGroups][kBatchFrames];
#pragma GCC unroll 16
        for (int k = 0; k < kNetworkLines; ++k) fed[k / kLinesPerGroup][k % kLinesPerGroup] = narrow(widen(r[k]) * g + t);
#pragma GCC unroll 4
        for (auto& group : fed) transpose(group[0], group[1], group[2], group[3]);
        // Sample after sample, the four groups' filters side by side.
        F4 written[kLineGroups][kBatchFrames];
#pragma GCC unroll 4
        for (int i = 0; i < kBatchFrames; ++i) {
#pragma GCC unroll 4
            for (int q = 0; q < kLineGroups; ++q) {
                const D4 f = widen(fed[q][i]);
                const D4 highs = dampHighpass.step(dampState[q], f);
                written[q][i] = narrow(f - hiDampShare * highs);
            }
        }
#pragma GCC unroll 4
        for (auto& group : written) transpose(group[0], group[1], group[2], group[3]);
#pragma GCC unroll 16
        for (int k = 0; k < kNetworkLines; ++k) {
            lines[k].write(written[k / kLinesPerGroup][k % kLinesPerGroup]);
            lines[k].advance();
        }
        return {narrow(sumL) * lateNorm, narrow(sumR) * lateNorm};
    }
};

// Lo Cut, predelay, and the mix into the output, one sample at a time.
struct OutputLanes {
    FirstOrderLanes<D2> loCutFilter;
    D2 loCutState;
    StereoFrame* predelayLine;
    int predelayPos;
    int predelayLen;
    float outputGain;

    explicit OutputLanes(EngineState& s) noexcept
        : loCutFilter(s.loCutFilter),
          loCutState(widenFrame(s.loCutState)),
          predelayLine(s.predelayLine.data()),
          predelayPos(s.predelayPos),
          predelayLen(s.predelayLen),
          outputGain(s.outputGain) {}

    void storeBack(EngineState& s) const noexcept {
        s.loCutState = narrowFrame(loCutState);
        s.predelayPos = static_cast<std::uint16_t>(predelayPos);
    }

    StereoFrame next(D2 erOut, D2 late, StereoFrame dry, const BatchChunk& chunk) noexcept {
        StereoFrame delayedLate = narrowFrame(loCutFilter.step(loCutState, late));
        StereoFrame& slot = predelayLine[predelayPos];
        StereoFrame& waiting = chunk.predelay > 0.5f ? delayedLate : dry;
        const StereoFrame entering = waiting;
        waiting = slot;
        slot = entering;
        predelayPos = nextPos(predelayPos, predelayLen);

        const double earlyRef = chunk.earlyRef;
        const double mix = chunk.mix;
        const D2 o = roundedToFloat(erOut * 2.0 * earlyRef + widenFrame(delayedLate));
        const D2 y = roundedToFloat(o * mix + (1.0 - mix) * widenFrame(dry));
        const F4 out = _mm_cvtpd_ps(y) * outputGain;
        return {out[0], out[1]};
    }
};

} // namespace

namespace QUELVARN_KERNEL_NAMESPACE {

void runChunk(EngineState& state, const BatchChunk& chunk) noexcept {
    EarlyReflectionLanes early(state);
    NetworkLanes network(state);
    OutputLanes output(state);
    const double hiDampShare = kHiDampDepth * chunk.hiDamp;

    for (std::int32_t at = 0; at < chunk.frames; at += kBatchFrames) {
        const F4 inL = loadF4(chunk.inL + at);
        const F4 inR = loadF4(chunk.inR + at);
        const F4 noise = loadF4(chunk.denormalNoise + at);
        const F4 noisyL = inL + noise;
        const F4 noisyR = inR + noise;

        early.writeBatch(noisyL, noisyR);
        D2 erOut[kBatchFrames];
        for (D2& frame : erOut) frame = early.next();

        const D4 diffused = network.diffuse(noisyL + noisyR);
        const NetworkLanes::LateOutput late = network.feedback(diffused, hiDampShare);

        // Both inputs were read above, before any output is stored.
        for (int i = 0; i < kBatchFrames; ++i) {
            const StereoFrame y = output.next(erOut[i], D2{late.left[i], late.right[i]}, {inL[i], inR[i]}, chunk);
            float& outL = chunk.outL[at + i];
            float& outR = chunk.outR[at + i];
            outL = chunk.adding ? outL + y.left : y.left;
            outR = chunk.adding ? outR + y.right : y.right;
        }
    }

    early.storeBack(state);
    network.storeBack(state);
    output.storeBack(state);
}

} // namespace QUELVARN_KERNEL_NAMESPACE
} // namespace quelvarn
