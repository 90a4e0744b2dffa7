// The window's one dark look in neutral greys, installed into an ImGui
// context: text styles, spacing, scroll bars, widget colours and a few
// options. The values are fixed; `STYLE` holds them as data, and `apply` maps
// them onto what ImGui 1.86 can show.
#pragma once

#include <array>
#include <vector>
#include <string_view>

#include "parvel_ui/gui/text.hpp"
#include "tandel_core/lang/language.hpp"

struct ImGuiContext;
struct ImGuiStyle;

namespace parvel_ui::gui {
class Kit;
}

namespace parvel_ui::theme {

using gui::Color;
using gui::Family;

struct Stroke {
  float width = 1;
  Color color;
};

struct TextStyle {
  std::string_view name;
  float size;
  Family family;
};

struct WidgetState {
  Color bg_fill;
  Color weak_bg_fill;
  Stroke border;
  Stroke foreground;
  float rounding = 3;
};

struct Vec {
  float x = 0;
  float y = 0;
};

struct Shadow {
  Vec offset;
  float blur = 0;
  float spread = 0;
  Color color;
};

struct Style {
  std::array<TextStyle, 5> text_styles;
  // Spacing.
  Vec item_spacing;
  Vec button_padding;
  Vec interact_size;
  float menu_margin;
  float window_margin;
  float icon_width;
  float icon_width_inner;
  float icon_spacing;
  float tooltip_width;
  // Scroll bars.
  bool floating_scroll_bars;
  float bar_width;
  float floating_bar_width;
  float bar_allocated_width;
  float handle_min_length;
  float bar_inner_margin;
  float bar_outer_margin;
  std::array<float, 3> track_opacity;   // idle, hovered area, dragging
  std::array<float, 3> handle_opacity;  // the same
  float fade_strength;
  float fade_size;
  // Widget states.
  WidgetState noninteractive, inactive, hovered, active, open;
  // Surfaces and other colours.
  Color panel_fill;
  Color window_fill;
  Stroke window_stroke;
  float window_rounding;
  float menu_rounding;
  Shadow popup_shadow;
  Color text_edit_bg;
  Color extreme_bg;
  Color faint_bg;
  Color hyperlink;
  Color selection_bg;
  Stroke selection_stroke;
  Stroke text_cursor;
  Stroke ime_underline;
  Stroke ime_underline_converting;
  float animation_time;
};

extern const Style STYLE;

// The text style's size, for the views' layout.
float size_of(std::string_view text_style);

// A language's font installer; the fonts themselves are chosen elsewhere.
using InstallFonts = void (*)(ImGuiContext* context, tandel_core::lang::Language language);

// Installs the theme into the context: the active catalogue's language's
// fonts (when an installer is given), the style, and keyboard zoom off.
void apply(ImGuiContext* context, InstallFonts fonts = nullptr);
// STYLE mapped onto an ImGui style, from ImGui's own dark style.
void fill(ImGuiStyle& style);
// The fonts in effect in the context include "inter-semibold".
bool ready(ImGuiContext* context);
// A kit dressed as the window dresses its own, in the catalogue of `tag`
// (made current): the style, the tooltip width, that language's fonts and
// the catalogue's characters. For windows drawn outside the program
// (pictures, benchmarks).
void dress(gui::Kit& kit, std::string_view tag);
// Hover text: proportional at 11 points in grey 208, whatever it is shown in.
gui::Job tip(std::string text);

// Stand-in for AppKit's application appearance and window colour spaces.
namespace appkit {
enum class ColourSpace { None, Srgb, Other };
struct Window {
  ColourSpace colour_space = ColourSpace::None;
  int writes = 0;  // colour-space changes made
};
struct App {
  std::string_view appearance;  // empty until set
  std::vector<Window> windows;
};
// The process's one application record; tests read and arrange it.
App& shared();
bool on_main_thread();
}  // namespace appkit

// Dark appearance for native parts; main thread only.
void dark_app_appearance();
// Every window in sRGB, touching only those that are not; main thread only.
void srgb_windows();

}  // namespace parvel_ui::theme
