/*
 * Decides at run time which kernel a new engine can use: Clear and Sse2 need no check, while Avx2
 * depends on both the build and the processor.
 */
#include "engine/EngineKernel.h"

namespace quelvarn {

bool kernelAvailable(EngineKernel kernel) noexcept {
    switch (kernel) {
    case EngineKernel::Clear: return true;
    // Every target is built for SSE2.
    case EngineKernel::Sse2: return true;
    case EngineKernel::Avx2:
#if QUELVARN_HAS_AVX2_KERNEL
        __builtin_cpu_init();
        // The AVX2 kernel also uses fused multiply-adds, so AVX2 without FMA is not enough.
        return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
#else
        return false;
#endif
    }
    // Reached only by a value that names no enumerator.
    return false;
}

EngineKernel fastestKernel() noexcept {
    return kernelAvailable(EngineKernel::Avx2) ? EngineKernel::Avx2 : EngineKernel::Sse2;
}

const char* kernelName(EngineKernel kernel) noexcept {
    switch (kernel) {
    case EngineKernel::Clear: return "clear";
    case EngineKernel::Sse2: return "sse2";
    case EngineKernel::Avx2: return "avx2";
    }
    return "unknown";
}

} // namespace quelvarn
