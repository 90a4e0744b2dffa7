// Inter in three weights, built into the program from Debian's fonts-inter.
#include <cstdint>
#include <span>

#include "parvel_ui/fonts.hpp"

// The paths come from CMake; .incbin keeps the font files out of the compiler.
#define PARVEL_UI_STR2(x) #x
// The extra step lets x expand before # quotes it. With # applied directly, .incbin would get the
// text PARVEL_UI_INTER_REGULAR and not the path behind it.
#define PARVEL_UI_STR(x) PARVEL_UI_STR2(x)
// Each end label stands before the next .balign, so padding between fonts is not counted as font
// data. .popsection returns the assembler to the section that was current before this block.
__asm__(
    ".pushsection .rodata\n"
    ".balign 16\n"
    "parvel_ui_inter_regular:\n"
    ".incbin \"" PARVEL_UI_STR(PARVEL_UI_INTER_REGULAR) "\"\n"
    "parvel_ui_inter_regular_end:\n"
    ".balign 16\n"
    "parvel_ui_inter_medium:\n"
    ".incbin \"" PARVEL_UI_STR(PARVEL_UI_INTER_MEDIUM) "\"\n"
    "parvel_ui_inter_medium_end:\n"
    ".balign 16\n"
    "parvel_ui_inter_semibold:\n"
    ".incbin \"" PARVEL_UI_STR(PARVEL_UI_INTER_SEMIBOLD) "\"\n"
    "parvel_ui_inter_semibold_end:\n"
    ".popsection\n");

extern "C" {
// Declared as arrays because the labels mark the bytes themselves; a pointer declaration would
// read the first font bytes as an address.
extern const std::uint8_t parvel_ui_inter_regular[];
extern const std::uint8_t parvel_ui_inter_regular_end[];
extern const std::uint8_t parvel_ui_inter_medium[];
extern const std::uint8_t parvel_ui_inter_medium_end[];
extern const std::uint8_t parvel_ui_inter_semibold[];
extern const std::uint8_t parvel_ui_inter_semibold_end[];
}

namespace parvel_ui::fonts {

std::span<const std::uint8_t> inter(Weight weight) {
  switch (weight) {
    case Weight::Regular: return {parvel_ui_inter_regular, parvel_ui_inter_regular_end};
    case Weight::Medium: return {parvel_ui_inter_medium, parvel_ui_inter_medium_end};
    case Weight::Semibold: return {parvel_ui_inter_semibold, parvel_ui_inter_semibold_end};
  }
  // Reached only for a value outside the enumerators.
  return {parvel_ui_inter_regular, parvel_ui_inter_regular_end};
}

}  // namespace parvel_ui::fonts
