#include "platform/DecimalSeparator.h"

#include <windows.h>

namespace quelvarn::platform {
namespace {

char readUserSeparator() noexcept {
    char setting[8] = {};
    if (GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, setting, sizeof setting) == 0 || setting[0] == '\0')
        return '.';
    return setting[0];
}

char separatorAtLoad = '.';

// Read once, on the loading thread; later changes of the user's settings are
// deliberately not seen while the library stays loaded.
[[gnu::constructor]] void atLibraryLoad() noexcept { separatorAtLoad = readUserSeparator(); }

} // namespace

char decimalSeparator() noexcept { return separatorAtLoad; }

} // namespace quelvarn::platform
