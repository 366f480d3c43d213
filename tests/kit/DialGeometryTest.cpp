/*
 * Pins the integer arithmetic that turns a dial position into a pointer angle and then into a
 * pointer centre. The two helpers fix the editor's settings, so a test can give just a position.
 * Angles count clockwise in degrees from straight up, and y grows downwards.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "editor/kit/DialGeometry.h"

namespace quelvarn::kit {
namespace {

// The editor's dials: 0..100 swept clockwise over 300 degrees from 7 o'clock.
int editorAngle(int position) { return pointerAngle(position, 0, 100, 210, 300); }
Point editorPointer(int position) { return pointerCentre(editorAngle(position), {20, 20}, 13); }

TEST(DialGeometry, AngleCutsItsDivisionsTowardZero) {
    // Exact arithmetic gives 210 + 3 = 213 for position 1; the cut fractions leave 212.
    const std::map<int, int> angleAt{{0, 210}, {1, 212}, {2, 215}, {10, 240}, {50, 0},
                                     {51, 2},  {90, 120}, {99, 146}, {100, 150}};
    for (const auto& [position, angle] : angleAt) EXPECT_EQ(editorAngle(position), angle) << position;
}

TEST(DialGeometry, EveryPositionHasItsOwnAngleInUnevenSteps) {
    std::set<int> angles;
    std::map<int, int> stepCounts;
    for (int position = 0; position <= 100; ++position) {
        angles.insert(editorAngle(position));
        // Adding 360 keeps the step positive where the angle passes from below 360 to 0. The
        // counts add up to the full sweep: 20 * 2 + 60 * 3 + 20 * 4 = 300.
        if (position > 0) ++stepCounts[(editorAngle(position) - editorAngle(position - 1) + 360) % 360];
    }
    EXPECT_EQ(angles.size(), 101u);
    EXPECT_EQ(stepCounts, (std::map<int, int>{{2, 20}, {3, 60}, {4, 20}}));
}

TEST(DialGeometry, AngleWithoutARangeStandsAtTheStart) {
    EXPECT_EQ(pointerAngle(7, 5, 5, 210, 300), 210);
    EXPECT_EQ(pointerAngle(7, 9, 5, 210, 300), 210);
}

TEST(DialGeometry, AngleIsBroughtIntoOneTurn) {
    EXPECT_EQ(pointerAngle(0, 0, 100, -30, 300), 330);
    // 350 + 360 = 710, and one turn less is 350.
    EXPECT_EQ(pointerAngle(100, 0, 100, 350, 360), 350);
}

TEST(DialGeometry, PointerCentresWhereNoCoordinateLiesHalfWay) {
    const std::map<int, Point> centreAt{{20, {7, 20}}, {50, {20, 7}}, {80, {33, 20}}, {1, {13, 31}}, {99, {27, 31}}};
    for (const auto& [position, centre] : centreAt) EXPECT_EQ(editorPointer(position), centre) << position;
}

// Half-way offsets go away from the centre, so the ticks come out mirrored.
TEST(DialGeometry, PointerCentresAtTheHalfWayTicksGoAwayFromTheCentre) {
    // At 210 degrees the x offset is 13 * sin = -6.5, which becomes -7 and gives x = 13; position
    // 100 mirrors it to 27.
    const std::map<int, Point> centreAt{{0, {13, 31}},  {10, {9, 27}}, {30, {9, 13}},  {40, {13, 9}},
                                        {60, {27, 9}},  {70, {31, 13}}, {90, {31, 27}}, {100, {27, 31}}};
    for (const auto& [position, centre] : centreAt) EXPECT_EQ(editorPointer(position), centre) << position;
}

} // namespace
} // namespace quelvarn::kit
