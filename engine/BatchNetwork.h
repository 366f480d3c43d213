#pragma once
// The late reverb's mono part for a batch of four samples: the allpass
// diffusers and the network's sums four samples side by side, Hi Damp four
// lines side by side. Part of the batch kernel: included only after its
// instruction set is chosen.
#include <algorithm>
#include <cstdint>

#include "engine/BatchFilters.h"
#include "engine/BatchLineCursors.h"
#include "engine/EngineState.h"
#include "engine/ReverbTables.h"
#include "engine/SimdLanes.h"

namespace quelvarn {
namespace {

constexpr int kLinesPerGroup = 4;
constexpr int kLineGroups = kNetworkLines / kLinesPerGroup;

class BatchNetwork {
public:
    explicit BatchNetwork(EngineState& s) noexcept
        : dampHighpass_(s.dampHighpass), feedbackGain_(s.feedbackGain), lateNorm_(s.lateNorm) {
        for (int k = 0; k < kNetworkLines; ++k)
            cursors_[k] = {s.delayLines.data() + kDelayLineOffset[k], s.lineCursors[k].pos, s.lineCursors[k].len};
        for (int j = 0; j < kAllpassLines; ++j)
            cursors_[kNetworkLines + j] = {s.allpassLines.data() + kAllpassLineOffset[j],
                                           s.lineCursors[kNetworkLines + j].pos, s.lineCursors[kNetworkLines + j].len};
        for (int q = 0; q < kLineGroups; ++q)
            dampState_[q] = widen(loadF4(s.dampState.data() + kLinesPerGroup * q));
    }

    void storeBack(EngineState& s) const noexcept {
        for (int k = 0; k < kBatchedLines; ++k) s.lineCursors[k].pos = static_cast<std::uint16_t>(cursors_[k].pos);
        for (int q = 0; q < kLineGroups; ++q)
            storeF4(s.dampState.data() + kLinesPerGroup * q, narrow(dampState_[q]));
    }

    // How many batches from here have every line's positions in a row.
    int batchesInARow() const noexcept {
        int batches = 1 << 30;
        for (const LineCursor& c : cursors_) batches = std::min(batches, (c.len - c.pos) / 4);
        return std::max(batches, 0);
    }

    LinesInARow inARow() const noexcept {
        LinesInARow lines;
        for (int k = 0; k < kBatchedLines; ++k) lines.start[k] = cursors_[k].line + cursors_[k].pos;
        lines.offset = 0;
        return lines;
    }
    void stepInARow(int batches) noexcept {
        for (LineCursor& c : cursors_) {
            c.pos += 4 * batches;
            if (c.pos >= c.len) c.pos = 0;
        }
    }

    LinesAcrossTheWrap acrossTheWrap() const noexcept { return {cursors_}; }
    void stepAcrossTheWrap() noexcept {
        for (LineCursor& c : cursors_)
            for (int i = 0; i < 4; ++i) c.pos = nextPos(c.pos, c.len);
    }

    // Each allpass line is at least four long, so the batch reads what
    // earlier samples wrote. Its gain is wider than a float: no fused steps.
    template <typename Lines>
    D4 diffuse(const Lines& lines, F4 monoInput) const noexcept {
        D4 m = widen(monoInput);
        for (int j = 0; j < kAllpassLines; ++j) {
            const D4 stored = widen(lines.read(kNetworkLines + j));
            const F4 v = narrow(kAllpassGain * stored + m);
            m = roundedToFloat(stored - kAllpassGain * widen(v));
            lines.write(kNetworkLines + j, v);
        }
        return m;
    }

    struct LateOutput {
        F4 left;
        F4 right;
    };

    template <typename Lines>
    LateOutput feedback(const Lines& lines, D4 diffused, double hiDampShare) noexcept {
        // The sixteen-line sums stay left to right, one chain per sample;
        // each product is a float line value times a float gain.
        F4 r[kNetworkLines];
        r[0] = lines.read(0);
        D4 sum = widen(r[0]);
        D4 sumL = widen(r[0]) * double(lineOutGains[0].left);
        D4 sumR = widen(r[0]) * double(lineOutGains[0].right);
#pragma GCC unroll 16
        for (int k = 1; k < kNetworkLines; ++k) {
            r[k] = lines.read(k);
            const D4 rk = widen(r[k]);
            sum += rk;
            sumL = exactMulAdd(rk, splat<D4>(lineOutGains[k].left), sumL);
            sumR = exactMulAdd(rk, splat<D4>(lineOutGains[k].right), sumR);
        }
        const D4 g = splat<D4>(feedbackGain_);
        // 0.125 S g: a float times a float times a power of two.
        const D4 t = roundedToFloat(exactMulSub(diffused, 0.125 * roundedToFloat(sum), g));

        // fed, four samples per line, turned into four lines per sample.
        F4 fed[kLineGroups][4];
#pragma GCC unroll 16
        for (int k = 0; k < kNetworkLines; ++k)
            fed[k / kLinesPerGroup][k % kLinesPerGroup] = narrow(exactMulAdd(widen(r[k]), g, t));
        for (auto& group : fed) transpose(group[0], group[1], group[2], group[3]);

        // Sample after sample, the four groups' filters side by side. The
        // Hi Damp share is wider than a float: no fused step.
        F4 written[kLineGroups][4];
#pragma GCC unroll 4
        for (int i = 0; i < 4; ++i) {
#pragma GCC unroll 4
            for (int q = 0; q < kLineGroups; ++q) {
                const D4 f = widen(fed[q][i]);
                const D4 highs = dampHighpass_.step(dampState_[q], f);
                written[q][i] = narrow(f - hiDampShare * highs);
            }
        }
        for (auto& group : written) transpose(group[0], group[1], group[2], group[3]);
#pragma GCC unroll 16
        for (int k = 0; k < kNetworkLines; ++k) lines.write(k, written[k / kLinesPerGroup][k % kLinesPerGroup]);

        return {narrow(sumL) * lateNorm_, narrow(sumR) * lateNorm_};
    }

private:
    LineCursor cursors_[kBatchedLines];
    D4 dampState_[kLineGroups]; // lanes: four lines
    FirstOrderLanes<D4> dampHighpass_;
    double feedbackGain_;
    float lateNorm_;
};

} // namespace
} // namespace quelvarn
