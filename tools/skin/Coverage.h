#pragma once
// Smooth edges for the skin artwork: a shape is a test of points, and a pixel
// takes the share of its 4 x 4 sample points that the shape contains. The
// samples sit at multiples of 1/8, and the shapes use plain arithmetic only,
// so both build targets draw the same bits.
#include <cstdint>

#include "editor/kit/Bitmap32.h"

namespace quelvarn::skinart {

using kit::Bitmap32;
using kit::Rect;

inline constexpr int kSamplesPerPixel = 16;

// How many of the pixel's samples lie inside the shape: 0 to kSamplesPerPixel.
template <class Shape>
int coverage(int x, int y, const Shape& inside) {
    int count = 0;
    for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx)
            if (inside(x + (2 * sx + 1) / 8.0, y + (2 * sy + 1) / 8.0)) ++count;
    return count;
}

// Channel by channel, `weight` parts of `over` to `total - weight` parts of
// `under`, rounded to nearest; alpha stays opaque.
std::uint32_t mix(std::uint32_t under, std::uint32_t over, int weight, int total) noexcept;

// Lays `colour` over every pixel of `area` (within the target) by the share of
// it that the shape covers, scaled by opacity (0 to 255).
template <class Shape>
void paint(Bitmap32& target, const Rect& area, std::uint32_t colour, const Shape& inside, int opacity = 255) {
    const Rect clipped = kit::intersection(area, target.bounds());
    for (int y = clipped.top; y < clipped.bottom; ++y)
        for (int x = clipped.left; x < clipped.right; ++x)
            if (const int covered = coverage(x, y, inside); covered > 0)
                target.at(x, y) = mix(target.at(x, y), colour, covered * opacity, kSamplesPerPixel * 255);
}

// Shapes, in pixel coordinates: pixel (x, y) spans x..x+1 and y..y+1.
struct Disc {
    double cx, cy, radius;
    bool operator()(double x, double y) const noexcept {
        return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
    }
};

struct Ring {
    double cx, cy, inner, outer;
    bool operator()(double x, double y) const noexcept {
        const double d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
        return d2 >= inner * inner && d2 <= outer * outer;
    }
};

// A straight stroke from `from` to `to` along the unit direction (dx, dy),
// `halfWidth` to each side.
struct Stroke {
    double cx, cy;   // the point the distances are measured from
    double dx, dy;   // unit direction
    double from, to; // distances from (cx, cy) along the direction
    double halfWidth;
    bool operator()(double x, double y) const noexcept {
        const double along = (x - cx) * dx + (y - cy) * dy;
        const double across = (x - cx) * dy - (y - cy) * dx;
        return along >= from && along <= to && across >= -halfWidth && across <= halfWidth;
    }
};

struct RoundedBox {
    double left, top, right, bottom, radius;
    bool operator()(double x, double y) const noexcept {
        if (x < left || x > right || y < top || y > bottom) return false;
        const double nx = x < left + radius ? left + radius : (x > right - radius ? right - radius : x);
        const double ny = y < top + radius ? top + radius : (y > bottom - radius ? bottom - radius : y);
        return (x - nx) * (x - nx) + (y - ny) * (y - ny) <= radius * radius;
    }
};

} // namespace quelvarn::skinart
