/*
 * Measures and draws text byte by byte, looking up a glyph and moving a pen by its styled advance.
 * Measuring and drawing share that advance, so the width reported is the distance the pen travels.
 * For drawing, the glyph becomes a mask, scaled first and then made bold, and its inked pixels are
 * written where clip and target overlap.
 */
#include "editor/font/BitmapFont.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>

#include "editor/font/Glyph.h"

namespace quelvarn::kit {

namespace {

int effectiveScale(const TextStyle& style) noexcept { return style.scale >= 2 ? 2 : 1; }
int effectiveSpacing(const TextStyle& style) noexcept { return std::max(style.letterSpacing, 0); }

// An advance of 6 at scale 2, bold, with spacing 1 moves the pen 6 * 2 + 1 + 1 = 14 pixels.
// Negative spacing counts as 0, which keeps the pen from being pulled back.
int styledAdvance(const Glyph& glyph, const TextStyle& style) noexcept {
    return glyph.advance * effectiveScale(style) + (style.bold ? 1 : 0) + effectiveSpacing(style);
}

// A glyph as the style draws it: at most 15 columns doubled plus one for bold.
struct StyledMask {
    int width = 0;
    int top = 0;
    int height = 0;
    // Bit 0 is the leftmost column. The widest mask, 31 columns, still fits the 32 bits of a row.
    std::array<std::uint32_t, 2 * Glyph::kCellHeight> rows{};

    bool inked(int column, int row) const noexcept {
        return column >= 0 && column < width && row >= 0 && row < height && ((rows[row] >> column) & 1u) != 0;
    }
};

// Doubles the mask the way Scale2x does, so a diagonal becomes a smooth line
// rather than a staircase of 2 x 2 blocks.
StyledMask doubled(const Glyph& glyph) noexcept {
    StyledMask mask;
    mask.width = 2 * glyph.width;
    mask.top = 2 * glyph.top;
    mask.height = 2 * glyph.height;
    for (int r = 0; r < glyph.height; ++r) {
        for (int c = 0; c < glyph.width; ++c) {
            const bool p = glyph.inked(c, r);
            // Neighbours outside the picture read as blank, so border pixels need no special case.
            const bool a = glyph.inked(c, r - 1), b = glyph.inked(c + 1, r);
            const bool l = glyph.inked(c - 1, r), d = glyph.inked(c, r + 1);
            // Each quarter takes the value of the two neighbours it touches if they agree and each
            // differs from the one opposite it, otherwise that of the pixel itself. With a and l
            // inked but b and d blank, a blank pixel gains just its top left quarter.
            const bool topLeft = (l == a && l != d && a != b) ? a : p;
            const bool topRight = (a == b && a != l && b != d) ? b : p;
            const bool bottomLeft = (d == l && d != b && l != a) ? l : p;
            const bool bottomRight = (b == d && b != a && d != l) ? d : p;
            auto set = [&](int row, int column, bool on) {
                if (on) mask.rows[row] |= 1u << column;
            };
            set(2 * r, 2 * c, topLeft);
            set(2 * r, 2 * c + 1, topRight);
            set(2 * r + 1, 2 * c, bottomLeft);
            set(2 * r + 1, 2 * c + 1, bottomRight);
        }
    }
    return mask;
}

StyledMask styled(const Glyph& glyph, const TextStyle& style) noexcept {
    StyledMask mask;
    if (effectiveScale(style) == 2) {
        mask = doubled(glyph);
    } else {
        mask.width = glyph.width;
        mask.top = glyph.top;
        mask.height = glyph.height;
        for (int r = 0; r < glyph.height; ++r) mask.rows[r] = glyph.rows[r];
    }
    if (style.bold) {
        // Run after scaling, so bold adds one final pixel at either scale, as styledAdvance
        // expects. Bits 0101 become 1111, and the width must grow too or inked() would hide the
        // new column.
        for (int r = 0; r < mask.height; ++r) mask.rows[r] |= mask.rows[r] << 1;
        ++mask.width;
    }
    return mask;
}

} // namespace

int BitmapFont::lineHeight() noexcept { return Glyph::kCellHeight; }

int BitmapFont::lineHeight(const TextStyle& style) noexcept { return Glyph::kCellHeight * effectiveScale(style); }

int BitmapFont::blankWidth() noexcept { return glyphFor(' ').advance; }

int BitmapFont::textWidth(std::string_view text) noexcept { return textWidth(text, TextStyle{}); }

int BitmapFont::textWidth(std::string_view text, const TextStyle& style) noexcept {
    // Summed in 64 bits and capped, so a very long text measures INT_MAX instead of overflowing.
    long long width = 0;
    for (const char c : text) {
        width += styledAdvance(glyphFor(static_cast<unsigned char>(c)), style);
        if (width >= INT_MAX) return INT_MAX;
    }
    return static_cast<int>(width);
}

void BitmapFont::drawText(Bitmap32& target, const Rect& clip, int x, int y, std::string_view text,
                          std::uint32_t argb) noexcept {
    drawText(target, clip, x, y, text, argb, TextStyle{});
}

void BitmapFont::drawText(Bitmap32& target, const Rect& clip, int x, int y, std::string_view text,
                          std::uint32_t argb, const TextStyle& style) noexcept {
    // With clip cut to the bitmap first, the tests against area also keep target.at within the
    // bitmap.
    const Rect area = intersection(clip, target.bounds());
    if (area.empty()) return;
    // 64 bits wide, as is py, so positions near the int limits cannot wrap; they are narrowed only
    // after passing the area tests.
    long long pen = x;
    for (const char c : text) {
        if (pen >= area.right) break; // advances only grow, so nothing further can show
        const Glyph& glyph = glyphFor(static_cast<unsigned char>(c));
        const StyledMask mask = styled(glyph, style);
        for (int row = 0; row < mask.height; ++row) {
            const long long py = static_cast<long long>(y) + mask.top + row;
            if (py < area.top || py >= area.bottom) continue;
            for (int column = 0; column < mask.width; ++column) {
                const long long px = pen + column;
                if (px < area.left || px >= area.right || !mask.inked(column, row)) continue;
                target.at(static_cast<int>(px), static_cast<int>(py)) = argb;
            }
        }
        pen += styledAdvance(glyph, style);
    }
}

} // namespace quelvarn::kit
