#pragma once
// A picture with its drawing settings: drawn unscaled and opaque, optionally
// leaving out every pixel of one colour.
#include <cstdint>
#include <optional>

#include "editor/kit/Bitmap32.h"

namespace quelvarn::kit {

enum class TransparentMode {
    Fixed, // the key is the stored colour
    Auto,  // the key is the first stored pixel, the bottom-left one
};

struct Transparency {
    bool enabled = false;
    std::uint32_t color = 0; // compared on red, green and blue only
    TransparentMode mode = TransparentMode::Fixed;
};

class Image {
public:
    Image() = default;
    Image(Bitmap32 pixels, const Transparency& transparency);

    const Bitmap32& pixels() const noexcept { return pixels_; }
    int width() const noexcept { return pixels_.width(); }
    int height() const noexcept { return pixels_.height(); }
    bool empty() const noexcept { return pixels_.width() == 0 || pixels_.height() == 0; }

    // The colour whose pixels are left out, if any; alpha cleared.
    std::optional<std::uint32_t> colorKey() const noexcept { return key_; }

    // Draws with the top-left corner at (x, y), touching only pixels inside clip.
    void drawInto(Bitmap32& target, const Rect& clip, int x, int y) const noexcept;

private:
    Bitmap32 pixels_;
    std::optional<std::uint32_t> key_;
};

} // namespace quelvarn::kit
