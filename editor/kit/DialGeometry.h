#pragma once
// Where a dial's pointer stands for a position.
namespace quelvarn::kit {

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

// Whole degrees clockwise from straight up, 0..359. The integer divisions cut
// toward zero, which spaces the positions unevenly; a dial without a range
// stands at its start angle.
int pointerAngle(int position, int min, int max, int startDegrees, int rangeDegrees) noexcept;

// The pixel nearest to the point at the radius and angle from centre, y down.
// An offset that lies half-way between two pixels goes away from the centre,
// so the pointer sits symmetrically on both sides of the dial.
Point pointerCentre(int angleDegrees, Point centre, int radius) noexcept;

} // namespace quelvarn::kit
