#pragma once
// The areas of a window waiting to be painted: exposures and invalidations
// gathered between two paints, so that each area is painted once and only
// what changed is painted at all.
#include <vector>

#include "editor/kit/Bitmap32.h"

namespace quelvarn::platform {

class RepaintQueue {
public:
    // Beyond this many separate areas one bounding area is cheaper to paint
    // than the bookkeeping.
    static constexpr std::size_t kMaxAreas = 16;

    void add(const kit::Rect& area);
    bool empty() const noexcept { return areas_.empty(); }
    const std::vector<kit::Rect>& areas() const noexcept { return areas_; }
    void clear() noexcept { areas_.clear(); }

private:
    std::vector<kit::Rect> areas_;
};

} // namespace quelvarn::platform
