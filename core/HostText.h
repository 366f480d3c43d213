#pragma once
#include <cstddef>
#include <cstring>
#include <string_view>

namespace quelvarn {

// Copies text into a host buffer granted maxChars characters plus the
// terminator; a longer text is cut, and nothing past the terminator is touched.
inline void copyToHost(char* buffer, std::string_view text, std::size_t maxChars) noexcept {
    const std::size_t n = text.size() < maxChars ? text.size() : maxChars;
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
}

} // namespace quelvarn
