#pragma once
// Calls fn(arg) with the stack pointer `offset` bytes past a 32-byte boundary
// at the call, as a 32-bit host may: only 4-byte alignment is promised there.
// A compiler keeps the stack aligned at every call it makes, so this call is
// made by hand. 32-bit x86 only.
#include <cstdint>

#if defined(__i386__)

namespace quelvarn::test {

using StackCallee = void (*)(void*);

inline void callWithStackAt(StackCallee fn, void* arg, std::uint32_t offset) {
    __asm__ volatile(
        "movl %%esp, %%esi\n\t"
        "andl $-32, %%esp\n\t"
        "subl $64, %%esp\n\t"
        "addl %%eax, %%esp\n\t"
        "movl %%ecx, 0(%%esp)\n\t"
        "call *%%ebx\n\t"
        "movl %%esi, %%esp"
        : "+a"(offset), "+c"(arg)
        : "b"(fn)
        : "edx", "esi", "memory", "cc", "xmm0", "xmm1", "xmm2", "xmm3", "xmm4", "xmm5", "xmm6", "xmm7");
}

} // namespace quelvarn::test

#endif
