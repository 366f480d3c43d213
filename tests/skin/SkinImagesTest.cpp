// The records built into the plug-in are exactly what the drawing code draws
// (so a change to the artwork cannot go uncommitted), with the sizes the
// window's form gives them.
#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <vector>

#include "editor/skin/SkinImages.h"
#include "tools/skin/ImageRecordWriter.h"
#include "tools/skin/SkinArt.h"

namespace quelvarn::skinart {
namespace {

// Ties a drawing function to the record built from it. The sizes are written out by hand and taken
// from neither, so a size that is wrong in both still shows.
struct SkinImage {
    const char* name;
    std::function<kit::Bitmap32()> draw;
    std::function<std::span<const std::uint8_t>()> record;
    int width, height;
    std::size_t recordLength;
};

// recordLength is 4 header bytes plus 4 for each pixel: 10 x 10 gives 404, 760 x 130 gives 395204,
// 41 x 41 gives 6728.
const SkinImage kImages[] = {
    {"pointer", drawPointer, kit::skin::pointerRecord, 10, 10, 404},
    {"chassis", drawChassis, kit::skin::chassisRecord, 760, 130, 395204},
    {"knob", drawKnob, kit::skin::knobRecord, 41, 41, 6728},
};

TEST(SkinImages, BuiltInRecordsAreWhatTheArtworkDraws) {
    for (const SkinImage& image : kImages) {
        const std::span<const std::uint8_t> builtIn = image.record();
        const std::vector<std::uint8_t> drawn = encodeImageRecord(image.draw());
        // Must hold before the loop below, which bounds its index by drawn alone and reads builtIn
        // at the same place.
        ASSERT_EQ(builtIn.size(), drawn.size()) << image.name;
        std::size_t firstDifference = 0;
        while (firstDifference < drawn.size() && drawn[firstDifference] == builtIn[firstDifference]) ++firstDifference;
        EXPECT_EQ(firstDifference, drawn.size())
            << image.name << ".dib differs from the drawing at byte " << firstDifference
            << "; run quelvarn-generate-skin and commit editor/skin";
    }
}

TEST(SkinImages, RecordsHaveTheirImagesSizesAndAreOpaque) {
    for (const SkinImage& image : kImages) {
        const std::span<const std::uint8_t> record = image.record();
        ASSERT_EQ(record.size(), image.recordLength) << image.name;
        // The shift binds tighter than the or: a width of 760 is stored as 0xF8, 0x02 and read as
        // 0xF8 | 0x200.
        EXPECT_EQ(record[0] | record[1] << 8, image.width) << image.name;
        EXPECT_EQ(record[2] | record[3] << 8, image.height) << image.name;
        std::size_t translucent = 0;
        // Alpha is the last of a pixel's four bytes, so after the header it stands at 7, 11, 15
        // and so on.
        for (std::size_t alpha = 4 + 3; alpha < record.size(); alpha += 4) translucent += record[alpha] != 255;
        EXPECT_EQ(translucent, 0u) << image.name;
    }
}

} // namespace
} // namespace quelvarn::skinart
