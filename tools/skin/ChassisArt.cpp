#include <cmath>
#include <string_view>

#include "editor/font/BitmapFont.h"
#include "tools/skin/Coverage.h"
#include "tools/skin/PanelLayout.h"
#include "tools/skin/SkinArt.h"

namespace quelvarn::skinart {

namespace {

using kit::BitmapFont;
using kit::TextStyle;

constexpr std::uint32_t kWhite = kit::rgb(255, 255, 255);
constexpr std::uint32_t kShadow = kit::rgb(0, 0, 0);
constexpr std::uint32_t kAccent = kit::rgb(236, 176, 78);

constexpr int kGlyphCapRow = 3; // a capital's first row within the text cell

constexpr TextStyle kPlain{};
constexpr TextStyle kHeading{1, true, 1};
constexpr TextStyle kMakerName{1, true, 2};
constexpr TextStyle kProductName{2, true, 0};
constexpr TextStyle kProductKind{1, true, 3};

int nearest(double value) noexcept { return static_cast<int>(std::floor(value + 0.5)); }

// The width of the ink, without the gap that follows the last character.
int inkWidth(std::string_view text, const TextStyle& style) noexcept {
    if (text.empty()) return 0;
    return BitmapFont::textWidth(text, style) - 1 - style.letterSpacing;
}

void drawText(Bitmap32& panel, int left, int capTop, std::string_view text, std::uint32_t colour,
              const TextStyle& style = kPlain) {
    BitmapFont::drawText(panel, panel.bounds(), left, capTop - kGlyphCapRow * style.scale, text, colour, style);
}

void drawCentred(Bitmap32& panel, double centreX, int capTop, std::string_view text, std::uint32_t colour,
                 const TextStyle& style = kPlain) {
    drawText(panel, nearest(centreX - inkWidth(text, style) / 2.0), capTop, text, colour, style);
}

std::uint32_t stripe(int row) noexcept { return row % 2 == 0 ? kStripeLight : kStripeDark; }

// The striped plate, its corners rounded off onto the grey it is mounted on.
void drawPlate(Bitmap32& panel) {
    const RoundedBox plate{0.0, kMarginRows, kPanelWidth, kPanelHeight, 6.0};
    for (int y = kMarginRows; y < kPanelHeight; ++y)
        for (int x = 0; x < kPanelWidth; ++x)
            panel.at(x, y) = mix(kMargin, stripe(y), coverage(x, y, plate), kSamplesPerPixel);
}

// A soft shadow under the knob, cast towards the lower right.
void drawSeat(Bitmap32& panel, int dial) {
    const double cx = dialCentreX(dial), cy = dialCentreY();
    const Rect area{dialLeft(dial) - 4, kDialTop - 4, dialLeft(dial) + kDialSize + 5, kDialTop + kDialSize + 5};
    paint(panel, area, kShadow, Disc{cx + 0.75, cy + 1.0, 23.5}, 50);
    paint(panel, area, kShadow, Disc{cx + 0.5, cy + 0.75, 22.0}, 64);
}

void drawTicks(Bitmap32& panel, int dial) {
    const double cx = dialCentreX(dial), cy = dialCentreY();
    const Rect area{dialLeft(dial) - 10, kDialTop - 10, dialLeft(dial) + kDialSize + 10, kDialTop + kDialSize + 10};
    for (const TickDirection& tick : kTicks)
        paint(panel, area, kWhite, Stroke{cx, cy, tick.dx, tick.dy, kTickInner, kTickOuter, 0.65});
}

// Each text stands just outside its tick, its box pushed outwards by the
// share of its size that faces the dial.
void drawTickTexts(Bitmap32& panel, int dial) {
    const double cx = dialCentreX(dial), cy = dialCentreY();
    constexpr int kInkHeight = 8;
    for (std::size_t i = 0; i < kTicks.size(); ++i) {
        const std::string_view text = kDialPrints[dial].tickTexts[i];
        if (text.empty()) continue;
        const TickDirection& tick = kTicks[i];
        const int width = inkWidth(text, kPlain);
        const double gap = kTickTextGap + kTickTextSideGap * (tick.dx < 0.0 ? -tick.dx : tick.dx);
        const double left = cx + tick.dx * gap + (tick.dx - 1.0) * width / 2.0;
        const double top = cy + tick.dy * gap + (tick.dy - 1.0) * kInkHeight / 2.0;
        drawText(panel, nearest(left), nearest(top), text, kWhite);
    }
}

void drawCaption(Bitmap32& panel, int dial) {
    drawCentred(panel, dialCentreX(dial), kCaptionCapTop, kDialPrints[dial].caption, kWhite);
}

// The title centred in a rule that spans the section's dials and turns down
// at both ends.
void drawSection(Bitmap32& panel, const Section& section) {
    constexpr int kReach = 33;   // how far the rule reaches beyond the outer dials' centres
    constexpr int kTitleGap = 5; // between the rule and the title
    const int left = static_cast<int>(dialCentreX(section.firstDial)) - kReach;
    const int right = static_cast<int>(dialCentreX(section.lastDial)) + kReach;
    const int width = inkWidth(section.title, kHeading);
    const int titleLeft = (left + right + 1 - width) / 2;
    const int ruleRow = kHeadingCapTop + 3;
    const int endRow = kHeadingCapTop + 7;

    drawText(panel, titleLeft, kHeadingCapTop, section.title, kWhite, kHeading);
    for (int x = left; x <= right; ++x)
        if (x < titleLeft - kTitleGap || x >= titleLeft + width + kTitleGap) panel.at(x, ruleRow) = kWhite;
    for (int y = ruleRow; y <= endRow; ++y) {
        panel.at(left, y) = kWhite;
        panel.at(right, y) = kWhite;
    }
}

// A groove that sets the maker's corner apart from the controls.
void drawDivider(Bitmap32& panel) {
    constexpr int kColumn = kLogoAreaLeft + 7;
    for (int y = 14; y < kPanelHeight - 10; ++y) {
        panel.at(kColumn, y) = mix(panel.at(kColumn, y), kShadow, 96, 255);
        panel.at(kColumn + 1, y) = mix(panel.at(kColumn + 1, y), kWhite, 40, 255);
    }
}

// The maker's mark under the click area: a sound and its reflections, fading
// ring by ring, over the maker's name.
void drawMakerMark(Bitmap32& panel) {
    const double cx = kClickLeft + kClickWidth / 2 + 0.5;
    const double cy = kClickTop + 16.5;
    const Rect area{kClickLeft, kClickTop - 2, kClickLeft + kClickWidth, kClickTop + 36};
    paint(panel, area, kAccent, Disc{cx, cy, 3.25});
    paint(panel, area, kAccent, Ring{cx, cy, 6.5, 8.0}, 230);
    paint(panel, area, kAccent, Ring{cx, cy, 10.5, 12.0}, 150);
    paint(panel, area, kAccent, Ring{cx, cy, 14.5, 16.0}, 80);
    drawCentred(panel, cx, kClickTop + 37, "BRONDELM", kWhite, kMakerName);
}

void drawProductName(Bitmap32& panel) {
    const double cx = kClickLeft + kClickWidth / 2 + 0.5;
    drawCentred(panel, cx, 80, "Quelvarn", kWhite, kProductName);
    drawCentred(panel, cx, kCaptionCapTop, "REVERB", kAccent, kProductKind);
}

} // namespace

kit::Bitmap32 drawChassis() {
    kit::Bitmap32 panel(kPanelWidth, kPanelHeight, kMargin);
    drawPlate(panel);
    for (int dial = 0; dial < kDialCount; ++dial) {
        drawSeat(panel, dial);
        drawTicks(panel, dial);
        drawTickTexts(panel, dial);
        drawCaption(panel, dial);
    }
    for (const Section& section : kSections) drawSection(panel, section);
    drawDivider(panel);
    drawMakerMark(panel);
    drawProductName(panel);
    return panel;
}

} // namespace quelvarn::skinart
