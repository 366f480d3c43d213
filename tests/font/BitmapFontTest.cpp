// Measuring and drawing with the label face: the label sizes itself by
// textWidth and lineHeight, so drawing must keep inside what they promise.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "editor/font/BitmapFont.h"

namespace quelvarn::kit {
namespace {

// Background of each canvas drawn here. inkBounds and inkCount take any pixel that differs from it
// as ink, so a canvas must start out filled with it.
constexpr std::uint32_t kPaper = rgb(255, 255, 225);
constexpr std::uint32_t kInk = rgb(0, 0, 0);

// Draws onto a fresh sheet of paper with the whole canvas as clip, so only the canvas edges can
// cut the text. Calls that are compared with == need canvases of equal size.
Bitmap32 drawn(std::string_view text, int width = 120, int height = 40, int x = 0, int y = 0,
               const TextStyle& style = {}) {
    Bitmap32 canvas(width, height, kPaper);
    BitmapFont::drawText(canvas, canvas.bounds(), x, y, text, kInk, style);
    return canvas;
}

Rect inkBounds(const Bitmap32& canvas) {
    // The box starts inside out, so the first ink pixel sets all four sides. Right and bottom lie
    // one past the ink: a single pixel at (4, 6) gives left 4, top 6, right 5, bottom 7.
    Rect box{canvas.width(), canvas.height(), 0, 0};
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            if (canvas.at(x, y) != kPaper) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x + 1);
                box.bottom = std::max(box.bottom, y + 1);
            }
    // Without ink the box is still inside out; callers get a plain Rect{} instead of those
    // reversed sides.
    return box.empty() ? Rect{} : box;
}

int inkCount(const Bitmap32& canvas) {
    int count = 0;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) count += canvas.at(x, y) != kPaper;
    return count;
}

TEST(BitmapFont, LabelMetrics) {
    EXPECT_EQ(BitmapFont::lineHeight(), 13);
    EXPECT_EQ(BitmapFont::blankWidth(), 3);
    EXPECT_EQ(BitmapFont::textWidth(""), 0); // the label, not the face, turns this into one blank
    EXPECT_EQ(BitmapFont::textWidth(" "), 3);
    // Ten digits at an advance of 6 each.
    EXPECT_EQ(BitmapFont::textWidth("0123456789"), 60);
}

TEST(BitmapFont, InksOnlyTheGlyphsInTheirColourWithinTheMeasuredBox) {
    const std::string_view texts[] = {"0.625 m2", "-oo dB", "1,5:0,5", "141 Hz", "Quelvarn Reverb", "Brondelm Audio",
                                      "www.brondelm.example", "\xB4\xB2", "gjpqy|_", "\x01\xFF"};
    for (const std::string_view text : texts) {
        // Starting away from the corner leaves paper on every side, so ink that strays left of or
        // above the pen shows up instead of being cut off by the canvas. Below, the line ends at 5
        // + 13 = 18 of 30 rows.
        const int x = 7, y = 5;
        const Bitmap32 canvas = drawn(text, 200, 30, x, y);
        const Rect ink = inkBounds(canvas);
        ASSERT_FALSE(ink.empty()) << text;
        EXPECT_GE(ink.left, x) << text;
        EXPECT_LE(ink.right, x + BitmapFont::textWidth(text)) << text;
        EXPECT_GE(ink.top, y) << text;
        EXPECT_LE(ink.bottom, y + BitmapFont::lineHeight()) << text;
        // Edges are not blended: a pixel is either untouched paper or the full ink colour.
        for (int py = 0; py < canvas.height(); ++py)
            for (int px = 0; px < canvas.width(); ++px)
                ASSERT_TRUE(canvas.at(px, py) == kPaper || canvas.at(px, py) == kInk) << text;
    }
}

TEST(BitmapFont, DrawingLeavesTheBackgroundAlone) {
    Bitmap32 canvas(40, 13, kPaper);
    // The marked corners are pixels that "88" must not ink. This one lies inside the first digit's
    // cell but above its ink, so it fails if drawing fills the cell; the other lies beyond the 12
    // columns the two digits measure.
    canvas.at(0, 0) = rgb(1, 2, 3);
    canvas.at(39, 12) = rgb(4, 5, 6);
    BitmapFont::drawText(canvas, canvas.bounds(), 0, 0, "88", kInk);
    EXPECT_EQ(canvas.at(0, 0), rgb(1, 2, 3));
    EXPECT_EQ(canvas.at(39, 12), rgb(4, 5, 6));
    EXPECT_TRUE(drawn("") == Bitmap32(120, 40, kPaper));
    // Blanks move the pen but leave no ink.
    EXPECT_EQ(inkCount(drawn("   ")), 0);
}

// A text drawn in pieces, each at the pen position the measure gives, is the
// text drawn whole.
TEST(BitmapFont, MeasureAndDrawingAgree) {
    const std::string_view pieces[] = {"-12", ".0", " dB", "E+003", "\x81"};
    std::string whole;
    Bitmap32 pieceByPiece(200, 20, kPaper);
    int pen = 3;
    for (const std::string_view piece : pieces) {
        BitmapFont::drawText(pieceByPiece, pieceByPiece.bounds(), pen, 2, piece, kInk);
        // The next piece starts where the measure says this one ends. That works only while a
        // character's advance does not depend on its neighbours; kerning across a joint would
        // break both checks below.
        pen += BitmapFont::textWidth(piece);
        whole += piece;
    }
    EXPECT_EQ(BitmapFont::textWidth(whole), pen - 3);
    EXPECT_TRUE(drawn(whole, 200, 20, 3, 2) == pieceByPiece);
}

TEST(BitmapFont, UnknownBytesDrawASmallEmptyBox) {
    // The explicit length matters for the zero byte: built from a plain C string, the view would
    // stop at it and be empty.
    for (const std::string_view text : {std::string_view("\x80", 1), std::string_view("\0", 1), std::string_view("\t")}) {
        const Bitmap32 canvas = drawn(text, 20, 13);
        const Rect box = inkBounds(canvas);
        ASSERT_FALSE(box.empty());
        EXPECT_GE(box.width(), 3);
        EXPECT_GE(box.height(), 5);
        EXPECT_LE(box.bottom, 11); // stands on the baseline
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x) {
                // The frame must be ink and the inside paper; comparing the two conditions for
                // equality checks both at once.
                const bool edge = x == box.left || x == box.right - 1 || y == box.top || y == box.bottom - 1;
                EXPECT_EQ(canvas.at(x, y) == kInk, edge) << "at " << x << "," << y;
            }
        // The box's advance is its width plus one column of gap.
        EXPECT_EQ(BitmapFont::textWidth(text), box.width() + 1);
    }
}

// Clipped drawing is the unclipped drawing seen through the clip and the
// target: nothing more, nothing less, and nothing written outside the target.
TEST(BitmapFont, ClipAndTargetBoundTheInk) {
    struct Case {
        const char* name;
        Rect clip;
        int x, y;
    };
    const Case cases[] = {
        {"whole target", {0, 0, 30, 13}, 2, 0},
        {"inner clip", {5, 3, 17, 9}, 2, 0},
        {"starts left of the target", {0, 0, 30, 13}, -9, 0},
        {"starts above the target", {0, 0, 30, 13}, 0, -6},
        {"runs past the bottom right", {0, 0, 30, 13}, 20, 7},
        {"clip larger than the target", {-50, -50, 500, 500}, -3, -3},
        {"clip beside the target", {40, 0, 60, 13}, 0, 0},
        {"empty clip", {10, 5, 10, 9}, 0, 0},
        {"far away", {0, 0, 30, 13}, -100000, 2000000000},
    };
    // The expected picture comes from a larger sheet on which the target's corner sits at (40,
    // 40). A text starting at x = -9 is drawn there at 31, so the part that the target cuts off
    // still lands on the sheet.
    constexpr int kMargin = 40;
    const std::string_view text = "8.5 Hz";
    for (const Case& c : cases) {
        Bitmap32 target(30, 13, kPaper);
        BitmapFont::drawText(target, c.clip, c.x, c.y, text, kInk);

        // A text too far out to reach the target is not drawn on the sheet, which then stays blank
        // and makes every expected pixel paper.
        const bool onTheSheet = c.x > -kMargin && c.y > -kMargin && c.x < 2 * kMargin && c.y < 2 * kMargin;
        Bitmap32 sheet(30 + 2 * kMargin, 13 + 2 * kMargin, kPaper);
        if (onTheSheet) BitmapFont::drawText(sheet, sheet.bounds(), c.x + kMargin, c.y + kMargin, text, kInk);
        // Ink may appear only where clip and target overlap. An empty clip, or one beside the
        // target, leaves no such pixel, so the target must stay all paper.
        const Rect visible = intersection(c.clip, target.bounds());
        for (int y = 0; y < target.height(); ++y)
            for (int x = 0; x < target.width(); ++x) {
                const std::uint32_t expected = visible.contains(x, y) ? sheet.at(x + kMargin, y + kMargin) : kPaper;
                ASSERT_EQ(target.at(x, y), expected) << c.name << " at " << x << "," << y;
            }
    }
}

TEST(BitmapFont, DrawingIntoAnEmptyTargetDoesNothing) {
    // A default bitmap has no pixels, so drawing must cope with the clip being larger than the
    // target even here.
    Bitmap32 empty;
    BitmapFont::drawText(empty, {0, 0, 100, 100}, 0, 0, "640 m2", kInk);
    EXPECT_EQ(empty.width(), 0);
}

TEST(BitmapFont, BoldAddsOneColumnToEveryStroke) {
    const TextStyle bold{1, true, 0};
    // One extra column for each of the three letters.
    EXPECT_EQ(BitmapFont::textWidth("MIX", bold), BitmapFont::textWidth("MIX") + 3);
    for (const char* letter : {"R", "E", "V", "B", "\xB2"}) {
        const Bitmap32 plain = drawn(letter, 20, 13);
        const Bitmap32 heavy = drawn(letter, 20, 13, 0, 0, bold);
        for (int y = 0; y < 13; ++y)
            for (int x = 0; x < 20; ++x) {
                // Bold is the plain picture laid over itself one column to the right: a pixel is
                // inked if it or its left neighbour was. The test on x keeps the lookup off column
                // -1.
                const bool expected = plain.at(x, y) == kInk || (x > 0 && plain.at(x - 1, y) == kInk);
                EXPECT_EQ(heavy.at(x, y) == kInk, expected) << letter << " at " << x << "," << y;
            }
    }
}

TEST(BitmapFont, LetterSpacingAddsToEveryAdvance) {
    const TextStyle spaced{1, false, 3};
    // The spacing follows the last letter too: six letters give six gaps, 18 pixels in all.
    EXPECT_EQ(BitmapFont::textWidth("OUTPUT", spaced), BitmapFont::textWidth("OUTPUT") + 6 * 3);
    EXPECT_EQ(BitmapFont::textWidth("OUTPUT", TextStyle{1, false, -4}), BitmapFont::textWidth("OUTPUT")); // no overlap
    const Bitmap32 canvas = drawn("II", 20, 13, 0, 0, spaced);
    EXPECT_EQ(canvas.at(0, 5), kInk);
    EXPECT_EQ(canvas.at(2 + 3, 5), kInk); // one column of I, its gap, the spacing
}

// Twice the size: a lone straight bar becomes a solid bar twice as long and
// wide, while corners and joins of diagonals are smoothed rather than stepped,
// always within the blown-up picture's bounds.
TEST(BitmapFont, DoubleSize) {
    const TextStyle twice{2, false, 0};
    EXPECT_EQ(BitmapFont::lineHeight(twice), 26);
    EXPECT_EQ(BitmapFont::textWidth("Quelvarn", twice), 2 * BitmapFont::textWidth("Quelvarn"));
    EXPECT_EQ(BitmapFont::lineHeight(TextStyle{7, false, 0}), 26); // sizes beyond 2 are held to 2

    // Turns each pixel into a 2 by 2 block: (6, 7) and (7, 6) both read the small picture's (3,
    // 3). A 20 by 13 canvas becomes 40 by 26, the size of the smoothed one it is compared with.
    auto blownUp = [](const Bitmap32& small) {
        Bitmap32 big(2 * small.width(), 2 * small.height(), kPaper);
        for (int y = 0; y < big.height(); ++y)
            for (int x = 0; x < big.width(); ++x) big.at(x, y) = small.at(x / 2, y / 2);
        return big;
    };
    for (const char* bar : {"I", "|", "-", "."})
        EXPECT_TRUE(drawn(bar, 40, 26, 0, 0, twice) == blownUp(drawn(bar, 20, 13))) << bar;
    // Smoothing must change something in these shapes, yet the ink's outer bounds must match the
    // plain blow-up, or the measured size would no longer hold.
    for (const char* shaped : {"/", "V", "%", "E", "L", "\x81"}) {
        const Bitmap32 smooth = drawn(shaped, 40, 26, 0, 0, twice);
        const Bitmap32 blocky = blownUp(drawn(shaped, 20, 13));
        EXPECT_FALSE(smooth == blocky) << shaped;
        EXPECT_EQ(inkBounds(smooth), inkBounds(blocky)) << shaped;
    }
}

} // namespace
} // namespace quelvarn::kit
