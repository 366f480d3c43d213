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

#if defined(__i386__) || defined(__x86_64__)
// The x87 status word's exception flags, stack fault and error summary: set
// and unmasked, they raise an exception at the next waiting x87 instruction.
inline constexpr std::uint16_t kX87StatusFlags = 0x00FF;

inline std::uint16_t x87StatusWord() noexcept {
    std::uint16_t status;
    __asm__ volatile("fnstsw %0" : "=m"(status));
    return status;
}

// Only the environment can write the status word: it is stored, its flags
// replaced and loaded again, so the register stack stays as it is.
inline void restoreX87StatusFlags(std::uint16_t savedStatus) noexcept {
    struct Environment {
        std::uint16_t control, reserved0, status, reserved1, tag, reserved2;
        std::uint32_t instruction;
        std::uint16_t codeSegment, opcode;
        std::uint32_t operand;
        std::uint16_t dataSegment, reserved3;
    };
    static_assert(sizeof(Environment) == 28);
    Environment environment;
    __asm__ volatile("fnstenv %0" : "=m"(environment));
    environment.status = static_cast<std::uint16_t>((environment.status & ~kX87StatusFlags) |
                                                    (savedStatus & kX87StatusFlags));
    __asm__ volatile("fldenv %0" : : "m"(environment));
}
#endif

// Loads a state for its own lifetime and gives the thread back the one it
// had: its control settings and its x87 status flags, so that nothing raised
// under our masks goes off in the host's code once its own are back.
class FloatingPointScope {
public:
    explicit FloatingPointScope(const FloatingPointState& state) noexcept : saved_(currentFloatingPointState()) {
#if defined(__i386__) || defined(__x86_64__)
        savedX87Status_ = x87StatusWord();
        __asm__ volatile("fnclex");
#endif
        loadFloatingPointState(state);
    }
    ~FloatingPointScope() {
#if defined(__i386__) || defined(__x86_64__)
        // Put back while our masks still hold, then the host's control.
        if (((x87StatusWord() ^ savedX87Status_) & kX87StatusFlags) != 0)
            restoreX87StatusFlags(savedX87Status_);
#endif
        loadFloatingPointState(saved_);
    }
    FloatingPointScope(const FloatingPointScope&) = delete;
    FloatingPointScope& operator=(const FloatingPointScope&) = delete;

private:
    FloatingPointState saved_;
    std::uint16_t savedX87Status_ = 0;
};

} // namespace quelvarn::platform
