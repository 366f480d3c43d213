// Two or more builds of the engine timed by turns in one process: each
// module (EngineModule.cpp, built from any revision) runs about a millisecond
// at a time, the modules taking turns, for hundreds of rounds. Runs of one
// build apart differ here by 10 to 30 % as the machine's load moves; slices a
// millisecond apart see the same load, so the median of their per-round
// ratios to the first module is steady to within about half a percent.
//
// usage: engine_ab [--size S] [--block N] [--rounds R] MODULE[:KERNEL]...
// KERNEL is clear, sse2 or avx2 (default avx2).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/ModuleLibrary.h"
#include "bench/Timing.h"

namespace {

using namespace quelvarn::bench;

using OpenFn = void* (*)(int, float, int);
using RunFn = double (*)(void*, int);
using CloseFn = void (*)(void*);

constexpr const char* kKernelNames[] = {"clear", "sse2", "avx2"};
constexpr double kSliceNanoseconds = 1e6;
constexpr int kWarmUpSlices = 300;

struct Module {
    std::string label;
    void* instance = nullptr;
    RunFn run = nullptr;
    CloseFn close = nullptr;
    int blocksPerSlice = 1;
    std::vector<double> nsPerFrame;
};

int kernelNumber(const std::string& name) {
    for (int k = 0; k < int(std::size(kKernelNames)); ++k)
        if (name == kKernelNames[k]) return k;
    return -1;
}

// MODULE[:KERNEL], opened privately, so that every module keeps its own
// engine and its own noise generator.
bool open(const std::string& spec, float size, int blockFrames, Module& module) {
    const std::size_t colon = spec.rfind(':');
    const std::string path = colon == std::string::npos ? spec : spec.substr(0, colon);
    const int kernel = kernelNumber(colon == std::string::npos ? "avx2" : spec.substr(colon + 1));
    if (kernel < 0) {
        std::fprintf(stderr, "%s: the kernel is clear, sse2 or avx2\n", spec.c_str());
        return false;
    }
    std::string error;
    void* library = openModule(path, error);
    if (library == nullptr) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    const auto openFn = moduleFunction<OpenFn>(library, "quelvarnAbOpen");
    module.run = moduleFunction<RunFn>(library, "quelvarnAbRun");
    module.close = moduleFunction<CloseFn>(library, "quelvarnAbClose");
    if (openFn == nullptr || module.run == nullptr || module.close == nullptr) {
        std::fprintf(stderr, "%s: not an engine A/B module\n", path.c_str());
        return false;
    }
    module.instance = openFn(kernel, size, blockFrames);
    if (module.instance == nullptr) {
        std::fprintf(stderr, "%s: kernel %s is not available here\n", path.c_str(), kKernelNames[kernel]);
        return false;
    }
    module.label = spec;
    return true;
}

void warmUp(Module& module, int blockFrames) {
    double ns = 0.0;
    for (int slice = 0; slice < kWarmUpSlices; ++slice) ns = module.run(module.instance, module.blocksPerSlice);
    module.blocksPerSlice = std::max(1, int(kSliceNanoseconds / (ns * blockFrames)));
    for (int slice = 0; slice < kWarmUpSlices / 3; ++slice) module.run(module.instance, module.blocksPerSlice);
}

double quantile(std::vector<double> values, double q) {
    std::sort(values.begin(), values.end());
    return values[std::size_t(q * double(values.size() - 1) + 0.5)];
}

} // namespace

int main(int argc, char** argv) {
    float size = 1.0f;
    int blockFrames = 512;
    int rounds = 300;
    std::vector<std::string> specs;
    for (int a = 1; a < argc; ++a) {
        const bool hasValue = a + 1 < argc;
        if (hasValue && std::strcmp(argv[a], "--size") == 0) {
            size = std::strtof(argv[++a], nullptr);
        } else if (hasValue && std::strcmp(argv[a], "--block") == 0) {
            blockFrames = std::max(1, std::atoi(argv[++a]));
        } else if (hasValue && std::strcmp(argv[a], "--rounds") == 0) {
            rounds = std::max(1, std::atoi(argv[++a]));
        } else {
            specs.push_back(argv[a]);
        }
    }
    if (specs.empty()) {
        std::fprintf(stderr, "usage: engine_ab [--size S] [--block N] [--rounds R] MODULE[:KERNEL]...\n");
        return 2;
    }

    std::vector<Module> modules(specs.size());
    for (std::size_t m = 0; m < specs.size(); ++m) {
        if (!open(specs[m], size, blockFrames, modules[m])) return 1;
        warmUp(modules[m], blockFrames);
    }
    const std::size_t n = modules.size();
    for (int round = 0; round < rounds; ++round) {
        // Each module goes first in turn, so none always follows another.
        for (std::size_t turn = 0; turn < n; ++turn) {
            Module& module = modules[(std::size_t(round) + turn) % n];
            module.nsPerFrame.push_back(module.run(module.instance, module.blocksPerSlice));
        }
    }

    std::printf("Size %.2f, %d-frame blocks, %d rounds of about 1 ms per module; ns per stereo frame\n", size,
                blockFrames, rounds);
    for (const Module& module : modules) {
        std::vector<double> ratios;
        for (int round = 0; round < rounds; ++round)
            ratios.push_back(module.nsPerFrame[round] / modules[0].nsPerFrame[round]);
        const Summary time = summarise(module.nsPerFrame);
        std::printf("%-48s fastest %7.2f  median %7.2f  on the first: median %.4f (quartiles %.4f, %.4f)\n",
                    module.label.c_str(), time.fastest, time.median, quantile(ratios, 0.5), quantile(ratios, 0.25),
                    quantile(ratios, 0.75));
    }
    for (Module& module : modules) module.close(module.instance);
    return 0;
}
