#include "editor/skin/SkinImages.h"

// The records are the committed files themselves, pulled in byte for byte by
// the assembler, so there is no generated source to keep in step. The labels
// stay local to this object; the declarations below name them exactly (no
// C name decoration), which holds for ELF and for 32-bit PE alike.

// PE's assembler keeps no section stack; the compiler writes these ahead of
// its own code and switches sections itself, so going back to .text is safe.
#if defined(_WIN32)
#define QUELVARN_SKIN_SECTION_BEGIN ".section .rdata,\"dr\"\n"
#define QUELVARN_SKIN_SECTION_END ".text\n"
#else
#define QUELVARN_SKIN_SECTION_BEGIN ".pushsection .rodata\n"
#define QUELVARN_SKIN_SECTION_END ".popsection\n"
#endif

#define QUELVARN_EMBED(name, file)                                                                           \
    asm(QUELVARN_SKIN_SECTION_BEGIN ".balign 4\n"                                                            \
        "quelvarn_skin_" name "_begin:\n"                                                                     \
        ".incbin \"" QUELVARN_SKIN_DIR "/" file "\"\n"                                                        \
        "quelvarn_skin_" name "_end:\n" QUELVARN_SKIN_SECTION_END)

QUELVARN_EMBED("pointer", "pointer.dib");
QUELVARN_EMBED("chassis", "chassis.dib");
QUELVARN_EMBED("knob", "knob.dib");

extern "C" {
extern const std::uint8_t pointerBegin[] asm("quelvarn_skin_pointer_begin");
extern const std::uint8_t pointerEnd[] asm("quelvarn_skin_pointer_end");
extern const std::uint8_t chassisBegin[] asm("quelvarn_skin_chassis_begin");
extern const std::uint8_t chassisEnd[] asm("quelvarn_skin_chassis_end");
extern const std::uint8_t knobBegin[] asm("quelvarn_skin_knob_begin");
extern const std::uint8_t knobEnd[] asm("quelvarn_skin_knob_end");
}

namespace quelvarn::kit::skin {

std::span<const std::uint8_t> pointerRecord() noexcept { return {pointerBegin, pointerEnd}; }
std::span<const std::uint8_t> chassisRecord() noexcept { return {chassisBegin, chassisEnd}; }
std::span<const std::uint8_t> knobRecord() noexcept { return {knobBegin, knobEnd}; }

} // namespace quelvarn::kit::skin
