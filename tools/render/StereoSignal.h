#pragma once
// Two channels of samples, as a host's buffers hold them.
#include <cstddef>
#include <vector>

namespace quelvarn::render {

struct StereoSignal {
    std::vector<float> left;
    std::vector<float> right;

    explicit StereoSignal(std::size_t frames = 0) : left(frames, 0.0f), right(frames, 0.0f) {}
    std::size_t frames() const noexcept { return left.size(); }
};

} // namespace quelvarn::render
