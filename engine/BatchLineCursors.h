#pragma once
// Where a batch of four samples reads and writes each delay line, and the
// runs of batches that keep the lines' wrap-around out of the inner loops.
// Part of the batch kernel: included only after its instruction set is
// chosen.
#include <algorithm>

#include "engine/SimdLanes.h"

namespace quelvarn {
namespace {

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

// A run of batches in which every line's positions lie in a row: each
// position is visited once, so every read gets what was written before the
// run. Batch i of the run uses a line's four frames from start + 4 i.
template <int N>
struct LinesInARow {
    float* start[N];

    D4 readWide(int k, int i) const noexcept { return widenFrom(start[k] + 4 * i); }
    void write(int k, int i, F4 v) const noexcept { storeF4(start[k] + 4 * i, v); }
};

// A run of one batch in which some line's positions wrap (or start beyond a
// shortened end): they are taken one after another as the one-sample path
// takes them. With every line at least four long they are four different
// frames, so the batch still reads only frames written before it. The lines
// whose four positions lie in a row take them as a row.
struct LinesAcrossTheWrap {
    const LineCursor* cursors;

    D4 readWide(int k, int) const noexcept {
        const LineCursor& c = cursors[k];
        if (c.pos + 4 <= c.len) return widenFrom(c.line + c.pos);
        float run[4];
        for (int i = 0, p = c.pos; i < 4; ++i, p = nextPos(p, c.len)) run[i] = c.line[p];
        return widen(loadF4(run));
    }
    void write(int k, int, F4 v) const noexcept {
        const LineCursor& c = cursors[k];
        if (c.pos + 4 <= c.len) return storeF4(c.line + c.pos, v);
        float run[4];
        storeF4(run, v);
        for (int i = 0, p = c.pos; i < 4; ++i, p = nextPos(p, c.len)) c.line[p] = run[i];
    }
};

// Calls run(lines, firstBatch, batchesInRun) over `batches` batches, and
// leaves the cursors after the last.
template <int N, typename Run>
void forEachRun(LineCursor (&cursors)[N], int batches, Run run) noexcept {
    for (int b = 0; b < batches;) {
        int inARow = batches - b;
        // Rounded down: a position past a shortened end gives none in a row.
        for (const LineCursor& c : cursors) inARow = std::min(inARow, (c.len - c.pos) >> 2);
        if (inARow <= 0) {
            run(LinesAcrossTheWrap{cursors}, b, 1);
            for (LineCursor& c : cursors)
                for (int i = 0; i < 4; ++i) c.pos = nextPos(c.pos, c.len);
            ++b;
            continue;
        }
        LinesInARow<N> lines;
        for (int k = 0; k < N; ++k) lines.start[k] = cursors[k].line + cursors[k].pos;
        run(lines, b, inARow);
        for (LineCursor& c : cursors) {
            c.pos += 4 * inARow;
            if (c.pos >= c.len) c.pos = 0;
        }
        b += inARow;
    }
}

} // namespace
} // namespace quelvarn
