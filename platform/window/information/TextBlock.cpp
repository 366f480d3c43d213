/*
 * The text is split once, at construction, and the same lines then give the control its size and
 * draw its content. An empty text gives no lines and a block of zero size.
 */
#include "platform/window/information/TextBlock.h"

#include <algorithm>
#include <utility>

#include "editor/font/BitmapFont.h"
#include "platform/window/information/PanelColors.h"

namespace quelvarn::platform {

namespace {

kit::Rect boundsOf(int left, int top, const std::vector<std::string>& lines) {
    int width = 0;
    for (const std::string& line : lines) width = std::max(width, kit::BitmapFont::textWidth(line));
    const int height = static_cast<int>(lines.size()) * kit::BitmapFont::lineHeight();
    return {left, top, left + width, top + height};
}

} // namespace

std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
        // A "\r\n" pair is one break: in "a\r\nb" end is 1, start becomes 2, then 3. Without this
        // step an empty line would appear between the two.
        if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
    }
    return lines;
}

TextBlock::TextBlock(int left, int top, std::string_view text) : TextBlock(left, top, splitLines(text)) {}

// The base is initialised before lines_, so boundsOf measures the lines before they are moved
// away.
TextBlock::TextBlock(int left, int top, std::vector<std::string> lines)
    : Control(boundsOf(left, top, lines)), lines_(std::move(lines)) {}

void TextBlock::draw(kit::Bitmap32& canvas, const kit::Rect& clip) const {
    const int lineHeight = kit::BitmapFont::lineHeight();
    for (std::size_t i = 0; i < lines_.size(); ++i)
        kit::BitmapFont::drawText(canvas, clip, 0, static_cast<int>(i) * lineHeight, lines_[i], panel::kText);
}

} // namespace quelvarn::platform
