#pragma once
// Where a batch of four samples reads and writes each delay line. Part of
// the batch kernel: included only after its instruction set is chosen.
#include "engine/LineCapacities.h"
#include "engine/SimdLanes.h"

namespace quelvarn {
namespace {

// The network lines, then the allpass lines, as in lineCursors.
constexpr int kBatchedLines = kNetworkLines + kAllpassLines;

inline int nextPos(int pos, int len) noexcept {
    // As the one-sample path advances: a position at or past the end of a
    // shortened line goes back to 0.
    ++pos;
    return pos >= len ? 0 : pos;
}

struct LineCursor {
    float* line;
    int pos;
    int len;
};

// Batches in which every line's four positions lie in a row: each line is
// read and written at its start plus the same offset.
struct LinesInARow {
    float* start[kBatchedLines];
    int offset;

    F4 read(int k) const noexcept { return loadF4(start[k] + offset); }
    void write(int k, F4 v) const noexcept { storeF4(start[k] + offset, v); }
};

// The batch in which some line's positions wrap (or start beyond a shortened
// end): they are taken one after another as the one-sample path takes them.
// With every line at least four long they are four different frames, so the
// batch still reads only frames written before it.
struct LinesAcrossTheWrap {
    const LineCursor* cursors;

    F4 read(int k) const noexcept {
        const LineCursor& c = cursors[k];
        float run[4];
        for (int i = 0, p = c.pos; i < 4; ++i, p = nextPos(p, c.len)) run[i] = c.line[p];
        return loadF4(run);
    }
    void write(int k, F4 v) const noexcept {
        const LineCursor& c = cursors[k];
        float run[4];
        storeF4(run, v);
        for (int i = 0, p = c.pos; i < 4; ++i, p = nextPos(p, c.len)) c.line[p] = run[i];
    }
};

} // namespace
} // namespace quelvarn
