#pragma once
// The floating-point control of the calling thread: the x87 control word and,
// where the target has one, the SSE control register.
#include <cstdint>

namespace quelvarn::platform {

struct FloatingPointState {
    std::uint16_t x87ControlWord;
    std::uint32_t sseControl;
    bool operator==(const FloatingPointState&) const = default;
};

// The six x87 exception masks (invalid, denormal, zero divide, overflow,
// underflow, precision) and the matching SSE masks.
inline constexpr std::uint16_t kX87ExceptionMasks = 0x003F;
inline constexpr std::uint32_t kSseExceptionMasks = 0x1F80;

// Both registers are read and written directly, inline, so that the audio
// path can use them: the Windows target's runtime has no __control87_2, and
// _control87 would reach only half of the state.
inline FloatingPointState currentFloatingPointState() noexcept {
    FloatingPointState state{0, 0};
#if defined(__i386__) || defined(__x86_64__)
    __asm__ volatile("fnstcw %0" : "=m"(state.x87ControlWord));
#endif
#if defined(__SSE__)
    __asm__ volatile("stmxcsr %0" : "=m"(state.sseControl));
#endif
    return state;
}

inline void loadFloatingPointState(const FloatingPointState& state) noexcept {
#if defined(__i386__) || defined(__x86_64__)
    __asm__ volatile("fldcw %0" : : "m"(state.x87ControlWord));
#endif
#if defined(__SSE__)
    __asm__ volatile("ldmxcsr %0" : : "m"(state.sseControl));
#endif
    static_cast<void>(state);
}

// At library load: the loading thread's control becomes the process default,
// with every exception masked, and is loaded on that thread.
void initialiseDefaultFloatingPointControl() noexcept;

// The process default with every exception masked is loaded on the calling
// thread and kept as the default.
void maskFloatingPointExceptionsOnThisThread() noexcept;

FloatingPointState defaultFloatingPointState() noexcept;

// The state our arithmetic is defined in, whatever the host's thread uses:
// every exception masked, rounding to nearest, no flushing of tiny values
// to zero, and the x87's full precision for the maths library.
inline constexpr FloatingPointState kPredictableArithmetic{0x037F, 0x1F80};

// Loads a state for its own lifetime and gives the thread back the one it had.
class FloatingPointScope {
public:
    explicit FloatingPointScope(const FloatingPointState& state) noexcept : saved_(currentFloatingPointState()) {
        loadFloatingPointState(state);
    }
    ~FloatingPointScope() { loadFloatingPointState(saved_); }
    FloatingPointScope(const FloatingPointScope&) = delete;
    FloatingPointScope& operator=(const FloatingPointScope&) = delete;

private:
    FloatingPointState saved_;
};

} // namespace quelvarn::platform
