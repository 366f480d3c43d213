#pragma once
// One character of the label face as a pixel mask within the 13-row text cell.
#include <array>
#include <cstdint>

namespace quelvarn::kit {

struct Glyph {
    static constexpr int kCellHeight = 13;

    int width = 0;   // columns of the picture
    int advance = 0; // how far the pen moves: the picture and the gap after it
    int top = 0;     // cell row of the picture's first row
    int height = 0;  // rows of the picture
    std::array<std::uint16_t, kCellHeight> rows{}; // bit c set = column c inked

    constexpr bool inked(int column, int row) const noexcept {
        return column >= 0 && column < width && row >= 0 && row < height && ((rows[row] >> column) & 1u) != 0;
    }
};

// The glyph that draws `code`: its own for every printable ASCII byte, 0xB2
// (superscript two), 0xB4 (acute accent) and the infinity sign; a small box
// for every other byte.
const Glyph& glyphFor(unsigned char code) noexcept;

// The infinity sign sits on a byte that Windows-1252 leaves undefined, so no
// text from the host or the parameters ever draws it: only the panel artwork
// asks for it.
inline constexpr char kInfinitySign = '\x81';

} // namespace quelvarn::kit
