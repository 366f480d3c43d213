#include "platform/FloatingPointControl.h"

namespace quelvarn::platform {
namespace {

FloatingPointState processDefault{};

// The SSE status flags are the loading thread's history, not a setting.
constexpr std::uint32_t kSseStatusFlags = 0x3F;

FloatingPointState withMasks(FloatingPointState s) noexcept {
    s.x87ControlWord |= kX87ExceptionMasks;
    s.sseControl = (s.sseControl | kSseExceptionMasks) & ~kSseStatusFlags;
    return s;
}

// Runs when the library is loaded, on the loading thread (on Windows from
// DLL_PROCESS_ATTACH); that thread's precision and rounding become the default.
[[gnu::constructor]] void atLibraryLoad() noexcept { initialiseDefaultFloatingPointControl(); }

} // namespace

void initialiseDefaultFloatingPointControl() noexcept {
    processDefault = withMasks(currentFloatingPointState());
    loadFloatingPointState(processDefault);
}

void maskFloatingPointExceptionsOnThisThread() noexcept {
    const FloatingPointState masked = withMasks(processDefault);
    // The default holds its masks from load on, so it is only ever read
    // here: instances made on several threads at once must not race on it.
    if (!(masked == processDefault))
        processDefault = masked;
    loadFloatingPointState(masked);
}

FloatingPointState defaultFloatingPointState() noexcept { return processDefault; }

} // namespace quelvarn::platform
