// The bench's engine instance behind a small C interface, built as a module
// that the A/B driver loads beside others. compare-revisions.sh builds this
// file against another revision's engine: it then includes that revision's
// engine headers but, by the quoted paths, this revision's bench instance
// and timing.
#include <new>

#include "BenchInstance.h"
#include "Timing.h"

namespace {

using namespace quelvarn;
using namespace quelvarn::bench;

// As the driver numbers them.
constexpr EngineKernel kKernelByNumber[] = {EngineKernel::Clear, EngineKernel::Sse2, EngineKernel::Avx2};

} // namespace

#if defined(_WIN32)
#define QUELVARN_AB_EXPORT __declspec(dllexport)
#else
#define QUELVARN_AB_EXPORT __attribute__((visibility("default")))
#endif

extern "C" {

// Null where the kernel is unknown or this processor lacks it.
QUELVARN_AB_EXPORT void* quelvarnAbOpen(int kernel, float size, int blockFrames) {
    if (kernel < 0 || kernel >= int(std::size(kKernelByNumber)) || blockFrames < 1) return nullptr;
    if (!kernelAvailable(kKernelByNumber[kernel])) return nullptr;
    return new (std::nothrow) BenchInstance(kKernelByNumber[kernel], blockFrames, 1u, size);
}

// Runs `blocks` blocks; nanoseconds per stereo frame.
QUELVARN_AB_EXPORT double quelvarnAbRun(void* instance, int blocks) {
    auto& bench = *static_cast<BenchInstance*>(instance);
    const Clock::time_point start = Clock::now();
    for (int b = 0; b < blocks; ++b) bench.processBlock();
    return nanoseconds(Clock::now() - start) / (double(blocks) * bench.blockFrames());
}

QUELVARN_AB_EXPORT void quelvarnAbClose(void* instance) {
    delete static_cast<BenchInstance*>(instance);
}

} // extern "C"
