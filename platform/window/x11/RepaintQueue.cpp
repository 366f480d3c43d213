/*
 * Keeps the pending list free of areas that lie wholly inside another, and folds it into one
 * bounding box when it is full.
 */
#include "platform/window/x11/RepaintQueue.h"

#include <algorithm>

namespace quelvarn::platform {

namespace {

kit::Rect bounding(const kit::Rect& a, const kit::Rect& b) noexcept {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

} // namespace

void RepaintQueue::add(const kit::Rect& area) {
    if (area.empty()) return;
    if (std::any_of(areas_.begin(), areas_.end(), [&](const kit::Rect& r) { return kit::covers(r, area); })) return;
    std::erase_if(areas_, [&](const kit::Rect& r) { return kit::covers(area, r); });
    if (areas_.size() < kMaxAreas) return areas_.push_back(area);

    // With 16 areas held, a 17th uncovered one leaves a single rectangle, which may include pixels
    // nobody invalidated.
    kit::Rect all = area;
    for (const kit::Rect& r : areas_) all = bounding(all, r);
    areas_.assign(1, all);
}

} // namespace quelvarn::platform
