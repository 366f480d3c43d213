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
    // Each allpass line is at least four long, so a batch
    // reads what earlier samples wrote. The gain is wider than a float: no
    // fused steps.
    template <typename MonoOf>
    void run(int batches, MonoOf monoOf, D4* diffused) noexcept {
        forEachRun(cursors_, batches, [&](const auto& lines, int first, int count) {
            for (int i = 0; i < count; ++i) {
                D4 m = widen(monoOf(first + i));
                for (int j = 0; j < kAllpassLines; ++j) {
                    const D4 stored = lines.readWide(j, i);
                    const F4 v = narrow(kAllpassGain * stored + m);
                    m = roundedToFloat(stored - kAllpassGain * widen(v));
                    lines.write(j, i, v);
                }
                diffused[first + i] = m;
            }
        });
    }

private:
    LineCursor cursors_[kAllpassLines];
};

} // namespace
} // namespace quelvarn
