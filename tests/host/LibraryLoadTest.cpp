#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <thread>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#include <malloc.h>
#endif

#include "platform/FloatingPointControl.h"
#include "tests/host/TestHost.h"

namespace quelvarn::testhost {
namespace {

// The bytes that the process's heaps hold in use.
std::size_t memoryInUse() {
#if defined(_WIN32)
    HANDLE heaps[256];
    const DWORD count = GetProcessHeaps(256, heaps);
    std::size_t inUse = 0;
    for (DWORD h = 0; h < count && h < 256; ++h) {
        if (!HeapLock(heaps[h]))
            continue;
        PROCESS_HEAP_ENTRY entry{};
        while (HeapWalk(heaps[h], &entry))
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY)
                inUse += entry.cbData;
        HeapUnlock(heaps[h]);
    }
    return inUse;
#else
    const struct mallinfo2 heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;
#endif
}

// Hosts and plug-in scanners load and unload a plug-in many times in one
// session: that must cost nothing beyond what the first load took.
TEST(LibraryLoad, LoadingAndUnloadingAgainAndAgainLeavesTheMemoryWhereItWas) {
    const std::string path = pluginhost::pluginPathBeside(QUELVARN_PLUGIN_FILE);
    { const pluginhost::PluginLibrary first(path); ASSERT_TRUE(first.loaded()) << first.error(); }
    const std::size_t before = memoryInUse();
    for (int cycle = 0; cycle < 1000; ++cycle) {
        const pluginhost::PluginLibrary library(path);
        ASSERT_TRUE(library.loaded()) << "cycle " << cycle << ": " << library.error();
    }
    const std::size_t after = memoryInUse();
    constexpr std::size_t kFewPages = 16 * 4096;
    EXPECT_LE(after, before + kFewPages) << "grew by " << (after - before) << " bytes in 1000 cycles";

    TestHost host;
    AEffect* effect = host.createEffect();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->getParameter(effect, 0), 1.0f);
    host.closeEffect(effect);
}

#if defined(__i386__) || defined(__x86_64__)

// A host built with Delphi starts its threads with this x87 word: invalid
// operation, zero divide and overflow unmasked.
constexpr std::uint16_t kDelphiHostWord = 0x1332;
constexpr std::uint16_t kRoundTowardZero = 0x0C00;

bool libraryAlreadyLoaded([[maybe_unused]] const std::string& path) {
#if defined(_WIN32)
    return GetModuleHandleA(QUELVARN_PLUGIN_FILE) != nullptr;
#else
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle != nullptr)
        dlclose(handle);
    return handle != nullptr;
#endif
}

// Runs work on a thread whose x87 word is the given one, handing it the word
// as the hardware holds it (the reserved bit 6 reads as set), then puts the
// thread's state back; pending x87 flags would trap once unmasked.
template <typename Work>
void onThreadWithX87Word(std::uint16_t word, Work work) {
    std::thread thread([&] {
        const platform::FloatingPointState original = platform::currentFloatingPointState();
        __asm__ volatile("fnclex");
        platform::loadFloatingPointState({word, original.sseControl});
        work(platform::currentFloatingPointState().x87ControlWord);
        platform::loadFloatingPointState(original);
    });
    thread.join();
}

// At load the loading thread's control becomes the process default with
// every exception masked, and is loaded there; main later loads that default
// on its own thread, precision and rounding included.
TEST(LibraryLoad, TheLoadingThreadsControlBecomesTheDefaultThatMainLoads) {
    const std::string path = pluginhost::pluginPathBeside(QUELVARN_PLUGIN_FILE);
    if (libraryAlreadyLoaded(path))
        GTEST_SKIP() << "the library is loaded in this process already; its start-up would not run";

    std::unique_ptr<pluginhost::PluginLibrary> library;
    std::uint16_t expectedWord = 0;
    platform::FloatingPointState afterLoad{};
    onThreadWithX87Word(kDelphiHostWord | kRoundTowardZero, [&](std::uint16_t loaderWord) {
        expectedWord = loaderWord | platform::kX87ExceptionMasks;
        library = std::make_unique<pluginhost::PluginLibrary>(path);
        afterLoad = platform::currentFloatingPointState();
    });
    ASSERT_TRUE(library->loaded()) << library->error();
    EXPECT_EQ(afterLoad.x87ControlWord, expectedWord);
    EXPECT_EQ(afterLoad.sseControl & platform::kSseExceptionMasks, platform::kSseExceptionMasks);

    TestHost host; // takes a second reference to the library loaded above
    platform::FloatingPointState afterMain{};
    AEffect* effect = nullptr;
    onThreadWithX87Word(kDelphiHostWord, [&](std::uint16_t) {
        effect = host.createEffect();
        afterMain = platform::currentFloatingPointState();
    });
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(afterMain.x87ControlWord, expectedWord);
    EXPECT_EQ(afterMain.sseControl & platform::kSseExceptionMasks, platform::kSseExceptionMasks);
    host.closeEffect(effect);
}

#endif

} // namespace
} // namespace quelvarn::testhost
