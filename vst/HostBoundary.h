#pragma once
// No failure of ours may unwind into the host: every entry the host calls
// runs its work through one of these and answers a fallback instead.
#include <utility>

namespace quelvarn::vst {

template <typename T, typename Work>
T guarded(T fallback, Work&& work) noexcept {
    try {
        return std::forward<Work>(work)();
    } catch (...) {
        return fallback;
    }
}

template <typename Work>
void guarded(Work&& work) noexcept {
    try {
        std::forward<Work>(work)();
    } catch (...) {
    }
}

} // namespace quelvarn::vst
