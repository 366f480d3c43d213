#include "platform/FloatingPointControl.h"

// Both control registers are read and written directly: the Windows target's
// runtime has no __control87_2, and _control87 would reach only half of it.

namespace quelvarn::platform {
namespace {

std::uint16_t readX87() noexcept {
    std::uint16_t word = 0;
#if defined(__i386__) || defined(__x86_64__)
    __asm__ volatile("fnstcw %0" : "=m"(word));
#endif
    return word;
}

void writeX87(std::uint16_t word) noexcept {
#if defined(__i386__) || defined(__x86_64__)
    __asm__ volatile("fldcw %0" : : "m"(word));
#else
    (void)word;
#endif
}

std::uint32_t readSse() noexcept {
    std::uint32_t csr = 0;
#if defined(__SSE__)
    __asm__ volatile("stmxcsr %0" : "=m"(csr));
#endif
    return csr;
}

void writeSse(std::uint32_t csr) noexcept {
#if defined(__SSE__)
    __asm__ volatile("ldmxcsr %0" : : "m"(csr));
#else
    (void)csr;
#endif
}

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

FloatingPointState currentFloatingPointState() noexcept { return {readX87(), readSse()}; }

void loadFloatingPointState(const FloatingPointState& state) noexcept {
    writeX87(state.x87ControlWord);
    writeSse(state.sseControl);
}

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
