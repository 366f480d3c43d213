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
    // Batch by batch, each line's four positions are read and written before
    // the next batch reads: the lines may be as short as a batch. The gain is
    // wider than a float: no fused steps.
    template <typename MonoOf>
    void run(int batches, MonoOf monoOf, D4* diffused) noexcept {
        for (int b = 0; b < batches; ++b) {
            D4 m = widen(monoOf(b));
            for (LineCursor& cursor : cursors_) {
                updateBatch(cursor, [&](D4 stored) __attribute__((always_inline)) {
                    const F4 v = narrow(kAllpassGain * stored + m);
                    m = roundedToFloat(stored - kAllpassGain * widen(v));
                    return v;
                });
            }
            diffused[b] = m;
        }
    }

private:
    LineCursor cursors_[kAllpassLines];
};

} // namespace
} // namespace quelvarn
