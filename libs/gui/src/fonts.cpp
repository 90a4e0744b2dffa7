// The kit's default faces, built into the program from fonts-dejavu-core.
#include "parvel_ui/gui/fonts.hpp"

// The paths come from CMake; .incbin keeps megabytes of font out of the compiler.
#define PARVEL_GUI_STR2(x) #x
// The extra step expands the argument first; a direct #x would quote the macro's name instead of
// the path it stands for.
#define PARVEL_GUI_STR(x) PARVEL_GUI_STR2(x)
// .popsection returns the assembler to the section it was in, so the code that follows does not
// land in .rodata.
__asm__(
    ".pushsection .rodata\n"
    ".balign 16\n"
    "parvel_gui_dejavu_sans:\n"
    ".incbin \"" PARVEL_GUI_STR(PARVEL_GUI_DEJAVU_SANS) "\"\n"
    "parvel_gui_dejavu_sans_end:\n"
    ".balign 16\n"
    "parvel_gui_dejavu_sans_mono:\n"
    ".incbin \"" PARVEL_GUI_STR(PARVEL_GUI_DEJAVU_SANS_MONO) "\"\n"
    "parvel_gui_dejavu_sans_mono_end:\n"
    ".popsection\n");

extern "C" {
// C linkage keeps these names unmangled, to match the assembler labels. Each end label marks one
// past the last byte.
extern const std::uint8_t parvel_gui_dejavu_sans[];
extern const std::uint8_t parvel_gui_dejavu_sans_end[];
extern const std::uint8_t parvel_gui_dejavu_sans_mono[];
extern const std::uint8_t parvel_gui_dejavu_sans_mono_end[];
}

namespace parvel_ui::gui {

std::span<const std::uint8_t> dejavu_sans() {
  return {parvel_gui_dejavu_sans, parvel_gui_dejavu_sans_end};
}
std::span<const std::uint8_t> dejavu_sans_mono() {
  return {parvel_gui_dejavu_sans_mono, parvel_gui_dejavu_sans_mono_end};
}

// Chains refer to faces by their keys in `faces`, so the strings must match. The two Inter
// families get no chain here.
FontDefinitions FontDefinitions::defaults() {
  FontDefinitions defs;
  defs.faces["dejavu-sans"] = FaceData{dejavu_sans(), nullptr, 0, 0.0F};
  defs.faces["dejavu-sans-mono"] = FaceData{dejavu_sans_mono(), nullptr, 0, 0.0F};
  defs.families[Family::Proportional] = {"dejavu-sans"};
  defs.families[Family::Monospace] = {"dejavu-sans-mono"};
  return defs;
}

}  // namespace parvel_ui::gui
