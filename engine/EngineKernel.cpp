#include "engine/EngineKernel.h"

namespace quelvarn {

bool kernelAvailable(EngineKernel kernel) noexcept { return kernel == EngineKernel::Clear; }

EngineKernel fastestKernel() noexcept { return EngineKernel::Clear; }

const char* kernelName(EngineKernel kernel) noexcept {
    switch (kernel) {
    case EngineKernel::Clear: return "clear";
    case EngineKernel::Sse2: return "sse2";
    case EngineKernel::Avx2: return "avx2";
    }
    return "unknown";
}

} // namespace quelvarn
