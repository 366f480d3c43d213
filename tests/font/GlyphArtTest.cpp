// The face's pictures: every byte a text can carry has one, and they keep to
// the lines of the cell, so mixed texts line up.
#include <gtest/gtest.h>

#include <string>

#include "editor/font/Glyph.h"

namespace quelvarn::kit {
namespace {

bool sameGlyph(const Glyph& a, const Glyph& b) {
    return a.width == b.width && a.advance == b.advance && a.top == b.top && a.height == b.height && a.rows == b.rows;
}

// First and last cell rows that carry ink, or {-1, -1} for none.
std::pair<int, int> inkRows(const Glyph& glyph) {
    int first = -1, last = -1;
    for (int row = 0; row < glyph.height; ++row) {
        if (glyph.rows[row] == 0) continue;
        if (first < 0) first = glyph.top + row;
        last = glyph.top + row;
    }
    return {first, last};
}

std::string label(unsigned char code) {
    return code >= 0x20 && code < 0x7F ? std::string("'") + static_cast<char>(code) + "'" : "byte " + std::to_string(code);
}

TEST(GlyphArt, EveryByteOfTheTextsHasItsOwnPicture) {
    const Glyph& box = glyphFor(0x80);
    std::string codes;
    for (int code = 0x20; code <= 0x7E; ++code) codes += static_cast<char>(code);
    codes += "\xB2\xB4";
    codes += kInfinitySign;
    for (const char c : codes) {
        const auto code = static_cast<unsigned char>(c);
        const Glyph& glyph = glyphFor(code);
        EXPECT_FALSE(sameGlyph(glyph, box)) << label(code) << " draws the missing-glyph box";
        EXPECT_GT(glyph.advance, glyph.width) << label(code) << " leaves no gap";
        EXPECT_LE(glyph.top + glyph.height, Glyph::kCellHeight) << label(code);
        if (code != ' ') {
            EXPECT_NE(inkRows(glyph).first, -1) << label(code) << " has no ink";
        }
    }
}

TEST(GlyphArt, BlankIsThreePixelsOfNothing) {
    const Glyph& blank = glyphFor(' ');
    EXPECT_EQ(blank.advance, 3);
    EXPECT_EQ(inkRows(blank).first, -1);
}

// Capitals and digits stand 8 rows tall on the baseline, lower case 6 rows,
// descenders reach the cell's last row: a picture set one row off stands out
// in every label.
TEST(GlyphArt, LettersAndDigitsKeepToTheLinesOfTheCell) {
    struct Band {
        const char* members;
        int firstRow, lastRow;
    };
    const Band bands[] = {
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789bdfhikl", 3, 10},
        {"acemnorsuvwxz", 5, 10},
        {"gpqy", 5, 12},
        {"j", 3, 12},
    };
    for (const Band& band : bands) {
        for (const char* c = band.members; *c; ++c) {
            const auto [first, last] = inkRows(glyphFor(static_cast<unsigned char>(*c)));
            EXPECT_EQ(first, band.firstRow) << "'" << *c << "'";
            EXPECT_EQ(last, band.lastRow) << "'" << *c << "'";
        }
    }
}

TEST(GlyphArt, SuperscriptTwoStandsAboveTheLowerCase) {
    const auto [first, last] = inkRows(glyphFor(0xB2));
    EXPECT_EQ(first, 3);
    EXPECT_LT(last, 5 + 3); // ends above the middle of the lower case
}

TEST(GlyphArt, DigitsShareOneAdvanceSoValuesDoNotJitter) {
    for (char digit = '0'; digit <= '9'; ++digit) EXPECT_EQ(glyphFor(static_cast<unsigned char>(digit)).advance, 6) << digit;
}

TEST(GlyphArt, BytesWithoutAPictureShareTheBox) {
    const Glyph& box = glyphFor(0x80);
    for (const int code : {0x00, 0x09, 0x0A, 0x1F, 0x7F, 0x8D, 0xA0, 0xB3, 0xE9, 0xFF})
        EXPECT_TRUE(sameGlyph(glyphFor(static_cast<unsigned char>(code)), box)) << label(static_cast<unsigned char>(code));
}

} // namespace
} // namespace quelvarn::kit
