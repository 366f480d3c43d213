#pragma once
// Where the panel's artwork goes: the dials' places (the window's layout) and
// what the plate prints around and above them.
#include <array>
#include <string_view>

#include "editor/font/Glyph.h"

namespace quelvarn::skinart {

inline constexpr int kPanelWidth = 760;
inline constexpr int kPanelHeight = 130;
inline constexpr int kDialCount = 8;
inline constexpr int kDialSize = 41;
inline constexpr int kDialTop = 52;

inline constexpr int dialLeft(int dial) noexcept { return 31 + 80 * dial; }
// The centre of the dial's middle pixel, where the knob's disc is centred.
inline constexpr double dialCentreX(int dial) noexcept { return dialLeft(dial) + kDialSize / 2 + 0.5; }
inline constexpr double dialCentreY() noexcept { return kDialTop + kDialSize / 2 + 0.5; }

// The eleven ticks, positions 0, 10, ..., 100: every 30 degrees clockwise from
// 210 through straight up to 150. Directions are exact, on screen (y down).
struct TickDirection {
    int angleDegrees;
    double dx, dy;
};
inline constexpr double kHalfRootThree = 0.86602540378443864676;
inline constexpr std::array<TickDirection, 11> kTicks{{
    {210, -0.5, kHalfRootThree},
    {240, -kHalfRootThree, 0.5},
    {270, -1.0, 0.0},
    {300, -kHalfRootThree, -0.5},
    {330, -0.5, -kHalfRootThree},
    {0, 0.0, -1.0},
    {30, 0.5, -kHalfRootThree},
    {60, kHalfRootThree, -0.5},
    {90, 1.0, 0.0},
    {120, kHalfRootThree, 0.5},
    {150, 0.5, kHalfRootThree},
}};

inline constexpr double kTickInner = 23.5; // tick marks run radially between these
inline constexpr double kTickOuter = 27.5;
// The nearest a tick text comes to the centre: further at the sides, where a
// tick in line with the text would read as a minus sign.
inline constexpr double kTickTextGap = 29.5;
inline constexpr double kTickTextSideGap = 3.0;

// What the plate prints at each dial: its caption and the texts at its ticks
// (empty where a tick carries none).
struct DialPrint {
    std::string_view caption;
    std::array<std::string_view, 11> tickTexts;
};

inline constexpr std::string_view kMinusInfinity = "-\x81";
static_assert(kMinusInfinity[1] == kit::kInfinitySign);

inline constexpr std::array<DialPrint, kDialCount> kDialPrints{{
    {"SIZE (m\xB2)", {"0.625", "1.25", "2.5", "5", "10", "20", "40", "80", "160", "320", "640"}},
    {"DAMPING", {"MIN", "", "", "", "", "", "", "", "", "", "MAX"}},
    {"PREDELAY (ms)", {"-150", "-120", "-90", "-60", "-30", "0", "30", "60", "90", "120", "150"}},
    {"HI DAMP.", {"MIN", "", "", "", "", "", "", "", "", "", "MAX"}},
    {"LO CUT (Hz)", {"20", "30", "44", "65", "96", "141", "209", "309", "457", "676", "1k"}},
    {"EARLY REF. (dB)", {kMinusInfinity, "", "", "", "", "0", "", "", "", "", "+6"}},
    {"MIX", {"DIR.", "", "", "", "", "1:1", "", "", "", "", "EFF."}},
    {"LEVEL (dB)", {"-10", "", "", "", "", "0", "", "", "", "", "+10"}},
}};

inline constexpr int kCaptionCapTop = 108; // captions stand on row 115

// A heading over a group of neighbouring dials, set in a rule across them.
struct Section {
    std::string_view title;
    int firstDial, lastDial;
};
inline constexpr std::array<Section, 3> kSections{{
    {"REVERBERATION", 0, 2},
    {"FILTERS", 3, 4},
    {"OUTPUT", 5, 7},
}};
inline constexpr int kHeadingCapTop = 19; // headings stand on row 26

// The maker's corner, and the window's invisible click area over the logo.
inline constexpr int kLogoAreaLeft = 640;
inline constexpr int kLogoAreaRight = 750;
inline constexpr int kClickLeft = 652, kClickTop = 18, kClickWidth = 85, kClickHeight = 45;

} // namespace quelvarn::skinart
