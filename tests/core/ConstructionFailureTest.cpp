// Running out of memory at any point of construction leaves nothing behind.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "core/uPlugin.h"

namespace {

std::atomic<long> liveAllocations{0};
std::atomic<long> allocationsUntilFailure{-1}; // -1: never fail

void* allocate(std::size_t size) {
    // Zero is not counted down further, so every later allocation fails too until the test stores
    // -1. Starting from 2, two allocations succeed and the third throws.
    if (allocationsUntilFailure.load() == 0)
        throw std::bad_alloc();
    if (allocationsUntilFailure.load() > 0)
        allocationsUntilFailure.fetch_sub(1);
    // malloc(0) may return null, which would pass for running out of memory.
    void* p = std::malloc(size ? size : 1);
    if (p == nullptr)
        throw std::bad_alloc();
    liveAllocations.fetch_add(1);
    return p;
}

void release(void* p) noexcept {
    // Deleting null is legal and must not lower the count.
    if (p == nullptr)
        return;
    liveAllocations.fetch_sub(1);
    std::free(p);
}

VstIntPtr VST_CALLBACK quietHost(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float) {
    return opcode == audioMasterVersion ? 2400 : 0;
}

} // namespace

// These replace the global operators for the whole test program, so the count also takes in what
// the test framework allocates.
void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete(void* p, std::size_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t) noexcept { release(p); }

TEST(Construction, FailingAtEveryAllocationLeavesNothingAllocated) {
    int failures = 0;
    // Round failAt lets that many allocations through. If construction makes N and passes each
    // failure on, rounds 0 to N-1 fail and round N succeeds, which ends the loop with failures
    // equal to N.
    for (long failAt = 0;; ++failAt) {
        const long before = liveAllocations.load();
        allocationsUntilFailure.store(failAt);
        APlugin* plugin = nullptr;
        try {
            plugin = new APlugin(quietHost);
        } catch (const std::bad_alloc&) {
            // Switched off before the expectation, which may itself allocate.
            allocationsUntilFailure.store(-1);
            EXPECT_EQ(liveAllocations.load(), before) << "failing allocation " << failAt;
            ++failures;
            continue;
        }
        allocationsUntilFailure.store(-1);
        delete plugin;
        EXPECT_EQ(liveAllocations.load(), before);
        break;
    }
    // The object, 33 programs and the editor at least.
    EXPECT_GE(failures, 35);
}
