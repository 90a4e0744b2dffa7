// The dark theme on ImGui 1.86. What ImGui cannot show is approximated:
// scroll bars take layout space at their in-use width (no floating, no idle
// width), there is no animation, popup shadow, cursor width or composition
// underline to set, check boxes take the frame's height rather than an icon
// width, popups share the windows' padding, and hyperlinks, tooltip width and
// the interact size are data the views read from STYLE.
#include "parvel_ui/theme.hpp"

#include <imgui.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstring>

#include "parvel_ui/fonts.hpp"
#include "parvel_ui/gui/kit.hpp"
#include "parvel_ui/l10n.hpp"

namespace parvel_ui::theme {

namespace {

constexpr Color grey(std::uint8_t n) { return Color::grey(n); }

// ImGui wants channels from 0 to 1, so a channel of 51 becomes 51 / 255 = 0.2. A negative alpha,
// the default, keeps the colour's own; zero or more replaces it, which is how fill makes a colour
// transparent without touching its channels.
ImVec4 v4(Color c, float alpha = -1) {
  return {c.r / 255.0F, c.g / 255.0F, c.b / 255.0F, alpha >= 0 ? alpha : c.a / 255.0F};
}

// Restores the caller's current context.
struct CurrentContext {
  // The member initialiser runs before the constructor's body, so this holds the context from
  // before the switch. It is null when none was current, and the destructor then puts null back.
  ImGuiContext* before = ImGui::GetCurrentContext();
  explicit CurrentContext(ImGuiContext* c) { ImGui::SetCurrentContext(c); }
  ~CurrentContext() { ImGui::SetCurrentContext(before); }
};

}  // namespace

// size_of falls back to index 1 of text_styles, so Body has to stay second. Values reach ImGui
// through fill; fields it does not copy, such as animation_time or text_cursor, change nothing in
// an ImGuiStyle.
const Style STYLE{
    .text_styles = {{{"Small", 11, Family::Proportional},
                     {"Body", 13, Family::Proportional},
                     {"Monospace", 12, Family::Monospace},
                     {"Button", 12, Family::InterMedium},
                     {"Heading", 14, Family::InterSemibold}}},
    .item_spacing = {8, 4},
    .button_padding = {8, 4},
    .interact_size = {40, 24},
    .menu_margin = 8,
    .window_margin = 6,
    .icon_width = 13,
    .icon_width_inner = 7,
    .icon_spacing = 6,
    .tooltip_width = 280,
    .floating_scroll_bars = true,
    .bar_width = 6,
    .floating_bar_width = 4,
    .bar_allocated_width = 0,
    .handle_min_length = 24,
    .bar_inner_margin = 0,
    .bar_outer_margin = 3,
    .track_opacity = {0, 0, 0},
    .handle_opacity = {1, 1, 1},
    .fade_strength = 0,
    .fade_size = 20,
    .noninteractive = {grey(51), grey(51), {1, grey(20)}, {1, grey(208)}, 3},
    .inactive = {grey(98), grey(72), {1, grey(20)}, {1, grey(208)}, 3},
    .hovered = {grey(154), grey(90), {1, grey(20)}, {1, grey(230)}, 3},
    .active = {grey(154), grey(60), {1, grey(154)}, {1, grey(230)}, 3},
    .open = {grey(154), grey(60), {1, grey(154)}, {1, grey(230)}, 3},
    .panel_fill = grey(51),
    .window_fill = grey(56),
    .window_stroke = {1, grey(20)},
    .window_rounding = 6,
    .menu_rounding = 3,
    .popup_shadow = {{0, 2}, 8, 0, {0, 0, 0, 100}},
    .text_edit_bg = grey(34),
    .extreme_bg = grey(45),
    .faint_bg = grey(45),
    .hyperlink = grey(230),
    .selection_bg = grey(90),
    .selection_stroke = {1, grey(20)},
    .text_cursor = {1.5F, grey(230)},
    .ime_underline = {1, grey(154)},
    .ime_underline_converting = {1, grey(230)},
    .animation_time = 1.0F / 12,
};

// Names are compared exactly: "Small" gives 11, while an unknown name such as "small" falls
// through to Body's 13 instead of failing.
float size_of(std::string_view text_style) {
  for (const auto& s : STYLE.text_styles)
    if (s.name == text_style) return s.size;
  return STYLE.text_styles[1].size;
}

// Rebuilds the whole style from STYLE, so a repeated call gives the same result whatever was
// changed in between. Edits made to the style elsewhere are lost.
void fill(ImGuiStyle& style) {
  const auto& t = STYLE;
  style = ImGuiStyle();
  // Colours not assigned below, such as those of plots and drag targets, keep ImGui's dark values.
  ImGui::StyleColorsDark(&style);

  style.ItemSpacing = {t.item_spacing.x, t.item_spacing.y};
  style.FramePadding = {t.button_padding.x, t.button_padding.y};
  style.ItemInnerSpacing = {t.icon_spacing, t.item_spacing.y};
  style.WindowPadding = {t.window_margin, t.window_margin};
  style.ScrollbarSize = t.bar_width;
  // ImGui applies this minimum to scroll bar handles as well as slider grabs, so a long list does
  // not shrink its handle to a speck.
  style.GrabMinSize = t.handle_min_length;

  style.WindowRounding = t.window_rounding;
  style.PopupRounding = t.menu_rounding;
  style.ChildRounding = t.inactive.rounding;
  style.FrameRounding = t.inactive.rounding;
  style.GrabRounding = t.inactive.rounding;
  style.TabRounding = t.inactive.rounding;
  style.ScrollbarRounding = t.bar_width * 0.5F;
  style.WindowBorderSize = t.window_stroke.width;
  style.PopupBorderSize = t.window_stroke.width;
  style.FrameBorderSize = t.inactive.border.width;
  style.ChildBorderSize = t.noninteractive.border.width;

  auto& c = style.Colors;
  c[ImGuiCol_Text] = v4(t.noninteractive.foreground.color);
  c[ImGuiCol_WindowBg] = v4(t.panel_fill);
  // Alpha 0 lets the parent's background show through child regions instead of painting it again.
  c[ImGuiCol_ChildBg] = v4(t.panel_fill, 0);
  c[ImGuiCol_PopupBg] = v4(t.window_fill);
  c[ImGuiCol_MenuBarBg] = v4(t.window_fill);
  c[ImGuiCol_TitleBg] = v4(t.window_fill);
  c[ImGuiCol_TitleBgActive] = v4(t.window_fill);
  c[ImGuiCol_TitleBgCollapsed] = v4(t.window_fill);
  // ImGui has one border colour for windows, popups and frames, so the separate border colours of
  // STYLE's widget states cannot be carried over.
  c[ImGuiCol_Border] = v4(t.window_stroke.color);
  c[ImGuiCol_BorderShadow] = v4(t.window_stroke.color, 0);
  c[ImGuiCol_FrameBg] = v4(t.text_edit_bg);
  c[ImGuiCol_FrameBgHovered] = v4(t.hovered.weak_bg_fill);
  c[ImGuiCol_FrameBgActive] = v4(t.active.weak_bg_fill);
  // Scroll bars: no visible track; the handle takes the states' fills.
  c[ImGuiCol_ScrollbarBg] = v4(t.extreme_bg, t.track_opacity[0]);
  // Index 0 of the opacities goes with the idle handle, 1 with the hovered and 2 with the dragged
  // one. The opacity replaces the fill's alpha; it is not multiplied with it.
  c[ImGuiCol_ScrollbarGrab] = v4(t.inactive.bg_fill, t.handle_opacity[0]);
  c[ImGuiCol_ScrollbarGrabHovered] = v4(t.hovered.bg_fill, t.handle_opacity[1]);
  c[ImGuiCol_ScrollbarGrabActive] = v4(t.active.bg_fill, t.handle_opacity[2]);
  c[ImGuiCol_CheckMark] = v4(t.active.foreground.color);
  c[ImGuiCol_SliderGrab] = v4(t.inactive.bg_fill);
  c[ImGuiCol_SliderGrabActive] = v4(t.active.bg_fill);
  c[ImGuiCol_Button] = v4(t.inactive.weak_bg_fill);
  c[ImGuiCol_ButtonHovered] = v4(t.hovered.weak_bg_fill);
  c[ImGuiCol_ButtonActive] = v4(t.active.weak_bg_fill);
  c[ImGuiCol_Header] = v4(t.selection_bg);
  c[ImGuiCol_HeaderHovered] = v4(t.hovered.weak_bg_fill);
  c[ImGuiCol_HeaderActive] = v4(t.open.weak_bg_fill);
  c[ImGuiCol_Separator] = v4(t.noninteractive.border.color);
  c[ImGuiCol_SeparatorHovered] = v4(t.hovered.bg_fill);
  c[ImGuiCol_SeparatorActive] = v4(t.active.bg_fill);
  c[ImGuiCol_ResizeGrip] = v4(t.inactive.weak_bg_fill);
  c[ImGuiCol_ResizeGripHovered] = v4(t.hovered.weak_bg_fill);
  c[ImGuiCol_ResizeGripActive] = v4(t.active.weak_bg_fill);
  c[ImGuiCol_Tab] = v4(t.inactive.weak_bg_fill);
  c[ImGuiCol_TabHovered] = v4(t.hovered.weak_bg_fill);
  c[ImGuiCol_TabActive] = v4(t.open.weak_bg_fill);
  c[ImGuiCol_TabUnfocused] = v4(t.inactive.weak_bg_fill);
  c[ImGuiCol_TabUnfocusedActive] = v4(t.open.weak_bg_fill);
  c[ImGuiCol_TableHeaderBg] = v4(t.window_fill);
  c[ImGuiCol_TableBorderStrong] = v4(t.noninteractive.border.color);
  c[ImGuiCol_TableBorderLight] = v4(t.noninteractive.border.color);
  c[ImGuiCol_TableRowBgAlt] = v4(t.faint_bg);
  c[ImGuiCol_TextSelectedBg] = v4(t.selection_bg);
}

// Installs fonts and style into the given context, then leaves the caller's context current again.
// An empty callback skips the fonts and still applies the style.
void apply(ImGuiContext* context, InstallFonts fonts) {
  const auto language = l10n::current()->language();
  // GetStyle and GetIO below act on the current context, so the switch has to come before them.
  CurrentContext current(context);
  if (fonts) fonts(context, language);
  fill(ImGui::GetStyle());
  // No user zoom of the whole interface.
  ImGui::GetIO().FontAllowUserScaling = false;
}

// A null context, a missing atlas or an unbuilt one gives false, so this can be asked repeatedly
// until the semibold font is there.
bool ready(ImGuiContext* context) {
  if (!context) return false;
  CurrentContext current(context);
  const auto* atlas = ImGui::GetIO().Fonts;
  // New fonts take effect once the atlas is built for a pass.
  if (!atlas || !atlas->IsBuilt()) return false;
  // One ImFont can be merged from several sources, so the names of its sources are searched too.
  // The comparison covers 14 characters, the length of the prefix, and ignores what follows, such
  // as a file ending or size.
  for (const auto* font : atlas->Fonts)
    for (int i = 0; font && i < font->ConfigDataCount; ++i)
      if (std::strncmp(font->ConfigData[i].Name, "inter-semibold", 14) == 0) return true;
  return false;
}

gui::Job tip(std::string text) {
  return gui::Job::simple(std::move(text), {Family::Proportional, size_of("Small")}, STYLE.noninteractive.foreground.color);
}

namespace appkit {

// Built on the first call and shared by the whole process. It takes no lock, which is why the
// functions that change it check on_main_thread first.
App& shared() {
  static App app;
  return app;
}

// On Linux the first thread's id equals the process id, and other threads have different ones.
bool on_main_thread() { return ::syscall(SYS_gettid) == ::getpid(); }

}  // namespace appkit

void dark_app_appearance() {
  if (!appkit::on_main_thread()) return;
  appkit::shared().appearance = "NSAppearanceNameDarkAqua";
}

// Windows already in sRGB are skipped, so writes counts real changes: a second call in a row
// leaves it as it was. Off the main thread the call does nothing and reports nothing.
void srgb_windows() {
  if (!appkit::on_main_thread()) return;
  for (auto& w : appkit::shared().windows)
    if (w.colour_space != appkit::ColourSpace::Srgb) {
      w.colour_space = appkit::ColourSpace::Srgb;
      ++w.writes;
    }
}

// Unlike apply, this leaves the kit's context current when it returns.
void dress(gui::Kit& kit, std::string_view tag) {
  ImGui::SetCurrentContext(kit.context());
  fill(ImGui::GetStyle());
  kit.tooltip_width = STYLE.tooltip_width;
  // The tag is set before the fonts are chosen, because the next line reads the language back from
  // l10n::current().
  l10n::set(tag);
  kit.set_fonts(fonts(l10n::current()->language()));
  kit.add_characters(parvel_ui::fonts::catalogue_characters(tag));
}

}  // namespace parvel_ui::theme
