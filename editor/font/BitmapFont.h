#pragma once
// The editor's label face: one proportional bitmap font on a 13-pixel line,
// drawn pixel for pixel, never smoothed, so a label looks the same on every
// host. Texts are 8-bit Windows-1252 bytes; a byte the face lacks draws a
// small box.
#include <cstdint>
#include <string_view>

#include "editor/kit/Bitmap32.h"

namespace quelvarn::kit {

// Variants of the one face for the panel artwork; labels use the plain face.
struct TextStyle {
    int scale = 1;         // 1, or 2 for twice the size with its diagonals smoothed
    bool bold = false;     // every stroke one pixel wider, every advance one more
    int letterSpacing = 0; // extra pixels after each character
};

class BitmapFont {
public:
    // One text line in pixels, the room above and below the glyphs included.
    static int lineHeight() noexcept;
    static int lineHeight(const TextStyle& style) noexcept;

    // The plain sum of the characters' advances, the gap after the last one
    // included. An empty text measures 0 here; a label that shows no text still
    // keeps the room of one blank (blankWidth() by lineHeight()), a rule that
    // the label applies itself.
    static int textWidth(std::string_view text) noexcept;
    static int textWidth(std::string_view text, const TextStyle& style) noexcept;

    // The advance of the blank, byte 0x20.
    static int blankWidth() noexcept;

    // Inks the glyph pixels of `text` in argb, the text cell's top-left corner
    // at (x, y); every other pixel is left alone, and nothing lands outside
    // clip or outside target.
    static void drawText(Bitmap32& target, const Rect& clip, int x, int y, std::string_view text,
                         std::uint32_t argb) noexcept;
    static void drawText(Bitmap32& target, const Rect& clip, int x, int y, std::string_view text,
                         std::uint32_t argb, const TextStyle& style) noexcept;
};

} // namespace quelvarn::kit
