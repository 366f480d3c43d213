// The panel: the plate and its margin, and the prints that belong at each
// dial, at the places the window's layout gives the dials.
#include <gtest/gtest.h>

#include <set>

#include "tools/skin/PanelLayout.h"
#include "tools/skin/SkinArt.h"

namespace quelvarn::skinart {
namespace {

constexpr std::uint32_t kWhite = kit::rgb(255, 255, 255);

class ChassisArt : public ::testing::Test {
protected:
    static void SetUpTestSuite() { panel_ = new kit::Bitmap32(drawChassis()); }
    static void TearDownTestSuite() {
        delete panel_;
        panel_ = nullptr;
    }
    static const kit::Bitmap32& panel() { return *panel_; }

    static bool isPlate(std::uint32_t argb) { return argb == kStripeDark || argb == kStripeLight; }

    // Pixels in the area that are neither stripe: what is printed there.
    static int printed(const kit::Rect& area, std::uint32_t colour = 0) {
        int count = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x) {
                const std::uint32_t pixel = panel().at(x, y);
                count += colour == 0 ? !isPlate(pixel) : pixel == colour;
            }
        return count;
    }

private:
    static inline kit::Bitmap32* panel_ = nullptr;
};

TEST_F(ChassisArt, PanelFillsTheWindow) {
    EXPECT_EQ(panel().width(), 760);
    EXPECT_EQ(panel().height(), 130);
}

TEST_F(ChassisArt, LightGreyMarginAlongTheTopAndAtTheCorners) {
    for (int y = 0; y < kMarginRows; ++y)
        for (int x = 0; x < 760; ++x) ASSERT_EQ(panel().at(x, y), kMargin) << x << "," << y;
    for (const auto& [x, y] : {std::pair{0, 3}, {759, 3}, {0, 129}, {759, 129}})
        EXPECT_EQ(panel().at(x, y), kMargin) << x << "," << y;
    for (const auto& [x, y] : {std::pair{380, 3}, {0, 66}, {759, 66}, {380, 129}})
        EXPECT_TRUE(isPlate(panel().at(x, y))) << "plate reaches its edge at " << x << "," << y;
}

// Each row of the plate shows one stripe colour only, the other one in the
// rows above and below.
TEST_F(ChassisArt, PlateRowsAlternateBetweenTheTwoStripes) {
    std::uint32_t previous = 0;
    for (int y = kMarginRows; y < 130; ++y) {
        std::set<std::uint32_t> stripes;
        for (int x = 0; x < 760; ++x)
            if (isPlate(panel().at(x, y))) stripes.insert(panel().at(x, y));
        ASSERT_EQ(stripes.size(), 1u) << "row " << y;
        EXPECT_NE(*stripes.begin(), previous) << "row " << y;
        previous = *stripes.begin();
    }
}

TEST_F(ChassisArt, ElevenWhiteTicksAroundEveryDial) {
    for (int dial = 0; dial < kDialCount; ++dial) {
        for (const TickDirection& tick : kTicks) {
            const double middle = (kTickInner + kTickOuter) / 2;
            const int x = static_cast<int>(dialCentreX(dial) + tick.dx * middle);
            const int y = static_cast<int>(dialCentreY() + tick.dy * middle);
            const std::uint32_t pixel = panel().at(x, y);
            if (tick.angleDegrees % 90 == 0) {
                EXPECT_EQ(pixel, kWhite) << "dial " << dial << " at " << tick.angleDegrees << " degrees";
            } else {
                EXPECT_GE(pixel & 0xFF, 160u) << "dial " << dial << " at " << tick.angleDegrees << " degrees";
            }
        }
        // The gaps between the ticks carry no mark.
        const int gapX = static_cast<int>(dialCentreX(dial) + 0.2588 * 25.5); // 15 degrees
        const int gapY = static_cast<int>(dialCentreY() - 0.9659 * 25.5);
        EXPECT_FALSE(panel().at(gapX, gapY) == kWhite) << "dial " << dial;
    }
}

// Captions under the dials, headings over the sections, and their rules,
// all in white and all in their rows.
TEST_F(ChassisArt, WhiteLetteringInItsRows) {
    for (int dial = 0; dial < kDialCount; ++dial) {
        const kit::Rect under{dialLeft(dial) - 19, kCaptionCapTop, dialLeft(dial) + kDialSize + 19, kCaptionCapTop + 8};
        EXPECT_GT(printed(under, kWhite), 20) << "caption of dial " << dial;
    }
    for (const Section& section : kSections) {
        const kit::Rect over{dialLeft(section.firstDial), kHeadingCapTop, dialLeft(section.lastDial) + kDialSize,
                             kHeadingCapTop + 8};
        EXPECT_GT(printed(over, kWhite), 60) << section.title;
    }
    // Between the headings and the dial texts the plate is bare.
    EXPECT_EQ(printed({0, kMarginRows + 6, 640, kHeadingCapTop}), 0);
}

TEST_F(ChassisArt, LogoUnderTheClickArea) {
    const kit::Rect clickArea{kClickLeft, kClickTop, kClickLeft + kClickWidth, kClickTop + kClickHeight};
    EXPECT_GT(printed(clickArea), 200);
    EXPECT_GT(printed({kLogoAreaLeft, kClickTop + kClickHeight, kLogoAreaRight, 125}), 200) << "product lettering";
}

} // namespace
} // namespace quelvarn::skinart
