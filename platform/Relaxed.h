#pragma once
// A 32-bit value that the host's threads share without a lock. Each access is
// whole; no ordering between different values is promised (nor needed).
#include <atomic>
#include <cstdint>

namespace quelvarn {

template <typename T>
class Relaxed {
public:
    static_assert(sizeof(T) == 4 && std::atomic<T>::is_always_lock_free);

    constexpr Relaxed() noexcept : value_{} {}
    constexpr Relaxed(T v) noexcept : value_{v} {}
    Relaxed(const Relaxed&) = delete;
    Relaxed& operator=(const Relaxed&) = delete;

    T load() const noexcept { return value_.load(std::memory_order_relaxed); }
    void store(T v) noexcept { value_.store(v, std::memory_order_relaxed); }

    operator T() const noexcept { return load(); }
    Relaxed& operator=(T v) noexcept { store(v); return *this; }

private:
    std::atomic<T> value_;
};

} // namespace quelvarn
