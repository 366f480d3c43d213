/*
 * Stores pictures in the order they are added and looks them up by index.
 */
#include "editor/kit/ImageList.h"

namespace quelvarn::kit {

ImageRecordError ImageList::add(std::span<const std::uint8_t> record, const Transparency& transparency) {
    DecodedImage decoded = decodeImageRecord(record);
    images_.emplace_back(std::move(decoded.pixels), transparency);
    return decoded.error;
}

const Image& ImageList::at(int index) const noexcept {
    static const Image none;
    if (index < 0 || index >= count()) return none;
    // Good only until the next add, which may move the vector's elements.
    return images_[static_cast<std::size_t>(index)];
}

} // namespace quelvarn::kit
