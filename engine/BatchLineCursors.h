#pragma once
// Where a batch of four samples reads and writes each delay line, with the
// lines' wrap-around kept out of the inner loops. Part of the batch kernel:
// included only after its instruction set is chosen.
#include <algorithm>

#include "engine/BatchKernel.h"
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

// A run of batches over N lines in which no line meets a position twice
// (four frames per batch, and the run no longer than any line), so every
// read gets what was written before the run, in whatever order the run reads
// and writes. Each line's positions lie in a row, batch i's four from
// start + 4 i: on the line itself, or, for a line that wraps within the run
// (or starts past a shortened end), in a window that holds the values of its
// positions in the order they are taken, put back by finish().
template <int N>
class LineRun {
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
            inARow_[k] = c.pos + frames_ <= c.len;
            if (inARow_[k]) {
                start_[k] = c.line + c.pos;
                continue;
            }
            start_[k] = window_[k];
            fillWindow(c, window_[k]);
        }
    }

    D4 readWide(int k, int i) const noexcept { return widenFrom(start_[k] + 4 * i); }
    void write(int k, int i, F4 v) const noexcept { storeF4(start_[k] + 4 * i, v); }

    // The windows' values back on their lines, and every cursor past the run.
    void finish() noexcept {
        for (int k = 0; k < N; ++k) {
            LineCursor& c = cursors_[k];
            if (inARow_[k]) {
                c.pos += frames_;
                if (c.pos >= c.len) c.pos = 0;
                continue;
            }
            emptyWindow(window_[k], c);
            c.pos = frames_ - beforeTheWrap(c);
        }
    }

private:
    // Batch by batch, as the run will read it, so that each read finds one
    // store of its own size and place to take its values from: the whole
    // batches before the wrap, the one across it, the whole ones after.
    void fillWindow(const LineCursor& c, float* window) const noexcept {
        const int before = beforeTheWrap(c);
        int q = 0;
        for (; q + 4 <= before; q += 4) storeF4(window + q, loadF4(c.line + c.pos + q));
        if (q < before) {
            float v[4];
            for (int j = 0; j < 4; ++j) v[j] = q + j < before ? c.line[c.pos + q + j] : c.line[q + j - before];
            storeF4(window + q, F4{v[0], v[1], v[2], v[3]});
            q += 4;
        }
        for (; q < frames_; q += 4) storeF4(window + q, loadF4(c.line + q - before));
    }

    // Back the same way.
    void emptyWindow(const float* window, LineCursor& c) const noexcept {
        const int before = beforeTheWrap(c);
        int q = 0;
        for (; q + 4 <= before; q += 4) storeF4(c.line + c.pos + q, loadF4(window + q));
        if (q < before) {
            for (int j = 0; j < 4; ++j) (q + j < before ? c.line[c.pos + q + j] : c.line[q + j - before]) = window[q + j];
            q += 4;
        }
        for (; q < frames_; q += 4) storeF4(c.line + q - before, loadF4(window + q));
    }

    // How many of the run's positions come before position 0: up to the end,
    // or the one position past a shortened end.
    static int beforeTheWrap(const LineCursor& c) noexcept { return c.pos < c.len ? c.len - c.pos : 1; }

    LineCursor (&cursors_)[N];
    const int frames_;
    float* start_[N];
    bool inARow_[N];
    float window_[N][kChunkFrames];
};

} // namespace
} // namespace quelvarn
