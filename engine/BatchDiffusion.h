#pragma once
// The allpass diffusers for a run of batches, four samples side by side.
// Part of the batch kernel: included only after its instruction set is
// chosen.
#include <cstdint>

#include "engine/BatchLineCursors.h"
#include "engine/EngineState.h"
#include "engine/ReverbTables.h"
#include "engine/SimdLanes.h"

namespace quelvarn {
namespace {

class BatchDiffusion {
public:
    explicit BatchDiffusion(EngineState& s) noexcept {
        for (int j = 0; j < kAllpassLines; ++j)
            cursors_[j] = {s.allpassLines.data() + kAllpassLineOffset[j], s.allpassCursor(j).pos,
                           s.allpassCursor(j).len};
    }

    void storeBack(EngineState& s) const noexcept {
        for (int j = 0; j < kAllpassLines; ++j) s.allpassCursor(j).pos = static_cast<std::uint16_t>(cursors_[j].pos);
    }

    // monoOf(b) gives batch b's input, four samples, in batch order;
    // diffused out, batch by batch, rounded to float but held in double.
    // A batch's steps form one chain through the lines; with line j taking
    // batch b - j while batch b comes in, the batches' chains run side by
    // side. Each line still takes the chunk's batches in order, each batch
    // after the line before it, and reads and writes a batch's positions
    // before the next batch reads, so the lines may be as short as a batch.
    // The gain is wider than a float: no fused steps.
    template <typename MonoOf>
    void run(int batches, MonoOf monoOf, D4* diffused) noexcept {
        for (int b = 0; b < batches + kAllpassLines - 1; ++b) {
            if (b < batches) diffused[b] = widen(monoOf(b));
#pragma GCC unroll 3
            for (int j = 0; j < kAllpassLines; ++j) {
                const int taken = b - j;
                if (taken < 0 || taken >= batches) continue;
                D4& m = diffused[taken];
                updateBatch(cursors_[j], [&](D4 stored) __attribute__((always_inline)) {
                    const F4 v = narrow(kAllpassGain * stored + m);
                    m = roundedToFloat(stored - kAllpassGain * widen(v));
                    return v;
                });
            }
        }
    }

private:
    LineCursor cursors_[kAllpassLines];
};

} // namespace
} // namespace quelvarn
