#pragma once
// Where a batch of four samples reads and writes each delay line, with the
// lines' wrap-around kept out of the inner loops. Part of the batch kernel:
// included only after its instruction set is chosen.
#include <algorithm>

#include "engine/BatchKernel.h"
#include "engine/LineCapacities.h"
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

// One batch on one line: its four positions, taken as the one-sample path
// takes them, are read, given to `update`, written with what it returns,
// and the cursor moves past them. With the line at least four long they are
// four different frames, so the batch reads only frames written before it.
template <typename Update>
[[gnu::always_inline]] inline void updateBatch(LineCursor& c, Update update) noexcept {
    if (c.pos + 4 <= c.len) {
        float* row = c.line + c.pos;
        storeF4(row, update(widenFrom(row)));
        c.pos += 4;
        if (c.pos >= c.len) c.pos = 0;
        return;
    }
    int at[4];
    for (int i = 0, p = c.pos; i < 4; ++i, p = nextPos(p, c.len)) at[i] = p;
    // Gathered in registers: four small stores read back as one would wait.
    const F4 stored{c.line[at[0]], c.line[at[1]], c.line[at[2]], c.line[at[3]]};
    float run[4];
    storeF4(run, update(widen(stored)));
    for (int i = 0; i < 4; ++i) c.line[at[i]] = run[i];
    c.pos = nextPos(at[3], c.len);
}

// A run of batches over N network lines in which no line meets a position
// twice (four frames per batch, and the run no longer than any line), so
// every read gets what was written before the run, in whatever order the run
// reads and writes. Each line's positions lie in a row, batch i's four from
// start + 4 i: for a line that wraps within the run (or starts past a
// shortened end), the positions before the wrap are laid in the room in
// front of the line, next to position 0, and put back by finish().
template <int N>
class LineRun {
    static_assert(kChunkFrames - 1 <= kDelayLineLead, "a run's positions before a wrap fit in front of the line");

public:
    // The most batches a run may take on these lines.
    static int longest(const LineCursor (&cursors)[N]) noexcept {
        int shortest = kChunkFrames;
        for (const LineCursor& c : cursors) shortest = std::min(shortest, c.len);
        return shortest / 4;
    }

    LineRun(LineCursor (&cursors)[N], int batches) noexcept : cursors_(cursors), frames_(4 * batches) {
        for (int k = 0; k < N; ++k) {
            const LineCursor& c = cursors_[k];
            if (c.pos + frames_ <= c.len) {
                before_[k] = 0;
                start_[k] = c.line + c.pos;
                continue;
            }
            before_[k] = beforeTheWrap(c);
            start_[k] = c.line - before_[k];
            copyFloats(start_[k], c.line + c.pos, before_[k]);
        }
    }

    D4 readWide(int k, int i) const noexcept { return widenFrom(start_[k] + 4 * i); }
    void write(int k, int i, F4 v) const noexcept { storeF4(start_[k] + 4 * i, v); }

    // The positions before each wrap back in their places, and every cursor
    // past the run.
    void finish() noexcept {
        for (int k = 0; k < N; ++k) {
            LineCursor& c = cursors_[k];
            if (before_[k] == 0) {
                c.pos += frames_;
                if (c.pos >= c.len) c.pos = 0;
                continue;
            }
            copyFloats(c.line + c.pos, start_[k], before_[k]);
            c.pos = frames_ - before_[k];
        }
    }

private:
    // How many of the run's positions come before position 0: up to the end,
    // or the one position past a shortened end.
    static int beforeTheWrap(const LineCursor& c) noexcept { return c.pos < c.len ? c.len - c.pos : 1; }

    // Four at a time, the last four ending at `count`: the ranges do not
    // overlap, so the floats copied twice get the same values both times.
    static void copyFloats(float* to, const float* from, int count) noexcept {
        if (count < 4) {
            for (int i = 0; i < count; ++i) to[i] = from[i];
            return;
        }
        for (int i = 0; i < count - 4; i += 4) storeF4(to + i, loadF4(from + i));
        storeF4(to + count - 4, loadF4(from + count - 4));
    }

    LineCursor (&cursors_)[N];
    const int frames_;
    float* start_[N];
    int before_[N]; // 0: in a row on the line
};

} // namespace
} // namespace quelvarn
