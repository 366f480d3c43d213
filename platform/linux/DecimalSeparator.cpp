#include "platform/DecimalSeparator.h"

#include <langinfo.h>
#include <locale.h>

namespace quelvarn::platform {
namespace {

// The user's numeric locale as the environment names it; the process itself
// runs in the "C" locale until a host says otherwise, so that one is no guide.
char readUserSeparator() noexcept {
    locale_t user = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
    if (user == static_cast<locale_t>(0))
        return '.';
    const char* radix = nl_langinfo_l(RADIXCHAR, user);
    const char separator = (radix != nullptr && radix[0] != '\0') ? radix[0] : '.';
    freelocale(user);
    return separator;
}

char separatorAtLoad = '.';

[[gnu::constructor]] void atLibraryLoad() noexcept { separatorAtLoad = readUserSeparator(); }

} // namespace

char decimalSeparator() noexcept { return separatorAtLoad; }

} // namespace quelvarn::platform
