#pragma once
// The feedback network for a run of batches: its sums four samples side by
// side, Hi Damp four lines side by side, sample after sample. Part of the
// batch kernel: included only after its instruction set is chosen.
#include <algorithm>
#include <cstdint>

#include "engine/BatchFilters.h"
#include "engine/BatchKernel.h"
#include "engine/BatchLineCursors.h"
#include "engine/EngineState.h"
#include "engine/ReverbTables.h"
#include "engine/SimdLanes.h"

namespace quelvarn {
namespace {

constexpr int kLinesPerGroup = 4;
constexpr int kLineGroups = kNetworkLines / kLinesPerGroup;
// The groups whose Hi Damp filters step side by side: all four with AVX2;
// with SSE2, where a group's state takes two registers, two, whose states
// and the coefficients fit in x86-64's sixteen registers. With AVX2 the four
// also take each stage of a step together, and a sample's highs are removed
// only after the next sample's recursion, which is faster there; SSE2,
// shorter of registers, runs each group's step whole.
#if QUELVARN_KERNEL_AVX2
constexpr int kGroupsSideBySide = 4;
constexpr int kGroupsPerStage = 4;
constexpr int kRemovalLag = 1;
#else
constexpr int kGroupsSideBySide = 2;
constexpr int kGroupsPerStage = 1;
constexpr int kRemovalLag = 0;
#endif

class BatchNetwork {
    using Lines = LineRun<kNetworkLines>;

public:
    explicit BatchNetwork(EngineState& s) noexcept
        : dampHighpass_(s.dampHighpass), feedbackGain_(s.feedbackGain), lateNorm_(s.lateNorm) {
        for (int k = 0; k < kNetworkLines; ++k)
            cursors_[k] = {s.delayLines.data() + kDelayLineOffset[k], s.lineCursors[k].pos, s.lineCursors[k].len};
        for (int q = 0; q < kLineGroups; ++q)
            dampState_[q] = widen(loadF4(s.dampState.data() + kLinesPerGroup * q));
    }

    void storeBack(EngineState& s) const noexcept {
        for (int k = 0; k < kNetworkLines; ++k) s.lineCursors[k].pos = static_cast<std::uint16_t>(cursors_[k].pos);
        for (int q = 0; q < kLineGroups; ++q)
            storeF4(s.dampState.data() + kLinesPerGroup * q, narrow(dampState_[q]));
    }

    // diffused in; lateOut(b, left, right) gets batch b's late reverb
    // (before Lo Cut), four samples per channel, in batch order, with the
    // batch's Hi Damp step, so that the work it goes to can share that pass.
    // In each run the lines are read for all its batches first, then
    // written: a run meets each position once.
    template <typename LateOut>
    void run(const D4* diffused, double hiDampShare, int batches, LateOut lateOut) noexcept {
        // Every line is at least a batch long, so a run takes at least one.
        const int longest = Lines::longest(cursors_);
        for (int first = 0; first < batches;) {
            const int count = std::min(longest, batches - first);
            Lines lines(cursors_, count);
            F4 S[kChunkFrames / 4], lateL[kChunkFrames / 4], lateR[kChunkFrames / 4];
            for (int i = 0; i < count; ++i) lineSums(lines, i, lateL[i], lateR[i], S[i]);
            FedLines fed[kChunkFrames / 4];
            for (int i = 0; i < count; ++i) feedback(lines, i, diffused[first + i], S[i], fed[i]);
            for (int i = 0; i < count; ++i) {
                hiDamp(lines, i, fed[i], hiDampShare);
                lateOut(first + i, lateL[i], lateR[i]);
            }
            lines.finish();
            first += count;
        }
    }

private:
    // A batch's fed values for the sixteen lines: per group of four lines,
    // the four lines of each sample.
    struct FedLines {
        F4 group[kLineGroups][4];
    };

    // The sixteen-line sums stay left to right, one chain per sample; each
    // product is a float line value times a float gain. S comes out rounded.
    void lineSums(const Lines& lines, int i, F4& lateL, F4& lateR, F4& S) const noexcept {
        D4 r = lines.readWide(0, i);
        D4 sum = r;
        D4 sumL = r * double(lineOutGains[0].left);
        D4 sumR = r * double(lineOutGains[0].right);
#pragma GCC unroll 16
        for (int k = 1; k < kNetworkLines; ++k) {
            r = lines.readWide(k, i);
            sum += r;
            sumL = exactMulAdd(r, splat<D4>(lineOutGains[k].left), sumL);
            sumR = exactMulAdd(r, splat<D4>(lineOutGains[k].right), sumR);
        }
        // Rounded, then scaled: one float operation.
        lateL = narrow(sumL) * lateNorm_;
        lateR = narrow(sumR) * lateNorm_;
        S = narrow(sum);
    }

    // Householder feedback, with the lines read again: a batch's sums are
    // long chains, and the batches' chains run side by side when nothing
    // waits on them. 0.125 S g is a float times a float times a power of
    // two, r g a float times a float.
    void feedback(const Lines& lines, int i, D4 diffused, F4 S, FedLines& fed) const noexcept {
        const D4 g = splat<D4>(feedbackGain_);
        const D4 t = roundedToFloat(exactMulSub(diffused, 0.125 * widen(S), g));
#pragma GCC unroll 16
        for (int k = 0; k < kNetworkLines; ++k)
            fed.group[k / kLinesPerGroup][k % kLinesPerGroup] = narrow(exactMulAdd(lines.readWide(k, i), g, t));
        for (auto& group : fed.group) transpose(group[0], group[1], group[2], group[3]);
    }

    // A batch's Hi Damp values, per sample and group: the filters' inputs,
    // their older terms and w.
    struct DampSteps {
        D4 f[4][kLineGroups], olderTerm[4][kLineGroups], w[4][kLineGroups];
    };

    // Sample after sample, the groups' filters side by side, each step in
    // two stages: the recursion, which the next sample waits on, and the
    // highs it removes, which nothing in Hi Damp waits on. Each filter's
    // operations keep their operands and order. The Hi Damp share is wider
    // than a float: no fused step.
    void hiDamp(const Lines& lines, int i, const FedLines& fed, double hiDampShare) noexcept {
        DampSteps steps;
        F4 written[kLineGroups][4];
#pragma GCC unroll 2
        for (int p = 0; p < kLineGroups; p += kGroupsSideBySide) {
#pragma GCC unroll 5
            for (int s = 0; s < 4 + kRemovalLag; ++s) {
#pragma GCC unroll 2
                for (int first = p; first < p + kGroupsSideBySide; first += kGroupsPerStage) {
                    if (s < 4) dampRecursion<kGroupsPerStage>(first, s, fed, steps);
                    if (s >= kRemovalLag) dampRemoval<kGroupsPerStage>(first, s - kRemovalLag, steps, hiDampShare, written);
                }
            }
        }
        for (auto& group : written) transpose(group[0], group[1], group[2], group[3]);
#pragma GCC unroll 16
        for (int k = 0; k < kNetworkLines; ++k) lines.write(k, i, written[k / kLinesPerGroup][k % kLinesPerGroup]);
    }

    // Sample s of the groups from first on, N of them: the recursion.
    template <int N>
    [[gnu::always_inline]] void dampRecursion(int first, int s, const FedLines& fed, DampSteps& steps) noexcept {
#pragma GCC unroll 4
        for (int q = 0; q < N; ++q) steps.f[s][first + q] = widen(fed.group[first + q][s]);
        dampHighpass_.recursions<N>(dampState_ + first, steps.f[s] + first, steps.olderTerm[s] + first,
                                    steps.w[s] + first);
    }

    // And the highs it removes.
    template <int N>
    [[gnu::always_inline]] void dampRemoval(int first, int s, const DampSteps& steps, double hiDampShare,
                                            F4 (&written)[kLineGroups][4]) const noexcept {
        D4 highs[N];
        dampHighpass_.outputs<N>(steps.w[s] + first, steps.olderTerm[s] + first, highs);
#pragma GCC unroll 4
        for (int q = 0; q < N; ++q) highs[q] = roundedToFloat(highs[q]);
#pragma GCC unroll 4
        for (int q = 0; q < N; ++q) written[first + q][s] = narrow(steps.f[s][first + q] - hiDampShare * highs[q]);
    }

    LineCursor cursors_[kNetworkLines];
    D4 dampState_[kLineGroups]; // lanes: four lines
    FirstOrderLanes<D4> dampHighpass_;
    double feedbackGain_;
    float lateNorm_;
};

} // namespace
} // namespace quelvarn
