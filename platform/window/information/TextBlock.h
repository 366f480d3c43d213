#pragma once
// Lines of text, one per line break of the text, left-aligned, sized to fit
// them. Drawn as they stand: no accelerator marks, no wrapping.
#include <string>
#include <string_view>
#include <vector>

#include "editor/kit/Control.h"

namespace quelvarn::platform {

class TextBlock final : public kit::Control {
public:
    TextBlock(int left, int top, std::string_view text);

    const std::vector<std::string>& lines() const noexcept { return lines_; }

    void draw(kit::Bitmap32& canvas, const kit::Rect& clip) const override;

private:
    TextBlock(int left, int top, std::vector<std::string> lines);

    std::vector<std::string> lines_;
};

// The lines of a text: split at "\n", "\r\n" or "\r"; a text that ends with a
// break has no empty line after it.
std::vector<std::string> splitLines(std::string_view text);

} // namespace quelvarn::platform
