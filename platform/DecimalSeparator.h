#pragma once

namespace quelvarn::platform {

// The first character of the user's decimal separator, read once when the
// library is loaded; '.' when it cannot be read.
char decimalSeparator() noexcept;

} // namespace quelvarn::platform
