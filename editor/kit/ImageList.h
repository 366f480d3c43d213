#pragma once
// The images that controls name by index.
#include <cstdint>
#include <span>
#include <vector>

#include "editor/kit/Image.h"
#include "editor/kit/ImageRecord.h"

namespace quelvarn::kit {

class ImageList {
public:
    // Appends the image that the record holds, or an empty image where the
    // record cannot be read; either way the index is taken, so later indexes
    // keep their meaning.
    ImageRecordError add(std::span<const std::uint8_t> record, const Transparency& transparency);
    void add(Image image) { images_.push_back(std::move(image)); }

    int count() const noexcept { return static_cast<int>(images_.size()); }

    // An empty image for an index the list does not hold.
    const Image& at(int index) const noexcept;

private:
    std::vector<Image> images_;
};

} // namespace quelvarn::kit
